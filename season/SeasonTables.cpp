/*
 * Turns a computed Season, or a player's GameLog, into SeasonTable grids of headers and cells, and
 * shows a table through SeasonTableModel. Each TableCell pairs a sortable value with its display
 * text, so a view sorts on numbers, dates or balances while showing formatted text. Every table
 * keeps `playerIds` parallel to `rows`, with 0 for rows that are not a player's. The model returns
 * the text for display, the value for SortRole and aligns cells by the value's type.
 */
#include "season/SeasonTables.h"

#include "season/Season.h"

namespace {

TableCell integer(int v) { return {v, QString::number(v)}; }
TableCell text(const QString &t) { return {t, t}; }
// The value keeps full precision; only the text is rounded.
TableCell real(double v, int decimals = 1) { return {v, QString::number(v, 'f', decimals)}; }
TableCell percent(int made, int attempted)
{
    // With no attempts the value is −1 and the text empty, so such a row sorts below any
    // non-negative percentage and shows nothing.
    return attempted > 0 ? real(percentage(made, attempted)) : TableCell{-1.0, QString()};
}
TableCell minutes(double seconds)
{
    // Rounded to whole seconds before splitting, e.g. 1834.6 seconds gives 1835, shown as "30:35";
    // the sort value stays the unrounded seconds.
    const int whole = int(seconds + 0.5);
    return {seconds, QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'))};
}

// 28 headers, one for each cell countCells makes, in the same order.
const QStringList CountHeaders{
    QStringLiteral("G"),   QStringLiteral("GS"),  QStringLiteral("Min"), QStringLiteral("Pts"), QStringLiteral("PPG"),
    QStringLiteral("2PM"), QStringLiteral("2PA"), QStringLiteral("2P%"), QStringLiteral("3PM"), QStringLiteral("3PA"),
    QStringLiteral("3P%"), QStringLiteral("FTM"), QStringLiteral("FTA"), QStringLiteral("FT%"), QStringLiteral("OR"),
    QStringLiteral("DR"),  QStringLiteral("Reb"), QStringLiteral("RPG"), QStringLiteral("As"),  QStringLiteral("APG"),
    QStringLiteral("St"),  QStringLiteral("TO"),  QStringLiteral("Bl"),  QStringLiteral("PF"),  QStringLiteral("FD"),
    QStringLiteral("+/-"), QStringLiteral("Ind"), QStringLiteral("IPG")};

std::vector<TableCell> countCells(const StatCounts &c)
{
    const int g = c.games;
    // Minutes are per game, not the season's total; a count such as blocks against has no cell
    // here.
    return {integer(c.games), integer(c.starts), minutes(perGame(c.seconds, g)), integer(c.points), real(perGame(c.points, g)),
            integer(c.fgm2), integer(c.fga2), percent(c.fgm2, c.fga2), integer(c.fgm3), integer(c.fga3), percent(c.fgm3, c.fga3),
            integer(c.ftm), integer(c.fta), percent(c.ftm, c.fta), integer(c.oreb), integer(c.dreb), integer(c.reb()),
            real(perGame(c.reb(), g)), integer(c.ast), real(perGame(c.ast, g)), integer(c.stl), integer(c.tov), integer(c.blk),
            integer(c.pf), integer(c.fd), integer(c.plusMinus), integer(c.index), real(perGame(c.index, g))};
}

} // namespace

SeasonTable standingsTable(const Season &season)
{
    SeasonTable t;
    t.headers = {QStringLiteral("#"),    QStringLiteral("Club"), QStringLiteral("G"),    QStringLiteral("W"),
                 QStringLiteral("L"),    QStringLiteral("For"),  QStringLiteral("Against"), QStringLiteral("Diff."),
                 QStringLiteral("Pts"),  QStringLiteral("Home"), QStringLiteral("Away"), QStringLiteral("Last five"),
                 QStringLiteral("Tie decided by")};
    for (const StandingRow &r : season.standings) {
        // Home and Away sort on wins minus losses: "5-2" sorts as 3.
        t.rows.push_back({integer(r.rank), text(r.club), integer(r.games), integer(r.wins), integer(r.losses), integer(r.pointsFor),
                          integer(r.pointsAgainst), integer(r.difference()), integer(r.classificationPoints()),
                          {r.homeWins - r.homeLosses, QStringLiteral("%1-%2").arg(r.homeWins).arg(r.homeLosses)},
                          {r.awayWins - r.awayLosses, QStringLiteral("%1-%2").arg(r.awayWins).arg(r.awayLosses)},
                          text(r.lastFive), text(r.tieRule)});
        t.playerIds.push_back(0);
    }
    return t;
}

SeasonTable playersTable(const Season &season)
{
    SeasonTable t;
    t.headers = QStringList{QStringLiteral("Player"), QStringLiteral("Club")} + CountHeaders;
    for (const PlayerSeason &p : season.players) {
        std::vector<TableCell> row{text(QStringLiteral("%1 %2").arg(p.surname, p.name)), text(p.club)};
        const std::vector<TableCell> counts = countCells(p.counts);
        row.insert(row.end(), counts.begin(), counts.end());
        t.rows.push_back(std::move(row));
        t.playerIds.push_back(p.playerId);
    }
    return t;
}

SeasonTable teamsTable(const Season &season)
{
    SeasonTable t;
    t.headers = QStringList{QStringLiteral("Club"), QStringLiteral("Of")} + CountHeaders;
    // Called with empty figures only to get the item names for the headers.
    for (const AdvancedItem &item : advancedItems({}, {}))
        t.headers << item.name;
    for (const TeamSeason &team : season.teams) {
        for (const bool own : {true, false}) {
            std::vector<TableCell> row{text(team.club), text(own ? QStringLiteral("club") : QStringLiteral("opponents"))};
            const std::vector<TableCell> counts = countCells(own ? team.own.counts : team.opponents.counts);
            row.insert(row.end(), counts.begin(), counts.end());
            // The opponents' figures come from the same function with the sides swapped.
            const AdvancedFigures figures = own ? team.advanced : advanced(team.opponents, team.own);
            // The row lines up with the headers only while advancedItems gives the same items for
            // these figures as for empty ones; each text becomes the sort value, and text that is
            // not a number sorts as 0.
            for (const AdvancedItem &item : advancedItems(figures, {}))
                row.push_back({item.home.toDouble(), item.home});
            t.rows.push_back(std::move(row));
            t.playerIds.push_back(0);
        }
    }
    return t;
}

SeasonTable leadersTable(const Season &season)
{
    SeasonTable t;
    t.headers = {QStringLiteral("Category"), QStringLiteral("#"), QStringLiteral("Player"), QStringLiteral("Club"),
                 QStringLiteral("G"), QStringLiteral("Value"), QStringLiteral("Minimum")};
    for (const LeaderCategory &c : season.leaders)
        for (const LeaderRow &r : c.rows) {
            t.rows.push_back({text(c.name), integer(r.rank), text(r.player), text(r.club), integer(r.games),
                              real(r.value, c.percentage ? 1 : 2), text(c.condition)});
            t.playerIds.push_back(r.playerId);
        }
    return t;
}

SeasonTable gameLogTable(const GameLog &log)
{
    SeasonTable t;
    // The empty header is the "vs"/"at" column between club and opponent.
    t.headers = {QStringLiteral("Date"), QStringLiteral("Rd"), QStringLiteral("Club"), QString(),
                 QStringLiteral("Opponent"), QStringLiteral("Result"), QStringLiteral("GS"), QStringLiteral("Min"),
                 QStringLiteral("Pts"), QStringLiteral("2P"), QStringLiteral("3P"), QStringLiteral("FT"),
                 QStringLiteral("Reb"), QStringLiteral("As"), QStringLiteral("St"), QStringLiteral("TO"),
                 QStringLiteral("Bl"), QStringLiteral("PF"), QStringLiteral("FD"), QStringLiteral("+/-"),
                 QStringLiteral("Ind")};
    const auto pair = [](int made, int attempted) {
        // Sorts on shots made: "5/9" sorts as 5.
        return TableCell{made, QStringLiteral("%1/%2").arg(made).arg(attempted)};
    };
    for (const GameLogLine &l : log.lines) {
        const StatCounts &c = l.counts;
        // The date cell's value is the date-time itself, so the column sorts by time rather than
        // by its text; minutes here are the match's own, not per game.
        t.rows.push_back({{l.start, l.start.toString(QStringLiteral("dd/MM/yyyy"))}, integer(l.round), text(l.club),
                          text(l.home ? QStringLiteral("vs") : QStringLiteral("at")), text(l.opponent),
                          text(l.result), integer(c.starts), minutes(c.seconds), integer(c.points), pair(c.fgm2, c.fga2),
                          pair(c.fgm3, c.fga3), pair(c.ftm, c.fta), integer(c.reb()), integer(c.ast), integer(c.stl), integer(c.tov),
                          integer(c.blk), integer(c.pf), integer(c.fd), integer(c.plusMinus), integer(c.index)});
        t.playerIds.push_back(log.playerId);
    }
    return t;
}

void SeasonTableModel::setTable(SeasonTable table)
{
    // A full reset, since headers and row count may both change with the new table.
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int SeasonTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(table_.rows.size());
}

int SeasonTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(table_.headers.size());
}

QVariant SeasonTableModel::data(const QModelIndex &index, int role) const
{
    // Out-of-range indexes answer nothing instead of reading past the rows.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const TableCell &cell = table_.rows[size_t(index.row())][size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case SortRole:
        return cell.value;
    case Qt::TextAlignmentRole:
        // Text values align left; numbers, dates and the −1 of an empty percentage align right.
        return cell.value.typeId() == QMetaType::QString ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                         : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SeasonTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers are given; rows have no header.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return table_.headers[section];
}
