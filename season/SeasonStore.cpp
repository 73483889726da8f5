/*
 * Reads and writes the season tables over the club's match records: match rows with the state of
 * their stored lines, the per-match player and side lines, and the sums over a league range. Each
 * stored count is named once in the column lists below, and writing, reading and summing all walk
 * those lists in the same order, so a statement's column order and the order values are bound or
 * read always agree. RangeCondition gives the league, date and round filter on the match row U
 * shared by the reads. refreshLines is the only caller of storeLines and removeLines; the
 * aggregate reads see only what it has stored.
 */
#include "season/SeasonStore.h"

#include "data/FbClient.h"

#include <QRegularExpression>

#include <array>

namespace {

// The stored columns of a player line and of a side line, each with the
// count it holds: one list for writing, reading and summing.
struct CountColumn
{
    // The column name as it appears both in SEASON_PLAYER_LINE and SEASON_SIDE_LINE.
    const char *name;
    // Pointer to the StatCounts member the column fills, so one loop can copy any column in either
    // direction.
    int StatCounts::*count;
};

// The order here is the order of the insert's markers, of the summed select and of readColumns;
// PLAYED goes to `games` and EFF to `index`.
const std::array<CountColumn, 21> PlayerColumns{{
    {"PLAYED", &StatCounts::games}, {"STARTED", &StatCounts::starts}, {"SECONDS", &StatCounts::seconds},
    {"POINTS", &StatCounts::points}, {"FGM2", &StatCounts::fgm2}, {"FGA2", &StatCounts::fga2},
    {"FGM3", &StatCounts::fgm3}, {"FGA3", &StatCounts::fga3}, {"FTM", &StatCounts::ftm},
    {"FTA", &StatCounts::fta}, {"OREB", &StatCounts::oreb}, {"DREB", &StatCounts::dreb},
    {"AST", &StatCounts::ast}, {"STL", &StatCounts::stl}, {"TOV", &StatCounts::tov},
    {"BLK", &StatCounts::blk}, {"BLKA", &StatCounts::blka}, {"PF", &StatCounts::pf},
    {"FD", &StatCounts::fd}, {"PLUS_MINUS", &StatCounts::plusMinus}, {"EFF", &StatCounts::index},
}};

// A side's counts: the player columns past games, starts and seconds, without the plus-minus.
const std::array<CountColumn, 17> SideCountColumns{{
    {"POINTS", &StatCounts::points}, {"FGM2", &StatCounts::fgm2}, {"FGA2", &StatCounts::fga2},
    {"FGM3", &StatCounts::fgm3}, {"FGA3", &StatCounts::fga3}, {"FTM", &StatCounts::ftm},
    {"FTA", &StatCounts::fta}, {"OREB", &StatCounts::oreb}, {"DREB", &StatCounts::dreb},
    {"AST", &StatCounts::ast}, {"STL", &StatCounts::stl}, {"TOV", &StatCounts::tov},
    {"BLK", &StatCounts::blk}, {"BLKA", &StatCounts::blka}, {"PF", &StatCounts::pf},
    {"FD", &StatCounts::fd}, {"EFF", &StatCounts::index},
}};

// A side's match-flow figure stored beside its counts, with the aggregate the season applies to
// it.
struct SideColumn
{
    const char *name;
    int SideLine::*value;
    const char *sum; // how the season adds it up
};

// Every figure is summed over the season except BIGGEST_LEAD, where the season keeps the largest
// single-match lead.
const std::array<SideColumn, 10> SideFlowColumns{{
    {"SECONDS", &SideLine::gameSeconds, "sum"}, {"TEAM_TOV", &SideLine::teamTurnovers, "sum"},
    {"OFF_TOV_PTS", &SideLine::pointsOffTurnovers, "sum"}, {"SECOND_PTS", &SideLine::secondChancePoints, "sum"},
    {"FAST_PTS", &SideLine::fastBreakPoints, "sum"}, {"PAINT_PTS", &SideLine::paintPoints, "sum"},
    {"BENCH_PTS", &SideLine::benchPoints, "sum"}, {"BIGGEST_LEAD", &SideLine::biggestLead, "max"},
    {"LEAD_CHANGES", &SideLine::leadChanges, "sum"}, {"TIMES_TIED", &SideLine::timesTied, "sum"},
}};

// "A.X, A.Y" or "sum(A.X), sum(A.Y)" over a list of columns; "X, Y" without an alias.
template <typename Columns>
QString columnList(const Columns &columns, const QString &alias, bool summed)
{
    // With alias "L" and summed, each column becomes "sum(L.POINTS) as L_POINTS"; the alias in the
    // output name keeps the L and T sums of clubTotals apart.
    QStringList names;
    for (const auto &column : columns) {
        const QString plain = QString::fromLatin1(column.name);
        const QString name = alias.isEmpty() ? plain : alias + QLatin1Char('.') + plain;
        // A derived table needs a name for each of its columns.
        names << (summed ? QStringLiteral("sum(%1) as %2_%3").arg(name, alias, plain) : name);
    }
    return names.join(QStringLiteral(", "));
}

// Always aliased and aggregated, e.g. "max(T.BIGGEST_LEAD) as T_BIGGEST_LEAD", so the derived
// table of clubTotals has distinct column names.
QString sideFlowList(const QString &alias)
{
    QStringList names;
    for (const SideColumn &column : SideFlowColumns)
        names << QStringLiteral("%1(%2.%3) as %2_%3").arg(QString::fromLatin1(column.sum), alias,
                                                          QString::fromLatin1(column.name));
    return names.join(QStringLiteral(", "));
}

// Reads the counts of a row from column `first` on, in the list's order.
template <typename Columns, typename Target>
int readColumns(const fb::Query &row, int first, const Columns &columns, Target &target)
{
    // Assumes the row's columns from `first` on were selected from the same list, in the same
    // order.
    for (const auto &column : columns)
        target.*(column.count) = row.value(first++).toInt();
    // The index past the last column read, so callers can chain reads.
    return first;
}

// Reads 17 counts then 10 flow figures, 27 columns in all, matching columnList(SideCountColumns)
// followed by sideFlowList.
int readSideLine(const fb::Query &row, int first, SideLine &line)
{
    first = readColumns(row, first, SideCountColumns, line.counts);
    for (const SideColumn &column : SideFlowColumns)
        line.*(column.value) = row.value(first++).toInt();
    return first;
}

// The range's condition on the match row U, and its values.
struct RangeCondition
{
    // Starts with the league; each optional bound adds one clause and one parameter, so `params`
    // stays in step with the markers.
    QString sql;
    QVariantList params;

