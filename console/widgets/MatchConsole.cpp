/*
 * Builds the statistician's match console and keeps every panel in step with MatchSession. Entries
 * typed in the boxes go through EntryGrammar into the session. Every change of the match, from the
 * console or elsewhere, reaches followMatch as a set of flags, and followMatch redraws only what
 * those flags and the last event code require. Opening a match shows the names and team colours,
 * and entry stays disabled until both sides have players on court. Closing asks first and then
 * closes the session; shown() reads back what the widgets display.
 */
#include "console/widgets/MatchConsole.h"
#include "console/widgets/ConsoleColours.h"

#include "common/AppPaths.h"
#include "common/MatchState.h"
#include "common/Messenger.h"
#include "console/widgets/EventsReviewWindow.h"
#include "console/SideStatsModel.h"
#include "console/widgets/BoxScoreGrid.h"
#include "console/widgets/Pickers.h"
#include "console/widgets/PlayerTableView.h"
#include "console/widgets/StatLineGrid.h"
#include "console/widgets/SecondsDialog.h"
#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/StatLines.h"
#include "data/DataModule.h"
#include "data/FbClient.h"
#include "data/MatchClaims.h"
#include "publish/LivePageWriter.h"
#include "publish/LiveServer.h"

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
#include <QStyle>
#include <QVBoxLayout>

#include <ranges>

namespace {

// Shows `lines`, newest first, changing only the rows above the part that
// stayed the same: an entry adds one line at the top, and rebuilding a whole
// match's rows after every entry would take longer than the entry itself.
void showLines(QListWidget *list, const QStringList &lines)
{
    // Example: the list shows B, A and the lines are C, B, A. The two oldest match from the bottom
    // up, so kept is 2, no row is removed and C is inserted at the top. If only the newest line
    // changed, C' for C, only row 0 is removed before C' goes in.
    const int shown = list->count();
    int kept = 0;
    while (kept < shown && kept < lines.size() &&
           list->item(shown - 1 - kept)->text() == lines[lines.size() - 1 - kept])
        ++kept;
    for (int row = shown - kept - 1; row >= 0; --row)
        delete list->takeItem(row);
    list->insertItems(0, lines.mid(0, lines.size() - kept));
}


} // namespace

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *) { emit clicked(); }

EntryGrammar::Hooks MatchConsole::grammarHooks()
{
    EntryGrammar::Hooks hooks;
    // When answers_.seconds is set it answers instead of SecondsDialog; confirm is passed to
    // either one.
    hooks.askSeconds = [this](bool confirm) {
        return answers_.seconds ? answers_.seconds(confirm) : SecondsDialog::askSeconds(confirm, this);
    };
    hooks.refreshCourt = [this] { refreshCourtPanels(); };
    return hooks;
}

