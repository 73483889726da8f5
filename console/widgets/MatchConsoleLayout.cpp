// The console window's layout: score board, entry boxes, court picture and menus.
#include "console/widgets/MatchConsole.h"
#include "console/widgets/ConsoleColours.h"

#include "common/AppPaths.h"
#include "common/MatchState.h"
#include "common/Messenger.h"
#include "console/widgets/EventsReviewWindow.h"
#include "console/SideStatsModel.h"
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
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

// Builds the score board as one row: home bonus panel, home name, home score, a colon, away score,
// away name, away bonus panel, the clock column and the two possession labels. Each label that is
// updated later is stored in a member. The widget is returned without a parent, and the caller
// places it.
QWidget *MatchConsole::buildScoreBoard()
{
    auto *board = new QWidget;
    auto *row = new QHBoxLayout(board);
    row->setContentsMargins(0, 0, 0, 0);
    QFont big = font();
    big.setPointSize(18);
    big.setBold(true);
    // Makes a centred label in the given font, created without a parent; the layout it is added to
    // gives it one.
    auto label = [&](const QString &text, const QFont &f) {
        auto *l = new QLabel(text);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    homeNameLabel_ = label(QStringLiteral("HOME"), big);
    homeScore_ = label(QStringLiteral("0"), big);
    awayScore_ = label(QStringLiteral("0"), big);
    awayNameLabel_ = label(QStringLiteral("AWAY"), big);
    // The period label uses the window's normal font, not the big one, and the clock minute starts
    // empty.
    periodLabel_ = label(QStringLiteral("1. Quarter"), font());
    clockMinute_ = label(QString(), big);
    clockMinute_->setToolTip(QStringLiteral("Period and clock minute"));
    // Reserves room for a wide clock text such as "OT2 · 10'" plus 12 pixels, so the row does not
    // shift when the text changes.
    clockMinute_->setMinimumWidth(QFontMetrics(big).horizontalAdvance(QStringLiteral("OT2 \u00B7 10'")) + 12);
    // Both bonus captions start with the text for zero team fouls.
    homeBonus_ = label(TeamFoulTally::bonusText(0), font());
    awayBonus_ = label(TeamFoulTally::bonusText(0), font());
    // A team's fouls under its bonus caption, in figures read from a metre.
    auto bonusPanel = [&](QLabel *caption, int side) {
        // The foul count is drawn at 22 points, larger than the 18-point names and scores.
        QFont huge = big;
        huge.setPointSize(22);
        auto *count = label(QStringLiteral("0"), huge);
        // Side 1 or 2 maps to index 0 or 1, so side must be one of those two.
        teamFoulCounts_[size_t(side - 1)] = count;
        auto *panel = new QVBoxLayout;
        panel->setSpacing(0);
        panel->addWidget(caption);
        panel->addWidget(count);
        // The caption and the count both start in the BonusNormal look.
        for (QLabel *l : {caption, count})
            paint(l, BonusNormal, Qt::black);
        return panel;
    };
    // The team's name with its time-outs left beneath.
    auto team = [&](QLabel *name, int side) {
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(name);
        // Starts empty; the count of time-outs is filled in later.
        auto *timeOuts = label(QString(), font());
        timeOuts->setToolTip(QStringLiteral("Time-outs left in this half"));
        timeOutsLeft_[size_t(side - 1)] = timeOuts;
        column->addWidget(timeOuts);
        return column;
    };
    row->addLayout(bonusPanel(homeBonus_, 1));
    // Only the two team columns get stretch 1, so they share any spare width while the scores,
    // panels and clock keep their natural size.
    row->addLayout(team(homeNameLabel_, 1), 1);
    row->addWidget(homeScore_);
    row->addWidget(label(QStringLiteral(":"), big));
    row->addWidget(awayScore_);
    row->addLayout(team(awayNameLabel_, 2), 1);
    row->addLayout(bonusPanel(awayBonus_, 2));
    auto *clock = new QVBoxLayout;
    clock->setSpacing(0);
    clock->addWidget(clockMinute_);
    clock->addWidget(periodLabel_);
    row->addLayout(clock);
    auto *possession = new QVBoxLayout;
    // One clickable possession label per side, stacked; a click hands that side to the session.
    for (int side = 1; side <= 2; ++side) {
        auto *l = new ClickLabel(side == 1 ? QStringLiteral("POSSESSION HOME") : QStringLiteral("POSSESSION  AWAY"));
        // Side is captured by value, so each label keeps its own side after the loop ends.
        connect(l, &ClickLabel::clicked, this, [this, side] { session_.setPossession(side); });
        possessionLabels_[size_t(side - 1)] = l;
        possession->addWidget(l);
    }
    row->addLayout(possession);
    return board;
}

// Builds the entry panel. Seven line edits are kept in boxes_, indexed by EntryBox, and every user
// edit is passed to grammar_. In the grid, Init sits on row 0; rows 2 to 4 hold No, Ev and Par,
// with home boxes in column 1 and away boxes in column 2. The button grid fills column 3, and the
// attack and defence rows fill rows 7 and 8.
QWidget *MatchConsole::buildEntryBoxes()
{
    auto *panel = new QGroupBox(QStringLiteral("Entry"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    // Each box gets a maximum length, a fixed width of 60 pixels and a bold 14-point font.
    auto box = [&](EntryBox which, int maxLength) {
        auto *edit = new QLineEdit;
        edit->setMaxLength(maxLength);
        edit->setFixedWidth(60);
        QFont f = edit->font();
        f.setPointSize(14);
        f.setBold(true);
        edit->setFont(f);
        // The old control names live on as object names.
        static const char *const names[] = {"EditA0",  "EditDA1", "EditDSifra", "EditDA3",
                                            "EditGA1", "EditGSifra", "EditGA3"};
        // The table holds seven names and is indexed by the enum value, so its order must follow
        // EntryBox's order.
        edit->setObjectName(QLatin1String(names[size_t(which)]));
        boxes_[size_t(which)] = edit;
        // textEdited fires only on user typing, not on setText, so text written back from the
        // grammar does not loop into grammar_.edit again.
        connect(edit, &QLineEdit::textEdited, this, [this, which](const QString &text) {
            grammar_.edit(which, text);
        });
        return edit;
    };
    // Init takes one character; each player, code and parameter box takes up to three.
    box(EntryBox::Init, 1);
    for (EntryBox b : {EntryBox::HomePlayer, EntryBox::HomeCode, EntryBox::HomeParameter, EntryBox::AwayPlayer,
                       EntryBox::AwayCode, EntryBox::AwayParameter})
        box(b, 3);

    // The boxes on the left, the buttons of each side beside them.
    grid->addWidget(new QLabel(QStringLiteral("Init:")), 0, 0);
    grid->addWidget(entryBox(EntryBox::Init), 0, 1);
    entryPeriodLabel_ = new QLabel;
    grid->addWidget(entryPeriodLabel_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("HOME")), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("AWAY")), 1, 2);
    const char *captions[] = {"No:", "Ev:", "Par:"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i])), i + 2, 0);
        // Indices 1 to 3 are taken as the home boxes and 4 to 6 as the away boxes, each in the
        // order No, Ev, Par.
        grid->addWidget(boxes_[size_t(1 + i)], i + 2, 1);
        grid->addWidget(boxes_[size_t(4 + i)], i + 2, 2);
    }
    // Tab order follows the array: Init, then the three home boxes, then the three away boxes.
    for (size_t i = 0; i + 1 < boxes_.size(); ++i)
        setTabOrder(boxes_[i], boxes_[i + 1]);

    auto *buttons = new QGridLayout;
    buttons->setVerticalSpacing(2);
    auto *review = new QPushButton(QStringLiteral("EVENTS REVIEW"));
    review->setObjectName(QStringLiteral("btnEditDelete"));
    // NoFocus keeps buttons from taking keyboard focus, by click or by Tab, away from the entry
    // boxes; the same holds for every button below.
    review->setFocusPolicy(Qt::NoFocus);
    connect(review, &QPushButton::clicked, this, &MatchConsole::openEventsReview);
    buttons->addWidget(review, 0, 0, 1, 2);
    auto *scoreboard = new QPushButton(QStringLiteral("Large Scoreboard"));
    scoreboard->setObjectName(QStringLiteral("btnLargeScoreboard"));
    scoreboard->setFocusPolicy(Qt::NoFocus);
    connect(scoreboard, &QPushButton::clicked, this, &MatchConsole::openLargeScoreboard);
    // Each side's five buttons fill its own column (side 1 in column 0, side 2 in column 1), in
    // rows 1 to 5 under the review button.
    for (int side = 1; side <= 2; ++side) {
        auto *team = new QPushButton(side == 1 ? QStringLiteral("[F10] Team ...") : QStringLiteral("[F11] Team ..."));
        auto *starters = new QPushButton;
        auto *timeOut = new QPushButton(side == 1 ? QStringLiteral("Time Out (/)") : QStringLiteral("Time Out (*)"));
        auto *offence = new QPushButton(QStringLiteral("Offence"));
        auto *defence = new QPushButton(QStringLiteral("Defence"));
        for (QPushButton *b : {team, starters, timeOut, offence, defence})
            b->setFocusPolicy(Qt::NoFocus);
        connect(team, &QPushButton::clicked, this, [this, side] { openRoster(side); });
        connect(starters, &QPushButton::clicked, this, [this, side] { openLineUp(side); });
        // this-> is needed because the local button named timeOut hides the member function of the
        // same name.
        connect(timeOut, &QPushButton::clicked, this, [this, side] { this->timeOut(side); });
        connect(offence, &QPushButton::clicked, this, [this, side] { teamEvent(side, EvTeamOffence); });
        connect(defence, &QPushButton::clicked, this, [this, side] { teamEvent(side, EvTeamDefence); });
        startersButtons_[size_t(side - 1)] = starters;
        // Rows run from 1 to 5 for each side; undo then takes row 6, the large scoreboard row 7,
        // and the stretch on row 8 takes the spare height.
        int row = 1;
        for (QPushButton *b : {team, starters, timeOut, offence, defence})
            buttons->addWidget(b, row++, side - 1);
    }
    undoButton_ = new QPushButton(QStringLiteral("Undo (U)"));
    undoButton_->setFocusPolicy(Qt::NoFocus);
    // Undo is built hidden, so row 6 is empty until it is shown.
    undoButton_->hide();
    connect(undoButton_, &QPushButton::clicked, this, &MatchConsole::undo);
    buttons->addWidget(undoButton_, 6, 0, 1, 2);
    buttons->addWidget(scoreboard, 7, 0, 1, 2);
    buttons->setRowStretch(8, 1);
    // The button grid spans rows 0 to 6 of column 3 of the panel grid.
    grid->addLayout(buttons, 0, 3, 7, 1);

    attackTypeLabel_ = new QLabel;
    defenceTypeLabel_ = new QLabel;
    // The attack and defence types, also set by N S F and M Z: each a row
    // of choices beside its text.
    auto typeRow = [this](QLabel *text, const QString &groupName, const QStringList &keys, const QStringList &names, QButtonGroup *&group,
                          void (MatchSession::*choose)(int)) {
        auto *row = new QHBoxLayout;
        // Wide enough for the longest name, "MAN TO MAN DEFENSE", plus 8 pixels, so the row does
        // not jump when the text changes.
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("MAN TO MAN DEFENSE")) + 8);
        row->addWidget(text);
        // The group is parented to the console because a QButtonGroup is not a widget, and no
        // layout would own it.
        group = new QButtonGroup(this);
        group->setObjectName(groupName);
        for (int i = 0; i < keys.size(); ++i) {
            // The key that chooses it, the name in the text beside and as a tip.
            auto *b = new QRadioButton(keys[i]);
            b->setToolTip(names[i]);
            b->setFocusPolicy(Qt::NoFocus);
            // The button id is its index in keys, and that id is what the setter receives; for
            // example, clicking S passes 1 to setAttackType.
            group->addButton(b, i);
            row->addWidget(b);
        }
        row->addStretch();
        // After the session is updated, showTypes refreshes the text and the checked buttons to
        // match.
        connect(group, &QButtonGroup::idClicked, this, [this, choose](int id) {
            (session_.*choose)(id);
            showTypes();
        });
        return row;
    };
    // The attack row sits on row 7 and the defence row on row 8, each spanning all four columns.
    grid->addLayout(typeRow(attackTypeLabel_, QStringLiteral("attackTypes"), {QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("F")},
                            {QStringLiteral("NORMAL ATTACK"), QStringLiteral("SECOND ATTACK"),
                             QStringLiteral("FAST BREAK")},
                            attackTypes_, &MatchSession::setAttackType),
                    7, 0, 1, 4);
    grid->addLayout(typeRow(defenceTypeLabel_, QStringLiteral("defenceTypes"), {QStringLiteral("M"), QStringLiteral("Z")},
                            {QStringLiteral("MAN TO MAN DEFENSE"), QStringLiteral("ZONE DEFENSE")}, defenceTypes_,
                            &MatchSession::setDefenceType),
                    8, 0, 1, 4);
    // Row 6 takes the spare height, keeping the two type rows at the bottom of the panel.
    grid->setRowStretch(6, 1);
    // Runs once at build time, so the text and buttons match the session from the start; both
    // groups must already exist.
    showTypes();
    return panel;
}

