#include "reports/PlayerReportBase.h"

#include "reports/BasicReport.h"

int Percent(int part, int whole) { return whole == 0 ? 0 : RoundHalfEven(100.0 * part / whole); }

namespace player_reports {

QString Shots(int made, int attempted, int percent)
{
    return QStringLiteral("%1/%2 %3%").arg(made).arg(attempted).arg(percent);
}

QString SideBand(int side) { return side == 1 ? QStringLiteral("home") : QStringLiteral("away"); }

} // namespace player_reports