MatchConsole::MatchConsole(QWidget *parent, ConsoleServices services)
    : QDialog(parent), services_(std::move(services)), session_(*dm()), grammar_(session_, grammarHooks())
{
    // The foul type comes from answers_.foulType when it is set, else from the foul picker when
    // one was supplied, and is otherwise 1.
    session_.askFoulType = [this] {
        return answers_.foulType         ? answers_.foulType()
               : services_.pickers.foul ? services_.pickers.foul->pick()
                                        : 1;
    };

    matchServices_ = new MatchServices(session_, *dm(), services_.match, this);
    setWindowTitle(QStringLiteral("Quintara"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);
    layout->setMenuBar(buildMenus());
    connect(matchServices_, &MatchServices::webStatus, webStatus_, &QLabel::setText);
    layout->addWidget(buildScoreBoard());
    auto *middle = new QHBoxLayout;
    middle->addWidget(buildEntryBoxes());
    middle->addWidget(buildCourt(), 1);
    // Room to spare goes to the court and the event log alike.
    middle->addWidget(buildEventLog(), 1);
    layout->addLayout(middle, 1);
    layout->addWidget(buildStatistics());

    // The console sees every event of the application; the destructor removes this filter before
    // the object goes away.
    qApp->installEventFilter(this);
    // Every change of the match, whoever made it, reaches the displays here.
    connect(&session_, &MatchSession::matchChanged, this, &MatchConsole::followMatch);

    // A fresh start for the working tables, then the live page, the web and
    // a server backup of the database written while the statistician starts work.
    session_.resetWorkingTables();
    matchServices_->start();
    // Entry stays off until enableEntry() runs, as openExistingMatch does once both sides have
    // players on court.
    disableEntry();
    periodLabel_->setText(QStringLiteral("1. Quarter"));
    entryPeriodLabel_->setText(periodLabel_->text());
}

MatchConsole::~MatchConsole()
{
    qApp->removeEventFilter(this);
    // matchServices_ was given session_, so it is deleted here in the body. QDialog's cleanup of
    // its children would run only after members such as session_ are already destroyed.
    delete matchServices_;
}

bool MatchConsole::openExistingMatch(int matchId)
{
    if (!session_.openExistingMatch(matchId))
        return false;
    showNames();
    // A reopened match with both fives recorded takes entries at once; openNewMatch leaves entry
    // off until the starters are in.
    if (session_.bothSidesOnCourt())
        enableEntry();
    applyTeamColors();
    refreshConsoleData();
    return true;
}

bool MatchConsole::openNewMatch(int matchId)
{
    if (!session_.openNewMatch(matchId))
        return false;
    showNames();
    applyTeamColors();
    return true;
}

void MatchConsole::refreshConsoleData()
{
    const MatchClock clock = session_.clock();
    clockMinute_->setText(clock.caption());
    periodLabel_->setText(session_.periodText());
    entryPeriodLabel_->setText(periodLabel_->text());
}

void MatchConsole::enableEntry()
{
    for (QLineEdit *b : boxes_)
        b->setEnabled(true);
    grammar_.focus(EntryBox::Init);
    syncFromGrammar();
}

void MatchConsole::disableEntry()
{
    for (QLineEdit *b : boxes_)
        b->setEnabled(false);
}

void MatchConsole::applyTeamColors()
{
    setSideColor(1, colorFromValue(session_.homeColor()));
    setSideColor(2, colorFromValue(session_.awayColor()));
}

void MatchConsole::setSideColor(int side, const QColor &color)
{
    // Text in the inverted colour stays readable on any team colour, unless
    // the statistician chose white or black text.
    const auto &white = whiteText_[size_t(side - 1)];
    // whiteText_ for the side: unset gives the inverted team colour, true gives white text and
    // false black. Example: a red team (255, 0, 0) gets cyan (0, 255, 255) text.
    const QColor text = white ? (*white ? QColor(Qt::white) : QColor(Qt::black)) : contrastOf(color);
    const bool home = side == 1;
    // The side's three entry boxes, court markers, bench markers and box score all take the
    // colour, which is also stored in the session as a 0x00BBGGRR value.
    const auto boxes = home ? std::array{EntryBox::HomePlayer, EntryBox::HomeCode, EntryBox::HomeParameter}
                            : std::array{EntryBox::AwayPlayer, EntryBox::AwayCode, EntryBox::AwayParameter};
    for (QLineEdit *b : boxes | std::views::transform([this](EntryBox e) { return entryBox(e); }))
        paint(b, color, text);
    for (ClickLabel *m : home ? homeCourt_ : awayCourt_)
        paint(m, color, text);
    for (ClickLabel *m : home ? homeBench_ : awayBench_)
        paint(m, color, text);
    boxScores_[home ? 0 : 1]->setTeamColor(color, text);
    session_.setTeamColor(side, colorValue(color));
}

void MatchConsole::showScore()
{
    const MatchScore score = session_.score();
    homeScore_->setText(QString::number(score.home));
    awayScore_->setText(QString::number(score.away));
}

void MatchConsole::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showMatch();
    matchServices_->writePageNow();
}

void MatchConsole::showNames()
{
    setWindowTitle(session_.matchName());
    homeNameLabel_->setText(session_.homeName());
    awayNameLabel_->setText(session_.awayName());
    boxScores_[0]->setCaption(session_.homeName());
    boxScores_[1]->setCaption(session_.awayName());
}

