/*
 * Builds the console's event log from stored event rows. NewRecords caches the rows after one
 * record number, so several readers of the same entry share one query. EventLog::lines adds lines
 * only for rows past the newest number it has seen, and after invalidate it starts again from
 * zero.
 */
#include "console/EventLog.h"

#include "data/ActionCodes.h"
#include "data/Side.h"

const std::vector<EventRow> &NewRecords::after(int number)
{
    // Queries again only when nothing is cached or a different number is asked for.
    if (!rows_ || after_ != number) {
        rows_ = store_.eventRowsAfter(match_, number);
        after_ = number;
    }
    return *rows_;
}

QString EventLog::line(int number, int side, int parameter, int code, int player)
{
    return QStringLiteral("%1. ").arg(number) + entryText(side, eventLogName(code), player, parameter);
}

QString EventLog::entryText(int side, const QString &name, int player, int parameter)
{
    QString text = Side::isTeam(side) ? QString(Side(side).caption()) + QLatin1Char(' ') + name : name;
    if (player > 0)
        text += QStringLiteral("  %1").arg(player);
    if (parameter > 0)
        text += QStringLiteral("  >>  %1").arg(parameter);
    return text;
}

const QStringList &EventLog::lines()
{
    if (!current_) {
        lines_.clear();
        newest_ = 0;
        lastCode_ = NoEvent;
        lastNumber_ = -1;
    }
    QStringList added;
    for (const EventRow &row : records_.after(newest_)) {
        added.prepend(line(row.number, row.side.value_or(0), row.parameter.value_or(0), row.code.value_or(0),
                           row.player.value_or(0)));
        newest_ = row.number;
        if (row.side && row.code)
            recorded(row.number, *row.code);
    }
    lines_ = added + lines_;
    current_ = true;
    return lines_;
}
