/*
 * Answers the roster and court questions of MatchState by a linear search of its fixed arrays.
 * Negative shirt numbers count as empty places, so unfilled starter places and cleared roster
 * entries never match a player. A side other than 1 or 2 is refused before the side accessors are
 * reached, because they would read it as away.
 */
#include "common/MatchState.h"

#include <algorithm>

// Assigning a default entry resets every field, shirtNumber included, back to -1.
void RosterEntry::clear()
{
    *this = RosterEntry();
}

QString shortPlayerName(const QString &surname, const QString &firstName)
{
    if (firstName.isEmpty())
        return surname;
    return surname + u' ' + firstName.at(0) + u'.';
}

namespace {

bool validSide(int side) { return side == 1 || side == 2; }

bool contains(const CourtNumbers &numbers, int shirtNumber)
{
    // Negative numbers are the empty places, not players.
    return shirtNumber >= 0 && std::find(numbers.begin(), numbers.end(), shirtNumber) != numbers.end();
}

} // namespace

bool MatchState::isStarter(int side, int shirtNumber) const
{
    return validSide(side) && contains(starters(side), shirtNumber);
}

bool MatchState::isOnCourt(int side, int shirtNumber) const
{
    return validSide(side) && contains(onCourt(side), shirtNumber);
}

int MatchState::rosterPosition(int side, int shirtNumber) const
{
    // Empty entries carry -1, which is no player's number.
    if (!validSide(side) || shirtNumber < 0)
        return -1;
    const Roster &roster = this->roster(side);
    // Every one of the rosterSize entries is scanned in order, so when two entries share a number
    // the lower position is the one found.
    for (int i = 0; i < rosterSize; ++i) {
        if (roster[i].shirtNumber == shirtNumber)
            return i;
    }
    return -1;
}
