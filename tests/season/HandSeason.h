#pragma once
// A small season keyed by hand into a database, every figure checked by hand:
//
//   league 1 "Liga Test", clubs A (1), B (2), C (3);
//   players 11 (A, shirt 4), 21 (B, shirt 5), 31 (C, shirt 6) and 12, who
//   plays for A in rounds 1 and 3 and for B in rounds 5 and 7 (shirt 8);
//
//   round 1  A 7 : 6 B    round 2  B 9 : 4 C    round 3  C 8 : 6 A
//   round 4  A 7 : 5 C    round 5  C 4 : 9 B    round 6  A 4 : 6 C
//   round 7  B 5 : 7 C    round 8  A - B in progress (CLOSED INCORRECTLY)
//
// C 9 points (3-3), A and B 6 points (2-2) each: A beat B, so A is second by
// the games between the tied clubs although B has the better difference.

#include <QString>

namespace fb {
class Connection;
}

namespace hand_season {

constexpr int LeagueId = 1;
constexpr int ClubA = 1, ClubB = 2, ClubC = 3;
constexpr int PlayerA = 11, Mover = 12, PlayerB = 21, PlayerC = 31;
constexpr int InProgressMatch = 8;
// The mover's surname: a comma, quotes and letters beyond ASCII.
inline const QString MoverSurname = QStringLiteral("Šarić, \"Đole\"");
inline const QString MoverName = QStringLiteral("Čedomir");

void store(fb::Connection &db);

// One more made two-pointer of player 11 in round 1 (A 9 : 6 B), with the result.
void addBasketToRoundOne(fb::Connection &db);

} // namespace hand_season
