/*
 * Builds the printable season reports as report::Content: standings, season players, season teams,
 * leaders, a player's game log, and one match's advanced figures. Each Content is a frame (title,
 * facts, footer) plus pages, which hold bands of blocks of lines. Main tables are split into pages
 * by report::tablePages, using the page sizes FirstPageLines and LaterPageLines. Other bands
 * (rules, left-out matches, the advanced table, the leader blocks) are appended by addAfter, which
 * estimates how many lines the last page already holds. Shared column widths keep countsHeading,
 * totalsLine and perGameLine aligned cell for cell.
 */
#include "season/SeasonReports.h"

#include "reports/ReportFrame.h"
#include "reports/ReportPages.h"
#include "season/Season.h"

#include <QDateTime>

using report::Band;
using report::Block;
using report::Fill;
using report::Line;

namespace {

// Lines that fit under the frame of page 1 and on a later page.
constexpr int FirstPageLines = 40, LaterPageLines = 58;

QString Number(double value, int decimals = 1) { return QString::number(value, 'f', decimals); }
// Rounds to the nearest whole second before splitting into minutes and seconds: 754.6 seconds
// gives 755, shown as "12:35".
QString minutes(double seconds)
{
    const int whole = int(seconds + 0.5);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}
QString pair(int made, int attempted) { return QStringLiteral("%1/%2").arg(made).arg(attempted); }
// Made and attempted per game, one decimal each.
QString pairPerGame(int made, int attempted, int games)
{
    return QStringLiteral("%1/%2").arg(Number(perGame(made, games)), Number(perGame(attempted, games)));
}
// An empty cell when there are no attempts, so 0/0 prints no percentage.
QString percent(int made, int attempted) { return attempted > 0 ? Number(percentage(made, attempted)) : QString(); }

// The frame of a report of a league's matches: the league and the range at
// the top with `facts` beside them, and the footer's line about what was counted.
report::Frame seasonFrame(const League &league, const SeasonRange &range, const QString &title,
                          std::vector<std::pair<QString, QString>> facts, const QString &counted)
{
    report::Frame frame;
    frame.title = title;
    frame.match = league.name;
    // Three groups of facts: league and range, then the caller's facts, then the time the report
    // was made.
    frame.facts = {
        {{QStringLiteral("League:"), league.name}, {QStringLiteral("Matches:"), rangeText(range)}},
        std::move(facts),
        {{QStringLiteral("Made:"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))}},
    };
    frame.leagueLine = league.name;
    frame.footer = {QStringLiteral("Quintara basketball statistics"), counted};
    return frame;
}

report::Frame seasonFrame(const Season &season, const QString &title)
{
    // Finished is the number of counted matches; Left out is the number of matches that were not
    // counted.
    return seasonFrame(season.league, season.range, title,
                       {{QStringLiteral("Finished:"), QString::number(season.counted.size())},
                        {QStringLiteral("Left out:"), QString::number(season.leftOut.size())}},
                       QStringLiteral("Season statistics of %1 (%2), made from the statisticians' records of %3.")
                           .arg(season.league.name, season.rangeText(), season.countedText()));
}

Line headingLine(std::initializer_list<std::pair<QString, double>> cells)
{
    Line line;
    for (const auto &[text, width] : cells)
        line.add(text, width);
    // Every cell keeps its given width, and the whole line gets the heading fill.
    line.styled(Fill::Heading, true);
    return line;
}

// The matches left out, under a table.
Band leftOutBand(const Season &season)
{
    Block block;
    // A caption line, then one line per left-out match with its number, round, clubs and reason.
    block.lines.push_back(Line().caption(QStringLiteral("Left out: matches without a final score"), 200, true));
    for (const LeftOutMatch &m : season.leftOut)
        block.lines.push_back(Line().caption(QStringLiteral("Match %1, round %2, %3 - %4: %5")
                                                 .arg(m.match.match)
                                                 .arg(m.match.round)
                                                 .arg(m.match.homeName, m.match.awayName, m.reason),
                                             260));
    return {QStringLiteral("left out"), {block}};
}

