/*
 * Reads the roster (SASTAV joined with IGRAC) in several shapes and sets the starter mark.
 * readMatchRoster maps DOMGOST to side 1 or 2 inside the query. The per-side readers bind
 * side.rosterCode(), and rosterNames sorts rows through Side::fromRosterCode. fillRosterTables
 * copies readMatchRoster's output into the state's fixed roster tables, so the side it reads must
 * be 1 or 2.
 */
#include "data/MatchRoster.h"

#include "common/Transliterate.h"
#include "data/FbClient.h"

std::vector<RosterPlayer> readMatchRoster(fb::Connection &db, int match)
{
    std::vector<RosterPlayer> roster;
    // A failure while executing or while reading discards the rows gathered so far, so the caller
    // gets the whole roster or none of it.
    try {
        // DOMGOST is 1 for home; away rows carry 0 (or 2 in older matches).
        fb::Query rows(db, QStringLiteral("SELECT IIF(S.DOMGOST = 1, 1, 2) AS SIDE, S.ID_IGRAC, S.DRES, S.SEKUNDA, "
                                          "I.PREZIME, I.IME, I.EBR "
                                          "FROM SASTAV S LEFT JOIN IGRAC I ON I.ID_IGRAC = S.ID_IGRAC "
                                          "WHERE S.ID_UTAKMICA = ? AND S.DRES IS NOT NULL ORDER BY S.DOMGOST, S.DRES"));
        rows.exec({match});
        // SEKUNDA equal to 1 marks a starter. Rows without a shirt number are excluded by the
        // query.
        while (rows.next())
            roster.push_back({.side = rows.value(0).toInt(),
                              .playerId = rows.value(1).toInt(),
                              .shirtNumber = rows.value(2).toInt(),
                              .starter = rows.value(3).toInt() == 1,
                              .surname = rows.value(4).toString(),
                              .firstName = rows.value(5).toString(),
                              .registration = rows.value(6).toString()});
    } catch (const fb::Error &) {
        roster.clear();
    }
    return roster;
}

QList<RosterName> sideRosterNames(fb::Connection &db, int match, Side side)
{
    // An inner join, so a roster row whose player is missing from IGRAC is left out. The same
    // holds for rosterNames.
    fb::Query rows(db, QStringLiteral("select S.DRES, I.PREZIME, I.IME from SASTAV S "
                                      "join IGRAC I on I.ID_IGRAC = S.ID_IGRAC "
                                      "where S.ID_UTAKMICA = ? and S.DOMGOST = ? order by S.DRES"));
    rows.exec({match, side.rosterCode()});
    QList<RosterName> names;
    while (rows.next())
        names << RosterName{rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toString()};
    return names;
}

std::array<QList<RosterName>, 2> rosterNames(fb::Connection &db, int match)
{
    fb::Query rows(db, QStringLiteral("select S.DOMGOST, S.DRES, I.PREZIME, I.IME from SASTAV S "
                                      "join IGRAC I on I.ID_IGRAC = S.ID_IGRAC "
                                      "where S.ID_UTAKMICA = ? order by S.DOMGOST desc, S.DRES"));
    rows.exec({match});
    std::array<QList<RosterName>, 2> names;
    while (rows.next())
        names[Side::fromRosterCode(rows.value(0).toInt()).isHome() ? 0 : 1]
            << RosterName{rows.value(1).toInt(), rows.value(2).toString(), rows.value(3).toString()};
    return names;
}

QList<RosterPlayerDetails> readRosterDetails(fb::Connection &db, int match, Side side)
{
    fb::Query rows(db, QStringLiteral("SELECT S.DRES, I.PREZIME, I.IME, P.POZICIJA, I.VISINA, I.TEZINA, I.DAT_RODJ "
                                      "FROM SASTAV S JOIN IGRAC I ON I.ID_IGRAC = S.ID_IGRAC "
                                      "LEFT JOIN POZICIJA P ON P.ID_POZ = I.ID_POZ "
                                      "WHERE (S.ID_UTAKMICA = ?) AND (S.DOMGOST = ? OR S.DOMGOST = ?) ORDER BY S.DRES"));
    // The old away code 2 is the side's number.
    rows.exec({match, side.rosterCode(), side.number()});
    // A null height or weight becomes an empty optional, not 0, so an unknown value stays distinct
    // from zero.
    const auto number = [&](int column) {
        return rows.value(column).isNull() ? std::nullopt : std::optional<int>(rows.value(column).toInt());
    };
    QList<RosterPlayerDetails> players;
    while (rows.next())
        players << RosterPlayerDetails{.shirtNumber = rows.value(0).toInt(),
                                       .surname = rows.value(1).toString(),
                                       .firstName = rows.value(2).toString(),
                                       .position = rows.value(3).toString(),
                                       .height = number(4),
                                       .weight = number(5),
                                       .born = rows.value(6).toDate()};
    return players;
}

void markStartersFromCourt(fb::Connection &db, int match, Side side)
{
    // All of the side's marks are cleared first. Reversing the two updates would wipe the marks
    // just set.
    db.execute(QStringLiteral("update SASTAV set SEKUNDA = 0 where ID_UTAKMICA = ? and DOMGOST = ?"),
               {match, side.rosterCode()});
    // The court table name comes from side.courtTable() as text. Shirts listed there with VREME 0
    // get the mark. If no such rows exist, the side is left with no starters.
    db.execute(QStringLiteral("update SASTAV set SEKUNDA = 1 where ID_UTAKMICA = ? and DOMGOST = ? and DRES in "
                              "(select DRES from %1 where VREME = 0)")
                   .arg(side.courtTable()),
               {match, side.rosterCode()});
}

QList<int> starterNumbers(fb::Connection &db, int match, Side side)
{
    // Only rows marked 1 that carry a shirt number count.
    fb::Query marked(db, QStringLiteral("select DRES from SASTAV where ID_UTAKMICA = ? and DOMGOST = ? "
                                        "and SEKUNDA = 1 and DRES is not null order by DRES"));
    marked.exec({match, side.rosterCode()});
    QList<int> numbers;
    while (marked.next())
        numbers << marked.value(0).toInt();
    return numbers;
}

void fillRosterTables(MatchState &state, const std::vector<RosterPlayer> &roster)
{
    // Both tables are reset to default entries first, so players from an earlier match cannot
    // linger past the new roster's end.
    for (int side : {1, 2})
        state.roster(side).fill(RosterEntry());
    std::array<size_t, 2> filled{};
    for (const RosterPlayer &player : roster) {
        // Side 1 uses counter 0 and side 2 counter 1. Once a side has rosterSize entries, its
        // further players are skipped, while the other side keeps filling.
        size_t &next = filled[size_t(player.side - 1)];
        if (next >= rosterSize)
            continue;
        RosterEntry &entry = state.roster(player.side)[next++];
        entry.ID_IGRAC = player.playerId;
        entry.shirtNumber = player.shirtNumber;
        // The short name is built from the names as stored. Only the full surname and first name
        // are transliterated.
        entry.shortName = shortPlayerName(player.surname, player.firstName);
        entry.surname = transliterate(player.surname);
        entry.firstName = transliterate(player.firstName);
        entry.registration = player.registration;
    }
}