void MatchConsole::followMatch(MatchChanges what)
{
    if (what & MatchChange::Details) {
        showNames();
        showPossession();
    }
    if (what & MatchChange::Colours)
        applyTeamColors();
    // A change of details or colours alone needs nothing below; any other flag redraws the court,
    // clock, bonus, types, log and box score.
    if (!(what & ~MatchChanges(MatchChange::Details | MatchChange::Colours)))
        return;
    refreshCourtPanels();
    refreshConsoleData();
    showBonus();
    showTypes();
    showEventLog();
    refreshBoxScore();
    // Changed cells only ever widen their columns; a correction may narrow them.
    if (what & MatchChange::EventsWithdrawn) {
        for (BoxScoreGrid *grid : boxScores_)
            grid->view->fitColumns();
        for (StatLineGrid *grid : statLineGrids_)
            if (grid->isVisible()) // else fitted when shown
                grid->view->fitColumns();
    }
    // Time-outs left and time on court change with the clock, a correction,
    // a time-out or a substitution only: the other entries do without the reads.
    const bool clockOrHistory = what & (MatchChange::Clock | MatchChange::EventsWithdrawn | MatchChange::Roster);
    if (clockOrHistory || session_.lastEventCode() == EvTimeOut)
        showTimeOuts();
    if (clockOrHistory || session_.lastEventCode() == EvPlayerChange)
        showTimesOnCourt();
    updateStartersCaptions();
}

void MatchConsole::showMatch()
{
    session_.resetShowingState();
    refreshCourtPanels();
    // Missing starters are reported for each side, but the match is still shown.
    if (!session_.startersDefined(1))
        showError(QStringLiteral("Home Team Starters are not defined!"));
    if (!session_.startersDefined(2))
        showError(QStringLiteral("Away Team Starters are not defined!"));
    session_.markStarters(1);
    session_.markStarters(2);
    // These flags take every branch of followMatch: Details for names and possession,
    // EventsWithdrawn for refitting columns, and together with Roster the time-outs and times on
    // court.
    session_.changed(MatchChange::EventsWithdrawn | MatchChange::Roster | MatchChange::Details);
    syncFromGrammar();
}

void MatchConsole::showEventLog()
{
    showLines(eventLog_, session_.eventLogLines());
    // Row 0 holds the newest line.
    eventLog_->setCurrentRow(0);
    // Showing or hiding the button lays the window out again: only on a change.
    if (undoButton_->isVisibleTo(this) != session_.undoOffered())
        undoButton_->setVisible(session_.undoOffered());
    // The copy kept here is what removeEventInForce indexes into, and eventsInForce_ is built from
    // it in the same order, so rows and entries match one to one.
    undoList_ = session_.undoList();
    QStringList inForce;
    for (const auto &row : undoList_)
        inForce << row.display;
    showLines(eventsInForce_, inForce);
}

void MatchConsole::deleteLogLine(int row)
{
    // The line's text is what names the event to the session; a row outside the list deletes
    // nothing, but focus still returns to Init.
    if (row >= 0 && row < eventLog_->count())
        session_.deleteLoggedEvent(eventLog_->item(row)->text());
    grammar_.focus(EntryBox::Init);
    syncFromGrammar();
}

void MatchConsole::removeEventInForce(int row)
{
    if (row >= 0 && row < undoList_.size())
        session_.deleteFromUndoList(undoList_, row);
    grammar_.focus(EntryBox::Init);
    syncFromGrammar();
}

void MatchConsole::updateStartersCaptions()
{
    // The buttons name the starters before the match starts and the line-up after.
    const QString what = session_.matchStarted() ? QStringLiteral("Line up ...") : QStringLiteral("Starters ...");
    startersButtons_[0]->setText(QStringLiteral("[F8] ") + what);
    startersButtons_[1]->setText(QStringLiteral("[F9] ") + what);
}

void MatchConsole::closeEvent(QCloseEvent *event)
{
    // Declining leaves the window open and the match untouched.
    if (!askConfirmation(QStringLiteral("Stop working with match ?"))) {
        event->ignore();
        return;
    }
    session_.close(session_.clock().ended());
    // QDialog::closeEvent calls reject(); with closing_ set, that call goes straight to
    // QDialog::reject without asking again.
    closing_ = true;
    QDialog::closeEvent(event);
}

