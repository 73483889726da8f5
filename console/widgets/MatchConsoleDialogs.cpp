// The windows the console opens: roster, line-up, definition, reference
// lists, the events review, the legend, the saved quarters and the large
// scoreboard.
#include "console/widgets/MatchConsole.h"

#include "console/PeriodPictures.h"
#include "console/Refusals.h"
#include "reports/PeriodPicture.h"
#include "reports/ReportEntries.h"

#include "common/AppPaths.h"
#include "common/MatchState.h"
#include "common/Messenger.h"
#include "console/widgets/EventsReviewWindow.h"
#include "console/widgets/RosterDialog.h"
#include "console/widgets/StartersDialog.h"
#include "publish/LargeScoreboard.h"
#include "publish/widgets/LargeScoreboardWindow.h"
#include "publish/widgets/SavedQuartersWindow.h"
#include "console/widgets/BoxScoreGrid.h"
#include "console/widgets/Pickers.h"
#include "console/widgets/StatLineGrid.h"
#include "console/widgets/SecondsDialog.h"
#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/StatLines.h"
#include "data/DataModule.h"

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

void MatchConsole::savePeriodSnapshot()
{
    // Only where the export directory was there at start, as the live page.
    if (!services_.match.publishing)
        return;
    // The file name is built from the export directory, the match number, both team names and the
    // current period, and the picture is drawn from the database with the console's shared "Color
    // Print" setting.
    const QString fileName = periodSnapshotFileName(services_.match.exportDirectory, session_.matchId(),
                                                    session_.homeName(), session_.awayName(), session_.clock().period);
    // An empty string means the picture was saved; any other text is shown as an error, and
    // nothing else is undone or stopped.
    const QString problem =
        savePeriodPicture(dm()->db(), session_.matchId(), fileName, reportSettings_->colour, AppPaths::dataDirectory());
    if (!problem.isEmpty())
        showError(problem);
}

void MatchConsole::openSavedQuarters()
{
    // One window for the console's life, which is the program's: a match per run.
    auto *window = findChild<SavedQuartersWindow *>();
    if (!window)
        window = new SavedQuartersWindow(AppPaths::exportDirectory(), this);
    // The teams are set on every opening, not only when the window is made, so the window always
    // names the sides of the open match.
    window->setTeams(session_.homeName(), session_.awayName());
    window->hide(); // shown again, so the list is read again
    window->show();
    window->raise();
}

void MatchConsole::openLargeScoreboard()
{
    // One board for the console's life; shown again where it was left.
    auto *board = findChild<LargeScoreboardWindow *>();
    if (!board) {
        // The board reads the session through this function whenever it needs a reading, so it
        // gets the current score, period text, clock minute and the per-period points read from
        // the database at that moment.
        board = new LargeScoreboardWindow(
            [this] {
                const MatchScore score = session_.score();
                const MatchClock clock = session_.clock();
                return ScoreboardReading{session_.homeName(), session_.awayName(), score.home, score.away,
                                         clock.periodText(),  clock.minute,
                                         readPeriodPoints(dm()->db(), session_.matchId())};
            },
            this);
        // Connected only when the board is made, so each match change reaches the board once,
        // however often it is opened.
        connect(&session_, &MatchSession::matchChanged, board, &LargeScoreboardWindow::followMatchChange);
    }
    board->show();
    board->raise();
}

StartersEditor::Hooks MatchConsole::lineUpHooks()
{
    StartersEditor::Hooks hooks;
    hooks.askSeconds = [this] { return SecondsDialog::askSeconds(false, this); };
    // Turns the rules engine's result code, with the player and parameter as text, into a message;
    // a result that yields no message is passed over silently.
    hooks.refused = [](int result, int player, int parameter) {
        const auto refusal = checkResultMessage(result, QString::number(player), QString::number(parameter));
        if (!refusal.message.isEmpty())
            showError(refusal.message);
    };
    hooks.enableEntry = [this] { enableEntry(); };
    return hooks;
}

void MatchConsole::openRoster(int side)
{
    if (services_.dialogs.roster) {
        services_.dialogs.roster(*this, side);
    } else {
        // The dialog takes 1 for home and 0 for away, so any side other than 1 opens the away
        // roster.
        RosterDialog dialog(session_.matchId(), side == 1 ? 1 : 0, this);
        dialog.exec();
    }
    // Runs whether or not the dialog was confirmed: the session hears of the edit, the grammar
    // returns to the Init box, and the boxes are redrawn from it.
    session_.rosterEdited();
    grammar_.focus(EntryBox::Init);
    syncFromGrammar();
}

void MatchConsole::openLineUp(int side)
{
    if (services_.dialogs.lineUp) {
        services_.dialogs.lineUp(*this, side);
    } else {
        StartersDialog dialog(session_, side == 1 ? 1 : 0, lineUpHooks(), this);
        dialog.exec();
    }
    // The court panels are redrawn before the session hears of the new line-up.
    refreshCourtPanels();
    session_.lineUpEdited(side);
    grammar_.focus(EntryBox::Init);
    syncFromGrammar();
}

void MatchConsole::openReferenceList(ReferenceList list)
{
    // Without a browser hook nothing opens and the session is not told of any edit.
    if (!services_.dialogs.browser)
        return;
    // All tables are opened before the browser runs.
    dm()->openAllTables();
    services_.dialogs.browser(*this, list);
    session_.referencesEdited();
}

void MatchConsole::openDefinition()
{
    // The session hears of an edit only when a definition hook exists and answers that it was
    // confirmed.
    if (!services_.dialogs.definition || !services_.dialogs.definition(*this))
        return;
    session_.definitionEdited();
}

void MatchConsole::showLegend()
{
    if (!legend_)
        legend_ = new EventLegend(this);
    // The widget with the focus is kept so that showing the legend leaves the focus in the entry
    // boxes.
    QWidget *focused = QApplication::focusWidget();
    legend_->show();
    legend_->adjustSize();
    // Placed after adjustSize, so its width is final, against the console's right edge and 20
    // pixels below its top.
    legend_->move(frameGeometry().right() - legend_->frameGeometry().width(), frameGeometry().top() + 20);
    if (focused)
        focused->activateWindow(), focused->setFocus();
}

void MatchConsole::openEventsReview()
{
    EventsReviewWindow review(dm()->db(), session_.matchId(), this);
    // The review writes its corrections into the session's journal.
    review.review().journal = &session_.journal();
    // Each change made while the review is open marks the events as withdrawn at once, so views
    // that follow the session update before the review closes.
    connect(&review, &EventsReviewWindow::recordsChanged, this,
            [this] { session_.changed(MatchChange::EventsWithdrawn); });
    review.applyFilter();
    review.exec();
    // After the modal review returns, whether any record changed decides what the session does
    // next.
    afterEventsReview(review.review().recordsChanged());
}

void MatchConsole::afterEventsReview(bool recordsChanged)
{
    session_.eventsReviewed(recordsChanged);
    showMatch();
}
