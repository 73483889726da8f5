/*
 * Keeps each reading of the open match in an optional, filled on first request and reset when a
 * notification method says a change may have moved it. The match id is held by reference, so every
 * reading follows the id the owner currently holds. The box score and the undo list grow on top of
 * themselves: each remembers the newest record or event it has seen and reads only what came
 * after. The notification methods differ in what they reset: forget drops the per-entry readings,
 * while forgetCounts drops the counts below the newest event.
 */
#include "console/MatchReadings.h"

#include "data/ActionCodes.h"
#include "data/EventStore.h"
#include "data/FbClient.h"
#include "data/PlusMinus.h"
#include "data/RulesEngine.h"

MatchReadings::MatchReadings(fb::Connection &db, WorkingTables &tables, EventStore &store, RulesEngine &rules,
                             const ActionCodes &codes, const int &matchId)
    : db_(db), tables_(tables), rules_(rules), codes_(codes), matchId_(matchId), records_(store, matchId)
{
}

MatchClock MatchReadings::clock()
{
    if (!clock_)
        clock_ = tables_.clock();
    return *clock_;
}

MatchScore MatchReadings::score()
{
    if (!score_) {
        const auto points = EventStatistics(db_).matchPoints(matchId_);
        score_ = MatchScore{points[0], points[1]};
    }
    return *score_;
}

const WorkingTables::SideNumbers &MatchReadings::numbers(Side side)
{
    if (!numbers_)
        numbers_ = tables_.numbers();
    return (*numbers_)[side.index()];
}

BoxScoreSet MatchReadings::boxScore()
{
    try {
        // A missing box restarts from the roster rows, which are themselves read once and kept, so
        // boxSeen_ goes back to 0 to count every record.
        if (!box_) {
            if (!rosterRows_)
                rosterRows_ = BoxScoreBuilder(db_).rosterRows(matchId_);
            box_ = *rosterRows_;
            boxSeen_ = 0;
        }
        // Only records numbered after boxSeen_ are counted. For example, with boxSeen_ at 40 and
        // records 41 and 42 added, both are counted and boxSeen_ becomes 42.
        const std::vector<EventRow> &added = records_.after(boxSeen_);
        box_->addEvents(added);
        if (!added.empty())
            boxSeen_ = added.back().number;
        return *box_;
    } catch (const fb::Error &) {
        // The partly counted box is dropped, so the next call starts again from the roster rows.
        box_.reset();
        return BoxScoreBuilder(db_).build(matchId_); // counts as far as the database answers
    }
}

std::array<QHash<int, int>, 2> MatchReadings::plusMinusBalances()
{
    if (plusMinus_)
        return *plusMinus_;
    std::array<QHash<int, int>, 2> bySide;
    // The balances are kept only when the whole read succeeds; on a database error, whatever was
    // gathered is returned uncached and read again next time.
    try {
        for (const auto &[key, balance] : PlusMinus(db_).balances(matchId_))
            if (Side::isTeam(key.first))
                bySide[Side(key.first).index()].insert(key.second, balance);
        plusMinus_ = bySide;
    } catch (const fb::Error &) {
    }
    return bySide;
}

QList<UndoListRow> MatchReadings::undoList()
{
    // The names come from the code table in memory: a join per row would cost
    // five times the reading of the events themselves.
    QList<UndoListRow> added;
    // With no list kept, events are read from 0, which is all of them. Rows come newest first, so
    // the first added row is the newest event seen, and the added rows go on top of the kept list.
    for (const EventInForce &e : rules_.removableEvents(matchId_, undoList_ ? undoListSeen_ : 0)) {
        const QString name = codes_.shortName(e.code);
        added << UndoListRow{e.eventId, name, EventLog::entryText(e.side, name, e.player, e.parameter)};
    }
    if (!added.isEmpty())
        undoListSeen_ = added.first().eventId;
    undoList_ = added + undoList_.value_or(QList<UndoListRow>());
    return *undoList_;
}

void MatchReadings::entryChecked(bool clockMoved, bool numbersChanged)
{
    records_.forget();
    score_.reset();
    if (clockMoved)
        clock_.reset();
    if (numbersChanged)
        numbers_.reset();
}

void MatchReadings::recordStored(MatchScore after)
{
    records_.forget();
    score_ = after;
}

void MatchReadings::forget()
{
    records_.forget();
    clock_.reset();
    score_.reset();
    numbers_.reset();
}

void MatchReadings::forgetCounts()
{
    undoList_.reset();
    rosterRows_.reset();
    box_.reset();
    plusMinus_.reset();
}

// The clock, the court and the undo list stay as they are here.
void MatchReadings::recordDeleted()
{
    records_.forget();
    score_.reset();
    box_.reset();
    plusMinus_.reset();
}

void MatchReadings::eventRemoved()
{
    clock_.reset();
    numbers_.reset();
    undoList_.reset();
}