// Builds the court picture in a five-column grid: home markers, home shot labels, the event
// column, away shot labels and away markers. Bench rows sit beneath. Every click is forwarded to a
// console method with the side, the index or the event code.
QWidget *MatchConsole::buildCourt()
{
    auto *court = new QFrame;
    court->setObjectName(QStringLiteral("Court"));
    // Any label whose dynamic property fouledOut is "true" gets a red border.
    court->setStyleSheet(QStringLiteral("#Court { background-color: rgb(214, 160, 96); border: 2px solid white; }"
                                        "QLabel { color: black; }"
                                        "QLabel[fouledOut=\"true\"] { border: 3px solid rgb(220, 0, 0); }"));
    auto *grid = new QGridLayout(court);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(4);

    // Bench markers are 30 pixels square and start as "99"; court markers are 40 pixels and start
    // as "00".
    auto marker = [&](int side, int index, bool bench) {
        auto *m = new ClickLabel(bench ? QStringLiteral("99") : QStringLiteral("00"));
        m->setAlignment(Qt::AlignCenter);
        const int size = bench ? 30 : 40;
        m->setFixedSize(size, size);
        QFont f = m->font();
        f.setBold(true);
        m->setFont(f);
        connect(m, &ClickLabel::clicked, this, [this, side, index, bench] {
            // One handler serves both kinds; bench chooses which method gets the side and index.
            bench ? benchMarkerClicked(side, index) : courtMarkerClicked(side, index);
        });
        if (!bench) {
            // The player's personal fouls in the marker's corner.
            auto *fouls = new QLabel(m);
            fouls->setAlignment(Qt::AlignCenter);
            // The foul badge is a 15-pixel child square in the marker's bottom-right corner; for a
            // 40-pixel marker it sits at (25, 25).
            fouls->setGeometry(size - 15, size - 15, 15, 15);
            fouls->setStyleSheet(QStringLiteral("QLabel { background: white; color: black; font-size: 8pt; "
                                                "border: 1px solid black; }"
                                                "QLabel[fouledOut=\"true\"] { background: rgb(220, 0, 0); "
                                                "color: white; border-color: rgb(220, 0, 0); font-weight: bold; }"));
            // The badge is hidden at first.
            fouls->hide();
            (side == 1 ? homeCourtFouls_ : awayCourtFouls_)[size_t(index)] = fouls;
        }
        return m;
    };
    auto *homeCourtColumn = new QVBoxLayout;
    auto *awayCourtColumn = new QVBoxLayout;
    homeCourtColumn->setSpacing(4);
    awayCourtColumn->setSpacing(4);
    // Five court markers per side; index 0 to 4 is shared by the marker arrays and the foul badge
    // arrays.
    for (int i = 0; i < 5; ++i) {
        homeCourtColumn->addWidget(homeCourt_[size_t(i)] = marker(1, i, false));
        awayCourtColumn->addWidget(awayCourt_[size_t(i)] = marker(2, i, false));
    }
    auto *homeBenchRow = new QHBoxLayout;
    auto *awayBenchRow = new QHBoxLayout;
    homeBenchRow->setSpacing(3);
    awayBenchRow->setSpacing(3);
    for (int i = 0; i < 7; ++i) {
        homeBenchRow->addWidget(homeBench_[size_t(i)] = marker(1, i, true));
        awayBenchRow->addWidget(awayBench_[size_t(i)] = marker(2, i, true));
        // All seven bench markers per side start hidden.
        homeBench_[size_t(i)]->hide();
        awayBench_[size_t(i)]->hide();
    }
    // Court columns go in grid columns 0 and 4, spanning rows 0 to 2; each bench row spans two
    // columns on row 4.
    grid->addLayout(homeCourtColumn, 0, 0, 3, 1);
    grid->addLayout(awayCourtColumn, 0, 4, 3, 1);
    grid->addLayout(homeBenchRow, 4, 0, 1, 2);
    grid->addLayout(awayBenchRow, 4, 3, 1, 2);

    // The shot labels: MADE and Miss for one, two and three points, on each half.
    for (int half = 0; half < 2; ++half) {
        auto *shots = new QGridLayout;
        const char *kinds[] = {"MADE", "Miss"};
        for (int k = 0; k < 2; ++k) {
            auto *caption = new QLabel(QString::fromLatin1(kinds[k]));
            caption->setStyleSheet(QStringLiteral("font-weight: bold"));
            shots->addWidget(caption, k, 0);
            for (int points = 1; points <= 3; ++points) {
                auto *l = new ClickLabel(QStringLiteral(" %1 ").arg(points));
                l->setStyleSheet(QStringLiteral("background: white; font-weight: bold; font-size: 12pt"));
                // The six shot codes are assumed to follow EvMade1 in the order made and missed
                // for one, two, then three points; for example, a missed two gives EvMade1 + 2 +
                // 1.
                const int code = EvMade1 + (points - 1) * 2 + k;
                connect(l, &ClickLabel::clicked, this, [this, code, l] {
                    // Passes the label's top-left corner, mapped into the console's coordinates.
                    shotLabelClicked(code, l->mapTo(this, QPoint(0, 0)));
                });
                shots->addWidget(l, k, points);
            }
        }
        // Half 0 goes to column 1 and half 1 to column 3; both halves send the same codes, and no
        // side is passed.
        grid->addLayout(shots, 0, half == 0 ? 1 : 3);
    }

    auto *events = new QVBoxLayout;
    const std::pair<int, const char *> eventLabels[] = {
        {EvReboundDefence, "REBOUND DEFENCE (10)"}, {EvReboundOffence, "REBOUND OFFENCE (11)"},
        {EvAssist, "ASSIST (12)"},                  {EvSteal, "STEAL BALL (13)"},
        {EvTurnover, "TURNOVER (14)"},              {EvPersonalFoul, "PERSONAL FAULT (15)"},
        {EvTechnicalPlayer, "TECHNICAL FAULT (16)"}, {EvBlock, "BLOCK (17)"},
        {EvPlayerChange, "CHANGE PLAYER (18)"}};
    const QString eventLabelStyle = QStringLiteral("background: rgba(255, 255, 255, 160); padding: 0px 4px");
    for (const auto &[code, caption] : eventLabels) {
        auto *l = new ClickLabel(QString::fromLatin1(caption));
        l->setStyleSheet(eventLabelStyle);
        // The code is copied into a plain variable for capture, since a structured binding cannot
        // be captured by a lambda before C++20.
        const int c = code;
        connect(l, &ClickLabel::clicked, this, [this, c, l] { eventLabelClicked(c, l->mapTo(this, QPoint(0, 0))); });
        events->addWidget(l);
    }
    for (int side = 1; side <= 2; ++side) {
        // One coach technical label per side; only its tool tip tells the two apart.
        auto *coach = new ClickLabel(QStringLiteral("TF to coach [ 19 ]"));
        coach->setToolTip(side == 1 ? QStringLiteral("HOME") : QStringLiteral("AWAY"));
        coach->setStyleSheet(eventLabelStyle);
        connect(coach, &ClickLabel::clicked, this, [this, side] { coachTechnicalClicked(side); });
        events->addWidget(coach);
    }
    auto *time = new ClickLabel(QStringLiteral("TIME"));
    time->setObjectName(QStringLiteral("TimePanel"));
    time->setToolTip(QStringLiteral("Minute Change , Start , End"));
    time->setAlignment(Qt::AlignCenter);
    time->setStyleSheet(QStringLiteral("background: black; color: yellow; font-size: 16pt; font-weight: bold"));
    // The TIME panel hands every click to timePanelClicked.
    connect(time, &ClickLabel::clicked, this, &MatchConsole::timePanelClicked);
    events->addWidget(time);
    // The event column fills column 2 over rows 0 to 2, and only that column stretches.
    grid->addLayout(events, 0, 2, 3, 1);
    grid->setColumnStretch(2, 1);
    return court;
}

