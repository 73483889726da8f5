#pragma once
// The match console window. It shows what the match session holds and
// passes every key and click of the statistician to the entry grammar.

#include "console/EntryGrammar.h"
#include "console/MatchServices.h"
#include "console/MatchSession.h"
#include "console/StartersEditor.h"
#include "console/widgets/Pickers.h"
#include "data/BackgroundBackup.h"
#include "reports/widgets/ReportDesk.h"

#include <QDialog>
#include <QLabel>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QListWidget;
class QMenuBar;
class EventLegend;
class BoxScoreGrid;
class SideStatsModel;
class StatLineGrid;
class StatLines;
class QTimer;
class QButtonGroup;

// A label that acts on a click without taking the focus from the entry boxes.
class ClickLabel final : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString &text, QWidget *parent = nullptr);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class MatchConsole;
class LivePageWriter;
class QMenu;
class QPushButton;
class QSpinBox;
enum class ReportEntry;

enum class ReferenceList { Players, Coaches, Referees, Delegates, Statists, Leagues, Teams };

// Windows the console opens that another part of the program gives or
// answers instead. Each shows its window modally and answers whether it was
// confirmed; sides are 1 home, 2 away. An empty roster or line-up hook
// opens the console's own dialog (a replay answers them from its script);
// the match definition and the reference lists belong to the windows
// between matches, which give them: without them nothing opens.
struct ConsoleDialogs
{
    std::function<bool(MatchConsole &, int side)> roster;
    std::function<bool(MatchConsole &, int side)> lineUp;
    std::function<bool(MatchConsole &)> definition;
    std::function<void(MatchConsole &, ReferenceList)> browser;
};

// What the program gives a console window when it makes it.
struct ConsoleServices
{
    ConsoleDialogs dialogs;
    // None: a click on the court asks for no zone or turnover type, and a
    // foul keyed without a script's answer is personal.
    ParameterPickers pickers;
    // The live page, the web and the opening backup beside the match.
    MatchServices::Options match;
};

class MatchConsole final : public QDialog
{
    Q_OBJECT

public:
    explicit MatchConsole(QWidget *parent = nullptr, ConsoleServices services = {});
    ~MatchConsole() override;

    MatchSession &session() { return session_; }
    EntryGrammar &grammar() { return grammar_; }
    ConsoleDialogs &dialogs() { return services_.dialogs; }
    // What the line-up dialog does around its five: asks the seconds of the
    // changes, shows the rules engine's refusals, opens entry.
    StartersEditor::Hooks lineUpHooks();

    // Where the console's questions are answered: its own dialogs, unless a
    // replay answers them from its script.
    struct Answers
    {
        std::function<std::optional<int>(bool confirm)> seconds; // of a player change
        std::function<int()> foulType;                            // 1..9
    };
    void answerWith(Answers answers) { answers_ = std::move(answers); }

    bool openExistingMatch(int matchId);
    bool openNewMatch(int matchId);
    void refreshConsoleData();
    void enableEntry();
    void disableEntry();
    void applyTeamColors();
    void showScore();

    // The entry boxes, in the order of the Tab key.
    QLineEdit *entryBox(EntryBox box) const;
    // What the window shows, as the statistician reads it: tests and the
    // replay read the console here, not in its widgets.
    struct Shown
    {
        QString homeName, awayName, homeScore, awayScore, period, clockMinute;
        QString attackType, defenceType; // the texts beside the choices
        int attackChoice = -1, defenceChoice = -1; // the choice marked
        // Per side (index 0 home, 1 away): the bonus panel's text and style,
        // the time-outs, possession and line-up captions, the numbers on the
        // five court markers with their fouls, and the bench markers shown.
        std::array<QString, 2> bonus, bonusStyle, timeOuts, possession, startersButton;
        std::array<QStringList, 2> court, courtFouls, bench;
        std::array<QList<bool>, 2> fouledOut;
        QStringList eventLog, eventsInForce; // newest first
        bool undoOffered = false;
        QString webStatus;
    };
    Shown shown() const;
    // A double click on a line of the event log (deletes its record), and
    // on a row of the events in force (removes the event).
    void deleteLogLine(int row);
    void removeEventInForce(int row);
    // Each side's box score and statistic lines (side 1 home, 2 away), and
    // the model both show.
    BoxScoreGrid &boxScoreGrid(int side) const { return *boxScores_[size_t(side - 1)]; }
    StatLineGrid &statLineGrid(int side) const { return *statLineGrids_[size_t(side - 1)]; }
    SideStatsModel &sideStats(int side) const { return *sideStats_[size_t(side - 1)]; }

    void showPossession();
    // The console's showing steps, also after a correction.
    void showMatch();
    void refreshBoxScore();

