#pragma once
#include <QString>

#include <array>

// Indices of the statistic counters of a player; the same order as the
// columns of a box-score row.
enum BoxColumn {
    BC_SHIRT = 0,  // shirt number
    BC_POINTS,     // points
    BC_FT_MADE,      // free throws made, attempted, percentage
    BC_FT_ATTEMPTED,
    BC_FT_PERCENT,
    BC_TWO_MADE,      // two-point shots
    BC_TWO_ATTEMPTED,
    BC_TWO_PERCENT,
    BC_THREE_MADE,      // three-point shots
    BC_THREE_ATTEMPTED,
    BC_THREE_PERCENT,
    BC_FG_MADE, // field goals
    BC_FG_ATTEMPTED,
    BC_FG_PERCENT,
    BC_DEF_REBOUNDS,     // defensive, offensive, all rebounds
    BC_OFF_REBOUNDS,
    BC_REBOUNDS,
    BC_ASSISTS,
    BC_STEALS,
    BC_TURNOVERS,
    BC_BLOCKS,      // blocks made, own shots blocked
    BC_BLOCKED,
    BC_FOULS,        // personal, technical fouls
    BC_TECHNICALS,
    BC_FOULS_DRAWN,      // fouls drawn
    BC_MINUTES,
    BC_INDEX,    // efficiency index
    BC_STARTER,
    BC_ON_COURT      // on court now
};
constexpr int BoxColumnCount = BC_ON_COURT + 1;
static_assert(BC_INDEX == 26 && BC_ON_COURT == 28, "box-score column order");

constexpr int rosterSize = 12;
constexpr int CourtSize = 5;

// One player of one side of the open match. The default value is the empty
// entry: no player, shirt number -1.
struct RosterEntry
{
    int ID_IGRAC = 0;
    int shirtNumber = -1;
    QString shortName;    // "Surname F.", not transliterated
    QString surname;      // transliterated
    QString firstName;    // transliterated
    QString registration; // EBR

    void clear();
};

// "Surname F." (just the surname when the first name is empty).
QString shortPlayerName(const QString &surname, const QString &firstName);

using CourtNumbers = std::array<int, CourtSize>;
using Roster = std::array<RosterEntry, rosterSize>;

// Who is on court, who started and the roster of an open match: the match
// session keeps one and hands it to the calls that need it. Sides are 1 home
// and 2 away; the side accessors take any other value as away.
struct MatchState
{
    CourtNumbers onCourtHome{}, onCourtAway{};
    // -1 marks a place not filled yet (0 is a valid shirt number).
    CourtNumbers startersHome{-1, -1, -1, -1, -1}, startersAway{-1, -1, -1, -1, -1};
    int elapsedSecondsMarker = 0; // when the on-court sets were last stored
    Roster rosterHome, rosterAway;

    CourtNumbers &onCourt(int side) { return side == 1 ? onCourtHome : onCourtAway; }
    CourtNumbers &starters(int side) { return side == 1 ? startersHome : startersAway; }
    Roster &roster(int side) { return side == 1 ? rosterHome : rosterAway; }
    const CourtNumbers &onCourt(int side) const { return side == 1 ? onCourtHome : onCourtAway; }
    const CourtNumbers &starters(int side) const { return side == 1 ? startersHome : startersAway; }
    const Roster &roster(int side) const { return side == 1 ? rosterHome : rosterAway; }

    // Whether shirtNumber is among the side's starters / players on court.
    // A side other than 1 or 2 and a negative shirt number (no player) answer false.
    bool isStarter(int side, int shirtNumber) const;
    bool isOnCourt(int side, int shirtNumber) const;
    // Position (0..11) of the first roster entry of the side with shirtNumber,
    // or -1 when there is none, for a side other than 1 or 2 and for a
    // negative number.
    int rosterPosition(int side, int shirtNumber) const;
};