// Builds the log box: the event log above the events in force, sharing the height 3 to 1. A
// double-click on either list passes the item's row to the console.
QWidget *MatchConsole::buildEventLog()
{
    auto *log = new QGroupBox(QStringLiteral("EVENTS LOG"));
    auto *logLayout = new QVBoxLayout(log);
    logLayout->setContentsMargins(4, 4, 4, 4);
    eventLog_ = new QListWidget;
    eventLog_->setObjectName(QStringLiteral("eventLog"));
    eventLog_->setFont(QFont(QStringLiteral("Arial Narrow")));
    eventLog_->setFocusPolicy(Qt::NoFocus);
    // One line a row: the list lays out a whole match's rows without measuring each.
    eventLog_->setUniformItemSizes(true);
    logLayout->addWidget(eventLog_, 3);
    // The row is looked up when the click happens, so it reflects the list as it is then.
    connect(eventLog_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { deleteLogLine(eventLog_->row(item)); });
    eventsInForce_ = new QListWidget;
    eventsInForce_->setObjectName(QStringLiteral("eventsInForce"));
    eventsInForce_->setFocusPolicy(Qt::NoFocus);
    eventsInForce_->setUniformItemSizes(true);
    eventsInForce_->setToolTip(QStringLiteral("MARK"));
    logLayout->addWidget(eventsInForce_, 1);
    connect(eventsInForce_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { removeEventInForce(eventsInForce_->row(item)); });
    log->setMinimumWidth(280);
    return log;
}

