/*
 * Lets the statistician mark one side's five players on court and records that choice through
 * MatchSession. The constructor lists the side's roster and marks the players already on court;
 * toggle flips a mark, and apply records the marks. When the side has nobody on court yet, apply
 * records the match start (once per match) and then the five starters. Otherwise apply compares
 * the marked five with those on court and records one player change for each pair. Refused entries
 * go to the caller's hooks and do not stop the remaining ones.
 */
#include "console/StartersEditor.h"

#include "common/Messenger.h"
#include "console/MatchSession.h"
#include "data/ActionCodes.h"
#include "data/MatchRoster.h"
#include "data/RulesEngine.h"
#include "data/WorkingTables.h"

// Any side other than 1 becomes 2, the away side.
StartersEditor::StartersEditor(MatchSession &session, int side) : session_(session), side_(side == 1 ? 1 : 2)
{
    caption_ = side_ == 1 ? QStringLiteral("HOME STARTERS: ") + session_.homeName()
                          : QStringLiteral("AWAY STARTERS: ") + session_.awayName();
    const QList<int> court = onCourt();
    for (const RosterName &player : sideRosterNames(session_.db(), session_.matchId(), Side(side_)))
        rows << Row{player.shirtNumber, player.surname, player.firstName, court.contains(player.shirtNumber)};
}

QList<int> StartersEditor::onCourt() { return WorkingTables(session_.db()).onCourtInOrder(Side(side_)); }

void StartersEditor::toggle(int row)
{
    if (row >= 0 && row < rows.size())
        rows[row].marked = !rows[row].marked;
}

bool StartersEditor::apply(const Hooks &hooks)
{
    QList<int> marked;
    for (const Row &r : rows)
        if (r.marked)
            marked << r.number;
    if (marked.size() != RequiredStarters) {
        showError(QStringLiteral("You have to select %1. player!!!").arg(RequiredStarters));
        return false;
    }

    // The console shows the five once they are all recorded.
    const MatchSession::OneStep oneStep(session_);
    // An empty list means no player of this side is on court yet, so nothing has been recorded for
    // it.
    QList<int> recorded = onCourt();
    if (recorded.isEmpty()) {
        // The first recording: the match start once per match, then the five starters.
        if (!RulesEngine(session_.db()).matchStartInForce(session_.matchId())) {
            const int result = session_.record({3, 0, EvMatchStart, 0, 0});
            if (result != CheckResult::Accepted)
                hooks.refused(result, 0, 0);
        }
        for (int number : marked) {
            const int result = session_.record({side_, number, EvStarters, 0, 0});
            if (result != CheckResult::Accepted)
                hooks.refused(result, number, 0);
        }
        // Entry opens only when both sides are on court, so it is the second side's starters that
        // enable it.
        if (session_.bothSidesOnCourt())
            hooks.enableEntry();
        return true;
    }

    // Players who stay are neither leaving nor entering.
    QList<int> leaving, entering;
    // Example: on court 4, 5, 6, 7, 8 with 4, 5, 6, 9, 10 marked gives leaving 7, 8 and entering
    // 9, 10, recorded as 7 for 9 and 8 for 10, paired by position.
    for (int n : recorded)
        if (!marked.contains(n))
            leaving << n;
    for (int n : marked)
        if (!recorded.contains(n))
            entering << n;
    // Marked players always number five here, so the sizes agree whenever five are on court; any
    // other on-court count ends at this error.
    if (leaving.size() != entering.size()) {
        showError(QStringLiteral("FATAL ERROR! UstartersDlg.CheckClick"));
        return false;
    }
    if (leaving.isEmpty())
        return true;
    // Once the match runs, the changes are substitutions at one second of the clock.
    int seconds = 0;
    if (session_.matchStarted()) {
        const auto asked = hooks.askSeconds();
        // A cancelled question records nothing and keeps the dialog open.
        if (!asked)
            return false;
        seconds = *asked;
    }
    for (int i = 0; i < leaving.size(); ++i) {
        const int result = session_.record({side_, leaving[i], EvPlayerChange, entering[i], seconds});
        if (result != CheckResult::Accepted)
            hooks.refused(result, leaving[i], entering[i]);
    }
    return true;
}
