#pragma once
// One side of a match and the names it goes by in the database: 1 home and
// 2 away in the event tables, 1 and 0 in the roster (SASTAV.DOMGOST), and
// a working table of its own for statistic lines, players on court and
// minute lines.

#include <QLatin1StringView>

#include <cstddef>

class Side
{
public:
    // Any value but 1 is the away side, as in the event tables.
    constexpr explicit Side(int number) : home_(number == 1) {}
    static constexpr Side home() { return Side(1); }
    static constexpr Side away() { return Side(2); }
    // Whether an event's side value names a team (3 is the clock's).
    static constexpr bool isTeam(int number) { return number == 1 || number == 2; }
    // A side as the roster writes it (DOMGOST 1 home, anything else away).
    static constexpr Side fromRosterCode(int code) { return Side(code == 1 ? 1 : 2); }

    constexpr int number() const { return home_ ? 1 : 2; }
    constexpr int rosterCode() const { return home_ ? 1 : 0; }
    constexpr Side other() const { return Side(home_ ? 2 : 1); }
    constexpr bool isHome() const { return home_; }
    // The side's place in a pair of values: 0 home, 1 away.
    constexpr std::size_t index() const { return home_ ? 0 : 1; }

    // As the event log and the undo list say it.
    QLatin1StringView caption() const { return home_ ? QLatin1StringView("HOME") : QLatin1StringView("AWAY"); }

    QLatin1StringView statTable() const { return home_ ? QLatin1StringView("STATDOMACI") : QLatin1StringView("STATGOSTI"); }
    QLatin1StringView courtTable() const
    {
        return home_ ? QLatin1StringView("PETORKADOM") : QLatin1StringView("PETORKAGOSTI");
    }
    QLatin1StringView colourColumn() const { return home_ ? QLatin1StringView("BOJAD") : QLatin1StringView("BOJAG"); }
    QLatin1StringView coachColumn() const
    {
        return home_ ? QLatin1StringView("ID_TRENER1") : QLatin1StringView("ID_TRENER2");
    }

private:
    bool home_;
};