QWidget *MatchConsole::buildStatistics()
{
    // The stat lines must exist before the grids, because each StatLineGrid is given a reference
    // to it; the console owns it.
    statLines_ = std::make_unique<StatLines>(dm()->db());
    auto *views = new QTabWidget;
    views->setFocusPolicy(Qt::NoFocus);
    auto *boxPage = new QWidget;
    auto *grids = new QHBoxLayout(boxPage);
    auto *linesPage = new QWidget;
    auto *lineGrids = new QHBoxLayout(linesPage);
    for (auto *page : {grids, lineGrids})
        page->setContentsMargins(2, 2, 2, 2);
    for (int side = 1; side <= 2; ++side) {
        // One model per side, parented to the console; that side's box score and stat line grid
        // share it.
        auto *model = new SideStatsModel(side, this);
        sideStats_[size_t(side - 1)] = model;
        boxScores_[size_t(side - 1)] = new BoxScoreGrid(*model);
        grids->addWidget(boxScores_[size_t(side - 1)]);
        statLineGrids_[size_t(side - 1)] = new StatLineGrid(*model, *statLines_);
        lineGrids->addWidget(statLineGrids_[size_t(side - 1)]);
    }
    views->addTab(boxPage, QStringLiteral("Box score"));
    views->addTab(linesPage, QStringLiteral("Statistic lines"));
    // The third tab is built in MatchConsoleReports.cpp.
    views->addTab(buildReportsPage(), QStringLiteral("Reports and Settings"));
    auto *legend = new QLabel(QStringLiteral("<b>bold</b>: on court · *: starter · "
                                             "<span style=\"color: rgb(200, 0, 0)\">red</span>: fouled out"));
    views->setCornerWidget(legend);
    return views;
}

