/*
 * Helpers for the large scoreboard: shortening names, summing points per period from stored
 * records, and formatting numbers as three zero-padded digits.
 */
#include "publish/LargeScoreboard.h"

#include "data/EventRecords.h"

#include <algorithm>

QString scoreboardName(const QString &name)
{
    // A name longer than 12 characters keeps 13 and adds ".": 14 letters show as 13 and a dot, and
    // a 13-letter name gains a dot.
    return name.size() > 12 ? name.left(13) + u'.' : name;
}

PeriodPoints readPeriodPoints(fb::Connection &db, int match)
{
    PeriodPoints points;
    // Rows for periods below 1 are skipped, and rows for the same period and side add up.
    for (const auto &[period, side, sum] : readPointsByPeriod(db, match)) {
        if (period < 1)
            continue;
        // The vector grows to the highest period seen, with each new period starting at 0 / 0, so
        // a period without points still gets its pair; a row for a side other than 1 or 2 still
        // grows it.
        if (points.size() < size_t(period))
            points.resize(size_t(period), {0, 0});
        if (side == 1 || side == 2)
            points[size_t(period - 1)][size_t(side - 1)] += sum;
    }
    return points;
}

QString periodPointsLine(const PeriodPoints &points)
{
    QString line;
    for (const auto &[home, away] : points)
        line += QStringLiteral("%1 / %2     ").arg(home).arg(away);
    return line;
}

QString threeDigits(int value)
{
    // Clamped to 0..999, so -3 shows "000" and 1234 shows "999".
    return QStringLiteral("%1").arg(std::clamp(value, 0, 999), 3, 10, QLatin1Char('0'));
}
