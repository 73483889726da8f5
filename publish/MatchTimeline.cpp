/*
 * Replays a match's stored event records to give its clock, score, time-outs, fives on court and
 * time on court. The constructor walks the records once to advance the clock and note the last
 * game minute begun. Every query then scans all the records again, filtering by side and, where
 * asked, by comparing each record's clock reading with the reading at the end of a game minute.
 * The private points and five take a null end to mean every record.
 */
#include "publish/MatchTimeline.h"

#include "data/ActionCodes.h"

#include <algorithm>

MatchTimeline::MatchTimeline(std::vector<RecordedEvent> events) : events_(std::move(events))
{
    for (const RecordedEvent &e : events_) {
        // Only minute-change and overtime records move the clock.
        if (e.code != EvMinuteChange && e.code != EvOverTime)
            continue;
        clock_ = clock_.afterMinuteChange();
        // A change that lets the clock run begins a game minute.
        if (!clock_.ended() && !clock_.atPeriodStart())
            lastMinute_ = gameMinute(clock_.period, clock_.minute);
    }
}

int MatchTimeline::points(int side) const { return points(side, nullptr); }

int MatchTimeline::pointsInPeriod(int side, int period) const
{
    int points = 0;
    for (const RecordedEvent &e : events_)
        if (e.side == side && e.clock.period == period)
            points += e.points;
    return points;
}

int MatchTimeline::pointsUpTo(int side, int gameMinute) const
{
    const ClockReading end = clockOfGameMinute(gameMinute);
    return points(side, &end);
}

int MatchTimeline::points(int side, const ClockReading *end) const
{
    int points = 0;
    for (const RecordedEvent &e : events_)
        if (e.side == side && (!end || e.clock.notAfter(*end)))
            points += e.points;
    return points;
}

// Uses equality rather than notAfter, so only records carrying exactly that minute's reading
// count.
int MatchTimeline::timeOutsIn(int side, int gameMinute) const
{
    const ClockReading minute = clockOfGameMinute(gameMinute);
    int timeOuts = 0;
    for (const RecordedEvent &e : events_)
        if (e.side == side && e.code == EvTimeOut && e.clock == minute)
            ++timeOuts;
    return timeOuts;
}

QList<int> MatchTimeline::fiveAt(int side, int gameMinute) const
{
    const ClockReading end = clockOfGameMinute(gameMinute);
    return five(side, &end);
}

QList<int> MatchTimeline::fiveNow(int side) const { return five(side, nullptr); }

// Replays the records in order: a starter takes the next place, a change puts the parameter into
// the place of the player, and an exit removes the player. For example, 4 7 12 13 14, then a
// change of 7 for 9 and an exit of 12, give 4 9 13 14. A change for a player not on court is
// ignored.
QList<int> MatchTimeline::five(int side, const ClockReading *end) const
{
    QList<int> places;
    for (const RecordedEvent &e : events_) {
        if (e.side != side || (end && !e.clock.notAfter(*end)))
            continue;
        switch (e.code) {
        case EvStarters:
            places << e.player;
            break;
        case EvPlayerChange:
            if (const qsizetype place = places.indexOf(e.player); place >= 0)
                places[place] = e.parameter;
            break;
        case EvExitWithoutChanges:
            places.removeOne(e.player);
            break;
        default:
            break;
        }
    }
    return places;
}

bool MatchTimeline::periodBegun(int period) const
{
    // True only once the last minute begun lies past the period's starting minute.
    return lastMinute_ > gameMinute(period, periodStartMinute(period));
}

GameStretch MatchTimeline::periods(std::optional<int> first, std::optional<int> last)
{
    GameStretch stretch;
    if (first)
        stretch.from = elapsedSeconds(*first, periodStartMinute(*first), 0);
    if (last)
        stretch.to = elapsedSeconds(*last, 0, 0);
    return stretch;
}

// Subtracts the clamped second of each arrival and adds that of each departure. For a starter who
// left at 300 s, came back at 600 s and is still on at 900 s: -0 + 300 - 600 + 900 = 600.
int MatchTimeline::secondsOnCourt(int side, int shirtNumber, GameStretch stretch) const
{
    const auto cut = [&](int second) { return std::clamp(second, stretch.from, stretch.to); };
    int seconds = 0;
    for (const RecordedEvent &e : events_) {
        if (e.side != side)
            continue;
        // A starter came on at the tip-off.
        if (e.code == EvStarters && e.player == shirtNumber)
            seconds -= cut(0);
        if (e.code != EvPlayerChange)
            continue;
        if (e.player == shirtNumber)
            seconds += cut(e.seconds);
        if (e.parameter == shirtNumber)
            seconds -= cut(e.seconds);
    }
    // A player still on court is credited up to the current clock, as if he went off now.
    if (fiveNow(side).contains(shirtNumber))
        seconds += cut(elapsedSeconds(clock_.period, clock_.minute, 0));
    return seconds;
}