// Adds a band of `lines` lines under the last page's bands, or on a new page.
void addAfter(std::vector<report::Page> &pages, Band band, int lines)
{
    // A page holds LaterPageLines; a band that does not fit starts a page.
    // A band is as tall as its tallest block, plus a line of space.
    int used = 0;
    // The last page must exist, since pages.back() is read. Each band counts as its tallest block
    // plus one spacing line, so a band with blocks of 3 and 5 lines counts 6.
    for (const Band &b : pages.back().bands) {
        int tallest = 0;
        for (const Block &block : b.blocks)
            tallest = std::max(tallest, int(block.lines.size()));
        used += tallest + 1;
    }
    // The limit is FirstPageLines only while a single page exists. For example, 36 lines used plus
    // a 5-line band gives 41, which is over 40, so the band starts a new page.
    if (used + lines > (pages.size() == 1 ? FirstPageLines : LaterPageLines))
        pages.push_back({});
    pages.back().bands.push_back(std::move(band));
}

// A player's or a club's counts: what the tables print of them, totals or per game.
constexpr double NameW = 36, ClubW = 26, LabelW = 10, GW = 7, MinW = 12, PtsW = 10, PairW = 15, PctW = 10, CountW = 7.5,
                 PmW = 9, IndW = 9;

Line countsHeading(const QString &first, double firstWidth, const QString &second, double secondWidth)
{
    // The cell order and widths must match totalsLine and perGameLine; the unnamed third column
    // sits above the Tot./Avg. label.
    return headingLine({{first, firstWidth}, {second, secondWidth}, {QString(), LabelW}, {QStringLiteral("G"), GW},
                    {QStringLiteral("GS"), GW}, {QStringLiteral("Min"), MinW}, {QStringLiteral("Pts"), PtsW},
                    {QStringLiteral("2P"), PairW}, {QStringLiteral("2P%"), PctW}, {QStringLiteral("3P"), PairW},
                    {QStringLiteral("3P%"), PctW}, {QStringLiteral("FT"), PairW}, {QStringLiteral("FT%"), PctW},
                    {QStringLiteral("OR"), CountW}, {QStringLiteral("DR"), CountW}, {QStringLiteral("Reb"), CountW},
                    {QStringLiteral("As"), CountW}, {QStringLiteral("St"), CountW}, {QStringLiteral("TO"), CountW},
                    {QStringLiteral("Bl"), CountW}, {QStringLiteral("PF"), CountW}, {QStringLiteral("FD"), CountW},
                    {QStringLiteral("+/-"), PmW}, {QStringLiteral("Ind"), IndW}});
}

Line totalsLine(const QString &first, double firstWidth, const QString &second, double secondWidth,
                const StatCounts &c, const QString &label = QStringLiteral("Tot."))
{
    Line line;
    // Name and club are left-aligned, followed by the label (Tot. by default).
    line.add(first, firstWidth, Qt::AlignLeft).add(second, secondWidth, Qt::AlignLeft).add(label, LabelW);
    line.add(QString::number(c.games), GW).add(QString::number(c.starts), GW).add(minutes(c.seconds), MinW);
    line.add(QString::number(c.points), PtsW).add(pair(c.fgm2, c.fga2), PairW).add(percent(c.fgm2, c.fga2), PctW);
    line.add(pair(c.fgm3, c.fga3), PairW).add(percent(c.fgm3, c.fga3), PctW).add(pair(c.ftm, c.fta), PairW)
        .add(percent(c.ftm, c.fta), PctW);
    // The nine counts from OR to FD, in the heading's order.
    for (int v : {c.oreb, c.dreb, c.reb(), c.ast, c.stl, c.tov, c.blk, c.pf, c.fd})
        line.add(QString::number(v), CountW);
    line.add(QString::number(c.plusMinus), PmW).add(QString::number(c.index), IndW);
    return line;
}

Line perGameLine(const StatCounts &c, const QString &label = QStringLiteral("Avg."))
{
    const int g = c.games;
    Line line;
    // Name, club, games, starts and percentage cells stay empty, so only the per-game figures
    // appear in their columns.
    line.add(QString(), NameW, Qt::AlignLeft).add(QString(), ClubW).add(label, LabelW);
    // Each figure is the count passed through perGame with the player's games; minutes are taken
    // from the per-game seconds.
    line.add(QString(), GW).add(QString(), GW).add(minutes(perGame(c.seconds, g)), MinW);
    line.add(Number(perGame(c.points, g)), PtsW).add(pairPerGame(c.fgm2, c.fga2, g), PairW).add(QString(), PctW);
    line.add(pairPerGame(c.fgm3, c.fga3, g), PairW).add(QString(), PctW).add(pairPerGame(c.ftm, c.fta, g), PairW)
        .add(QString(), PctW);
    for (int v : {c.oreb, c.dreb, c.reb(), c.ast, c.stl, c.tov, c.blk, c.pf, c.fd})
        line.add(Number(perGame(v, g)), CountW);
    line.add(Number(perGame(c.plusMinus, g)), PmW).add(Number(perGame(c.index, g)), IndW);
    return line;
}

} // namespace

