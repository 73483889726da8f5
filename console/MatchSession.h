#pragma once
// The match console's own logic, without widgets: opening and closing a
// match, the clock row, and the recording of every event (the rules engine's
// check, the event record, team fouls and bonus). The console window shows
// what this class holds and passes the statistician's entries to it.

#include "common/GameClock.h"
#include "common/MatchState.h"
#include "console/EventLog.h"
#include "console/MatchReadings.h"
#include "console/Refusals.h"
#include "console/TeamFoulTally.h"
#include "data/BoxScore.h"
#include "data/EventStore.h"
#include "data/MatchDesk.h"
#include "data/RulesEngine.h"
#include "data/StatLines.h"
#include "data/WorkingTables.h"
#include "console/MatchJournal.h"

#include <QFlags>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <functional>
#include <optional>

class DataModule;
class ActionCodes;

// One complete entry of the statistician.
struct EventEntry
{
    int side = 0;      // 1 home, 2 away, 3 clock
    int player = 0;    // shirt number, 0 for none
    int code = 0;      // event code
    int parameter = 0; // zone, type, opponent or entering player; 0 for none
    int seconds = 0;   // player change: the seconds shown with the clock minute
};

// What a change of the open match touched.
enum class MatchChange {
    EventAdded = 0x1,
    EventsWithdrawn = 0x2, // undo, deletion, removal from the events in force, review edits
    Clock = 0x4,           // the clock row moved (minute, period, end)
    Roster = 0x8,          // the roster or the players on court outside an event
    Colours = 0x10,
    Details = 0x20, // names of the match and its teams, possession
};
Q_DECLARE_FLAGS(MatchChanges, MatchChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(MatchChanges)

class MatchSession final : public QObject
{
    Q_OBJECT

public:
    explicit MatchSession(DataModule &module);

    // Empties the working tables of the previous match and resets their keys.
    void resetWorkingTables();
    // Opens a stored match: its working tables are rebuilt from its events.
    // Answers false (after "Error! Can not find match!") for an unknown match.
    bool openExistingMatch(int matchId);
    // Opens a match just defined; entry waits for both starting fives.
    bool openNewMatch(int matchId);
    // The state that is rebuilt each time the console is shown.
    void resetShowingState();
    // The roster tables, after the roster changed.
    void reloadRoster();
    // The open match's box score over all its events, with the players on court marked.
    BoxScoreSet boxScore();
    // What the box score shows beside it, by shirt number: each player's
    // plus-minus, and his time on court up to the start of the clock minute.
    // (plus-minus of both sides in one read, index 0 home, 1 away)
    std::array<QHash<int, int>, 2> plusMinusBalances();
    // (both sides in one read each, index 0 home, 1 away)
    std::array<QHash<int, TimeOnCourt>, 2> timesOnCourt();
    // The time-outs each side took in this half or overtime (as the live
    // page counts them) and may still take.
    struct TimeOutCount
    {
        int taken = 0, left = 0;
    };
    std::array<TimeOutCount, 2> timeOutsOfHalf();

    // Reads the match's names and colours again (after the definition changed).
    void reloadMatchRow();
    // The match was changed by a window of its own (the events review, the
    // roster and line-up dialogs): everyone who follows the match hears it.
    void changed(MatchChanges what);

    // After a window of the console wrote to the match's stored rows: each
    // commits what it wrote, journals it, asks for a safety copy and tells
    // everyone who follows the match. The roster dialog: the roster is
    // journalled and read again.
    void rosterEdited();
    // The line-up dialog of a side: before the start the five on court are
    // the starters, which the roster marks; after it, the substitutions were
    // recorded (and announced) one by one.
    void lineUpEdited(int side);
    // A reference list: names of players, coaches or officials may have changed.
    void referencesEdited();
    // The match definition: names and colours are read again.
    void definitionEdited();
    // The events review, which journals its own edits: the records are read again.
    void eventsReviewed(bool recordsChanged);
    // While one lives, the match-changed signal waits: events recorded as
    // one step (the five starters, a line-up's substitutions) are announced
    // once, after the last, so that every view refreshes once.
    class OneStep
    {
    public:
        explicit OneStep(MatchSession &session) : session_(session) { ++session_.stepDepth_; }
        ~OneStep();
        OneStep(const OneStep &) = delete;
        OneStep &operator=(const OneStep &) = delete;

    private:
        MatchSession &session_;
    };
    int matchId() const { return matchId_; }
    QString matchName() const { return matchName_; }
    QString homeName() const { return homeName_; }
    QString awayName() const { return awayName_; }
    int homeColor() const { return homeColor_; }
    int awayColor() const { return awayColor_; }
    // Stores a team colour (0x00BBGGRR) in the match row; a negative value is no colour.
    void setTeamColor(int side, int value);
    // Entry is possible once both sides have players on court.
    bool bothSidesOnCourt();

    MatchClock clock() { return readings_.clock(); }
    bool matchStarted();
    // The clock has not run yet in this period: only substitutions may be keyed.
    bool periodStart();
    QString periodText();

    // The rules engine's view of a shirt number (its ISTEAM): 1 on court,
    // 2 on the bench, 0 not on the side's roster.
    int isTeam(int side, int shirtNumber);

    // Records an entry: the rules engine checks it and, when it accepts,
    // the event record is written in the same transaction, so the two event
    // tables never disagree. Answers the engine's result.
    int record(const EventEntry &entry);
    // True when the engine's result means the event was recorded.
    static bool recorded(int code, int result);

    // Asked after a personal foul is accepted, for its type 1..9.
    std::function<int()> askFoulType = [] { return 1; };

    int nextEventNumber();
    void updateTeamFouls(int side, int period, int code) { fouls_.update(side, period, code); }
    int teamFouls(int side) const { return fouls_.count(side); }
    bool inBonus(int side) const { return fouls_.inBonus(side); }

    int lastEventCode() const { return log_.lastCode(); }
    int lastEventNumber() const { return log_.lastNumber(); }
    // The newest event is one the undo button takes back.
    bool undoOffered() const;

    // Attack type 0 normal, 1 second chance, 2 fast break; defence 0 man to man, 1 zone.
    int attackType() const { return attackType_; }
    int defenceType() const { return defenceType_; }
    // The statistician's choice of a type (keys or buttons), journaled.
    void setAttackType(int type);
    void setDefenceType(int type);

    MatchScore score() { return readings_.score(); }

    // Who is on court and on the bench of each side (index 0 home, 1 away),
    // in shirt-number order; the shared on-court sets follow.
    struct CourtPanels
    {
        QList<int> court[2];
        QList<int> bench[2];
    };
    static constexpr int BenchMarkers = 7;
    CourtPanels refreshCourtPanels();

    // Before the match starts the players on court are the side's starters:
    // the roster marks follow them. Always fills the side's starters set.
    void markStarters(int side);
    // A side has its five starters (always true before the match starts).
    bool startersDefined(int side);

    // The event log, newest first; the newest event becomes the last one.
    const QStringList &eventLogLines() { return log_.lines(); }

    // Before a report: the on-court sets and the elapsed time at the start
    // of the current clock minute.
    void storeOnCourtNumbers();
    // The event codes the console accepts.
    const ActionCodes &codes() const;
    // Who is on court, who started and the roster, as last stored.
    const MatchState &state() const { return state_; }
    // Possession: 1 home, 2 away, -1 none.
    void setPossession(int side);
    int possession();

    // Deletes an event record chosen in the event log (its line), with the
    // questions and messages of that route; the rules engine keeps its event.
    // Answers whether the record was deleted.
    bool deleteLoggedEvent(const QString &logLine);

    // The rules engine's events in force, newest first, as the undo list shows them.
    // Corrections are in MatchCorrections.cpp.
    QList<UndoListRow> undoList() { return readings_.undoList(); }
    // Removes the event at `position` of the undo list (0 the newest) through
    // the rules engine. Answers whether it was removed.
    bool deleteFromUndoList(const QList<UndoListRow> &list, int position);

    // Takes back the newest event (the undo button): the rules engine's
    // UNDO and the event record go together. Answers the engine's result
    // after showing its message; 1 when undone.
    int undo();

    // The final words on the match row when the console closes.
    void close(bool matchEnded);

    // The connection the session records on, which the console's editors read and write.
    fb::Connection &db();

    // The journal of the open match; the console's other windows add their corrections.
    MatchJournal &journal() { return journal_; }

signals:
    // After every change of the open match, once its data are stored.
    void matchChanged(MatchChanges what);

private:
    bool loadMatchRow(int matchId);
    void setResult(const QString &result);
    // Answers the points the record stores.
    int insertEventRecord(const EventEntry &entry, const MatchScore &before);

    // The rules engine's calls prepared while the match opens, not at the
    // statistician's first entry or correction.
    void prepareCalls();
    // Refuses (saying where) when another desk keys the match.
    bool claimMatch();
    // Commits the shared connection's work and asks for a safety copy.
    void saveAndCopy();
    // Emits matchChanged, or keeps it for the end of a OneStep.
    void announce(MatchChanges what);
    // Whether recording the entry may change who is on court or who has a
    // statistic line.
    bool changesNumbers(const EventEntry &entry);
    // After an event record was deleted outside the rules engine: forgets
    // what the records give, and says so.
    void recordDeleted();
    // After an event was removed from the rules engine's events in force:
    // forgets what the engine's tables give, and says so.
    void eventRemoved();
    // Team fouls and the event log from the records that remain.
    void recountRecords();
    const WorkingTables::SideNumbers &numbers(Side side) { return readings_.numbers(side); }

    DataModule &dm_;
    MatchDesk desk_;
    EventStore store_;
    EventStatistics statistics_;
    RulesEngine rules_;
    WorkingTables tables_;
    MatchJournal journal_;
    MatchState state_;
    int matchId_ = -1;
    QString matchName_, homeName_, awayName_;
    int homeColor_ = 0xFFFFFF, awayColor_ = 0xFFFFFF;
    int attackType_ = 0;
    int defenceType_ = 0;
    int eventCounter_ = 0;
    int lastFoulType_ = 0;
    TeamFoulTally fouls_{statistics_, matchId_};
    // What was last read of the match, kept until a change may have moved it.
    MatchReadings readings_;
    EventLog log_{readings_.records()};
    int stepDepth_ = 0;
    MatchChanges heldChanges_;
};
