/*
 * Reads and writes the match row (UTAKMICA). Inserts and updates go through a ReferenceTableStore
 * bound to the table and its key column. The two readers join the league and clubs and unpack the
 * row by position through a shared column counter, so the select list and the order of assignments
 * must stay in step. The setters each issue one update, and withdrawMatch deletes the match and
 * its dependents in one block. No function here commits.
 */
#include "data/MatchRecord.h"

#include "data/FbClient.h"
#include "data/ReferenceTableStore.h"

namespace {

ReferenceTableStore matchRows(fb::Connection &db)
{
    // A fresh store is made on each call, naming the table and its key column.
    return ReferenceTableStore(db, QStringLiteral("UTAKMICA"), QStringLiteral("ID_UTAKMICA"));
}

} // namespace

int insertMatch(fb::Connection &db, const QStringList &columns, const QVariantList &values)
{
    // The key the store answers for the new row becomes the match number.
    return matchRows(db).insert(columns, values).toInt();
}

void updateMatch(fb::Connection &db, int match, const QStringList &columns, const QVariantList &values)
{
    matchRows(db).update(match, columns, values);
}

std::optional<MatchRow> readMatchRow(fb::Connection &db, int match)
{
    fb::Query row(db, QStringLiteral(
                          "SELECT L.MAINID, L.NAZIV, L.OZNAKA, H.NAZIV, H.EBR, U.ID_TRENER1, U.BOJAD, G.NAZIV, G.EBR, "
                          "U.ID_TRENER2, U.BOJAG, U.KOLO, U.GRAD, U.MESTO, U.DATUMVREME, U.BR_GLEDALACA, U.REZULTAT, "
                          "U.ID_DELEGAT, U.ID_SUDIJA1, U.ID_SUDIJA2, U.ID_SUDIJA3, U.ID_STAT1, U.ID_STAT2, U.PLAYOFF, "
                          "U.EXTRA, U.JUMPBAL "
                          "FROM UTAKMICA U LEFT JOIN LIGA L ON L.ID_LIGA = U.ID_LIGA "
                          "LEFT JOIN KLUB H ON H.ID_KLUB = U.ID_KLUB1 LEFT JOIN KLUB G ON G.ID_KLUB = U.ID_KLUB2 "
                          "WHERE U.ID_UTAKMICA = ?"));
    row.exec({match});
    // Because the joins are left joins, a match whose league or club is missing still yields a
    // row, with empty names.
    if (!row.next())
        return std::nullopt;
    // Each lambda call consumes the next column. For example, team() takes four in turn: for home,
    // H.NAZIV, H.EBR, U.ID_TRENER1 and U.BOJAD, columns 3 to 6.
    int column = 0;
    const auto key = [&] { return row.value(column++).toInt(); };
    const auto text = [&] { return row.value(column++).toString(); };
    const auto team = [&] {
        MatchRow::Team t;
        t.name = text();
        t.registration = text();
        t.coach = key();
        t.colour = key();
        return t;
    };
    MatchRow m;
    m.leagueMainId = key();
    m.leagueName = text();
    m.leagueSymbol = text();
    m.home = team();
    m.away = team();
    m.round = key();
    m.city = text();
    m.hall = text();
    // The start is read directly as a date-time, column 14, since none of the lambdas converts to
    // one.
    m.start = row.value(column++).toDateTime();
    m.audience = key();
    m.result = text();
    m.delegate = key();
    // The referees take columns 18 to 20 and the statisticians 21 and 22, leaving PLAYOFF, EXTRA
    // and JUMPBAL as columns 23 to 25.
    for (int &referee : m.referees)
        referee = key();
    for (int &statistician : m.statisticians)
        statistician = key();
    m.playoff = key();
    m.extra = text();
    m.jumpBall = key();
    return m;
}

