/*
 * Keeps both sides' team fouls for the current foul period. A side's count is read from the event
 * statistics the first time it is needed and then counted entry by entry, and five or more sets
 * the bonus.
 */
#include "console/TeamFoulTally.h"

#include "common/GameClock.h"
#include "data/ActionCodes.h"
#include "data/EventStore.h"

#include <optional>

void TeamFoulTally::reset()
{
    period_ = 0;
    state_ = {};
}

void TeamFoulTally::recount(int period)
{
    reset();
    update(1, period, 0); // reads both sides
}

void TeamFoulTally::update(int side, int period, int code)
{
    const bool sided = side == 1 || side == 2;
    // Both sides are read together: one statement instead of two.
    std::optional<std::array<int, 2>> fromRecords;
    // Example: the records give home 4; update(1, p, EvPersonalFoul) loads 4, adds one and sets
    // the bonus at 5.
    if (sided && !state_[index(side)].loaded) {
        fromRecords = statistics_.teamFouls(match_, period);
        period_ = period;
    }
    // A new regular period starts both sides at zero, already loaded; a period past RegularPeriods
    // keeps the counts, so overtime goes on with the last quarter's tally.
    if (period != period_ && period <= RegularPeriods)
        state_.fill(SideState{0, true, false});
    if (fromRecords)
        for (size_t i : {0u, 1u})
            if (!state_[i].loaded)
                state_[i] = SideState{(*fromRecords)[i], true, (*fromRecords)[i] >= 5};
    if (sided) {
        SideState &s = state_[index(side)];
        if (code == EvPersonalFoul || code == EvTechnicalPlayer)
            ++s.count;
        s.inBonus = s.count >= 5;
        s.loaded = true;
    }
    period_ = period;
}