report::Content standingsReport(const Season &season)
{
    report::Content content{seasonFrame(season, QStringLiteral("Standings")), {}};
    constexpr double RankW = 10, TeamW = 50, N = 11, PW = 14, RecordW = 15, LastW = 22, RuleW = 70;
    const Line heading = headingLine({{QStringLiteral("#"), RankW}, {QStringLiteral("Club"), TeamW},
                                  {QStringLiteral("G"), N}, {QStringLiteral("W"), N}, {QStringLiteral("L"), N},
                                  {QStringLiteral("For"), PW}, {QStringLiteral("Against"), PW},
                                  {QStringLiteral("Diff."), PW}, {QStringLiteral("Pts"), N},
                                  {QStringLiteral("Home"), RecordW}, {QStringLiteral("Away"), RecordW},
                                  {QStringLiteral("Last five"), LastW}, {QStringLiteral("Tie decided by"), RuleW}});
    std::vector<std::vector<Line>> rows;
    for (const StandingRow &r : season.standings) {
        Line line;
        // The difference and the classification points come from StandingRow's methods; home and
        // away records print as wins-losses, for example 4-1.
        line.add(QString::number(r.rank), RankW).add(r.club, TeamW, Qt::AlignLeft).add(QString::number(r.games), N)
            .add(QString::number(r.wins), N).add(QString::number(r.losses), N).add(QString::number(r.pointsFor), PW)
            .add(QString::number(r.pointsAgainst), PW).add(QString::number(r.difference()), PW)
            .add(QString::number(r.classificationPoints()), N)
            .add(QStringLiteral("%1-%2").arg(r.homeWins).arg(r.homeLosses), RecordW)
            .add(QStringLiteral("%1-%2").arg(r.awayWins).arg(r.awayLosses), RecordW).add(r.lastFive, LastW)
            .add(r.tieRule, RuleW, Qt::AlignLeft);
        rows.push_back({line});
    }
    // Each row is handed over as a one-line group, with the heading given separately.
    content.pages = report::tablePages({}, {heading}, rows, FirstPageLines, LaterPageLines);
    Block rule;
    rule.lines.push_back(Line().caption(QStringLiteral("Classification points: 2 for a win, 1 for a loss. Clubs level "
                                                       "on them are ordered by the games between them, then the point "
                                                       "difference and the points scored in those games, then the "
                                                       "point difference of all games."),
                                        270));
    // The rule caption is counted as one line when addAfter decides whether it fits.
    addAfter(content.pages, {QStringLiteral("rules"), {rule}}, 1);
    // The left-out band appears only when some matches were left out; its size is one line per
    // match plus the caption.
    if (!season.leftOut.empty())
        addAfter(content.pages, leftOutBand(season), int(season.leftOut.size()) + 1);
    return content;
}

report::Content seasonPlayersReport(const Season &season)
{
    report::Content content{seasonFrame(season, QStringLiteral("Season players")), {}};
    std::vector<std::vector<Line>> rows;
    for (const PlayerSeason &p : season.players) {
        // Rows for which allClubs() holds print no name.
        const QString name = p.allClubs() ? QString() : QStringLiteral("%1 %2").arg(p.surname, p.name);
        // Each player takes two lines: totals, then per game.
        rows.push_back({totalsLine(name, NameW, p.club, ClubW, p.counts), perGameLine(p.counts)});
    }
    content.pages = report::tablePages({}, {countsHeading(QStringLiteral("Player"), NameW, QStringLiteral("Club"), ClubW)},
                                       rows, FirstPageLines, LaterPageLines);
    return content;
}