// Until closeEvent sets closing_, this calls close(), so the question in closeEvent comes first.
void MatchConsole::reject()
{
    // Esc and the window's close button end the match work only after the question.
    if (closing_)
        QDialog::reject();
    else
        close();
}

void MatchConsole::refreshBoxScore()
{
    // The busy cursor stays while the box score and the plus-minus balances are read and shown.
    BusyCursor busy;
    const BoxScoreSet box = session_.boxScore();
    const auto plusMinus = session_.plusMinusBalances();
    for (int side = 1; side <= 2; ++side)
        sideStats_[size_t(side - 1)]->setBoxScore(box.side(side), plusMinus[size_t(side - 1)]);
    showCourtFouls(box);
    for (StatLineGrid *grid : statLineGrids_)
        grid->refreshWhenShown();
    showScore();
}

void MatchConsole::showCourtFouls(const BoxScoreSet &box)
{
    for (int side = 1; side <= 2; ++side) {
        const auto &markers = side == 1 ? homeCourt_ : awayCourt_;
        const auto &fouls = side == 1 ? homeCourtFouls_ : awayCourtFouls_;
        for (size_t i = 0; i < markers.size(); ++i) {
            bool isNumber = false;
            // A marker showing "?" gives no number; its foul count is hidden, just as for a number
            // with no box-score row.
            const BoxRow *row = box.side(side).player(markers[i]->text().toInt(&isNumber));
            fouls[i]->setVisible(isNumber && row);
            if (!isNumber || !row)
                continue;
            const int personal = row->count(BC_FOULS);
            fouls[i]->setText(QString::number(personal));
            fouls[i]->setToolTip(QStringLiteral("%1 personal fouls").arg(personal));
            // Out of the game: marker and count turn red (the court's style
            // sheet), to be seen across the desk.
            for (QWidget *w : {static_cast<QWidget *>(markers[i]), static_cast<QWidget *>(fouls[i])}) {
                // Repolishing costs time, so only a changed flag is set; the style sheet reads the
                // fouledOut property again only when the widget is unpolished and polished.
                if (w->property("fouledOut").toBool() == row->fouledOut())
                    continue;
                w->setProperty("fouledOut", row->fouledOut());
                w->style()->unpolish(w);
                w->style()->polish(w);
            }
        }
    }
}

void MatchConsole::showTimesOnCourt()
{
    const auto times = session_.timesOnCourt();
    for (size_t i : {0u, 1u})
        sideStats_[i]->setTimesOnCourt(times[i]);
}

void MatchConsole::showTimeOuts()
{
    const auto counts = session_.timeOutsOfHalf();
    // "T.O. taken" is the live page's figure too.
    for (size_t i : {0u, 1u})
        timeOutsLeft_[i]->setText(QStringLiteral("T.O. taken %1, left %2").arg(counts[i].taken).arg(counts[i].left));
}

void MatchConsole::refreshCourtPanels()
{
    const MatchSession::CourtPanels panels = session_.refreshCourtPanels();
    for (int s = 0; s < 2; ++s) {
        auto &court = s == 0 ? homeCourt_ : awayCourt_;
        auto &bench = s == 0 ? homeBench_ : awayBench_;
        // Each side has five court markers, and a place with no player shows "?". There are up to
        // seven bench markers; unused ones are hidden, and players beyond seven are not shown.
        for (int i = 0; i < 5; ++i)
            court[size_t(i)]->setText(i < panels.court[s].size() ? QString::number(panels.court[s][i])
                                                                 : QStringLiteral("?"));
        for (int i = 0; i < 7; ++i) {
            const bool used = i < panels.bench[s].size();
            bench[size_t(i)]->setVisible(used);
            if (used)
                bench[size_t(i)]->setText(QString::number(panels.bench[s][i]));
        }
    }
}

void MatchConsole::showBonus()
{
    for (int side = 1; side <= 2; ++side) {
        QLabel *panel = side == 1 ? homeBonus_ : awayBonus_;
        QLabel *count = teamFoulCounts_[size_t(side - 1)];
        panel->setText(TeamFoulTally::bonusText(session_.teamFouls(side)));
        count->setText(QString::number(session_.teamFouls(side)));
        // The panel and the count share the bonus colour, with black text on either.
        for (QLabel *l : {panel, count})
            paint(l, session_.inBonus(side) ? BonusReached : BonusNormal, Qt::black);
    }
}