    // The mouse shortcuts of the court picture.
    void shotLabelClicked(int code, const QPoint &where);
    void eventLabelClicked(int code, const QPoint &where);
    void courtMarkerClicked(int side, int index);
    void benchMarkerClicked(int side, int index);
    void timePanelClicked();
    // Page 1 of the basic report as a picture in the export directory, at
    // the end of a quarter or of play; a failure is said and play goes on.
    void savePeriodSnapshot();
    // The report entries of the "Reports" menu and the "Reports and
    // Settings" page, for the open match.
    void openReport(ReportEntry entry);
    void fastReportClicked();
    void coachTechnicalClicked(int side);
    // "EVENTS REVIEW": filters, edits and deletes event records.
    void openEventsReview();
    // What follows the review window, however its corrections were made.
    void afterEventsReview(bool recordsChanged);
    // "Undo (U)": takes back the newest clock event.
    void undo();
    // Time-outs ("/" home, "*" away) and team events (F3 to F7, buttons).
    void timeOut(int side);
    void teamEvent(int side, int code);

    // The roster (F10 / F11) and line-up (F8 / F9) of a side, and the match definition (F12).
    void openRoster(int side);
    void openLineUp(int side);
    void openDefinition();
    void openSavedQuarters();
    void openLargeScoreboard();
    void openReferenceList(ReferenceList list);
    void updateStartersCaptions();

    // The statistician's window for two hours: where the user left it last
    // time, else the whole screen (maximised, its title bar on the screen).
    void placeOnScreen();
    // Keeps the size and place the user gave the window for the next match.
    void rememberPlace() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EntryGrammar::Hooks grammarHooks();
    QWidget *buildScoreBoard();
    QWidget *buildEntryBoxes();
    QWidget *buildCourt();
    QWidget *buildEventLog();
    QWidget *buildStatistics();
    QMenuBar *buildMenus();
    void addReportEntries(QMenu *reports);
    QWidget *buildReportsPage();
    ReportContext reportContext();
    EntryBox boxOf(QObject *widget) const;
    int sideOfInit() const;
    void pressEnter(EntryBox box, const QString &text);
    void syncFromGrammar();
    void followMatch(MatchChanges what);
    void showNames();
    void refreshCourtPanels();
    void showBonus();
    void showCourtFouls(const BoxScoreSet &box);
    void showTimeOuts();
    void showTimesOnCourt();
    void showEventLog();
    void showTypes();
    void showLegend();
    bool formKey(QKeyEvent *key);
    void setSideColor(int side, const QColor &color);

    QLabel *homeNameLabel_ = nullptr, *awayNameLabel_ = nullptr, *homeScore_ = nullptr, *awayScore_ = nullptr;
    QLabel *periodLabel_ = nullptr, *entryPeriodLabel_ = nullptr, *clockMinute_ = nullptr;
    QLabel *homeBonus_ = nullptr, *awayBonus_ = nullptr, *attackTypeLabel_ = nullptr, *defenceTypeLabel_ = nullptr;
    // Beside each bonus panel its count, large enough to read from a metre;
    // beside each team name the time-outs left in this half (index 0 home, 1 away).
    std::array<QLabel *, 2> teamFoulCounts_{}, timeOutsLeft_{};
    QButtonGroup *attackTypes_ = nullptr, *defenceTypes_ = nullptr;
    // "POSSESSION HOME" / "POSSESSION  AWAY"; the one with the ball is marked.
    std::array<QLabel *, 2> possessionLabels_{};
    std::array<ClickLabel *, 5> homeCourt_{}, awayCourt_{};
    std::array<ClickLabel *, 7> homeBench_{}, awayBench_{};
    // The personal fouls of each player on court, on his marker.
    std::array<QLabel *, 5> homeCourtFouls_{}, awayCourtFouls_{};
    QListWidget *eventLog_ = nullptr;
    // The rules engine's events in force, newest first (double-click removes one).
    QListWidget *eventsInForce_ = nullptr;
    // Each side's players (index 0 home, 1 away), shown by the box score and
    // by the statistic lines the rules engine keeps.
    std::array<SideStatsModel *, 2> sideStats_{};
    std::array<BoxScoreGrid *, 2> boxScores_{};
    std::array<StatLineGrid *, 2> statLineGrids_{};
    QSpinBox *fastReportCopies_ = nullptr;
    QPushButton *fastReportButton_ = nullptr;
    QPushButton *undoButton_ = nullptr;
    std::array<QPushButton *, 2> startersButtons_{};
    // The status line, right of the menus: where the match is on the web, or why not.
    QLabel *webStatus_ = nullptr;

    ConsoleServices services_;
    MatchSession session_;
    // A child of the window (found among its children), ended before the
    // session it asks for the open match.
    MatchServices *matchServices_ = nullptr;
    EntryGrammar grammar_;
    // "Color Print" and the turnovers chooser's last "View", for every report of this console.
    std::shared_ptr<ReportSettings> reportSettings_ = std::make_shared<ReportSettings>();
    std::array<QLineEdit *, 7> boxes_{};
    EventLegend *legend_ = nullptr;
    bool closing_ = false;
    // Set by the View menu's font toggles: white (true) or black text instead
    // of the team colour's contrast.
    std::array<std::optional<bool>, 2> whiteText_{};
    std::unique_ptr<StatLines> statLines_;
    QList<UndoListRow> undoList_;
    Answers answers_;
};