report::Content seasonTeamsReport(const Season &season)
{
    report::Content content{seasonFrame(season, QStringLiteral("Season teams")), {}};
    std::vector<std::vector<Line>> rows;
    for (const TeamSeason &t : season.teams)
        rows.push_back({totalsLine(t.club, NameW, QString(), ClubW, t.own.counts), perGameLine(t.own.counts),
                        perGameLine(t.opponents.counts, QStringLiteral("Opp."))});
    content.pages = report::tablePages({}, {countsHeading(QStringLiteral("Club"), NameW, QString(), ClubW)}, rows,
                                       FirstPageLines, LaterPageLines);
    // The advanced figures, one line per club.
    constexpr double ClubCol = 40, FigW = 12.3;
    Line heading;
    heading.add(QStringLiteral("Club"), ClubCol);
    const std::vector<AdvancedItem> names = advancedItems({}, {});
    // Matched to the advanced items by position, so the order must follow advancedItems.
    const QStringList shortNames{QStringLiteral("Poss"), QStringLiteral("Pace"), QStringLiteral("ORtg"),
                                 QStringLiteral("DRtg"), QStringLiteral("Net"), QStringLiteral("eFG%"),
                                 QStringLiteral("TS%"), QStringLiteral("As/TO"), QStringLiteral("OR%"),
                                 QStringLiteral("DR%"), QStringLiteral("PTO"), QStringLiteral("2nd"),
                                 QStringLiteral("FB"), QStringLiteral("Paint"), QStringLiteral("Bench"),
                                 QStringLiteral("Lead"), QStringLiteral("LC"), QStringLiteral("Tied")};
    for (const QString &name : shortNames)
        heading.add(name, FigW);
    heading.styled(Fill::Heading, true);
    Block table{{heading}};
    for (const TeamSeason &t : season.teams) {
        Line line;
        line.add(t.club, ClubCol, Qt::AlignLeft);
        // Only the home value of each item is shown, filled from this club's figures.
        for (const AdvancedItem &item : advancedItems(t.advanced, {}))
            line.add(item.home, FigW);
        table.lines.push_back(line);
    }
    table.lines.push_back(Line().caption(QStringLiteral("Per game: possessions, points off turnovers, second-chance, "
                                                        "fast-break, paint and bench points, lead changes, times "
                                                        "tied; ratings per 100 possessions; Lead: the biggest."),
                                         270));
    // The height passed counts every line of the table, including the heading and the caption.
    addAfter(content.pages, {QStringLiteral("advanced"), {table}}, int(table.lines.size()));
    return content;
}

report::Content leadersReport(const Season &season)
{
    report::Content content{seasonFrame(season, QStringLiteral("Leaders")), {}};
    constexpr double RankW = 7, PlayerW = 36, ClubW2 = 24, GamesW = 7, ValueW = 13;
    std::vector<Block> blocks;
    for (const LeaderCategory &c : season.leaders) {
        Block block;
        // The condition, when present, is added in parentheses after the category name.
        const QString title = c.condition.isEmpty() ? c.name : QStringLiteral("%1 (%2)").arg(c.name, c.condition);
        // The title spans the whole table: 7 + 36 + 24 + 7 + 13 = 87.
        block.lines.push_back(Line().caption(title, RankW + PlayerW + ClubW2 + GamesW + ValueW, true));
        block.lines.push_back(headingLine({{QStringLiteral("#"), RankW}, {QStringLiteral("Player"), PlayerW},
                                       {QStringLiteral("Club"), ClubW2}, {QStringLiteral("G"), GamesW},
                                       {c.percentage ? QStringLiteral("%") : QStringLiteral("Avg."), ValueW}}));
        for (const LeaderRow &r : c.rows) {
            Line line;
            line.add(QString::number(r.rank), RankW).add(r.player, PlayerW, Qt::AlignLeft)
                .add(r.club, ClubW2, Qt::AlignLeft).add(QString::number(r.games), GamesW)
                .add(Number(r.value, c.percentage ? 1 : 2), ValueW);
            block.lines.push_back(line);
        }
        // A category with no rows still gets a line saying nobody qualifies.
        if (c.rows.empty())
            block.lines.push_back(Line().caption(QStringLiteral("nobody qualifies"), PlayerW + ClubW2));
        blocks.push_back(std::move(block));
    }
    // An empty first page is pushed because addAfter reads pages.back().
    content.pages.push_back({});
    // Blocks are placed three to a band, side by side, and the band's height is its tallest block;
    // for example, 7 categories give bands of 3, 3 and 1.
    for (size_t i = 0; i < blocks.size(); i += 3) {
        Band band{QStringLiteral("leaders"), {}};
        int tallest = 0;
        for (size_t j = i; j < std::min(blocks.size(), i + 3); ++j) {
            tallest = std::max(tallest, int(blocks[j].lines.size()));
            band.blocks.push_back(blocks[j]);
        }
        addAfter(content.pages, std::move(band), tallest);
    }
    Block rule;
    rule.lines.push_back(Line().caption(Season::qualifyingRule(), 270));
    // The qualifying rule is counted as one line.
    addAfter(content.pages, {QStringLiteral("rule"), {rule}}, 1);
    return content;
}