QMenuBar *MatchConsole::buildMenus()
{
    auto *bar = new QMenuBar;
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Match Definition"), this, &MatchConsole::openDefinition);
    QMenu *teams = file->addMenu(QStringLiteral("Teams"));
    teams->addAction(QStringLiteral("Home"), this, [this] { openRoster(1); });
    teams->addAction(QStringLiteral("Away"), this, [this] { openRoster(2); });
    QMenu *actors = file->addMenu(QStringLiteral("Actors"));
    actors->addAction(QStringLiteral("Home"), this, [this] { openLineUp(1); });
    actors->addAction(QStringLiteral("Away"), this, [this] { openLineUp(2); });
    file->addSeparator();
    // Exit goes through close, so the window's close handling runs as it does for the title bar.
    file->addAction(QStringLiteral("Exit"), this, &QWidget::close);
    QMenu *reports = bar->addMenu(QStringLiteral("&Reports"));
    addReportEntries(reports);
    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    const std::pair<const char *, ReferenceList> lists[] = {
        {"Players", ReferenceList::Players},     {"Coaches", ReferenceList::Coaches},
        {"Referees", ReferenceList::Referees},   {"Delegates", ReferenceList::Delegates},
        {"Statists", ReferenceList::Statists}};
    for (const auto &[caption, list] : lists) {
        // The list is copied into a plain variable so the lambda can capture it.
        const ReferenceList which = list;
        edit->addAction(QString::fromLatin1(caption), this, [this, which] { openReferenceList(which); });
    }
    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("Events"), QKeySequence(Qt::Key_F2), this, &MatchConsole::showLegend);
    view->addAction(QStringLiteral("Large Scoreboard"), this, &MatchConsole::openLargeScoreboard);
    view->addAction(QStringLiteral("Saved Quarters"), this, &MatchConsole::openSavedQuarters);
    QMenu *colors = view->addMenu(QStringLiteral("Colors"));
    for (int side = 1; side <= 2; ++side)
        colors->addAction(side == 1 ? QStringLiteral("Home") : QStringLiteral("Away"), this, [this, side] {
            // The dialog opens on the side's current colour; on cancel it returns an invalid
            // colour, and nothing changes.
            const QColor chosen = QColorDialog::getColor(colorFromValue(side == 1 ? session_.homeColor()
                                                                                  : session_.awayColor()),
                                                         this);
            if (chosen.isValid())
                setSideColor(side, chosen);
        });
    for (int side = 1; side <= 2; ++side) {
        QAction *toggle = view->addAction(side == 1 ? QStringLiteral("Font Color White HOME")
                                                    : QStringLiteral("Font Color White AWAY"));
        toggle->setCheckable(true);
        connect(toggle, &QAction::toggled, this, [this, side](bool white) {
            // The flag is stored per side, and all team colours are applied again; the action
            // starts unchecked.
            whiteText_[size_t(side - 1)] = white;
            applyTeamColors();
        });
    }
    // The status line: says things once and asks nothing.
    webStatus_ = new QLabel;
    webStatus_->setObjectName(QStringLiteral("webStatus"));
    // The text can be selected and copied, but not edited.
    webStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    webStatus_->setContentsMargins(0, 0, 6, 0);
    bar->setCornerWidget(webStatus_, Qt::TopRightCorner);
    return bar;
}

namespace {

// The console's place is kept beside the database, for every match of this desk.
QSettings placeSettings()
{
    // A new QSettings is returned on each call; it writes changes when it is destroyed.
    return QSettings(AppPaths::dataFile(QStringLiteral("quintara.ini")), QSettings::IniFormat);
}

const QString PlaceKey = QStringLiteral("console/geometry");

} // namespace

// If a saved geometry exists, it is used. restoreGeometry returns false on empty or unreadable
// data, as on a first run, and the window then fills and maximises on the screen.
void MatchConsole::placeOnScreen()
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    if (restoreGeometry(placeSettings().value(PlaceKey).toByteArray()))
        return;
    // The frame's corner at the free area's corner, so the title bar is on
    // the screen; a window manager then maximises it, and without one the
    // window fills the free area.
    const QRect free = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    move(free.topLeft());
    resize(free.size());
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The temporary QSettings is destroyed at the end of the statement, which writes the geometry to
// the file.
void MatchConsole::rememberPlace() const { placeSettings().setValue(PlaceKey, saveGeometry()); }
