#pragma once
// What the match session last read of the open match. An entry asks for the
// clock and the score a dozen times, and on a server every reading is a round
// trip: each reading is kept until a change may have moved it, and the box
// score and the undo list read only what was added on top of them.

#include "common/GameClock.h"
#include "console/EventLog.h"
#include "data/BoxScore.h"
#include "data/Side.h"
#include "data/WorkingTables.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class ActionCodes;
class EventStore;
class RulesEngine;

struct MatchScore
{
    int home = 0;
    int away = 0;
};

// An event in force as the undo list shows it.
struct UndoListRow
{
    int eventId = 0;
    QString name;    // the code's short name
    QString display; // side, name, player and parameter
};

class MatchReadings
{
public:
    MatchReadings(fb::Connection &db, WorkingTables &tables, EventStore &store, RulesEngine &rules,
                  const ActionCodes &codes, const int &matchId);

    MatchClock clock();
    MatchScore score();
    // Who is on court and who has a statistic line.
    const WorkingTables::SideNumbers &numbers(Side side);
    // The records newer than those last read, which the event log reads too.
    NewRecords &records() { return records_; }
    // The box score over every record, the roster's rows first; the players
    // on court are not marked.
    BoxScoreSet boxScore();
    // Each player's plus-minus by shirt number (index 0 home, 1 away).
    std::array<QHash<int, int>, 2> plusMinusBalances();
    // The rules engine's events in force, newest first.
    QList<UndoListRow> undoList();

    // The rules engine checked an entry: it moves the clock row on a clock
    // entry only, and who is on court or has a line only when the entry may.
    void entryChecked(bool clockMoved, bool numbersChanged);
    // The entry's record was stored and moved the score to `after`.
    void recordStored(MatchScore after);
    // A basket: the ten players on court share it.
    void basketCounted() { plusMinus_.reset(); }

    // After anything that may have changed the clock row or the event
    // records (the rules engine's calls, a rollback, a correction).
    void forget();
    // What a correction or another window may have changed below the newest
    // event: the undo list, the box score, the plus-minus.
    void forgetCounts();
    // An event record was deleted outside the rules engine, whose tables (the
    // clock, the court, the events in force) are as they were.
    void recordDeleted();
    // An event left the rules engine's events in force; the records are as
    // they were, but the clock may have gone back into an earlier period.
    void eventRemoved();

private:
    fb::Connection &db_;
    WorkingTables &tables_;
    RulesEngine &rules_;
    const ActionCodes &codes_;
    const int &matchId_;
    NewRecords records_;
    std::optional<MatchClock> clock_;
    std::optional<MatchScore> score_;
    std::optional<std::array<WorkingTables::SideNumbers, 2>> numbers_;
    // The undo list as last read, and the newest event it has seen: an added
    // event only puts rows on top, which is all that is read then.
    std::optional<QList<UndoListRow>> undoList_;
    int undoListSeen_ = 0;
    // The box score as last counted, and the newest record it counts: the
    // records of an added event are counted on top of it.
    std::optional<BoxScoreSet> box_;
    int boxSeen_ = 0;
    // The box score's rows of the match roster, before any record is counted.
    std::optional<BoxScoreSet> rosterRows_;
    // The plus-minus balances: only a basket or a correction changes them.
    std::optional<std::array<QHash<int, int>, 2>> plusMinus_;
};
