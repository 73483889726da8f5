#include "console/EventLog.h"

#include "data/ActionCodes.h"

const std::vector<EventRow> &NewRecords::after(int number)
{
    if (!rows_ || after_ != number) {
        rows_ = store_.eventRowsAfter(match_, number);
        after_ = number;
    }
    return *rows_;
}

QString EventLog::line(int number, int side, int parameter, int code, int player)
{
    QString line = QStringLiteral("%1. ").arg(number);
    if (side == 1 || side == 2)
        line += side == 1 ? QStringLiteral("HOME ") : QStringLiteral("AWAY ");
    line += eventLogName(code);
    if (player > 0)
        line += QStringLiteral("  %1").arg(player);
    if (parameter > 0)
        line += QStringLiteral("  >>  %1").arg(parameter);
    return line;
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
