#pragma once
// The course of a stored match read from its event records alone: the clock,
// the game minutes played, the score and time-outs minute by minute, the
// fives on court at any minute and each player's time on court. It needs no
// working table of the rules engine, so it serves any stored match while a
// console has another one open, and it agrees with what the console shows
// for the match: the records carry the clock after each event, and the fives
// change as the rules engine changes them (a starter takes the next place, a
// substitute the place of the player he replaces, an exit without change
// empties its place).

#include "common/GameClock.h"
#include "data/EventRecords.h"

#include <QList>

#include <climits>
#include <optional>
#include <vector>

// A stretch of game time in elapsed seconds, both ends included: the whole
// match, or the periods a report is filtered to.
struct GameStretch
{
    int from = 0;
    int to = INT_MAX;
};

class MatchTimeline
{
public:
    // The records in ascending RBACTION.
    explicit MatchTimeline(std::vector<RecordedEvent> events);

    const std::vector<RecordedEvent> &events() const { return events_; }

    // The clock after every minute change of the records; ended() is the
    // console's "END".
    const MatchClock &clock() const { return clock_; }
    // The last game minute begun: minutes 1 to lastMinute() have been
    // played (or are being played), 0 before the tip-off.
    int lastMinute() const { return lastMinute_; }

    // Points of a side in the whole match (the console's score).
    int points(int side) const;
    // Points of a side in one period.
    int pointsInPeriod(int side, int period) const;
    // Points of a side scored up to the end of game minute t, from the tip-off.
    int pointsUpTo(int side, int gameMinute) const;
    // Time-outs of a side taken in game minute t.
    int timeOutsIn(int side, int gameMinute) const;
    // The players of a side on court at the end of game minute t, in the
    // order of their places; minute 0 gives the five who started the match.
    QList<int> fiveAt(int side, int gameMinute) const;
    // The players of a side on court after the last record.
    QList<int> fiveNow(int side) const;
    // Whether the clock has run in the period.
    bool periodBegun(int period) const;
    // The periods `first` to `last` (an absent end leaves that side open):
    // from the first one's start to the last one's end.
    static GameStretch periods(std::optional<int> first, std::optional<int> last);
    // Seconds on court within the stretch: the game seconds at which the
    // player went off less those at which he came on, and the time played so
    // far while he is on court (as the console's playing time counts it),
    // each cut to the stretch.
    int secondsOnCourt(int side, int shirtNumber, GameStretch stretch = {}) const;

private:
    // Over the records up to the reading `end` (all when absent).
    int points(int side, const ClockReading *end) const;
    QList<int> five(int side, const ClockReading *end) const;

    std::vector<RecordedEvent> events_;
    MatchClock clock_;
    int lastMinute_ = 0;
};
