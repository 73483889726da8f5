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

void MatchConsole::SavePeriodSnapshot()
{
    // Only where the export directory was there at start, as the live page.
    if (!services_.match.publishing)
        return;
    const QString fileName = PeriodSnapshotFileName(services_.match.exportDirectory, session_.MatchId(),
                                                    session_.HomeName(), session_.AwayName(), session_.Clock().period);
    const QString problem =
        SavePeriodPicture(dm()->db(), session_.MatchId(), fileName, reportSettings_->colour, AppPaths::dataDirectory());
    if (!problem.isEmpty())
        ShowError(problem);
}

void MatchConsole::OpenSavedQuarters()
{
    // One window for the console's life, which is the program's: a match per run.
    auto *window = findChild<SavedQuartersWindow *>();
    if (!window)
        window = new SavedQuartersWindow(AppPaths::exportDirectory(), this);
    window->SetTeams(session_.HomeName(), session_.AwayName());
    window->hide(); // shown again, so the list is read again
    window->show();
    window->raise();
}

void MatchConsole::OpenLargeScoreboard()
{
    // One board for the console's life; shown again where it was left.
    auto *board = findChild<LargeScoreboardWindow *>();
    if (!board) {
        board = new LargeScoreboardWindow(
            [this] {
                const MatchScore score = session_.Score();
                const MatchClock clock = session_.Clock();
                return ScoreboardReading{session_.HomeName(), session_.AwayName(), score.home, score.away,
                                         clock.PeriodText(),  clock.minute,
                                         ReadPeriodPoints(dm()->db(), session_.MatchId())};
            },
            this);
        connect(&session_, &MatchSession::matchChanged, board, &LargeScoreboardWindow::FollowMatchChange);
    }
    board->show();
    board->raise();
}

StartersEditor::Hooks MatchConsole::lineUpHooks()
{
    StartersEditor::Hooks hooks;
    hooks.askSeconds = [this] { return SecondsDialog::AskSeconds(false, this); };
    hooks.refused = [](int result, int player, int parameter) {
        const auto refusal = CheckResultMessage(result, QString::number(player), QString::number(parameter));
        if (!refusal.message.isEmpty())
            ShowError(refusal.message);
    };
    hooks.enableEntry = [this] { EnableEntry(); };
    return hooks;
}

void MatchConsole::OpenRoster(int side)
{
    if (services_.dialogs.roster) {
        services_.dialogs.roster(*this, side);
    } else {
        RosterDialog dialog(session_.MatchId(), side == 1 ? 1 : 0, this);
        dialog.exec();
    }
    session_.RosterEdited();
    grammar_.Focus(EntryBox::Init);
    syncFromGrammar();
}

void MatchConsole::OpenLineUp(int side)
{
    if (services_.dialogs.lineUp) {
        services_.dialogs.lineUp(*this, side);
    } else {
        StartersDialog dialog(session_, side == 1 ? 1 : 0, lineUpHooks(), this);
        dialog.exec();
    }
    refreshCourtPanels();
    session_.LineUpEdited(side);
    grammar_.Focus(EntryBox::Init);
    syncFromGrammar();
}

void MatchConsole::OpenReferenceList(ReferenceList list)
{
    if (!services_.dialogs.browser)
        return;
    dm()->OpenAllTables();
    services_.dialogs.browser(*this, list);
    session_.ReferencesEdited();
}

void MatchConsole::OpenDefinition()
{
    if (!services_.dialogs.definition || !services_.dialogs.definition(*this))
        return;
    session_.DefinitionEdited();
}

void MatchConsole::showLegend()
{
    if (!legend_)
        legend_ = new EventLegend(this);
    QWidget *focused = QApplication::focusWidget();
    legend_->show();
    legend_->adjustSize();
    legend_->move(frameGeometry().right() - legend_->frameGeometry().width(), frameGeometry().top() + 20);
    if (focused)
        focused->activateWindow(), focused->setFocus();
}

void MatchConsole::OpenEventsReview()
{
    EventsReviewWindow review(dm()->db(), session_.MatchId(), this);
    review.review().Journal = &session_.Journal();
    connect(&review, &EventsReviewWindow::recordsChanged, this,
            [this] { session_.Changed(MatchChange::EventsWithdrawn); });
    review.ApplyFilter();
    review.exec();
    AfterEventsReview(review.review().RecordsChanged());
}

void MatchConsole::AfterEventsReview(bool recordsChanged)
{
    session_.EventsReviewed(recordsChanged);
    ShowMatch();
}
