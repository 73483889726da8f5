/*
 * Builds one match's player and side lines from four readings of its stored records: the box
 * score, the event timeline, the plus-minus balances and the match flow. Each player row of the
 * box score becomes a PlayerLine whose games, starts, seconds and plus-minus come from the
 * timeline and the balances. Each side's totals row becomes a SideLine that carries the flow
 * figures. SideLine::operator+= lets the season add such lines across matches.
 */
#include "season/MatchLines.h"

#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/PlusMinus.h"
#include "publish/MatchTimeline.h"

#include <algorithm>

// Adds the other line field by field, except biggestLead, which keeps the larger value. A sum over
// matches therefore holds the biggest lead of any single match: leads of 8 and 15 give 15, not 23.
SideLine &SideLine::operator+=(const SideLine &o)
{
    counts += o.counts;
    gameSeconds += o.gameSeconds;
    teamTurnovers += o.teamTurnovers;
    pointsOffTurnovers += o.pointsOffTurnovers;
    secondChancePoints += o.secondChancePoints;
    fastBreakPoints += o.fastBreakPoints;
    paintPoints += o.paintPoints;
    benchPoints += o.benchPoints;
    biggestLead = std::max(biggestLead, o.biggestLead);
    leadChanges += o.leadChanges;
    timesTied += o.timesTied;
    return *this;
}

namespace {

// Whether the player came on in a player change (he is the change's parameter).
bool cameOn(const MatchTimeline &timeline, int side, int shirt)
{
    // Scans every recorded event. A shirt counts as having come on if it is the parameter of any
    // player change of the side, however many there are.
    return std::ranges::any_of(timeline.events(), [&](const RecordedEvent &e) {
        return e.side == side && e.code == EvPlayerChange && e.parameter == shirt;
    });
}

int gameSeconds(const MatchClock &clock)
{
    // A clock that has not started gives 0, whatever its period and minute fields hold.
    return clock.started() ? elapsedSeconds(clock.period, clock.minute, 0) : 0;
}

} // namespace

MatchLines computeMatchLines(fb::Connection &db, int match)
{
    const BoxScoreSet box = BoxScoreBuilder(db).build(match);
    const MatchTimeline timeline(readRecordedEvents(db, match));
    const auto balances = PlusMinus(db).balances(match);
    const MatchFlow flow = readMatchFlow(timeline.events());

    MatchLines lines;
    lines.match = match;
    for (int s : {1, 2}) {
        const BoxSide &boxSide = box.side(s);
        int startersPoints = 0;
        for (const BoxRow &row : boxSide.players) {
            PlayerLine line{.side = s, .shirt = row.count(BC_SHIRT), .playerId = row.playerId,
                            .counts = StatCounts::ofBoxRow(row)};
            // A starter is a row whose BC_STARTER count is exactly 1. games is 1 for a starter or
            // for a player who came on, so a roster player who never played gets games 0.
            const bool started = row.count(BC_STARTER) == 1;
            line.counts.starts = started ? 1 : 0;
            line.counts.games = started || cameOn(timeline, s, line.shirt) ? 1 : 0;
            line.counts.seconds = timeline.secondsOnCourt(s, line.shirt);
            // A side and shirt with no plus-minus balance gets 0.
            const auto balance = balances.find({s, line.shirt});
            line.counts.plusMinus = balance == balances.end() ? 0 : balance->second;
            if (started)
                startersPoints += line.counts.points;
            lines.players.push_back(line);
        }
        const SideFlow &sideFlow = flow.side(s);
        // s runs 1 then 2, so s − 1 indexes home then away, the same order side() uses.
        SideLine &side = lines.sides[size_t(s - 1)];
        side.counts = StatCounts::ofBoxRow(boxSide.totals);
        side.counts.games = 1;
        side.gameSeconds = gameSeconds(timeline.clock());
        side.counts.seconds = side.gameSeconds; // a side is on court all the match
        side.teamTurnovers = sideFlow.teamTurnovers;
        side.pointsOffTurnovers = sideFlow.pointsOffTurnovers;
        side.secondChancePoints = sideFlow.secondChancePoints;
        side.fastBreakPoints = sideFlow.fastBreakPoints;
        side.paintPoints = sideFlow.paintPoints;
        // Bench points are the totals row's points less the starters' points, for example 80 − 62
        // = 18. Any points in the totals row that no starter row holds therefore count as bench
        // points.
        side.benchPoints = side.counts.points - startersPoints;
        side.biggestLead = sideFlow.biggestLead;
        // Lead changes and times tied belong to the match, so both sides get the same counts.
        side.leadChanges = flow.leadChanges;
        side.timesTied = flow.timesTied;
    }
    // A side's plus-minus is the match's point difference.
    lines.sides[0].counts.plusMinus = lines.sides[0].counts.points - lines.sides[1].counts.points;
    // The away side's plus-minus mirrors the home side's: a 78 to 71 result gives +7 and −7.
    lines.sides[1].counts.plusMinus = -lines.sides[0].counts.plusMinus;
    return lines;
}
