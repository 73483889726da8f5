/*
 * Helpers shared by the player report family: a zero-guarded percentage, the shooting cell and the
 * side's band.
 */
#include "reports/PlayerReportBase.h"

#include "reports/BasicReport.h"

// A zero whole gives 0; 1 of 3 is 33.33, rounded to 33.
int percent(int part, int whole) { return whole == 0 ? 0 : roundHalfEven(100.0 * part / whole); }

namespace player_reports {

QString shots(int made, int attempted, int percent)
{
    return QStringLiteral("%1/%2 %3%").arg(made).arg(attempted).arg(percent);
}

QString sideBand(int side) { return side == 1 ? QStringLiteral("home") : QStringLiteral("away"); }

} // namespace player_reports
