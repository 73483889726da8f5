#pragma once
// The calls of the match rules engine: the stored procedures that check and
// record every event of the open match, take events back and rebuild the
// working tables (db/R_rules_engine.sql). None of them commits; a call that
// the engine refuses with an exception throws fb::Error.

#include "data/Side.h"

#include <QList>

#include <array>

namespace fb {
class Connection;
}

// One event the engine holds in force (AKCIJE).
struct EventInForce
{
    int eventId = 0;
    int side = 0;
    int player = 0;
    int code = 0;
    int parameter = 0;
};

// What CHECKACTION answers (docs/rules-engine.md), kept as the numbers the
// engine gives so that its answers compare without a cast.
struct CheckResult
{
    enum : int {
        NotOnRoster = 0, // the acting player is on no roster of the side
        Accepted = 1,
        OnBench = 2, // the acting player is not on court
        ZoneRefused = 3,
        TurnoverTypeRefused = 4,
        EnteringOnCourt = 5,  // the entering player plays already
        NamedNotOnRoster = 6, // the fouled, blocked or entering player is on no roster
        NamedOtherSide = 7,   // ...is on the other side's roster
        NamedNotPlaying = 8,  // ...is an opponent not on court, or fouled out
        ShapeRefused = 9,     // a code, side, player or parameter the code does not take
        HomeStartersMissing = 10,
        AwayStartersMissing = 11,
        NotNow = 33,       // the state of the match or a limit refuses the code
        QuarterEnded = 60, // a minute change that ended a quarter (recorded)
        PlayEnded = 66,    // a minute change that ended play (recorded)
    };
};

// What UNDO answers.
struct UndoResult
{
    enum : int {
        NothingToUndo = 0,
        Undone = 1,
        MinuteChangeExpected = 3, // after the match finish only a minute change is taken back
    };
};

class RulesEngine
{
public:
    explicit RulesEngine(fb::Connection &db) : db_(db) {}

    // Prepares the calls of an open match ahead of the first: preparing one
    // compiles the procedures it calls, which for a removal takes several
    // milliseconds, once per connection.
    void prepare();
    // CHECKACTION: a CheckResult, Accepted (or QuarterEnded, PlayEnded for a
    // minute change) when recorded, else why it was refused.
    int check(int match, int side, int player, int code, int parameter);
    // UNDO of the newest event: an UndoResult.
    int undoNewest(int match);
    // DELETEACTION: removes one event in force anywhere in the match.
    void remove(int match, int eventId);
    // RE_OPEN: the working tables rebuilt from the match's events in force.
    void rebuildWorkingTables(int match);
    // The events in force that a statistician may remove, newest first
    // (without the match start, the starters and the finish); with `after`,
    // only those stored since that event.
    QList<EventInForce> removableEvents(int match, int after = 0);

    // Whether the engine holds any event of the match, taken back or not.
    bool anyEvent(int match);
    // Whether it holds an event other than the match start and the starters,
    // taken back or not: the match was keyed beyond its opening.
    bool anyEventBeyondOpening(int match);
    // Whether the match start is in force.
    bool matchStartInForce(int match);
    // The starters in force of each side (index 0 home), in the order recorded.
    std::array<QList<int>, 2> startersInForce(int match);

private:
    fb::Connection &db_;
};
