/*
 * Turns a result of the rules engine's CHECKACTION into the message the console shows and the
 * entry box that gets the focus back. Faults of the player point at the player box, faults of the
 * zone, type or named player point at the parameter box, and a refusal by match time points at the
 * first box.
 */
#include "console/Refusals.h"

#include "data/RulesEngine.h"

Refusal checkResultMessage(int result, const QString &playerText, const QString &parameterText)
{
    switch (result) {
    case CheckResult::NotOnRoster:
        return {Refusal::Player, QStringLiteral("There is no player with No %1!!!").arg(playerText)};
    // An accepted entry gives focus None and an empty message.
    case CheckResult::Accepted:
        return {};
    case CheckResult::OnBench:
        return {Refusal::Player, QStringLiteral("Player No %1 is not playing at present!").arg(playerText)};
    case CheckResult::ZoneRefused:
        // Only a shot's zone is refused with 3; the turnover types' range (4) would mislead.
        return {Refusal::Parameter, ZoneRefusal};
    case CheckResult::TurnoverTypeRefused:
        return {Refusal::Parameter, QStringLiteral("Incorrect data! Available values 1,2,3,4 to 13 !")};
    case CheckResult::EnteringOnCourt:
        return {Refusal::Parameter, QStringLiteral("Player is playing allready!")};
    // A named player who is off the roster and one of the other side get the same text, built from
    // the parameter box's text rather than the player's.
    case CheckResult::NamedNotOnRoster:
    case CheckResult::NamedOtherSide:
        return {Refusal::Parameter, QStringLiteral("There is no player with No %1!!!").arg(parameterText)};
    case CheckResult::NamedNotPlaying:
        return {Refusal::Parameter, QStringLiteral("Player No %1 is not playing at present!").arg(parameterText)};
    case CheckResult::ShapeRefused:
        return {Refusal::Parameter, QStringLiteral("Incorrect data!. Available values: 1,2,3,4 to 13)!")};
    case CheckResult::NotNow:
        return {Refusal::Init, QStringLiteral("ACTION is not allowed! Match time or over time not finished!")};
    // Any result not listed here gets focus None, the same focus as an accepted entry, but it
    // carries a message.
    default:
        return {Refusal::None, QStringLiteral("FATAL UNKNOWN ERROR! unit MatchU")};
    }
}
