#pragma once
// A league's season as one value, computed from the stored match records:
// which matches count and which are left out (and why), the standings with
// their tie-breaks, every player's and club's totals, the leaders and the
// clubs' advanced figures. Reports, CSV files, the window and the web pages
// all print this value.

#include "season/Advanced.h"
#include "season/SeasonRange.h"
#include "season/SeasonStore.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace fb {
class Connection;
}

struct LeftOutMatch
{
    SeasonMatch match;
    QString reason;
};

struct StandingRow
{
    int rank = 0;
    int clubId = 0;
    QString club;
    int games = 0, wins = 0, losses = 0;
    int pointsFor = 0, pointsAgainst = 0;
    int homeWins = 0, homeLosses = 0, awayWins = 0, awayLosses = 0;
    QString lastFive; // oldest first, "W" and "L"
    QString tieRule;  // which rule placed the club among clubs level on classification points; empty when none was
    int difference() const { return pointsFor - pointsAgainst; }
    // 2 for a win, 1 for a loss.
    int classificationPoints() const { return 2 * wins + losses; }
};

// A player's season at one club, or over all his clubs (clubId 0) when he
// played for more than one.
struct PlayerSeason
{
    int playerId = 0;
    QString surname, name;
    int clubId = 0;
    QString club; // "Total" over all his clubs
    StatCounts counts;
    bool allClubs() const { return clubId == 0; }
};

struct TeamSeason
{
    int clubId = 0;
    QString club;
    SideLine own, opponents;
    AdvancedFigures advanced;
};

struct LeaderRow
{
    int rank = 0;
    int playerId = 0;
    QString player, club;
    int games = 0;
    double value = 0;
};

struct LeaderCategory
{
    QString name;      // "Points per game"
    QString csvName;   // "points"
    bool percentage = false;
    QString condition; // the minimum of attempts, for a percentage
    std::vector<LeaderRow> rows;
};

struct Season
{
    SeasonRange range;
    League league;
    std::vector<SeasonMatch> counted; // finished matches, in the order played
    std::vector<LeftOutMatch> leftOut;
    std::vector<StandingRow> standings;
    std::vector<PlayerSeason> players; // by club, then by name; a player of two clubs: each club, then his total
    std::vector<TeamSeason> teams;     // in the standings' order
    std::vector<LeaderCategory> leaders;
    int linesMade = 0; // matches whose lines this read made

    // The qualifying rule of the leaders, as the outputs print it.
    static QString qualifyingRule();
    QString rangeText() const; // rangeText(range)
    // "1 finished match", "12 finished matches".
    QString countedText() const;

    // Raises SeasonError when the league does not exist; database errors as fb::Error.
    static Season read(fb::Connection &db, const SeasonRange &range);
};

// The finished matches' results ordered into standings, ties broken as
// FIBA's competition rules break them.
std::vector<StandingRow> orderStandings(const std::vector<SeasonMatch> &finished);

// Players' leaders from the season's player rows and the clubs' game counts.
std::vector<LeaderCategory> leaders(const std::vector<PlayerSeason> &players, const std::vector<StandingRow> &standings,
                                    int rowsPerCategory = 10);

// A player's season, match by match.
struct GameLog
{
    SeasonRange range;
    League league;
    int playerId = 0;
    QString player;
    std::vector<GameLogLine> lines;
    StatCounts totals;

    // Raises SeasonError for a league or a player that does not exist.
    static GameLog read(fb::Connection &db, const SeasonRange &range, int playerId);
};
