#include "season/SeasonTables.h"

#include "season/Season.h"

namespace {

TableCell Int(int v) { return {v, QString::number(v)}; }
TableCell Text(const QString &t) { return {t, t}; }
TableCell Real(double v, int decimals = 1) { return {v, QString::number(v, 'f', decimals)}; }
TableCell Percent(int made, int attempted)
{
    return attempted > 0 ? Real(Percentage(made, attempted)) : TableCell{-1.0, QString()};
}
TableCell Minutes(double seconds)
{
    const int whole = int(seconds + 0.5);
    return {seconds, QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'))};
}

const QStringList CountHeaders{
    QStringLiteral("G"),   QStringLiteral("GS"),  QStringLiteral("Min"), QStringLiteral("Pts"), QStringLiteral("PPG"),
    QStringLiteral("2PM"), QStringLiteral("2PA"), QStringLiteral("2P%"), QStringLiteral("3PM"), QStringLiteral("3PA"),
    QStringLiteral("3P%"), QStringLiteral("FTM"), QStringLiteral("FTA"), QStringLiteral("FT%"), QStringLiteral("OR"),
    QStringLiteral("DR"),  QStringLiteral("Reb"), QStringLiteral("RPG"), QStringLiteral("As"),  QStringLiteral("APG"),
    QStringLiteral("St"),  QStringLiteral("TO"),  QStringLiteral("Bl"),  QStringLiteral("PF"),  QStringLiteral("FD"),
    QStringLiteral("+/-"), QStringLiteral("Ind"), QStringLiteral("IPG")};

std::vector<TableCell> CountCells(const StatCounts &c)
{
    const int g = c.games;
    return {Int(c.games), Int(c.starts), Minutes(PerGame(c.seconds, g)), Int(c.points), Real(PerGame(c.points, g)),
            Int(c.fgm2), Int(c.fga2), Percent(c.fgm2, c.fga2), Int(c.fgm3), Int(c.fga3), Percent(c.fgm3, c.fga3),
            Int(c.ftm), Int(c.fta), Percent(c.ftm, c.fta), Int(c.oreb), Int(c.dreb), Int(c.reb()),
            Real(PerGame(c.reb(), g)), Int(c.ast), Real(PerGame(c.ast, g)), Int(c.stl), Int(c.tov), Int(c.blk),
            Int(c.pf), Int(c.fd), Int(c.plusMinus), Int(c.index), Real(PerGame(c.index, g))};
}

} // namespace

SeasonTable StandingsTable(const Season &season)
{
    SeasonTable t;
    t.headers = {QStringLiteral("#"),    QStringLiteral("Club"), QStringLiteral("G"),    QStringLiteral("W"),
                 QStringLiteral("L"),    QStringLiteral("For"),  QStringLiteral("Against"), QStringLiteral("Diff."),
                 QStringLiteral("Pts"),  QStringLiteral("Home"), QStringLiteral("Away"), QStringLiteral("Last five"),
                 QStringLiteral("Tie decided by")};
    for (const StandingRow &r : season.standings) {
        t.rows.push_back({Int(r.rank), Text(r.club), Int(r.games), Int(r.wins), Int(r.losses), Int(r.pointsFor),
                          Int(r.pointsAgainst), Int(r.difference()), Int(r.classificationPoints()),
                          {r.homeWins - r.homeLosses, QStringLiteral("%1-%2").arg(r.homeWins).arg(r.homeLosses)},
                          {r.awayWins - r.awayLosses, QStringLiteral("%1-%2").arg(r.awayWins).arg(r.awayLosses)},
                          Text(r.lastFive), Text(r.tieRule)});
        t.playerIds.push_back(0);
    }
    return t;
}

SeasonTable PlayersTable(const Season &season)
{
    SeasonTable t;
    t.headers = QStringList{QStringLiteral("Player"), QStringLiteral("Club")} + CountHeaders;
    for (const PlayerSeason &p : season.players) {
        std::vector<TableCell> row{Text(QStringLiteral("%1 %2").arg(p.surname, p.name)), Text(p.club)};
        const std::vector<TableCell> counts = CountCells(p.counts);
        row.insert(row.end(), counts.begin(), counts.end());
        t.rows.push_back(std::move(row));
        t.playerIds.push_back(p.playerId);
    }
    return t;
}

SeasonTable TeamsTable(const Season &season)
{
    SeasonTable t;
    t.headers = QStringList{QStringLiteral("Club"), QStringLiteral("Of")} + CountHeaders;
    for (const AdvancedItem &item : AdvancedItems({}, {}))
        t.headers << item.name;
    for (const TeamSeason &team : season.teams) {
        for (const bool own : {true, false}) {
            std::vector<TableCell> row{Text(team.club), Text(own ? QStringLiteral("club") : QStringLiteral("opponents"))};
            const std::vector<TableCell> counts = CountCells(own ? team.own.counts : team.opponents.counts);
            row.insert(row.end(), counts.begin(), counts.end());
            const AdvancedFigures figures = own ? team.advanced : Advanced(team.opponents, team.own);
            for (const AdvancedItem &item : AdvancedItems(figures, {}))
                row.push_back({item.home.toDouble(), item.home});
            t.rows.push_back(std::move(row));
            t.playerIds.push_back(0);
        }
    }
    return t;
}

SeasonTable LeadersTable(const Season &season)
{
    SeasonTable t;
    t.headers = {QStringLiteral("Category"), QStringLiteral("#"), QStringLiteral("Player"), QStringLiteral("Club"),
                 QStringLiteral("G"), QStringLiteral("Value"), QStringLiteral("Minimum")};
    for (const LeaderCategory &c : season.leaders)
        for (const LeaderRow &r : c.rows) {
            t.rows.push_back({Text(c.name), Int(r.rank), Text(r.player), Text(r.club), Int(r.games),
                              Real(r.value, c.percentage ? 1 : 2), Text(c.condition)});
            t.playerIds.push_back(r.playerId);
        }
    return t;
}

SeasonTable GameLogTable(const GameLog &log)
{
    SeasonTable t;
    t.headers = {QStringLiteral("Date"), QStringLiteral("Rd"), QStringLiteral("Club"), QString(),
                 QStringLiteral("Opponent"), QStringLiteral("Result"), QStringLiteral("GS"), QStringLiteral("Min"),
                 QStringLiteral("Pts"), QStringLiteral("2P"), QStringLiteral("3P"), QStringLiteral("FT"),
                 QStringLiteral("Reb"), QStringLiteral("As"), QStringLiteral("St"), QStringLiteral("TO"),
                 QStringLiteral("Bl"), QStringLiteral("PF"), QStringLiteral("FD"), QStringLiteral("+/-"),
                 QStringLiteral("Ind")};
    const auto pair = [](int made, int attempted) {
        return TableCell{made, QStringLiteral("%1/%2").arg(made).arg(attempted)};
    };
    for (const GameLogLine &l : log.lines) {
        const StatCounts &c = l.counts;
        t.rows.push_back({{l.start, l.start.toString(QStringLiteral("dd/MM/yyyy"))}, Int(l.round), Text(l.club),
                          Text(l.home ? QStringLiteral("vs") : QStringLiteral("at")), Text(l.opponent),
                          Text(l.result), Int(c.starts), Minutes(c.seconds), Int(c.points), pair(c.fgm2, c.fga2),
                          pair(c.fgm3, c.fga3), pair(c.ftm, c.fta), Int(c.reb()), Int(c.ast), Int(c.stl), Int(c.tov),
                          Int(c.blk), Int(c.pf), Int(c.fd), Int(c.plusMinus), Int(c.index)});
        t.playerIds.push_back(log.playerId);
    }
    return t;
}

void SeasonTableModel::setTable(SeasonTable table)
{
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
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const TableCell &cell = table_.rows[size_t(index.row())][size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case SortRole:
        return cell.value;
    case Qt::TextAlignmentRole:
        return cell.value.typeId() == QMetaType::QString ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                         : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SeasonTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return table_.headers[section];
}
