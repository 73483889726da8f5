#pragma once
// The match row (UTAKMICA): what the console writes into it, and a match
// taken back whole.

#include "data/Side.h"

#include <QString>

namespace fb {
class Connection;
}

// REZULTAT: "CLOSED INCORRECTLY" while a console has the match open, then the
// score or "NOT FINISHED".
void SetMatchResult(fb::Connection &db, int match, const QString &result);
// A team colour, 0x00BBGGRR.
void SetTeamColour(fb::Connection &db, int match, Side side, int value);

// Deletes the match and everything recorded for it (its event records, the
// deleted ones too, the rules engine's events, the roster, the plus-minus
// and its history) in one statement. The league, clubs and people it names
// stay: other matches and other desks on the same database may use them.
void WithdrawMatch(fb::Connection &db, int match);