    explicit RangeCondition(const SeasonRange &range)
        : sql(QStringLiteral("U.ID_LIGA = ?")), params{range.league}
    {
        if (range.from) {
            sql += QStringLiteral(" and U.DATUMVREME >= ?");
            // From midnight of the first day, so the whole first day counts.
            params << QDateTime(*range.from, QTime(0, 0));
        }
        if (range.to) {
            sql += QStringLiteral(" and U.DATUMVREME < ?");
            // The end day is inclusive: a `to` of day D binds "< D+1 at midnight", taking in
            // matches late on D.
            params << QDateTime(range.to->addDays(1), QTime(0, 0));
        }
        if (range.fromRound) {
            sql += QStringLiteral(" and U.KOLO >= ?");
            params << *range.fromRound;
        }
        if (range.toRound) {
            sql += QStringLiteral(" and U.KOLO <= ?");
            params << *range.toRound;
        }
    }
};

// The match row of a line: the range and the sides' clubs. Lines are stored
// for finished matches alone (SeasonStore::refreshLines).
const QString CountedLines = QStringLiteral("join UTAKMICA U on U.ID_UTAKMICA = L.ID_UTAKMICA ");

// Thirteen columns, read by index in readMatch: 0–8 the match row and club names, 9 the sum of the
// match's change stamps (null when it has none), 10–12 the stored SEASON_MATCH row (null when no
// lines are stored).
const QString MatchColumns = QStringLiteral(
    "select U.ID_UTAKMICA, U.NAZIV, U.ID_KLUB1, U.ID_KLUB2, K1.NAZIV, K2.NAZIV, U.DATUMVREME, U.KOLO, U.REZULTAT, "
    "(select sum(C.STAMP) from SEASON_CHANGES C where C.ID_UTAKMICA = U.ID_UTAKMICA), "
    "S.ID_UTAKMICA, S.STAMP, S.REZULTAT "
    "from UTAKMICA U "
    "left join KLUB K1 on K1.ID_KLUB = U.ID_KLUB1 left join KLUB K2 on K2.ID_KLUB = U.ID_KLUB2 "
    "left join SEASON_MATCH S on S.ID_UTAKMICA = U.ID_UTAKMICA ");

SeasonMatch readMatch(const fb::Query &row)
{
    SeasonMatch m;
    m.match = row.value(0).toInt();
    m.name = row.value(1).toString();
    m.homeClub = row.value(2).toInt();
    m.awayClub = row.value(3).toInt();
    m.homeName = row.value(4).toString();
    m.awayName = row.value(5).toString();
    m.start = row.value(6).toDateTime();
    m.round = row.value(7).toInt();
    m.result = row.value(8).toString();
    m.changeStamp = row.value(9);
    // A stored SEASON_MATCH row is what marks the lines as stored.
    const bool stored = !row.value(10).isNull();
    const QVariant storedStamp = row.value(11);
    // Both stamps null counts as equal; otherwise both must be present and compare equal as
    // doubles, the form storeLines writes.
    const bool sameStamp = storedStamp.isNull() == m.changeStamp.isNull() &&
                           (storedStamp.isNull() || storedStamp.toDouble() == m.changeStamp.toDouble());
    m.linesStored = stored;
    // Lines are current only when stored, made from the same change-stamp sum and from the same
    // result text; a changed record or an edited score makes them stale.
    m.linesCurrent = stored && sameStamp && row.value(12).toString() == m.result;
    return m;
}

} // namespace

