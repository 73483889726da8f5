#pragma once
// What a player or a side did over one match or many: the counts a season
// adds up, in the order of the season's CSV columns, and the figures that
// follow from them.

#include <array>

struct BoxRow;

struct StatCounts
{
    int games = 0;   // matches on court (a side: matches played)
    int starts = 0;
    int seconds = 0; // on court
    int points = 0;
    int fgm2 = 0, fga2 = 0; // two-pointers made, attempted
    int fgm3 = 0, fga3 = 0; // three-pointers
    int ftm = 0, fta = 0;   // free throws
    int oreb = 0, dreb = 0;
    int ast = 0, stl = 0, tov = 0, blk = 0;
    int blka = 0; // own shots blocked
    int pf = 0;   // personal and technical fouls
    int fd = 0;   // fouls drawn
    int plusMinus = 0;
    int index = 0; // the efficiency index

    int reb() const { return oreb + dreb; }
    int fgm() const { return fgm2 + fgm3; }
    int fga() const { return fga2 + fga3; }

    // The counts of a box-score row (games, starts, seconds and plus-minus
    // are not in it and stay 0).
    static StatCounts ofBoxRow(const BoxRow &row);
    StatCounts &operator+=(const StatCounts &other);
    bool operator==(const StatCounts &) const = default;
};

// A made/attempted percentage as a real number; 0 without attempts.
double percentage(int made, int attempted);
// A total per game; 0 without games.
double perGame(int total, int games);
