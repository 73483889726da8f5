/*
 * Reads a stored match's event records (DTT) into plain value vectors. Each reader binds the match
 * id to one parameterized query, walks its rows and copies columns by position into a struct. The
 * value indices must therefore follow the SELECT's column order. Editing one side alone silently
 * shifts the fields.
 */
#include "data/EventRecords.h"

#include "data/FbClient.h"

std::vector<RecordedEvent> readRecordedEvents(fb::Connection &db, int match)
{
    std::vector<RecordedEvent> events;
    // RBACTION orders the records, so the vector is in record order. The ten columns map to
    // value(0) through value(9) in the listed order, clock taking P and M as two values.
    fb::Query rows(db, QStringLiteral("SELECT RBACTION, HG, NODR, P, M, RES, PAR1, PAR2, I1, PAR4, LGTYPE FROM DTT "
                                      "WHERE (IDM = ?) ORDER BY RBACTION"));
    rows.exec({match});
    while (rows.next())
        events.push_back({.number = rows.value(0).toInt(),
                          .side = rows.value(1).toInt(),
                          .player = rows.value(2).toInt(),
                          .clock = {rows.value(3).toInt(), rows.value(4).toInt()},
                          .code = rows.value(5).toInt(),
                          .parameter = rows.value(6).toInt(),
                          .seconds = rows.value(7).toInt(),
                          .points = rows.value(8).toInt(),
                          .attackType = rows.value(9).toInt(),
                          .foulType = rows.value(10).toInt()});
    return events;
}

std::vector<PeriodSidePoints> readPointsByPeriod(fb::Connection &db, int match)
{
    // The database does the grouping, so there is one row per period and stored side, not one per
    // record. For example, two periods with both sides scoring give four rows. With no ORDER BY
    // the rows come back in any order.
    fb::Query rows(db, QStringLiteral("SELECT P, HG, SUM(I1) FROM DTT WHERE (IDM = ?) GROUP BY P, HG"));
    rows.exec({match});
    std::vector<PeriodSidePoints> points;
    while (rows.next())
        points.push_back({rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt()});
    return points;
}

std::vector<ParameterRecord> readParameterRecords(fb::Connection &db, int match)
{
    // Only records whose PAR1 is set are read, unordered; records without a parameter never
    // appear.
    fb::Query rows(db, QStringLiteral("SELECT HG, I1, I2, PAR1 FROM DTT WHERE (IDM = ?) AND (PAR1 IS NOT NULL)"));
    rows.exec({match});
    std::vector<ParameterRecord> records;
    while (rows.next())
        records.push_back({rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(), rows.value(3).toInt()});
    return records;
}

std::vector<PlayByPlayEvent> readPlayByPlay(fb::Connection &db, int match)
{
    // Away rows of the roster carry DOMGOST 0, or 2.
    fb::Query rows(db, QStringLiteral("SELECT D.P, D.M, D.HG, I.IME, I.PREZIME, A.OZNAKA, D.PAR4, D.DTYPE, D.I1 "
                                      "FROM DTT D, SASTAV S, IGRAC I, AKCIJA A "
                                      "WHERE (D.RES BETWEEN 3 AND 21) AND (S.ID_IGRAC = I.ID_IGRAC) "
                                      "AND (S.ID_UTAKMICA = D.IDM) AND (D.NODR = S.DRES) "
                                      "AND ((D.HG = S.DOMGOST) OR ((D.HG - 2) = S.DOMGOST)) AND (A.SIFRA = D.RES) "
                                      "AND (D.IDM = ?) ORDER BY D.RBACTION"));
    // The joins are inner, so an event whose shirt number has no roster row for its side, or whose
    // code has no AKCIJA row, is dropped rather than read with empty names.
    rows.exec({match});
    std::vector<PlayByPlayEvent> events;
    while (rows.next())
        events.push_back({.period = rows.value(0).toInt(),
                          .clockMinute = rows.value(1).toInt(),
                          .side = rows.value(2).toInt(),
                          .firstName = rows.value(3).toString(),
                          .surname = rows.value(4).toString(),
                          .symbol = rows.value(5).toString(),
                          .attackType = rows.value(6).toInt(),
                          .defenceType = rows.value(7).toInt(),
                          .points = rows.value(8).toInt()});
    return events;
}
