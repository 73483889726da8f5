/*
 * Turns a side's summed line and its opponents' line into per-game and per-100-possession figures,
 * formats them as named items, and reads one match's figures for both sides from the season store.
 * advanced() is called once per side with the two lines swapped, so each side's defensive figures
 * come from the other side's attack.
 */
#include "season/Advanced.h"

#include "season/SeasonStore.h"


namespace {

// A zero or negative denominator gives 0 instead of a division, so a side with no attempts or no
// possessions shows 0.
double ratio(double numerator, double denominator) { return denominator > 0 ? numerator / denominator : 0.0; }

QString fixed(double value, int decimals = 1) { return QString::number(value, 'f', decimals); }

} // namespace

double possessions(const SideLine &side)
{
    const StatCounts &c = side.counts;
    // Team turnovers are added to the players' turnovers, and free throw attempts are weighted by
    // 0.44.
    return c.fga() - c.oreb + c.tov + side.teamTurnovers + 0.44 * c.fta;
}

AdvancedFigures advanced(const SideLine &own, const SideLine &opponents)
{
    const StatCounts &c = own.counts, &o = opponents.counts;
    // A line with no games is treated as one game, so the per-game figures come out as the raw
    // totals instead of a division by zero.
    const double games = c.games > 0 ? c.games : 1;
    const double ownPossessions = possessions(own), opponentPossessions = possessions(opponents);
    AdvancedFigures f;
    f.possessions = ownPossessions / games;
    // Per 40 minutes of play: 2,400 seconds.
    f.pace = ratio(2400.0 * (ownPossessions + opponentPossessions) / 2.0, own.gameSeconds);
    // Example: 80 points on 72 possessions give 111.11.
    f.offensiveRating = ratio(100.0 * c.points, ownPossessions);
    f.defensiveRating = ratio(100.0 * o.points, opponentPossessions);
    f.netRating = f.offensiveRating - f.defensiveRating;
    // Adds half of the made threes on top of c.fgm() before dividing by the attempts.
    f.effectiveFieldGoal = ratio(100.0 * (c.fgm() + 0.5 * c.fgm3), c.fga());
    f.trueShooting = ratio(100.0 * c.points, 2.0 * (c.fga() + 0.44 * c.fta));
    f.assistsPerTurnover = ratio(c.ast, c.tov + own.teamTurnovers);
    // Own offensive rebounds over those rebounds plus the opponents' defensive rebounds, the
    // boards available at the own basket.
    f.offensiveReboundShare = ratio(100.0 * c.oreb, c.oreb + o.dreb);
    f.defensiveReboundShare = ratio(100.0 * c.dreb, c.dreb + o.oreb);
    f.pointsOffTurnovers = own.pointsOffTurnovers / games;
    f.secondChancePoints = own.secondChancePoints / games;
    f.fastBreakPoints = own.fastBreakPoints / games;
    f.paintPoints = own.paintPoints / games;
    f.benchPoints = own.benchPoints / games;
    // The biggest lead is copied as it is, not divided by games.
    f.biggestLead = own.biggestLead;
    f.leadChanges = own.leadChanges / games;
    f.timesTied = own.timesTied / games;
    return f;
}

std::vector<AdvancedItem> advancedItems(const AdvancedFigures &a, const AdvancedFigures &b)
{
    // Two decimals unless given; only the biggest lead passes 0.
    const auto item = [](const char *name, const char *key, double first, double second, int decimals = 2) {
        return AdvancedItem{QString::fromLatin1(name), QString::fromLatin1(key), fixed(first, decimals),
                            fixed(second, decimals)};
    };
    return {
        item("Possessions", "possessions_per_game", a.possessions, b.possessions),
        item("Pace", "pace", a.pace, b.pace),
        item("Offensive rating", "offensive_rating", a.offensiveRating, b.offensiveRating),
        item("Defensive rating", "defensive_rating", a.defensiveRating, b.defensiveRating),
        item("Net rating", "net_rating", a.netRating, b.netRating),
        item("Effective FG%", "efg_pct", a.effectiveFieldGoal, b.effectiveFieldGoal),
        item("True shooting %", "ts_pct", a.trueShooting, b.trueShooting),
        item("Assists per turnover", "ast_per_tov", a.assistsPerTurnover, b.assistsPerTurnover),
        item("Offensive rebound %", "oreb_pct", a.offensiveReboundShare, b.offensiveReboundShare),
        item("Defensive rebound %", "dreb_pct", a.defensiveReboundShare, b.defensiveReboundShare),
        item("Points off turnovers", "points_off_turnovers", a.pointsOffTurnovers, b.pointsOffTurnovers),
        item("Second-chance points", "second_chance_points", a.secondChancePoints, b.secondChancePoints),
        item("Fast-break points", "fast_break_points", a.fastBreakPoints, b.fastBreakPoints),
        item("Paint points", "paint_points", a.paintPoints, b.paintPoints),
        item("Bench points", "bench_points", a.benchPoints, b.benchPoints),
        item("Biggest lead", "biggest_lead", a.biggestLead, b.biggestLead, 0),
        item("Lead changes", "lead_changes", a.leadChanges, b.leadChanges),
        item("Times tied", "times_tied", a.timesTied, b.timesTied),
    };
}

MatchAdvanced readMatchAdvanced(fb::Connection &db, int match)
{
    const auto row = SeasonStore(db).match(match);
    if (!row)
        throw SeasonError(QStringLiteral("there is no match %1").arg(match));
    MatchAdvanced figures;
    figures.match = match;
    figures.home = row->homeName;
    figures.away = row->awayName;
    figures.result = row->result;
    figures.lines = computeMatchLines(db, match);
    // Side 1 is home and side 2 is away, and each set of figures is computed against the other
    // side's line.
    figures.homeFigures = advanced(figures.lines.side(1), figures.lines.side(2));
    figures.awayFigures = advanced(figures.lines.side(2), figures.lines.side(1));
    return figures;
}
