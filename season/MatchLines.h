#pragma once
// What one finished match gave each player and each side: the lines the
// season stores per match and adds up. Made from the stored match records
// alone (the box score of the event records, the course of the match, the
// plus-minus), so the lines agree with the match's box score.

#include "season/MatchFlow.h"
#include "season/StatCounts.h"

#include <array>
#include <vector>

namespace fb {
class Connection;
}

struct PlayerLine
{
    int side = 1; // 1 home, 2 away
    int shirt = 0;
    int playerId = 0;
    // games 1 when he was on court (started or came on), starts 1 when he started.
    StatCounts counts;
};

// A side in one match, or the sum over many (games counts the matches).
struct SideLine
{
    StatCounts counts;     // the side's totals row: every event of the side
    int gameSeconds = 0;   // the match's length of play
    int teamTurnovers = 0;
    int pointsOffTurnovers = 0, secondChancePoints = 0, fastBreakPoints = 0, paintPoints = 0, benchPoints = 0;
    int biggestLead = 0;   // over many matches: the biggest of them
    int leadChanges = 0, timesTied = 0;

    SideLine &operator+=(const SideLine &other);
};

struct MatchLines
{
    int match = 0;
    std::vector<PlayerLine> players; // one per roster row
    std::array<SideLine, 2> sides;   // home, away

    const SideLine &side(int s) const { return sides[s == 1 ? 0 : 1]; }
};

// The lines of a stored match; a match without records gives lines of zeros.
MatchLines computeMatchLines(fb::Connection &db, int match);
