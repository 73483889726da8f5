/*
 * Converts between the clock's reading (a period and the minutes still to play in it) and time
 * counted from the match's start, as game minutes or elapsed seconds. Regular periods last
 * QuarterMinutes and any later period is an overtime of OvertimeMinutes. MatchClock steps that
 * reading one minute at a time and names it, and timeOutsLeft reads it to cap the time-outs still
 * allowed.
 */
#include "common/GameClock.h"

#include <algorithm>

int periodStartMinute(int period)
{
    return period > RegularPeriods ? OvertimeMinutes : QuarterMinutes;
}

int gameMinute(int period, int clockMinute)
{
    if (period <= 0)
        return 0;
    // Game minute at which the period ends, less what is left on the clock.
    const int periodEnd = period <= RegularPeriods
        ? QuarterMinutes * period
        : RegularPeriods * QuarterMinutes + OvertimeMinutes * (period - RegularPeriods);
    // Example: period 2 with 3 on the clock is game minute 2 × QuarterMinutes − 3.
    return periodEnd - clockMinute;
}

QString periodShortName(int period)
{
    return period > RegularPeriods ? QStringLiteral("OT%1").arg(period - RegularPeriods)
                                   : QStringLiteral("Q%1").arg(period);
}

int elapsedSeconds(int period, int clockMinute, int seconds)
{
    if (period <= 0)
        return 0;
    // The clock shows M:S, so M minutes and S seconds are still to play.
    return gameMinute(period, clockMinute) * 60 - seconds;
}

ClockReading clockOfGameMinute(int gameMinute)
{
    const int regularEnd = RegularPeriods * QuarterMinutes;
    if (gameMinute <= 0)
        return {1, QuarterMinutes};
    // The last minute of a period is played with 0 on the clock.
    if (gameMinute <= regularEnd) {
        // This is the inverse of gameMinute: the quotient rounds up, so game minute QuarterMinutes
        // still falls in period 1, with 0 left.
        const int period = (gameMinute + QuarterMinutes - 1) / QuarterMinutes;
        return {period, QuarterMinutes * period - gameMinute};
    }
    const int overtime = (gameMinute - regularEnd + OvertimeMinutes - 1) / OvertimeMinutes;
    const int period = RegularPeriods + overtime;
    return {period, regularEnd + OvertimeMinutes * overtime - gameMinute};
}

MatchClock MatchClock::afterMinuteChange() const
{
    MatchClock next = *this;
    // After END, a further minute change opens the next overtime with a full clock. At 0, a
    // quarter before the last passes to a full next one, while the last quarter or an overtime
    // sets END instead.
    if (ended()) {
        next.period = period + 1;
        next.minute = OvertimeMinutes;
        next.endFlag = 0;
    } else if (minute > 0) {
        next.minute = minute - 1;
    } else if (period < RegularPeriods) {
        next.period = period + 1;
        next.minute = QuarterMinutes;
    } else {
        next.endFlag = 1;
    }
    return next;
}

QString MatchClock::periodText() const
{
    if (ended())
        return QStringLiteral("END");
    if (period > RegularPeriods)
        return QStringLiteral("Overtime %1").arg(period - RegularPeriods);
    return QStringLiteral("%1. Quarter").arg(period);
}

QString MatchClock::caption() const
{
    if (ended())
        return QStringLiteral("END");
    return QStringLiteral("%1 \u00B7 %2'").arg(periodShortName(period)).arg(minute);
}

int timeOutsLeft(const MatchClock &clock, int taken, int takenInLastTwoMinutes)
{
    int left = 0;
    // Periods up to 2 (and 0 or below) allow 2, later regular ones 3, and each overtime 1, less
    // those taken. In the last quarter with 1 or 0 on the clock, 2 taken late leave 0.
    if (clock.period > RegularPeriods)
        left = 1 - taken;
    else if (clock.period <= 2)
        left = 2 - taken;
    else {
        left = 3 - taken;
        if (clock.period == RegularPeriods && clock.minute <= 1)
            left = std::min(left, 2 - takenInLastTwoMinutes);
    }
    return std::max(left, 0);
}
