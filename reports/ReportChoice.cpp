/*
 * Turns a ReportChoice into the EventFilter that the store applies, the line that describes the
 * choice on the report, and the basic report's title. filter maps the scope to a period range and
 * then copies the attack, defence and bonus options. description spells out the same fields in
 * that order.
 */
#include "reports/ReportChoice.h"

#include "common/GameClock.h"

EventFilter ReportChoice::filter() const
{
    EventFilter f;
    switch (scope) {
    // For example, UntilPeriod with parameter 2 sets only toPeriod = 2, so periods up to and
    // including 2 are counted.
    case ReportScope::UntilPeriod: f.toPeriod = parameter; break;
    // This replaces the whole filter, which is why the attack, defence and bonus fields are copied
    // only after the switch; setting them first would lose them.
    case ReportScope::PeriodOnly: f = EventFilter::period(parameter); break;
    case ReportScope::UntilOvertime: f.toPeriod = RegularPeriods; break;
    // Counting starts at the first period after the regular ones, so every overtime is included.
    case ReportScope::OvertimeOnly: f.fromPeriod = RegularPeriods + 1; break;
    case ReportScope::AtTheMoment:
    // Both scopes leave the period range at the filter's default; the minute is not filtered.
    case ReportScope::UntilMinute: break;
    }
    f.attackType = attackType;
    f.defenceType = defenceType;
    // An unset afterBonus leaves inBonus at the filter's default.
    if (afterBonus)
        f.inBonus = *afterBonus;
    return f;
}

QString defenceTypeText(int defenceType)
{
    // Any value other than 1 reads as man to man.
    return defenceType == 1 ? QStringLiteral("ZONE") : QStringLiteral("MAN TO MAN");
}

QString ReportChoice::description() const
{
    QString text;
    switch (scope) {
    case ReportScope::AtTheMoment: text = QStringLiteral("At the moment"); break;
    case ReportScope::UntilPeriod: text = QStringLiteral("Until Period %1").arg(parameter); break;
    case ReportScope::PeriodOnly: text = QStringLiteral("Period %1 Only").arg(parameter); break;
    case ReportScope::UntilOvertime: text = QStringLiteral("Until Overtime"); break;
    case ReportScope::OvertimeOnly: text = QStringLiteral("OverTime Only"); break;
    case ReportScope::UntilMinute: text = QStringLiteral("Until minute %1").arg(parameter); break;
    }
    // For example, PeriodOnly with parameter 2 and attackType 2 gives "Period 2 Only, Attack Type
    // 2"; the attack type is printed as its number.
    if (attackType)
        text += QStringLiteral(", Attack Type %1").arg(*attackType);
    if (defenceType)
        text += QStringLiteral(", Defense Type - ") + defenceTypeText(*defenceType);
    if (afterBonus)
        text += *afterBonus ? QStringLiteral(", AFTER BONUS") : QStringLiteral(", BEFORE BONUS");
    return text;
}

QString ReportChoice::basicTitle() const
{
    if (!afterBonus)
        return QStringLiteral("Basic Report");
    return *afterBonus ? QStringLiteral("After Bonus") : QStringLiteral("Before Bonus");
}
