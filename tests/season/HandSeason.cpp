/*
 * Writes a small hand-checked season into the database: a league with three clubs and players, a
 * second league, eight rounds and one match of the other league. Each Match lists its roster, its
 * scorers and other events. store inserts the match first, then the roster, then each scorer's
 * points through score, then the extras through event. Event numbers are read back from the table
 * before every insert, so the insertion order numbers each match's records from 1. The stored
 * result first reads 'CLOSED INCORRECTLY' and is replaced by the summed points only for finished
 * matches; the in-progress match keeps it.
 */
#include "season/HandSeason.h"

#include "data/ActionCodes.h"
#include "data/FbClient.h"

#include <QDate>
#include <QDateTime>

#include <vector>

namespace hand_season {
namespace {

// A side's total for one shirt, which score turns into made-shot events.
struct Scorer
{
    int side, shirt, points;
};
struct Extra
{
    int side, shirt, code, parameter = 0;
};
struct Roster
{
    int side, shirt, player;
};
// finished decides whether setResult replaces the placeholder result after the events are in.
struct Match
{
    int id, home, away;
    std::vector<Roster> roster;
    std::vector<Scorer> scorers;
    std::vector<Extra> extras;
    bool finished = true;
};

int eventNumber(fb::Connection &db, int match)
{
    // One past the highest number of the match, or 1 when it has no records yet.
    return db.scalar(QStringLiteral("select coalesce(max(RBACTION), 0) + 1 from DTT where IDM = ?"), {match}).toInt();
}

void event(fb::Connection &db, int match, int side, int shirt, int code, int parameter = 0)
{
    // Only made shots carry points, in I1, and setResult sums that column.
    const int points = code == EvMade1 ? 1 : code == EvMade2 ? 2 : code == EvMade3 ? 3 : 0;
    db.execute(QStringLiteral("insert into DTT (IDM, RBACTION, HG, NODR, P, M, RES, PAR1, I1, STARTER) "
                              "values (?, ?, ?, ?, 1, 5, ?, ?, ?, 1)"),
               {match, eventNumber(db, match), side, shirt, code, parameter, points});
}

// A player's points as two-pointers and, for an odd number, one free throw;
// three points of a scorer whose points are 3 or 2 + 3 come as a three-pointer.
void score(fb::Connection &db, int match, const Scorer &s)
{
    int left = s.points;
    if (left == 3) {
        event(db, match, s.side, s.shirt, EvMade3);
        return;
    }
    // Seven points give three made two-pointers and then one free throw; four give two
    // two-pointers.
    for (; left >= 2; left -= 2)
        event(db, match, s.side, s.shirt, EvMade2, 1);
    if (left == 1)
        event(db, match, s.side, s.shirt, EvMade1);
}

void setResult(fb::Connection &db, int match)
{
    // Sums points per HG into slots 1 and 2 of the array. Round 1 gives 4 + 3 = 7 for side 1 and 6
    // for side 2, stored as "7 : 6".
    fb::Query q(db, QStringLiteral("select HG, sum(I1) from DTT where IDM = ? group by HG"));
    q.exec({match});
    int points[3] = {0, 0, 0};
    while (q.next())
        points[q.value(0).toInt()] = q.value(1).toInt();
    db.execute(QStringLiteral("update UTAKMICA set REZULTAT = ? where ID_UTAKMICA = ?"),
               {QStringLiteral("%1 : %2").arg(points[1]).arg(points[2]), match});
}

} // namespace

void store(fb::Connection &db)
{
    db.execute(QStringLiteral("insert into LIGA (ID_LIGA, NAZIV, LIGTUR) values (?, 'Liga Test', 1)"), {LeagueId});
    db.execute(QStringLiteral("insert into LIGA (ID_LIGA, NAZIV, LIGTUR) values (2, 'Other League', 1)"));
    for (const auto &[id, name] : std::vector<std::pair<int, QString>>{{ClubA, "A"}, {ClubB, "B"}, {ClubC, "C"}})
        db.execute(QStringLiteral("insert into KLUB (ID_KLUB, NAZIV, ID_LIGA) values (?, ?, ?)"),
                   {id, QStringLiteral("Club %1").arg(name), LeagueId});
    const std::vector<std::tuple<int, QString, QString, int>> players{
        {PlayerA, QStringLiteral("Anić"), QStringLiteral("Ante"), ClubA},
        {Mover, MoverSurname, MoverName, ClubB},
        {PlayerB, QStringLiteral("Babić"), QStringLiteral("Boris"), ClubB},
        {PlayerC, QStringLiteral("Cvijić"), QStringLiteral("Ciril"), ClubC}};
    for (const auto &[id, surname, name, club] : players)
        db.execute(QStringLiteral("insert into IGRAC (ID_IGRAC, PREZIME, IME, ID_KLUB) values (?, ?, ?, ?)"),
                   {id, surname, name, club});

    // All four roster entries are home side; away copies one with side 2, so the same player and
    // shirt can play either side.
    const Roster a{1, 4, PlayerA}, b{1, 5, PlayerB}, c{1, 6, PlayerC}, mover{1, 8, Mover};
    const auto away = [](Roster r) { r.side = 2; return r; };
    const std::vector<Match> matches{
        {1, ClubA, ClubB, {a, mover, away(b)}, {{1, 4, 4}, {1, 8, 3}, {2, 5, 6}},
         {{1, 8, EvReboundDefence}, {1, 8, EvAssist}, {2, 5, EvTurnover, 2}}},
        {2, ClubB, ClubC, {b, away(c)}, {{1, 5, 9}, {2, 6, 4}}, {{2, 6, EvMiss2, 1}}},
        {3, ClubC, ClubA, {c, away(a), away(mover)}, {{1, 6, 8}, {2, 4, 6}},
         {{2, 8, EvReboundDefence}, {2, 8, EvSteal}}},
        {4, ClubA, ClubC, {a, away(c)}, {{1, 4, 7}, {2, 6, 5}}, {}},
        {5, ClubC, ClubB, {c, away(b), away(mover)}, {{1, 6, 4}, {2, 5, 6}, {2, 8, 3}}, {}},
        {6, ClubA, ClubC, {a, away(c)}, {{1, 4, 4}, {2, 6, 6}}, {}},
        {7, ClubB, ClubC, {b, mover, away(c)}, {{1, 5, 3}, {1, 8, 2}, {2, 6, 7}}, {{1, 8, EvPersonalFoul, 6}}},
        {InProgressMatch, ClubA, ClubB, {a, away(b)}, {{1, 4, 2}}, {}, false},
    };
    for (const Match &m : matches) {
        db.execute(QStringLiteral("insert into UTAKMICA (ID_UTAKMICA, NAZIV, ID_LIGA, ID_KLUB1, ID_KLUB2, KOLO, "
                                  "DATUMVREME, REZULTAT) values (?, ?, ?, ?, ?, ?, ?, 'CLOSED INCORRECTLY')"),
                   {m.id, QStringLiteral("Round %1").arg(m.id), LeagueId, m.home, m.away, m.id,
                    QDateTime(QDate(2026, 10, 1).addDays(7 * (m.id - 1)), QTime(18, 0))});
        for (const Roster &r : m.roster)
            db.execute(QStringLiteral("insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DRES, DOMGOST, SEKUNDA) "
                                      "values (?, ?, ?, ?, 1)"),
                       {r.player, m.id, r.shirt, r.side == 1 ? 1 : 0});
        for (const Scorer &s : m.scorers)
            score(db, m.id, s);
        for (const Extra &e : m.extras)
            event(db, m.id, e.side, e.shirt, e.code, e.parameter);
        if (m.finished)
            setResult(db, m.id);
    }
    // A match of another league counts nowhere here.
    db.execute(QStringLiteral("insert into UTAKMICA (ID_UTAKMICA, NAZIV, ID_LIGA, ID_KLUB1, ID_KLUB2, KOLO, REZULTAT) "
                              "values (9, 'Elsewhere', 2, 1, 2, 1, '50 : 40')"));
    // commitRetaining keeps the transaction open for the connection's later work.
    db.commitRetaining();
}

void addBasketToRoundOne(fb::Connection &db)
{
    // The new record gets the next number after round 1's existing ones, and the result is summed
    // again to include its two points.
    event(db, 1, 1, 4, EvMade2, 1);
    setResult(db, 1);
    db.commitRetaining();
}

} // namespace hand_season