void MatchConsole::showTypes()
{
    const int attack = session_.attackType();
    // attackType 1 is a second attack, 2 a fast break, anything else normal; defenceType 1 is
    // zone, anything else man to man.
    attackTypeLabel_->setText(attack == 1   ? QStringLiteral("SECOND ATTACK")
                     : attack == 2 ? QStringLiteral("FAST BREAK")
                                   : QStringLiteral("NORMAL ATTACK"));
    defenceTypeLabel_->setText(session_.defenceType() == 1 ? QStringLiteral("ZONE DEFENSE")
                                               : QStringLiteral("MAN TO MAN DEFENSE"));
    // The choice groups are updated only when both exist.
    if (attackTypes_ && defenceTypes_) {
        attackTypes_->button(attack)->setChecked(true);
        defenceTypes_->button(session_.defenceType())->setChecked(true);
    }
}

void MatchConsole::showPossession()
{
    const int side = session_.possession();
    for (int s = 1; s <= 2; ++s) {
        QLabel *l = possessionLabels_[size_t(s - 1)];
        const bool hasBall = s == side;
        // The side with the ball gets a bullet and bold dark red text; the other side's label
        // loses that style.
        l->setText((hasBall ? QStringLiteral("\u25CF ") : QString()) +
                   (s == 1 ? QStringLiteral("POSSESSION HOME") : QStringLiteral("POSSESSION  AWAY")));
        l->setStyleSheet(hasBall ? QStringLiteral("font-weight: bold; color: darkred") : QString());
    }
}

void MatchConsole::undo()
{
    session_.undo();
    grammar_.focus(EntryBox::Init);
    syncFromGrammar();
}

namespace {

QStringList textsOf(const QListWidget &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// The same for any range of labels, such as the court markers or their foul counts.
template<typename Labels>
QStringList textsOf(const Labels &labels)
{
    QStringList texts;
    for (const QLabel *label : labels)
        texts << label->text();
    return texts;
}

} // namespace

// Reads back what the console displays now, widget by widget: the bench markers only where they
// would be visible, and the fouledOut flag of every court marker.
MatchConsole::Shown MatchConsole::shown() const
{
    Shown s;
    s.homeName = homeNameLabel_->text();
    s.awayName = awayNameLabel_->text();
    s.homeScore = homeScore_->text();
    s.awayScore = awayScore_->text();
    s.period = periodLabel_->text();
    s.clockMinute = clockMinute_->text();
    s.attackType = attackTypeLabel_->text();
    s.defenceType = defenceTypeLabel_->text();
    s.attackChoice = attackTypes_->checkedId();
    s.defenceChoice = defenceTypes_->checkedId();
    const std::array<QLabel *, 2> bonus{homeBonus_, awayBonus_};
    const std::array<const std::array<ClickLabel *, 5> *, 2> court{&homeCourt_, &awayCourt_};
    const std::array<const std::array<QLabel *, 5> *, 2> courtFouls{&homeCourtFouls_, &awayCourtFouls_};
    const std::array<const std::array<ClickLabel *, 7> *, 2> bench{&homeBench_, &awayBench_};
    for (size_t i : {0u, 1u}) {
        s.bonus[i] = bonus[i]->text();
        s.bonusStyle[i] = bonus[i]->styleSheet();
        s.timeOuts[i] = timeOutsLeft_[i]->text();
        s.possession[i] = possessionLabels_[i]->text();
        s.startersButton[i] = startersButtons_[i]->text();
        s.court[i] = textsOf(*court[i]);
        s.courtFouls[i] = textsOf(*courtFouls[i]);
        for (const ClickLabel *marker : *bench[i])
            if (marker->isVisibleTo(this))
                s.bench[i] << marker->text();
        for (const ClickLabel *marker : *court[i])
            s.fouledOut[i] << marker->property("fouledOut").toBool();
    }
    s.eventLog = textsOf(*eventLog_);
    s.eventsInForce = textsOf(*eventsInForce_);
    s.undoOffered = undoButton_->isVisibleTo(this);
    s.webStatus = webStatus_->text();
    return s;
}