std::optional<std::pair<int, int>> finalScore(const QString &result)
{
    // Accepts "76 : 73" with any spacing, and only two digit runs; anything else, and any level
    // score such as "70:70", gives no final score.
    static const QRegularExpression score(QStringLiteral("^\\s*(\\d+)\\s*:\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch m = score.match(result);
    if (!m.hasMatch() || m.captured(1).toInt() == m.captured(2).toInt())
        return std::nullopt;
    return std::pair{m.captured(1).toInt(), m.captured(2).toInt()};
}

std::optional<League> SeasonStore::findLeague(const QString &idOrName)
{
    bool isNumber = false;
    // Numeric text after trimming, such as " 12 ", looks the league up by number; any other text
    // by name.
    const int id = idOrName.trimmed().toInt(&isNumber);
    fb::Query q(db_, isNumber ? QStringLiteral("select ID_LIGA, NAZIV from LIGA where ID_LIGA = ?")
                              : QStringLiteral("select ID_LIGA, NAZIV from LIGA where upper(trim(NAZIV)) = ?"));
    // The name is trimmed and uppercased here to match upper(trim(NAZIV)), so case and outer
    // spaces do not matter.
    q.exec({isNumber ? QVariant(id) : QVariant(idOrName.trimmed().toUpper())});
    if (!q.next())
        return std::nullopt;
    return League{q.value(0).toInt(), q.value(1).toString()};
}

std::vector<League> SeasonStore::leagues()
{
    fb::Query q(db_, QStringLiteral("select ID_LIGA, NAZIV from LIGA order by NAZIV"));
    q.exec();
    std::vector<League> found;
    while (q.next())
        found.push_back({q.value(0).toInt(), q.value(1).toString()});
    return found;
}

QString SeasonStore::playerName(int playerId)
{
    fb::Query q(db_, QStringLiteral("select PREZIME, IME from IGRAC where ID_IGRAC = ?"));
    q.exec({playerId});
    // Trimmed so a player with an empty first name gives just the surname.
    return q.next() ? QStringLiteral("%1 %2").arg(q.value(0).toString(), q.value(1).toString()).trimmed() : QString();
}

std::vector<SeasonMatch> SeasonStore::matches(const SeasonRange &range)
{
    const RangeCondition where(range);
    fb::Query q(db_, MatchColumns + QStringLiteral("where ") + where.sql +
                         QStringLiteral(" order by U.DATUMVREME, U.KOLO, U.ID_UTAKMICA"));
    q.exec(where.params);
    std::vector<SeasonMatch> found;
    while (q.next())
        found.push_back(readMatch(q));
    return found;
}

std::optional<SeasonMatch> SeasonStore::match(int match)
{
    fb::Query q(db_, MatchColumns + QStringLiteral("where U.ID_UTAKMICA = ?"));
    q.exec({match});
    if (!q.next())
        return std::nullopt;
    return readMatch(q);
}

int SeasonStore::refreshLines(const std::vector<SeasonMatch> &matches, QDeadlineTimer until)
{
    int made = 0;
    for (const SeasonMatch &m : matches) {
        // Checked before each match, so at least the matches reached before the deadline are
        // finished whole; the rest wait for a later call.
        if (until.hasExpired())
            break;
        // A match without a final score (unplayed, level or reopened) keeps no lines; any it had
        // are removed.
        if (!finalScore(m.result)) {
            if (m.linesStored) {
                db_.runRetryingConflicts([&] { removeLines(m.match); });
                db_.commitRetaining();
            }
            continue;
        }
        if (m.linesCurrent)
            continue;
        // The re-check runs inside the retried block, so a writer that waited on another's lines
        // sees them current and stores nothing; `made` still counts that match.
        db_.runRetryingConflicts([&] {
            // Another reader may have made them meanwhile.
            if (const auto now = match(m.match); now && now->linesCurrent)
                return;
            storeLines(computeMatchLines(db_, m.match), m.changeStamp, m.result);
        });
        // Each match is committed on its own, so lines made before the deadline or a later failure
        // are kept.
        db_.commitRetaining();
        ++made;
    }
    return made;
}

void SeasonStore::removeLines(int match)
{
    // Player and side lines go before the SEASON_MATCH row that marks them as stored.
    db_.execute(QStringLiteral("delete from SEASON_PLAYER_LINE where ID_UTAKMICA = ?"), {match});
    db_.execute(QStringLiteral("delete from SEASON_SIDE_LINE where ID_UTAKMICA = ?"), {match});
    db_.execute(QStringLiteral("delete from SEASON_MATCH where ID_UTAKMICA = ?"), {match});
}

void SeasonStore::storeLines(const MatchLines &lines, const QVariant &stamp, const QString &result)
{
    // Clears any older lines first, so storing again replaces rather than duplicates.
    removeLines(lines.match);
    QStringList markers;
    for (size_t i = 0; i < PlayerColumns.size(); ++i)
        markers << QStringLiteral("?");
    // Four fixed values then the 21 counts of PlayerColumns, one marker for each.
    const QString insertPlayer =
        QStringLiteral("insert into SEASON_PLAYER_LINE (ID_UTAKMICA, SIDE, DRES, ID_IGRAC, %1) values (?, ?, ?, ?, %2)")
            .arg(columnList(PlayerColumns, QString(), false), markers.join(QStringLiteral(", ")));
    for (const PlayerLine &p : lines.players) {
        QVariantList values{lines.match, p.side, p.shirt, p.playerId};
        for (const CountColumn &column : PlayerColumns)
            values << p.counts.*(column.count);
        db_.execute(insertPlayer, values);
    }
    QStringList sideNames;
    for (const CountColumn &column : SideCountColumns)
        sideNames << QString::fromLatin1(column.name);
    for (const SideColumn &column : SideFlowColumns)
        sideNames << QString::fromLatin1(column.name);
    // Two fixed values then 27 markers, one for each of the 17 counts and 10 flow figures named in
    // sideNames.
    const QString insertSide = QStringLiteral("insert into SEASON_SIDE_LINE (ID_UTAKMICA, SIDE, %1) values (?, ?%2)")
                                   .arg(sideNames.join(QStringLiteral(", ")),
                                        QStringLiteral(", ?").repeated(int(sideNames.size())));
    // Side 1 is the home club, side 2 the away club, as the reads' iif(L.SIDE = 1, ...) take them.
    for (int s : {1, 2}) {
        const SideLine &side = lines.side(s);
        QVariantList values{lines.match, s};
        for (const CountColumn &column : SideCountColumns)
            values << side.counts.*(column.count);
        for (const SideColumn &column : SideFlowColumns)
            values << side.*(column.value);
        db_.execute(insertSide, values);
    }
    // The stamp is written as a double so readMatch's comparison matches it; a null stamp stays
    // null, which readMatch also treats as equal.
    db_.execute(QStringLiteral("update or insert into SEASON_MATCH (ID_UTAKMICA, STAMP, REZULTAT) values (?, ?, ?) "
                               "matching (ID_UTAKMICA)"),
                {lines.match, stamp.isNull() ? QVariant() : QVariant(stamp.toDouble()), result});
}

std::vector<PlayerClubTotals> SeasonStore::playerTotals(const SeasonRange &range)
{
    const RangeCondition where(range);
    // Grouped by player and by the club of the line's side, so a player at two clubs gets a row
    // for each; lines with no game played are left out by the having clause.
    const QString sql =
        QStringLiteral("select G.*, I.PREZIME, I.IME, K.NAZIV from ("
                       "select L.ID_IGRAC, iif(L.SIDE = 1, U.ID_KLUB1, U.ID_KLUB2) as CLUB, %1 "
                       "from SEASON_PLAYER_LINE L %2 where %3 group by 1, 2 having sum(L.PLAYED) > 0) G "
                       "left join IGRAC I on I.ID_IGRAC = G.ID_IGRAC left join KLUB K on K.ID_KLUB = G.CLUB")
            .arg(columnList(PlayerColumns, QStringLiteral("L"), true), CountedLines, where.sql);
    fb::Query q(db_, sql);
    q.exec(where.params);
    std::vector<PlayerClubTotals> found;
    while (q.next()) {
        PlayerClubTotals t;
        t.playerId = q.value(0).toInt();
        t.clubId = q.value(1).toInt();
        // Columns 2–22 are the 21 sums; surname, name and club name follow at 23–25.
        int next = readColumns(q, 2, PlayerColumns, t.counts);
        t.surname = q.value(next++).toString();
        t.name = q.value(next++).toString();
        t.club = q.value(next).toString();
        found.push_back(t);
    }
    return found;
}

std::vector<ClubTotals> SeasonStore::clubTotals(const SeasonRange &range)
{
    const RangeCondition where(range);
    // T is the other side of the same match, so each club row sums its own lines and its
    // opponents' in those matches, and count(*) is the club's match count.
    const QString sql =
        QStringLiteral("select G.*, K.NAZIV from ("
                       "select iif(L.SIDE = 1, U.ID_KLUB1, U.ID_KLUB2) as CLUB, count(*) as GAMES, %1, %2, %3, %4 "
                       "from SEASON_SIDE_LINE L "
                       "join SEASON_SIDE_LINE T on T.ID_UTAKMICA = L.ID_UTAKMICA and T.SIDE <> L.SIDE %5 "
                       "where %6 group by 1) G left join KLUB K on K.ID_KLUB = G.CLUB")
            .arg(columnList(SideCountColumns, QStringLiteral("L"), true), sideFlowList(QStringLiteral("L")),
                 columnList(SideCountColumns, QStringLiteral("T"), true), sideFlowList(QStringLiteral("T")),
                 CountedLines, where.sql);
    fb::Query q(db_, sql);
    q.exec(where.params);
    std::vector<ClubTotals> found;
    while (q.next()) {
        ClubTotals t;
        t.clubId = q.value(0).toInt();
        t.own.counts.games = t.opponents.counts.games = q.value(1).toInt();
        // After CLUB and GAMES come 27 own columns, then 27 opponent columns, then the club name.
        int next = readSideLine(q, 2, t.own);
        next = readSideLine(q, next, t.opponents);
        t.club = q.value(next).toString();
        // A side is on court all its matches.
        t.own.counts.seconds = t.own.gameSeconds;
        t.opponents.counts.seconds = t.opponents.gameSeconds;
        // Derived from the point totals: 1600 scored against 1540 conceded gives +60 for the club
        // and −60 for its opponents.
        t.own.counts.plusMinus = t.own.counts.points - t.opponents.counts.points;
        t.opponents.counts.plusMinus = -t.own.counts.plusMinus;
        found.push_back(t);
    }
    return found;
}

std::vector<GameLogLine> SeasonStore::gameLog(const SeasonRange &range, int playerId)
{
    const RangeCondition where(range);
    const QString sql =
        QStringLiteral("select U.ID_UTAKMICA, U.DATUMVREME, U.KOLO, L.SIDE, U.ID_KLUB1, U.ID_KLUB2, K1.NAZIV, K2.NAZIV, "
                       "U.REZULTAT, %1 from SEASON_PLAYER_LINE L %2 "
                       "left join KLUB K1 on K1.ID_KLUB = U.ID_KLUB1 left join KLUB K2 on K2.ID_KLUB = U.ID_KLUB2 "
                       "where L.ID_IGRAC = ? and %3 order by U.DATUMVREME, U.KOLO, U.ID_UTAKMICA")
            .arg(columnList(PlayerColumns, QStringLiteral("L"), false), CountedLines, where.sql);
    fb::Query q(db_, sql);
    // The player's marker comes before the range's in the statement, so its value is bound first.
    q.exec(QVariantList{playerId} + where.params);
    std::vector<GameLogLine> found;
    while (q.next()) {
        GameLogLine line;
        line.match = q.value(0).toInt();
        line.start = q.value(1).toDateTime();
        line.round = q.value(2).toInt();
        // The player's side decides which club columns are its own: side 1 reads columns 4 and 6,
        // side 2 columns 5 and 7, the other name being the opponent.
        line.home = q.value(3).toInt() == 1;
        line.clubId = q.value(line.home ? 4 : 5).toInt();
        line.club = q.value(line.home ? 6 : 7).toString();
        line.opponent = q.value(line.home ? 7 : 6).toString();
        line.result = q.value(8).toString();
        readColumns(q, 9, PlayerColumns, line.counts);
        found.push_back(line);
    }
    return found;
}

QSet<int> SeasonStore::leaguesOf(const QSet<int> &matches)
{
    QSet<int> leagues;
    // An empty set means every league, not none.
    if (matches.isEmpty()) {
        fb::Query all(db_, QStringLiteral("select ID_LIGA from LIGA"));
        all.exec();
        while (all.next())
            leagues.insert(all.value(0).toInt());
        return leagues;
    }
    fb::Query one(db_, QStringLiteral("select ID_LIGA from UTAKMICA where ID_UTAKMICA = ?"));
    for (int match : matches) {
        // One prepared statement reused for each match; closed after each so it can run again, and
        // a match that does not exist adds nothing.
        one.exec({match});
        if (one.next())
            leagues.insert(one.value(0).toInt());
        one.close();
    }
    return leagues;
}
