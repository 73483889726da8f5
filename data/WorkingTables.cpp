/*
 * Resets and reads this connection's working tables through plain statements on one connection.
 * empty() deletes the statistic, minute and court rows. resetClock() rewrites TEMP as its only
 * row, with the period fixed at 1, KRAJ at 0 and the clock, period length and overtime taken from
 * the GameClock constants. clock() reads the first TEMP row. numbers() gathers both sides'
 * on-court and statistic-line shirts in one ordered query.
 */
#include "data/WorkingTables.h"

#include "data/FbClient.h"

void WorkingTables::empty()
{
    for (const char *table : {"STATDOMACI", "STATGOSTI", "MINUTID", "MINUTIG", "PETORKADOM", "PETORKAGOSTI"})
        db_.execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
}

void WorkingTables::resetClock()
{
    db_.execute(QStringLiteral("delete from TEMP"));
    // Deleting before the insert keeps TEMP to a single row, which clock() reads.
    db_.execute(QStringLiteral("insert into TEMP (VREME, PERIOD, KRAJ, PERIOD_NO, PERIOD_TIME, EXTRA_TIME, A4) "
                               "values (?, 1, 0, ?, ?, ?, 0)"),
                {QuarterMinutes, RegularPeriods, QuarterMinutes, OvertimeMinutes});
}

MatchClock WorkingTables::clock()
{
    fb::Query row(db_, QStringLiteral("select VREME, PERIOD, KRAJ from TEMP"));
    row.exec();
    if (!row.next())
        return {};
    return {row.value(0).toInt(), row.value(1).toInt(), row.value(2).toInt()};
}

std::array<WorkingTables::SideNumbers, 2> WorkingTables::numbers()
{
    // Built once: each side adds two selects tagged with its number and a kind, 0 for on court and
    // 1 for a statistic line. union all keeps every row, and "order by 1, 2, 3" sorts by side,
    // then kind, then shirt.
    static const QString sql = [] {
        QStringList parts;
        for (const Side side : {Side::home(), Side::away()})
            parts << QStringLiteral("select %1, 0, DRES from %2 where VREME = 0 "
                                    "union all select %1, 1, DRES from %3")
                         .arg(side.number())
                         .arg(side.courtTable(), side.statTable());
        return parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1, 2, 3");
    }();
    fb::Query rows(db_, sql);
    rows.exec();
    std::array<SideNumbers, 2> numbers;
    while (rows.next()) {
        // Side number 1 goes to index 0 and 2 to index 1.
        SideNumbers &side = numbers[size_t(rows.value(0).toInt() - 1)];
        (rows.value(1).toInt() == 0 ? side.onCourt : side.withLines) << rows.value(2).toInt();
    }
    return numbers;
}

bool WorkingTables::hasPlayersOnCourt(Side side)
{
    // Counts every row of the court table whatever its VREME, unlike onCourtInOrder.
    return db_.scalar(QStringLiteral("select count(*) from %1").arg(side.courtTable())).toInt() > 0;
}

QList<int> WorkingTables::onCourtInOrder(Side side)
{
    fb::Query court(db_, QStringLiteral("select DRES from %1 where VREME = 0 order by ID_PETORKA").arg(side.courtTable()));
    court.exec();
    QList<int> numbers;
    while (court.next())
        numbers << court.value(0).toInt();
    return numbers;
}
