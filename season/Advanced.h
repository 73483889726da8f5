#pragma once
// The advanced figures of a side over one match or a season, from its line
// and its opponents' (docs/season.md gives each formula once).

#include "season/MatchLines.h"
#include "season/SeasonRange.h"

#include <QString>

#include <vector>

struct AdvancedFigures
{
    double possessions = 0;   // per game
    double pace = 0;          // possessions of both sides per 40 minutes, halved
    double offensiveRating = 0, defensiveRating = 0, netRating = 0; // per 100 possessions
    double effectiveFieldGoal = 0, trueShooting = 0; // percent
    double assistsPerTurnover = 0;
    double offensiveReboundShare = 0, defensiveReboundShare = 0; // percent
    // Per game over a season; the match's own over one match.
    double pointsOffTurnovers = 0, secondChancePoints = 0, fastBreakPoints = 0, paintPoints = 0, benchPoints = 0;
    int biggestLead = 0;
    double leadChanges = 0, timesTied = 0;
};

// Possessions: FGA - OREB + TOV + 0.44 x FTA, turnovers of players and of the team.
double possessions(const SideLine &side);
// `own` and `opponents` summed over the same games (counts.games of them).
AdvancedFigures advanced(const SideLine &own, const SideLine &opponents);

// One figure as the reports, the window and the web print it.
struct AdvancedItem
{
    QString name;       // as printed
    QString key;        // a CSV column and a JSON field
    QString home, away; // or the side and its opponents over a season
};
std::vector<AdvancedItem> advancedItems(const AdvancedFigures &first, const AdvancedFigures &second);

namespace fb {
class Connection;
}

// A match's lines, home and away, with both sides' figures; raises
// SeasonError for a match that does not exist.
struct MatchAdvanced
{
    int match = 0;
    QString home, away; // club names
    QString result;
    MatchLines lines;
    AdvancedFigures homeFigures, awayFigures;
};
MatchAdvanced readMatchAdvanced(fb::Connection &db, int match);
