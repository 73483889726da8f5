#include "season/StatCounts.h"

#include "data/BoxScore.h"

StatCounts StatCounts::OfBoxRow(const BoxRow &row)
{
    StatCounts c;
    c.points = row.count(BC_POENI);
    c.fgm2 = row.count(BC_P2OK);
    c.fga2 = row.count(BC_P2UK);
    c.fgm3 = row.count(BC_P3OK);
    c.fga3 = row.count(BC_P3UK);
    c.ftm = row.count(BC_P1OK);
    c.fta = row.count(BC_P1UK);
    c.oreb = row.count(BC_SKOKN);
    c.dreb = row.count(BC_SKOKO);
    c.ast = row.count(BC_ASISTENCIJA);
    c.stl = row.count(BC_UKRADENA);
    c.tov = row.count(BC_IZGUBLJENA);
    c.blk = row.count(BC_BLOK);
    c.blka = row.count(BC_BLOKNA);
    c.pf = row.count(BC_LG) + row.count(BC_TG);
    c.fd = row.count(BC_LGNA);
    c.index = row.count(BC_INDEKS);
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

double Percentage(int made, int attempted) { return attempted > 0 ? 100.0 * made / attempted : 0.0; }

double PerGame(int total, int games) { return games > 0 ? double(total) / games : 0.0; }
