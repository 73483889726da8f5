/*
 * Puts one function in the shared ConsoleDialogs table for each window a match console can open:
 * the roster, the line-up, the reference browsers, the saved quarters, the large scoreboard and
 * the match definition. Each function gets the console it serves and builds its window over that
 * console's session and match id. The roster, line-up and definition functions return true only
 * when their dialog ends applied or confirmed. LineUpHooks supplies what the starters editor asks
 * of its console. EntryKeyer replaces the roster and line-up entries of a console with
 * script-driven ones while it lives.
 */
#include "app/ConsoleDialogs.h"

#include "common/AppPaths.h"
#include "common/Messenger.h"
#include "console/widgets/MatchConsole.h"
#include "console/widgets/SecondsDialog.h"
#include "data/DataModule.h"
#include "publish/widgets/LargeScoreboardWindow.h"
#include "publish/widgets/SavedQuartersWindow.h"
#include "setup/widgets/MatchDefinitionDialog.h"
#include "console/widgets/StartersDialog.h"
#include "console/widgets/RosterDialog.h"
#include "setup/WindowDirectory.h"

StartersEditor::Hooks LineUpHooks(TMatchFrm &console)
{
    StartersEditor::Hooks hooks;
    // The seconds of a change are asked through the seconds dialog, parented to the console.
    hooks.askSeconds = [&console] { return TSecFrm::AskSeconds(false, &console); };
    // The rules engine's result code is turned into text with the player and parameter as strings;
    // an empty message means the result needs no box.
    hooks.refused = [](int result, int player, int parameter) {
        const auto refusal =
            CheckResultMessage(result, QString::number(player), QString::number(parameter));
        if (!refusal.message.isEmpty())
            ShowError(refusal.message);
    };
    hooks.enableEntry = [&console] { console.EnableEntry(); };
    return hooks;
}

void RegisterConsoleDialogs()
{
    ConsoleDialogs &dialogs = TheConsoleDialogs();
    dialogs.roster = [](TMatchFrm &console, int side) {
        // Side 1 maps to 1 and any other side to 0, so side 2 opens the dialog with 0.
        TTeamDlg dialog(console.session().MatchId(), side == 1 ? 1 : 0, &console);
        return dialog.exec() == TTeamDlg::Applied;
    };
    dialogs.lineUp = [](TMatchFrm &console, int side) {
        TStartersDlg dialog(console.session(), side == 1 ? 1 : 0, LineUpHooks(console), &console);
        return dialog.exec() == TStartersDlg::Applied;
    };
    dialogs.browser = [](TMatchFrm &console, ReferenceList list) {
        // Pairs each reference list with its browser kind; a list not in the table opens no
        // browser.
        static const std::pair<ReferenceList, BrowserKind> kinds[] = {
            {ReferenceList::Players, BrowserKind::Players},     {ReferenceList::Coaches, BrowserKind::Coaches},
            {ReferenceList::Referees, BrowserKind::Referees},   {ReferenceList::Delegates, BrowserKind::Delegates},
            {ReferenceList::Statists, BrowserKind::Statists},   {ReferenceList::Leagues, BrowserKind::Leagues},
            {ReferenceList::Teams, BrowserKind::Teams}};
        for (const auto &[from, to] : kinds)
            if (from == list)
                ShowReferenceBrowser(to, &console);
    };
    dialogs.savedQuarters = [](TMatchFrm &console) {
        // One window for the console's life, which is the program's: a match per run.
        auto *window = console.findChild<TfrmSavedQuarters *>();
        if (!window)
            window = new TfrmSavedQuarters(AppPaths::exportDirectory(), &console);
        window->SetTeams(console.session().HomeName(), console.session().AwayName());
        window->hide(); // shown again, so the list is read again
        window->show();
        window->raise();
    };
    dialogs.largeScoreboard = [](TMatchFrm &console) {
        // One board for the console's life; shown again where it was left.
        auto *board = console.findChild<TLargeScoreboardFrm *>();
        if (!board) {
            // The reading function looks at the session each time the board calls it, so the
            // score, clock and period points are current rather than taken when the board was
            // made.
            board = new TLargeScoreboardFrm(
                [&console] {
                    MatchSession &session = console.session();
                    const MatchScore score = session.Score();
                    const MatchClock clock = session.Clock();
                    return ScoreboardReading{session.HomeName(), session.AwayName(), score.home, score.away,
                                             clock.PeriodText(), clock.minute,
                                             ReadPeriodPoints(dm()->db(), session.MatchId())};
                },
                &console);
            // Connected only when the board is created, so a board shown again is not connected
            // twice.
            QObject::connect(&console.session(), &MatchSession::matchChanged, board,
                             &TLargeScoreboardFrm::FollowMatchChange);
        }
        board->show();
        board->raise();
    };
    dialogs.definition = [](TMatchFrm &console) {
        TDataGame definition(*dm(), console.session().MatchId(), &console);
        // The && keeps a definition that is not ready from being shown; the result is then false.
        return definition.isReady() && definition.exec() == MatchDefinition::Confirmed;
    };
}