std::optional<DefinedMatch> readDefinedMatch(fb::Connection &db, int match)
{
    fb::Query row(db, QStringLiteral(
                          "select L.NAZIV, K1.NAZIV, K2.NAZIV, M.ID_TRENER1, M.ID_TRENER2, M.ID_SUDIJA1, M.ID_SUDIJA2, "
                          "M.ID_SUDIJA3, M.ID_DELEGAT, M.ID_STAT1, M.ID_STAT2, M.NAZIV, M.KOLO, M.DATUMVREME, M.GRAD, "
                          "M.MESTO, M.BR_GLEDALACA, M.EXTRA, M.PLAYOFF, M.BOJAD, M.BOJAG "
                          "from UTAKMICA M join LIGA L on L.ID_LIGA = M.ID_LIGA "
                          "join KLUB K1 on K1.ID_KLUB = M.ID_KLUB1 join KLUB K2 on K2.ID_KLUB = M.ID_KLUB2 "
                          "where M.ID_UTAKMICA = ?"));
    row.exec({match});
    if (!row.next())
        return std::nullopt;
    int column = 0;
    // Values stay QVariant, so a null column reaches the caller as null rather than 0 or empty
    // text.
    const auto next = [&] { return row.value(column++); };
    DefinedMatch m;
    m.league = next().toString();
    m.home = next().toString();
    m.away = next().toString();
    for (QVariant &coach : m.coaches)
        coach = next();
    for (QVariant &referee : m.referees)
        referee = next();
    m.delegate = next();
    for (QVariant &statistician : m.statisticians)
        statistician = next();
    m.caption = next();
    m.round = next();
    // DATUMVREME is the only column converted here besides the three names.
    m.start = next().toDateTime();
    m.city = next();
    m.hall = next();
    m.spectators = next();
    m.extra = next();
    m.playoff = next();
    for (QVariant &colour : m.colours)
        colour = next();
    return m;
}

void setJumpBall(fb::Connection &db, int match, Side side)
{
    db.execute(QStringLiteral("UPDATE UTAKMICA SET JUMPBAL = ? WHERE ID_UTAKMICA = ?"), {side.number(), match});
}

int jumpBall(fb::Connection &db, int match)
{
    const QVariant side = db.scalar(QStringLiteral("SELECT JUMPBAL FROM UTAKMICA WHERE ID_UTAKMICA = ?"), {match});
    // An invalid value, as when no row matches, becomes -1. Any other value is converted as it is.
    return side.isValid() ? side.toInt() : -1;
}

void setMatchResult(fb::Connection &db, int match, const QString &result)
{
    db.execute(QStringLiteral("update UTAKMICA set REZULTAT = ? where ID_UTAKMICA = ?"), {result, match});
}

void setTeamColour(fb::Connection &db, int match, Side side, int value)
{
    // The column name is put into the statement text from side.colourColumn(), because a
    // placeholder cannot name a column. Only the value and the match are bound.
    db.execute(QStringLiteral("update UTAKMICA set %1 = ? where ID_UTAKMICA = ?").arg(side.colourColumn()),
               {value, match});
}

void withdrawMatch(fb::Connection &db, int match)
{
    // One block with the single input M sends every delete at once. The match row is deleted last,
    // after each table that refers to it by number.
    db.execute(QStringLiteral("EXECUTE BLOCK (M INTEGER = ?) AS BEGIN "
                              "DELETE FROM DTT WHERE IDM = :M; "
                              "DELETE FROM DTT_DEL WHERE IDM = :M; "
                              "DELETE FROM AKCIJE WHERE ID_UTAKMICA = :M; "
                              "DELETE FROM SASTAV WHERE ID_UTAKMICA = :M; "
                              "DELETE FROM INDEKSI WHERE IDGAME = :M; "
                              "DELETE FROM ISTORIJA_INDEKSI_PM WHERE IDUTAKMICE = :M; "
                              "DELETE FROM UTAKMICA WHERE ID_UTAKMICA = :M; "
                              "END"),
               {match});
}