report::Content gameLogReport(const GameLog &log)
{
    report::Content content{
        seasonFrame(log.league, log.range, QStringLiteral("Game log"),
                    {{QStringLiteral("Player:"), log.player},
                     {QStringLiteral("Matches:"), QString::number(log.lines.size())}},
                    QStringLiteral("Game log of %1 in %2 (%3), made from the statisticians' records.")
                        .arg(log.player, log.league.name, rangeText(log.range))),
        {}};
    // Replaces the league name set by seasonFrame with the player's name.
    content.frame.match = log.player;
    constexpr double DateW = 20, RoundW = 8, TeamW = 25, HaW = 7, ResultW = 16;
    Line heading = headingLine({{QStringLiteral("Date"), DateW}, {QStringLiteral("Rd"), RoundW},
                            {QStringLiteral("Club"), TeamW}, {QString(), HaW}, {QStringLiteral("Opponent"), TeamW},
                            {QStringLiteral("Result"), ResultW}, {QStringLiteral("GS"), GW},
                            {QStringLiteral("Min"), MinW}, {QStringLiteral("Pts"), PtsW}, {QStringLiteral("2P"), PairW},
                            {QStringLiteral("3P"), PairW}, {QStringLiteral("FT"), PairW}, {QStringLiteral("OR"), CountW},
                            {QStringLiteral("DR"), CountW}, {QStringLiteral("Reb"), CountW},
                            {QStringLiteral("As"), CountW}, {QStringLiteral("St"), CountW},
                            {QStringLiteral("TO"), CountW}, {QStringLiteral("Bl"), CountW},
                            {QStringLiteral("PF"), CountW}, {QStringLiteral("FD"), CountW}, {QStringLiteral("+/-"), PmW},
                            {QStringLiteral("Ind"), IndW}});
    // Shared by each game line and the total line so their cells line up; it has no games or
    // percentage columns.
    const auto countCells = [&](Line &line, const StatCounts &c) {
        line.add(QString::number(c.starts), GW).add(minutes(c.seconds), MinW).add(QString::number(c.points), PtsW)
            .add(pair(c.fgm2, c.fga2), PairW).add(pair(c.fgm3, c.fga3), PairW).add(pair(c.ftm, c.fta), PairW);
        for (int v : {c.oreb, c.dreb, c.reb(), c.ast, c.stl, c.tov, c.blk, c.pf, c.fd})
            line.add(QString::number(v), CountW);
        line.add(QString::number(c.plusMinus), PmW).add(QString::number(c.index), IndW);
    };
    std::vector<std::vector<Line>> rows;
    for (const GameLogLine &l : log.lines) {
        Line line;
        line.add(l.start.toString(QStringLiteral("dd/MM/yyyy")), DateW).add(QString::number(l.round), RoundW)
            .add(l.club, TeamW, Qt::AlignLeft).add(l.home ? QStringLiteral("vs") : QStringLiteral("at"), HaW)
            .add(l.opponent, TeamW, Qt::AlignLeft).add(l.result, ResultW);
        // A game with zero games counted shows one wide "did not play" cell instead of counts.
        if (l.counts.games == 0) {
            line.add(QStringLiteral("did not play"), 60, Qt::AlignLeft);
        } else {
            countCells(line, l.counts);
        }
        rows.push_back({line});
    }
    Line total;
    // The label spans the first six columns: 20 + 8 + 25 + 7 + 25 + 16 = 101.
    total.add(QStringLiteral("Total, %1 games").arg(log.totals.games), DateW + RoundW + TeamW + HaW + TeamW + ResultW,
              Qt::AlignLeft);
    countCells(total, log.totals);
    total.styled(Fill::None, true);
    rows.push_back({total});
    content.pages = report::tablePages({}, {heading}, rows, FirstPageLines, LaterPageLines);
    return content;
}

