/*
 * Reads the match table (UTAKMICA) and its event records (DTT) on the caller's connection, one
 * query per function, and returns plain containers. None of these functions commits. The listing
 * and the markers keep the column values as the engine returns them.
 */
#include "data/MatchIndex.h"

#include "data/FbClient.h"

std::vector<int> storedMatches(fb::Connection &db)
{
    fb::Query rows(db, QStringLiteral("SELECT ID_UTAKMICA FROM UTAKMICA ORDER BY ID_UTAKMICA"));
    rows.exec();
    std::vector<int> matches;
    while (rows.next())
        matches.push_back(rows.value(0).toInt());
    return matches;
}

QList<int> storedMatchesAfter(fb::Connection &db, int from)
{
    fb::Query q(db, QStringLiteral("SELECT ID_UTAKMICA FROM UTAKMICA WHERE ID_UTAKMICA > ? ORDER BY ID_UTAKMICA"));
    q.exec({from});
    QList<int> matches;
    while (q.next())
        matches << q.value(0).toInt();
    return matches;
}

int newestMatch(fb::Connection &db)
{
    // MAX over an empty table yields null, which the integer conversion reads as 0.
    return db.scalar(QStringLiteral("SELECT MAX(ID_UTAKMICA) FROM UTAKMICA")).toInt();
}

bool anyMatchStored(fb::Connection &db)
{
    // The answer is true only when the scalar read returns a value, that is, when one row came
    // back.
    return db.scalar(QStringLiteral("select first 1 ID_UTAKMICA from UTAKMICA")).isValid();
}

bool anyLeagueStored(fb::Connection &db)
{
    return db.scalar(QStringLiteral("select first 1 ID_LIGA from LIGA")).isValid();
}

MatchListing readMatchListing(fb::Connection &db)
{
    fb::Query matches(db, QStringLiteral("select U.ID_UTAKMICA, U.NAZIV, U.REZULTAT, U.DATUMVREME, "
                                         "H.NAZIV as DOMACIN, G.NAZIV as GOST, L.NAZIV as LIGA, U.KOLO "
                                         "from UTAKMICA U "
                                         "left join KLUB H on H.ID_KLUB = U.ID_KLUB1 "
                                         "left join KLUB G on G.ID_KLUB = U.ID_KLUB2 "
                                         "left join LIGA L on L.ID_LIGA = U.ID_LIGA "
                                         "order by U.ID_UTAKMICA desc"));
    matches.exec();
    MatchListing listing;
    // Field names come from the query's columns, so the aliases DOMACIN, GOST and LIGA name the
    // joined club and league names. The left joins keep a match whose club or league is missing,
    // with nulls in those columns.
    for (int c = 0; c < matches.columnCount(); ++c)
        listing.fields << matches.columnName(c);
    while (matches.next()) {
        QVariantList row;
        for (int c = 0; c < matches.columnCount(); ++c)
            row << matches.value(c);
        listing.rows << row;
    }
    return listing;
}

QHash<int, QList<QVariant>> eventMarkers(fb::Connection &db, int match)
{
    // Per match: the row count, the highest RBACTION and four column sums. Adding or removing a
    // row, or changing a summed column, moves at least one of them.
    const QString columns = QStringLiteral("SELECT IDM, COUNT(*), MAX(RBACTION), SUM(RES), SUM(PAR1), SUM(NODR), "
                                           "SUM(PAR2) FROM DTT ");
    // Any match number of 0 or below reads every match, grouped by IDM. A positive one binds that
    // match alone.
    fb::Query q(db, columns + (match > 0 ? QStringLiteral("WHERE IDM = ? GROUP BY IDM") : QStringLiteral("GROUP BY IDM")));
    if (match > 0)
        q.exec({match});
    else
        q.exec();
    QHash<int, QList<QVariant>> markers;
    while (q.next()) {
        QList<QVariant> marker;
        // Column 0 (IDM) becomes the key, so each marker holds the six aggregates in select order.
        for (int i = 1; i < q.columnCount(); ++i)
            marker << q.value(i);
        markers.insert(q.value(0).toInt(), marker);
    }
    return markers;
}
