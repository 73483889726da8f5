/*
 * Drives the console window through synthesized key events and direct calls, turning each script
 * entry into the keystrokes a statistician would use. ConsoleKeys sends a press and a release to
 * the focused box of the console, or to the box its entry grammar points at. While it lives,
 * EntryKeyer answers the console's seconds and foul-type questions and replaces its roster and
 * line-up dialogs with functions that apply roster_, coach_ and five_ without a window. Those
 * fields must be set before the key that opens the dialog is sent. After each step, a non-empty
 * refusal list in the messenger ends the entry.
 */
#include "app/EntryKeyer.h"

#include "console/ActionsReview.h"
#include "console/RosterEditor.h"
#include "console/StartersEditor.h"
#include "console/widgets/MatchConsole.h"
#include "data/ActionCodes.h"
#include "data/DataModule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using Kind = ScriptEntry::Kind;

void ConsoleKeys::key(int key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    // A focus widget outside the console would swallow the keys, so the box named by the grammar's
    // focus takes them instead.
    QWidget *target = QApplication::focusWidget();
    if (!target || !console_.isAncestorOf(target))
        target = box(console_.grammar().focus());
    // Both events are delivered synchronously, in the same press-then-release order as a real key.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void ConsoleKeys::type(int number)
{
    // One key per decimal digit: 23 sends Key_2 then Key_3, each with its character as text.
    for (const QChar digit : QString::number(number))
        key(Qt::Key_0 + digit.digitValue(), QString(digit));
}

void ConsoleKeys::focusInit()
{
    // Selecting all makes the digits typed next replace whatever the Init box held.
    console_.entryBox(EntryBox::Init)->setFocus(Qt::MouseFocusReason);
    console_.entryBox(EntryBox::Init)->selectAll();
}

QLineEdit *ConsoleKeys::box(EntryBox b) const { return console_.entryBox(b); }

EntryKeyer::EntryKeyer(MatchConsole &console, ScriptHeaderSetup &setup, ReplayMessenger &messages)
    : console_(console), keys_(console), setup_(setup), messages_(messages)
{
    // Every seconds question is answered with seconds_, and the foul type with foulType_; play
    // sets both before the keys that can ask.
    console_.answerWith({[this](bool) { return std::optional<int>(seconds_); }, [this] { return foulType_; }});
    // F10/F11 and F8/F9 reach these instead of opening a window, so the script decides the roster
    // and the five.
    console_.dialogs().roster = [this](MatchConsole &, int side) { return applyRoster(side); };
    console_.dialogs().lineUp = [this](MatchConsole &, int side) { return applyLineUp(side); };
}

// Resets the console's dialog table to a default one, so the script-driven roster and line-up no
// longer answer once the keyer is gone.
EntryKeyer::~EntryKeyer() { console_.dialogs() = {}; }

void EntryKeyer::prepare(const ScriptHeader &h)
{
    for (int side = 1; side <= 2; ++side) {
        // Set before the F10/F11 key because that key ends in applyRoster, which reads roster_ and
        // coach_.
        roster_ = h.players[size_t(side - 1)];
        coach_ = setup_.coach(side);
        keys_.key(side == 1 ? Qt::Key_F10 : Qt::Key_F11);
        // A refusal is placed on the side's first player's line, or on the league line when the
        // side has no players.
        const int line = roster_.isEmpty() ? h.leagueLine : roster_.first().person.line;
        if (!messages_.refusals.isEmpty())
            throw SetupFailure{line, messages_.refusals.first()};
    }
    if (h.colors) {
        console_.session().setTeamColor(1, (*h.colors)[0]);
        console_.session().setTeamColor(2, (*h.colors)[1]);
        console_.applyTeamColors();
    }
    for (int side = 1; side <= 2; ++side) {
        // A side without starters in the header gets no F8/F9 key at all.
        if (h.starters[size_t(side - 1)].isEmpty())
            continue;
        five_ = h.starters[size_t(side - 1)];
        keys_.key(side == 1 ? Qt::Key_F8 : Qt::Key_F9);
        if (!messages_.refusals.isEmpty())
            throw SetupFailure{h.startersLines[size_t(side - 1)], messages_.refusals.first()};
    }
}

void EntryKeyer::play(const ScriptEntry &e)
{
    switch (e.kind) {
    case Kind::Event: return event(e);
    case Kind::MinuteChange:
        keys_.focusInit();
        // The keypad plus, keyed into Init, is the minute change.
        return keys_.key(Qt::Key_Plus, QStringLiteral("+"), Qt::KeypadModifier);
    case Kind::TimeOut:
        return keys_.key(e.side == 1 ? Qt::Key_Slash : Qt::Key_Asterisk, e.side == 1 ? QStringLiteral("/")
                                                                                       : QStringLiteral("*"));
    case Kind::TeamEvent: return console_.teamEvent(e.side, e.code); // the side chosen in the chooser
    case Kind::JumpBall: return keys_.key(e.side == 1 ? Qt::Key_F6 : Qt::Key_F7);
    case Kind::Possession: return letter(e.side == 1 ? 'H' : 'A');
    // e.value picks a letter of the string by index, so 0 gives 'N' and 2 gives 'F'; letter then
    // sends Key_A plus its offset.
    case Kind::AttackType: return letter("NSF"[e.value]);
    case Kind::DefenceType: return letter("MZ"[e.value]);
    case Kind::LineUp:
    case Kind::Starters:
        five_ = e.five;
        // Stored before the key, since the line-up dialog it opens reads five_ and seconds_.
        seconds_ = e.seconds;
        return keys_.key(e.side == 1 ? Qt::Key_F8 : Qt::Key_F9);
    case Kind::Undo:
        // With no undo offered, the entry is refused rather than calling undo.
        if (!console_.shown().undoOffered)
            return refuse(QStringLiteral("the console offers no undo now"));
        return console_.undo();
    case Kind::Delete: return deleteLogged(e.value);
    case Kind::MarkDelete:
        // e.value is 1-based: row 1 removes index 0, and a value equal to the row count removes
        // the last row.
        if (e.value > console_.shown().eventsInForce.size())
            return refuse(QStringLiteral("the events in force have no row %1").arg(e.value));
        return console_.removeEventInForce(e.value - 1);
    case Kind::ReviewDelete:
    case Kind::ReviewUpdate: return review(e);
    case Kind::Color:
        console_.session().setTeamColor(e.side, e.value);
        return console_.applyTeamColors();
    case Kind::RosterPlayer:
        setup_.addPlayer(e.side, e.person);
        // The roster then holds only the new player and no coach, so applyRoster numbers just him
        // and leaves the coach as stored.
        roster_ = {ScriptPlayer{e.number, e.person}};
        coach_.reset();
        return keys_.key(e.side == 1 ? Qt::Key_F10 : Qt::Key_F11);
    }
}

void EntryKeyer::event(const ScriptEntry &e)
{
    // A refusal after the side and number stops before the code; an exit without changes also
    // stops there, its question answered by the messenger.
    keys_.focusInit();
    keys_.type(e.side);
    keys_.type(e.number);
    keys_.enter();
    if (refused() || e.code == EvExitWithoutChanges)
        return;
    // Set before the code is keyed, since its Enter may ask the seconds or the foul type.
    seconds_ = e.seconds;
    foulType_ = e.foulType;
    keys_.type(e.code);
    keys_.enter();
    // The parameter is keyed only for codes the action table says need one.
    if (refused() || !dm()->actionCodes().needsParameter(e.code))
        return;
    keys_.type(e.parameter);
    keys_.enter();
}

void EntryKeyer::deleteLogged(int number)
{
    // The ". " in the prefix keeps event 1 from matching a line that begins "12. "; the first
    // matching row is deleted.
    const QString prefix = QStringLiteral("%1. ").arg(number);
    const QStringList log = console_.shown().eventLog;
    for (int row = 0; row < log.size(); ++row)
        if (log.at(row).startsWith(prefix))
            return console_.deleteLogLine(row);
    refuse(QStringLiteral("the event log has no event %1").arg(number));
}

void EntryKeyer::review(const ScriptEntry &e)
{
    // A fresh review over all of the match's actions, sharing the session's journal.
    ActionsReview review(dm()->db(), console_.session().matchId());
    review.journal = &console_.session().journal();
    review.applyFilter(ActionsFilter{});
    for (int position = 0; position < review.count(); ++position) {
        // The first row whose action number equals e.value is the one changed.
        if (review.rows()[size_t(position)].RBAction != e.value)
            continue;
        review.setCurrent(position);
        if (e.kind == Kind::ReviewDelete)
            review.deleteCurrent();
        else
            review.update(QString::number(e.side), QString::number(e.number), QString::number(e.code),
                          QString::number(e.parameter));
        // The console is told whether any records changed, so it can refresh after the review.
        return console_.afterEventsReview(review.recordsChanged());
    }
    refuse(QStringLiteral("the events review has no event %1").arg(e.value));
}

bool EntryKeyer::applyRoster(int side)
{
    // Only players already in the editor's rows get numbers; a script player not found there is
    // skipped.
    RosterEditor editor(dm()->db(), console_.session().matchId(), side == 1 ? 1 : 0);
    for (const ScriptPlayer &p : roster_)
        for (RosterEditor::Row &row : editor.rows)
            if (row.surname == p.person.surname && row.firstName == p.person.firstName)
                row.number = p.number;
    // The coach is replaced only when the script names one.
    if (coach_)
        editor.coachId = coach_;
    return editor.apply();
}

bool EntryKeyer::applyLineUp(int side)
{
    StartersEditor editor(console_.session(), side == 1 ? 1 : 0);
    for (StartersEditor::Row &row : editor.rows)
        row.marked = five_.contains(row.number);
    StartersEditor::Hooks hooks = console_.lineUpHooks();
    // The console's other hooks are kept; only the seconds question is answered from the script.
    hooks.askSeconds = [this] { return std::optional<int>(seconds_); };
    return editor.apply(hooks);
}
