#pragma once
// What the order of a match's event records tells beyond the box score: the
// points a side scored after the other side lost the ball, on a second
// attack, on a fast break and in the paint, its turnovers as a team, the
// biggest lead, the lead changes and the times tied. docs/season.md defines
// each figure and its inference.

#include <array>
#include <vector>

struct RecordedEvent;

struct SideFlow
{
    int pointsOffTurnovers = 0;
    int secondChancePoints = 0; // attack type "second"
    int fastBreakPoints = 0;    // attack type "fast break"
    int paintPoints = 0;        // two-pointers made in zone 5
    int teamTurnovers = 0;
    int biggestLead = 0;        // 0 when the side never led
};

struct MatchFlow
{
    std::array<SideFlow, 2> sides; // home, away
    int leadChanges = 0;
    int timesTied = 0; // a score level again after the first points (0 : 0 is not counted)

    const SideFlow &side(int s) const { return sides[s == 1 ? 0 : 1]; }
};

// From the records in ascending RBACTION.
MatchFlow readMatchFlow(const std::vector<RecordedEvent> &events);
