/*
 * Turns a season's tables, and one match's box score, into CSV bytes. Each table builder fills a
 * vector of string rows in the same column order as the header that seasonCsvHeader or
 * boxScoreCsvHeader gives for it. csvDocument then quotes each field, joins the fields with
 * commas, ends each line with CRLF and encodes the text as UTF-8. CountColumns and countValues
 * must list the counts in the same order, because slices of both (mid(1), mid(3)) drop the leading
 * counts and must still line up. The advanced columns and values both follow the order of
 * advancedItems.
 */
#include "season/SeasonCsv.h"

#include "data/BoxScore.h"
#include "reports/ReportPages.h"
#include "season/Season.h"

#include <QRegularExpression>

#include <map>

namespace {

QString csvField(const QString &text)
{
    // Static, so the pattern is compiled once. Only a field holding a quote, comma, CR or LF is
    // quoted; for example a"b,c becomes "a""b,c".
    static const QRegularExpression special(QStringLiteral("[\",\r\n]"));
    if (!text.contains(special))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Fixed notation, two decimals by default, with a dot as the decimal mark: 3.14159 gives "3.14".
QString decimal(double value, int decimals = 2) { return QString::number(value, 'f', decimals); }

// The counts of the season-players columns from `games` to `index`.
const QStringList CountColumns{
    QStringLiteral("games"), QStringLiteral("starts"), QStringLiteral("seconds"), QStringLiteral("points"),
    QStringLiteral("fgm2"), QStringLiteral("fga2"), QStringLiteral("fgm3"), QStringLiteral("fga3"),
    QStringLiteral("ftm"), QStringLiteral("fta"), QStringLiteral("oreb"), QStringLiteral("dreb"),
    QStringLiteral("reb"), QStringLiteral("ast"), QStringLiteral("stl"), QStringLiteral("tov"),
    QStringLiteral("blk"), QStringLiteral("pf"), QStringLiteral("fd"), QStringLiteral("plus_minus"),
    QStringLiteral("index")};

QStringList countValues(const StatCounts &c)
{
    // The 21 values follow CountColumns name for name; reb() is called rather than read as a
    // field.
    QStringList values;
    for (int v : {c.games, c.starts, c.seconds, c.points, c.fgm2, c.fga2, c.fgm3, c.fga3, c.ftm, c.fta, c.oreb, c.dreb,
                  c.reb(), c.ast, c.stl, c.tov, c.blk, c.pf, c.fd, c.plusMinus, c.index})
        values << QString::number(v);
    return values;
}

// A club's side columns past its games: what it did, without games and starts.
QStringList sideColumns(const QString &prefix)
{
    // mid(3) skips the first three names (games, starts, seconds), so a side's columns start at
    // points and end with team_tov.
    QStringList columns;
    for (const QString &c : CountColumns.mid(3))
        columns << prefix + c;
    columns << prefix + QStringLiteral("team_tov");
    return columns;
}

QStringList sideValues(const SideLine &side)
{
    // The same mid(3) slice of the values, then team turnovers, so it lines up with sideColumns.
    return countValues(side.counts).mid(3) << QString::number(side.teamTurnovers);
}

QStringList advancedColumns()
{
    // Empty figures are enough here, because only the item keys are read; the column order is the
    // order of advancedItems.
    QStringList columns;
    for (const AdvancedItem &item : advancedItems({}, {}))
        columns << item.key;
    return columns;
}

QStringList advancedValues(const AdvancedFigures &f)
{
    // Only the home value of each item is used, filled from `f`; the second figures are left
    // empty.
    QStringList values;
    for (const AdvancedItem &item : advancedItems(f, {}))
        values << item.home;
    return values;
}

} // namespace

QByteArray csvDocument(const QStringList &header, const std::vector<QStringList> &rows)
{
    // Writes the header first, then the rows in order; with no rows the file is the header line
    // alone.
    QString text;
    const auto line = [&](const QStringList &fields) {
        QStringList quoted;
        for (const QString &f : fields)
            quoted << csvField(f);
        text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    line(header);
    for (const QStringList &row : rows)
        line(row);
    return text.toUtf8();
}

QStringList seasonCsvNames()
{
    return {QStringLiteral("standings"), QStringLiteral("season-players"), QStringLiteral("season-teams"),
            QStringLiteral("leaders")};
}

QStringList seasonCsvHeader(const QString &name)
{
    if (name == QLatin1String("standings"))
        return {QStringLiteral("rank"), QStringLiteral("club"), QStringLiteral("games"), QStringLiteral("wins"),
                QStringLiteral("losses"), QStringLiteral("points_for"), QStringLiteral("points_against"),
                QStringLiteral("difference"), QStringLiteral("classification_points"), QStringLiteral("tie_rule")};
    if (name == QLatin1String("season-players")) {
        QStringList columns{QStringLiteral("player_id"), QStringLiteral("surname"), QStringLiteral("name"),
                            QStringLiteral("club")};
        return columns + CountColumns;
    }
    if (name == QLatin1String("season-teams"))
        return QStringList{QStringLiteral("club_id"), QStringLiteral("club"), QStringLiteral("games"),
                           QStringLiteral("wins"), QStringLiteral("losses")} +
               sideColumns(QString()) + sideColumns(QStringLiteral("opp_")) + advancedColumns();
    if (name == QLatin1String("leaders"))
        return {QStringLiteral("category"), QStringLiteral("rank"), QStringLiteral("player_id"),
                QStringLiteral("player"), QStringLiteral("club"), QStringLiteral("games"), QStringLiteral("value"),
                QStringLiteral("minimum")};
    return {};
}

QByteArray seasonCsv(const Season &season, const QString &name)
{
    std::vector<QStringList> rows;
    // Each branch pushes rows in its header's column order. An unknown name returns an empty array
    // with no header at all.
    if (name == QLatin1String("standings")) {
        for (const StandingRow &r : season.standings)
            rows.push_back({QString::number(r.rank), r.club, QString::number(r.games), QString::number(r.wins),
                            QString::number(r.losses), QString::number(r.pointsFor), QString::number(r.pointsAgainst),
                            QString::number(r.difference()), QString::number(r.classificationPoints()), r.tieRule});
    } else if (name == QLatin1String("season-players")) {
        // One row per player and club; a player's total over his clubs is the spreadsheet's sum.
        for (const PlayerSeason &p : season.players)
            if (!p.allClubs())
                rows.push_back(QStringList{QString::number(p.playerId), p.surname, p.name, p.club} +
                               countValues(p.counts));
    } else if (name == QLatin1String("season-teams")) {
        // Points into season.standings, so it stays valid only while `season` lives.
        std::map<int, const StandingRow *> standing;
        for (const StandingRow &r : season.standings)
            standing[r.clubId] = &r;
        for (const TeamSeason &t : season.teams) {
            // operator[] inserts null for a club that has no standing row, and that club's wins
            // and losses are then written as 0.
            const StandingRow *r = standing[t.clubId];
            rows.push_back(QStringList{QString::number(t.clubId), t.club, QString::number(t.own.counts.games),
                                       QString::number(r ? r->wins : 0), QString::number(r ? r->losses : 0)} +
                           sideValues(t.own) + sideValues(t.opponents) + advancedValues(t.advanced));
        }
    } else if (name == QLatin1String("leaders")) {
        // One row per ranked player, with the category's name repeated on each row; the value has
        // two decimals and the condition fills the minimum column.
        for (const LeaderCategory &c : season.leaders)
            for (const LeaderRow &r : c.rows)
                rows.push_back({c.csvName, QString::number(r.rank), QString::number(r.playerId), r.player, r.club,
                                QString::number(r.games), decimal(r.value), c.condition});
    } else {
        return {};
    }
    return csvDocument(seasonCsvHeader(name), rows);
}

QStringList boxScoreCsvHeader()
{
    return QStringList{QStringLiteral("side"), QStringLiteral("club"), QStringLiteral("shirt"),
                       QStringLiteral("player_id"), QStringLiteral("surname"), QStringLiteral("name")} +
           CountColumns.mid(1);
}

QByteArray boxScoreCsv(fb::Connection &db, int match)
{
    const MatchAdvanced advanced = readMatchAdvanced(db, match);
    const BoxScoreSet box = BoxScoreBuilder(db).build(match);
    std::vector<QStringList> rows;
    // Side 1 is home and side 2 is away; each side's player rows come before that side's Totals
    // row.
    for (int s : {1, 2}) {
        const QString side = s == 1 ? QStringLiteral("home") : QStringLiteral("away");
        const QString club = s == 1 ? advanced.home : advanced.away;
        for (const PlayerLine &line : advanced.lines.players) {
            if (line.side != s)
                continue;
            // Names are found by shirt in the box score; when no row matches, the surname and name
            // are left empty.
            const BoxRow *row = box.side(s).player(line.shirt);
            // mid(1) drops games, matching the header's CountColumns.mid(1).
            rows.push_back(QStringList{side, club, report::shirtText(line.shirt), QString::number(line.playerId),
                                       row ? row->surname : QString(), row ? row->firstName : QString()} +
                           countValues(line.counts).mid(1));
        }
        // The totals row has no shirt or player id, and "Totals" stands in the surname column.
        rows.push_back(QStringList{side, club, QString(), QString(), QStringLiteral("Totals"), QString()} +
                       countValues(advanced.lines.side(s).counts).mid(1));
    }
    return csvDocument(boxScoreCsvHeader(), rows);
}
