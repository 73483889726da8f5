/*
 * Runs a whole match script and reports what the console refused. The header is first made into a
 * match through ScriptHeaderSetup; a console then opens that match, and an EntryKeyer keys the
 * rosters and starters and plays every entry. Any failure before the entries withdraws the match
 * and returns matchId -1. Refusals are gathered per entry with their script lines, and timer
 * messages between entries go to notices. summary turns a finished outcome into a text box score.
 */
#include "app/MatchReplay.h"

#include "app/EntryKeyer.h"
#include "app/ReplayMessenger.h"
#include "app/ScriptHeaderSetup.h"
#include "console/widgets/MatchConsole.h"
#include "data/BoxScoreText.h"
#include "data/DataModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

namespace {

using Kind = ScriptEntry::Kind;

// The console on top and active, so keys reach its boxes as they would.
void activate(MatchConsole &console)
{
    // Waits at most 2000 ms, processing events in slices of up to 20 ms, until the window is
    // active; after that the replay goes on regardless.
    console.show();
    console.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!console.isActiveWindow() && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

MatchReplay::Outcome MatchReplay::run(const MatchScript &script)
{
    Outcome outcome;
    // Declared before the setup and the console, so it is destroyed after them and still answers
    // whatever they say while closing.
    ReplayMessenger messages;
    ScriptHeaderSetup setup(*dm(), messages);
    // A header that cannot be set up leaves no match.
    const auto refuseHeader = [&](const SetupFailure &failure) {
        outcome.refusals << Refusal{failure.line, failure.message};
        outcome.matchId = -1;
        setup.withdraw();
        return outcome;
    };
    try {
        outcome.matchId = setup.defineMatch(script.header);
    } catch (const SetupFailure &failure) {
        return refuseHeader(failure);
    }

    ConsoleServices consoleServices;
    consoleServices.match = services_;
    MatchConsole console(nullptr, std::move(consoleServices));
    std::optional<SetupFailure> unprepared;
    // Declared after the console, so the keyer is destroyed first and resets the dialogs while the
    // console still exists.
    std::optional<EntryKeyer> keyer;
    if (console.openNewMatch(outcome.matchId)) {
        activate(console);
        keyer.emplace(console, setup, messages);
        try {
            keyer->prepare(script.header);
        } catch (const SetupFailure &failure) {
            unprepared = failure;
        }
    } else {
        // The console's own first refusal is reported when there is one; otherwise a plain message
        // is used.
        unprepared = SetupFailure{script.header.matchLine,
                                  messages.refusals.value(0, QStringLiteral("the console could not open the match"))};
    }
    if (unprepared) {
        // The journal of a match that is withdrawn goes with it.
        QFile::remove(console.session().journal().fileName(outcome.matchId));
        console.session().journal().close();
        return refuseHeader(*unprepared);
    }

    QElapsedTimer timer;
    for (const ScriptEntry &entry : script.entries) {
        // Cleared for each entry, so a refusal belongs to the entry that caused it.
        messages.refusals.clear();
        // Questions are answered Yes for every non-event entry and for an exit without changes;
        // during any other event a question is answered No and refuses it.
        messages.questionsExpected = entry.kind != Kind::Event || entry.code == EvExitWithoutChanges;
        timer.start();
        try {
            keyer->play(entry);
        } catch (const SetupFailure &failure) {
            messages.refusals << failure.message; // a player the roster dialog could not add
        }
        // Measures only the keying of the entry, in nanoseconds; the event processing below is not
        // counted.
        const qint64 took = timer.nsecsElapsed();
        ++outcome.entriesPlayed;
        if (entryPlayed)
            entryPlayed(entry, took);
        // Only the first refusal of an entry is recorded.
        const bool refused = !messages.refusals.isEmpty();
        if (refused)
            outcome.refusals << Refusal{entry.line, messages.refusals.first()};
        // Timers of the console (safety copies) run between keystrokes.
        messages.betweenEntries = true;
        QApplication::processEvents();
        messages.betweenEntries = false;
        // A strict replay has already recorded the refused entry before it stops here.
        if (refused && !lenient_)
            break;
    }
    outcome.score = console.session().score();
    outcome.homeName = console.session().homeName();
    outcome.awayName = console.session().awayName();
    outcome.journal = console.session().journal().fileName(outcome.matchId);
    // Set so the close question is answered Yes and its messages go to notices.
    messages.questionsExpected = true;
    messages.betweenEntries = true;
    console.close(); // "Stop working with match ?" answered Yes
    // Waited on before notices are read, so failed safety copies are reported.
    dm()->waitForSafetyCopies();
    outcome.notices = messages.notices;
    return outcome;
}

QString MatchReplay::summary(const Outcome &outcome)
{
    // Built from the database for the match, so it shows what was stored; the first line reads
    // like "Final score: Home 80 : 75 Away".
    const BoxScoreSet box = BoxScoreBuilder(dm()->db()).build(outcome.matchId);
    return QStringLiteral("Final score: %1 %2 : %3 %4\n\n")
               .arg(outcome.homeName)
               .arg(outcome.score.home)
               .arg(outcome.score.away)
               .arg(outcome.awayName) +
           boxScoreText(outcome.homeName, box.home) + QLatin1Char('\n') +
           boxScoreText(outcome.awayName, box.away);
}
