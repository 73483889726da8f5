#pragma once
// The roster of a stored match (SASTAV with the players' names), read in one
// statement: what the box score lists and what the console keeps of the open
// match.

#include "common/MatchState.h"
#include "data/Side.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace fb {
class Connection;
}

struct RosterPlayer
{
    int side = 1; // 1 home, 2 away
    int playerId = 0;
    int shirtNumber = 0;
    bool starter = false;
    QString surname; // as stored, not transliterated
    QString firstName;
    QString registration;
};

// The match's roster in the order of its roster positions (DOMGOST, then
// shirt number), which the plus-minus history refers to. A database error
// answers an empty roster.
std::vector<RosterPlayer> readMatchRoster(fb::Connection &db, int match);

// A roster row's shirt number and player's name, as stored.
struct RosterName
{
    int shirtNumber = 0;
    QString surname, firstName;
};
// The side's roster rows (DOMGOST the side's roster code), by shirt number.
QList<RosterName> sideRosterNames(fb::Connection &db, int match, Side side);
// Both sides' roster rows (index 0 home, 1 every other DOMGOST), home first,
// then by DOMGOST from the top and by shirt number.
std::array<QList<RosterName>, 2> rosterNames(fb::Connection &db, int match);

// A roster row with what is stored of the player beyond his name.
struct RosterPlayerDetails
{
    int shirtNumber = 0;
    QString surname, firstName;
    QString position; // empty when none is stored
    std::optional<int> height, weight;
    QDate born; // invalid when none is stored
};
// The side's roster by shirt number; away rows carry DOMGOST 0, or 2.
QList<RosterPlayerDetails> readRosterDetails(fb::Connection &db, int match, Side side);

// Before the tip-off the five on court are the side's starters: their
// roster rows get the starter mark, the side's other rows lose it.
void markStartersFromCourt(fb::Connection &db, int match, Side side);
// The shirt numbers with the starter mark, by number.
QList<int> starterNumbers(fb::Connection &db, int match, Side side);

// Refills both roster tables of the state (at most 12 players a side, in
// the roster's order) with names transliterated.
void fillRosterTables(MatchState &state, const std::vector<RosterPlayer> &roster);
