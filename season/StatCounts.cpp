/*
 * Turns one box-score row into the counts a season adds up, and adds such counts together. The two
 * free functions give the derived figures and return 0 instead of dividing by zero.
 */
#include "season/StatCounts.h"

#include "data/BoxScore.h"

StatCounts StatCounts::ofBoxRow(const BoxRow &row)
{
    StatCounts c;
    c.points = row.count(BC_POINTS);
    c.fgm2 = row.count(BC_TWO_MADE);
    c.fga2 = row.count(BC_TWO_ATTEMPTED);
    c.fgm3 = row.count(BC_THREE_MADE);
    c.fga3 = row.count(BC_THREE_ATTEMPTED);
    c.ftm = row.count(BC_FT_MADE);
    c.fta = row.count(BC_FT_ATTEMPTED);
    c.oreb = row.count(BC_OFF_REBOUNDS);
    c.dreb = row.count(BC_DEF_REBOUNDS);
    c.ast = row.count(BC_ASSISTS);
    c.stl = row.count(BC_STEALS);
    c.tov = row.count(BC_TURNOVERS);
    c.blk = row.count(BC_BLOCKS);
    c.blka = row.count(BC_BLOCKED);
    // Personal and technical fouls fall into the one count pf.
    c.pf = row.count(BC_FOULS) + row.count(BC_TECHNICALS);
    c.fd = row.count(BC_FOULS_DRAWN);
    c.index = row.count(BC_INDEX);
    return c;
}

StatCounts &StatCounts::operator+=(const StatCounts &o)
{
    games += o.games;
    starts += o.starts;
    seconds += o.seconds;
    points += o.points;
    fgm2 += o.fgm2;
    fga2 += o.fga2;
    fgm3 += o.fgm3;
    fga3 += o.fga3;
    ftm += o.ftm;
    fta += o.fta;
    oreb += o.oreb;
    dreb += o.dreb;
    ast += o.ast;
    stl += o.stl;
    tov += o.tov;
    blk += o.blk;
    blka += o.blka;
    pf += o.pf;
    fd += o.fd;
    plusMinus += o.plusMinus;
    index += o.index;
    return *this;
}

// Example: 3 made of 4 attempted gives 75.0; 5 made of 0 attempted gives 0.0.
double percentage(int made, int attempted) { return attempted > 0 ? 100.0 * made / attempted : 0.0; }

// Example: 25 points over 2 games gives 12.5.
double perGame(int total, int games) { return games > 0 ? double(total) / games : 0.0; }