report::Content advancedReport(fb::Connection &db, const MatchAdvanced &advanced, const QString &pictureDirectory)
{
    // The match facts read here feed both the frame and the teams band.
    const MatchFacts facts = MatchFacts::read(db, advanced.match);
    report::Content content{matchFrame(facts, QStringLiteral("Advanced"), true, pictureDirectory), {}};
    constexpr double FigureW = 70, SideW = 45, FormulaW = 110;
    Block table;
    table.lines.push_back(headingLine({{QString(), FigureW}, {advanced.home, SideW}, {advanced.away, SideW},
                                   {QStringLiteral("Counted from"), FormulaW}}));
    // Side 1 is home and side 2 is away, as in advancedItems' home and away values.
    const SideLine &home = advanced.lines.side(1), &away = advanced.lines.side(2);
    // Adds one line with a raw input for both sides and where that input comes from.
    const auto counted = [&](const QString &name, int h, int a, const QString &from) {
        Line line;
        line.add(name, FigureW, Qt::AlignLeft).add(QString::number(h), SideW).add(QString::number(a), SideW)
            .add(from, FormulaW, Qt::AlignLeft);
        table.lines.push_back(line);
    };
    counted(QStringLiteral("Points"), home.counts.points, away.counts.points, QStringLiteral("the box score"));
    counted(QStringLiteral("Field-goal attempts"), home.counts.fga(), away.counts.fga(), QStringLiteral("the box score"));
    counted(QStringLiteral("Offensive rebounds"), home.counts.oreb, away.counts.oreb, QStringLiteral("the box score"));
    counted(QStringLiteral("Turnovers of players"), home.counts.tov, away.counts.tov, QStringLiteral("the box score"));
    counted(QStringLiteral("Turnovers of the team"), home.teamTurnovers, away.teamTurnovers,
            QStringLiteral("team turnovers keyed"));
    counted(QStringLiteral("Free-throw attempts"), home.counts.fta, away.counts.fta, QStringLiteral("the box score"));
    // Paired with advancedItems by index; formulas.value(i) returns an empty string past the end
    // of the list.
    const QStringList formulas{
        QStringLiteral("FGA - OR + TO + 0.44 x FTA"),
        QStringLiteral("possessions of both per 40 minutes, halved"),
        QStringLiteral("100 x points / possessions"),
        QStringLiteral("100 x opponents' points / their possessions"),
        QStringLiteral("offensive - defensive rating"),
        QStringLiteral("(FGM + 0.5 x 3PM) / FGA"),
        QStringLiteral("points / (2 x (FGA + 0.44 x FTA))"),
        QStringLiteral("assists / turnovers"),
        QStringLiteral("OR / (OR + opponents' DR)"),
        QStringLiteral("DR / (DR + opponents' OR)"),
        QStringLiteral("points of the possession after a turnover"),
        QStringLiteral("points on a second attack"),
        QStringLiteral("points on a fast break"),
        QStringLiteral("two-pointers made in the paint (zone 5)"),
        QStringLiteral("points of players who did not start"),
        QStringLiteral("the largest margin ahead"),
        QStringLiteral("the lead passing to the other side"),
        QStringLiteral("the score level again after a basket"),
    };
    const std::vector<AdvancedItem> items = advancedItems(advanced.homeFigures, advanced.awayFigures);
    for (size_t i = 0; i < items.size(); ++i) {
        Line line;
        line.add(items[i].name, FigureW, Qt::AlignLeft).add(items[i].home, SideW).add(items[i].away, SideW)
            .add(formulas.value(qsizetype(i)), FormulaW, Qt::AlignLeft);
        table.lines.push_back(line);
    }
    // One page: the teams band, then the whole table, with no splitting across pages.
    content.pages.push_back({{report::teamsBand(facts, QStringLiteral("Advanced")),
                              {QStringLiteral("advanced"), {table}}}});
    return content;
}

QStringList seasonReportNames()
{
    // Only the first four names are handled by seasonReport; game-log and advanced come from
    // gameLogReport and advancedReport.
    return {QStringLiteral("standings"), QStringLiteral("season-players"), QStringLiteral("season-teams"),
            QStringLiteral("leaders"), QStringLiteral("game-log"), QStringLiteral("advanced")};
}

report::Content seasonReport(const Season &season, const QString &name)
{
    if (name == QLatin1String("standings"))
        return standingsReport(season);
    if (name == QLatin1String("season-players"))
        return seasonPlayersReport(season);
    if (name == QLatin1String("season-teams"))
        return seasonTeamsReport(season);
    if (name == QLatin1String("leaders"))
        return leadersReport(season);
    // Any other name, game-log and advanced included, returns empty Content.
    return {};
}
