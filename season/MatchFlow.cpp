#include "season/MatchFlow.h"

#include "data/ActionCodes.h"
#include "publish/MatchTimeline.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int SecondAttack = 1, FastBreak = 2;
constexpr int PaintZone = 5;

bool isTurnover(int code) { return code == EvTurnover || code == EvTeamTurnover; }
bool isFieldGoalMade(int code) { return code == EvMade2 || code == EvMade3; }
bool isShot(int code) { return code >= EvMade1 && code <= EvMiss3; }

// The possession a side gained by the other side's turnover: it lasts until
// the side scores a field goal or loses the ball (its own turnover, the
// other side's defensive rebound, any shot or turnover of the other side),
// or the period ends.
class PossessionAfterTurnover
{
public:
    // The points of the event that belong to an open possession after a turnover.
    int pointsOf(const RecordedEvent &e)
    {
        if (!open_)
            return 0;
        if (e.clock.period != open_->period) {
            open_.reset();
            return 0;
        }
        if (e.side == open_->side) {
            const int points = e.points;
            if (isFieldGoalMade(e.code) || isTurnover(e.code))
                open_.reset();
            return points;
        }
        if (e.side == 3 - open_->side && (isShot(e.code) || isTurnover(e.code) || e.code == EvReboundDefence))
            open_.reset();
        return 0;
    }
    // After the event: a turnover opens the other side's possession.
    void follow(const RecordedEvent &e)
    {
        if ((e.side == 1 || e.side == 2) && isTurnover(e.code))
            open_ = Open{.side = 3 - e.side, .period = e.clock.period};
    }
    int side() const { return open_ ? open_->side : 0; }

private:
    struct Open
    {
        int side = 0;
        int period = 0;
    };
    std::optional<Open> open_;
};

} // namespace

MatchFlow readMatchFlow(const std::vector<RecordedEvent> &events)
{
    MatchFlow flow;
    PossessionAfterTurnover afterTurnover;
    int home = 0, away = 0;
    int leader = 0; // the side that led last, 0 before anyone led
    for (const RecordedEvent &e : events) {
        if (e.side != 1 && e.side != 2)
            continue;
        SideFlow &side = flow.sides[size_t(e.side - 1)];
        const int possessionSide = afterTurnover.side();
        const int offTurnover = afterTurnover.pointsOf(e);
        if (possessionSide == e.side)
            side.pointsOffTurnovers += offTurnover;
        afterTurnover.follow(e);
        if (e.code == EvTeamTurnover)
            ++side.teamTurnovers;
        if (e.points <= 0)
            continue;
        if (e.attackType == SecondAttack)
            side.secondChancePoints += e.points;
        if (e.attackType == FastBreak)
            side.fastBreakPoints += e.points;
        if (e.code == EvMade2 && e.parameter == PaintZone)
            side.paintPoints += e.points;
        (e.side == 1 ? home : away) += e.points;
        const int difference = home - away;
        flow.sides[0].biggestLead = std::max(flow.sides[0].biggestLead, difference);
        flow.sides[1].biggestLead = std::max(flow.sides[1].biggestLead, -difference);
        if (difference == 0) {
            ++flow.timesTied;
            continue;
        }
        const int nowLeading = difference > 0 ? 1 : 2;
        if (leader != 0 && nowLeading != leader)
            ++flow.leadChanges;
        leader = nowLeading;
    }
    return flow;
}
