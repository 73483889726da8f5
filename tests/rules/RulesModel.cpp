/*
 * Replays a match's event records under the game's rules, one event at a time. validate checks an
 * event against the parameter shape of its code, the match phase, the rosters, who is on court and
 * the time-out limits, and returns 1 when it is accepted or another number for the first rule
 * broken. apply then changes the state: the clock and period, flags_, the fives in court_, and
 * per-player counters in stat_ and lines_. apply assumes the event already passed validate; for
 * example, column lookups assert on names that validate keeps out. replay runs the two in that
 * order, and dump writes the state as text lines.
 */
#include "rules/RulesModel.h"

#include "common/GameClock.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace rules {

// The position of each name is the index of its counter in a Line, and dump prints a Line's
// counters in this order, so inserting a name shifts every later counter.
const std::array<const char *, ColumnCount> ColumnNames = {
    "P1OK",  "P1UK",  "P21OK", "P22OK", "P23OK", "P24OK",       "P25OK",    "P26OK", "P21UK", "P22UK", "P23UK",
    "P24UK", "P25UK", "P26UK", "P31OK", "P32OK", "P33OK",       "P34OK",    "P36OK", "P31UK", "P32UK", "P33UK",
    "P34UK", "P36UK", "SKOKO", "SKOKN", "ASISTENCIJA", "UKRADENA", "IZG1", "IZG2",  "IZG3",  "IZG4",  "IZG5",
    "IZG6",  "IZG7",  "IZG8",  "IZG9",  "IZG10", "IZG11",       "BLOK",     "BLOKNA", "LG",   "TG",    "LGNA",
    "MINUTA"};

// Exact, case-sensitive linear search; -1 when no name matches.
int columnIndex(const char *name)
{
    for (int i = 0; i < ColumnCount; ++i)
        if (std::strcmp(ColumnNames[size_t(i)], name) == 0)
            return i;
    return -1;
}

namespace {

// Goes through Latin-1 so the name can be compared with strcmp against the ASCII table; debug
// builds assert that the name exists.
int column(const QString &name)
{
    const int i = columnIndex(name.toLatin1().constData());
    Q_ASSERT(i >= 0);
    return i;
}

bool contains(const std::vector<int> &v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Returned by reference for missing keys, so the const lookups court and statLine never insert
// into their maps.
const std::vector<int> NoOne;
const Line ZeroLine{};

} // namespace

// Every rostered shirt gets a zeroed stat line at once, so dump lists players who never appear in
// an event.
Model::Model(std::set<int> home, std::set<int> away)
{
    roster_[0] = std::move(home);
    roster_[1] = std::move(away);
    for (int s = 0; s < 2; ++s)
        for (int d : roster_[s])
            stat_[s][d] = Line{};
}

// True only while the clock still stands at its period's starting value and the period has not
// ended.
bool Model::periodStart() const
{
    return !ended_ && clock_ == periodStartMinute(period_);
}

// After a period's end the minute is taken at clock 0; while periodStart holds, one is added to
// gameMinute's value.
int Model::minuteNow() const
{
    if (ended_)
        return gameMinute(period_, 0);
    return gameMinute(period_, clock_) + (periodStart() ? 1 : 0);
}

// court_ is indexed by side minus one and keyed by vreme; a missing key gives an empty five.
const std::vector<int> &Model::court(int side, int vreme) const
{
    const auto it = court_[side - 1].find(vreme);
    return it == court_[side - 1].end() ? NoOne : it->second;
}

const Line &Model::statLine(int side, int dres) const
{
    const auto it = stat_[side - 1].find(dres);
    return it == stat_[side - 1].end() ? ZeroLine : it->second;
}

// The LG and TG counters added together; validate refuses a substitution (code 18) of a player
// with 5 or more.
int Model::fouls(int side, int dres) const
{
    const Line &l = statLine(side, dres);
    return l[size_t(column(QStringLiteral("LG")))] + l[size_t(column(QStringLiteral("TG")))];
}

// Counts the side's recorded time-outs whose minute lies in from..to, both ends included.
int Model::timeOutsBetween(int side, int from, int to) const
{
    return int(std::count_if(timeOuts_.begin(), timeOuts_.end(), [&](const std::pair<int, int> &t) {
        return t.first == side && t.second >= from && t.second <= to;
    }));
}

// The checks run in a fixed order, so an event breaking several rules gets the code of the
// earliest check: 9 for parameter shape, 33 for phase or limits, then player, parameter and
// five-size codes; 1 means accepted.
int Model::validate(const Event &e) const
{
    const int code = e.code;
    // Every code falls into at most one of the three groups; any code in none is refused with 9
    // below.
    const bool clockCode = code == 0 || code == 1 || code == 3 || code == 22;
    const bool teamCode = code == 20 || (code >= 31 && code <= 34);
    const bool playerCode = code == 2 || (code >= 4 && code <= 19) || code == 21;
    const bool sideOk = e.a0 == 1 || e.a0 == 2;

    // 1. The code and the shape of its parameters.
    if (clockCode && (e.a0 != 3 || e.a1 != 0 || e.a3 != 0))
        return 9;
    // Team codes need side 1 or 2 and zero in both a1 and a3.
    if (teamCode && (!sideOk || e.a1 != 0 || e.a3 != 0))
        return 9;
    if (playerCode && !sideOk)
        return 9;
    if (!clockCode && !teamCode && !playerCode)
        return 9;

    // 2. Phase of the match and clock.
    const bool ms = flags_ & 1;
    // apply sets bit 1 for code 1 and bit 2 for code 22. Each can therefore be accepted only once,
    // since both cases below require their bit still clear.
    const bool mf = flags_ & 2;
    bool allowed;
    // Code 2 adds to the five, so it is allowed only after bit 1 is set and before the match
    // started. Codes 18 and 31 to 34 are allowed any time after bit 1 until a period has ended.
    // Codes without a case need running().
    switch (code) {
    case 0: allowed = ended_ && !mf; break;
    case 1: allowed = !ms; break;
    case 2: allowed = ms && !started(); break;
    case 3: allowed = !mf; break;
    case 18:
    case 31:
    case 32:
    case 33:
    case 34: allowed = ms && !ended_; break;
    case 21: allowed = started() && !ended_; break;
    case 22: allowed = ended_ && !mf; break;
    default: allowed = running(); break;
    }
    if (!allowed)
        return 33;

    // own and other are side indexes 0 and 1 into roster_; court, statLine and fouls take the side
    // as 1 or 2.
    const int own = e.a0 - 1;
    const int other = 1 - own;
    // 3. The acting player.
    if (playerCode) {
        if (!roster_[own].count(e.a1))
            return 0;
        const bool onCourt = contains(court(e.a0), e.a1);
        // Code 2 puts a player on court, so it is refused with 5 if he is already there; every
        // other player code needs the player on court, else 2.
        if (code == 2 && onCourt)
            return 5;
        if (code != 2 && !onCourt)
            return 2;
    }

    // 4. The second parameter.
    switch (code) {
    // These codes take no second parameter.
    case 2:
    case 4:
    case 5:
    case 10:
    case 11:
    case 12:
    case 13:
    case 16:
    case 19:
    case 21:
        if (e.a3 != 0)
            return 9;
        break;
    // a3 becomes a digit of a column name in apply: 6 with a3 3 counts P23OK and P23UK.
    case 6:
    case 7:
        if (e.a3 < 1 || e.a3 > 6)
            return 3;
        break;
    case 8:
    case 9:
        // The P3 columns stop at P34 and resume at P36, so a3 of 5 would name no column.
        if (e.a3 < 1 || e.a3 > 6 || e.a3 == 5)
            return 3;
        break;
    case 14:
        // 1..11 map to IZG1..IZG11, and apply folds 12 and 13 onto 7 and 5.
        if (e.a3 < 1 || e.a3 > 13)
            return 4;
        break;
    case 15:
    // a3 must be a player of the other side: 7 if the shirt is only on the own roster, 6 if it is
    // on neither. A shirt on both rosters passes here. It must then be on the other court, else 8.
    case 17:
        if (!roster_[other].count(e.a3))
            return roster_[own].count(e.a3) ? 7 : 6;
        if (!contains(court(3 - e.a0), e.a3))
            return 8;
        break;
    case 18:
        // The incoming player must be on the own roster, off the court (else 5) and below 5 fouls
        // (else 8).
        if (!roster_[own].count(e.a3))
            return roster_[other].count(e.a3) ? 7 : 6;
        if (contains(court(e.a0), e.a3))
            return 5;
        if (fouls(e.a0, e.a3) >= 5)
            return 8;
        break;
    default: break;
    }

    // 5. Limits.
    if (code == 2 && court(e.a0).size() >= 5)
        return 33;
    // The first clock tick before the start needs five players on each court: 10 names side 1
    // short, 11 side 2.
    if (code == 3 && !started()) {
        if (court(1).size() < 5)
            return 10;
        if (court(2).size() < 5)
            return 11;
    }
    // Periods 1 and 2 share minutes 1..20 and two time-outs, periods 3 and 4 share 21..40 and
    // three, and every later period allows one in its own minutes. For example, a side with
    // time-outs at minutes 5 and 18 is refused a third in period 2.
    if (code == 20) {
        const int p = period_;
        int from, to, allowance;
        if (p <= 2) {
            from = 1, to = 20, allowance = 2;
        } else if (p <= 4) {
            from = 21, to = 40, allowance = 3;
        } else {
            from = gameMinute(p, 4), to = gameMinute(p, 0), allowance = 1;
        }
        if (timeOutsBetween(e.a0, from, to) >= allowance)
            return 33;
        // Near the end of period 4, a side with two time-outs already in minutes 39..40 is refused
        // another, even while under the limit of three.
        if (p == 4 && clock_ <= 1 && timeOutsBetween(e.a0, 39, 40) >= 2)
            return 33;
    }
    return 1;
}

// Each event counts in three lines: the player's total, his line for the minute and his line for
// the period. The period key is negated so it cannot meet a minute key in the same map. With
// column2 given, as for code 4, both counters rise.
void Model::add(int side, int dres, int minute, int period, int column1, int column2)
{
    const int s = side - 1;
    for (Line *l : {&stat_[s][dres], &lines_[s][{minute, dres}], &lines_[s][{-period, dres}]}) {
        ++(*l)[size_t(column1)];
        if (column2 >= 0)
            ++(*l)[size_t(column2)];
    }
}

void Model::present(int side, int dres, int minute, int period)
{
    // operator[] creates zeroed lines, so a player on court appears in the minute and period lines
    // even with no counted event.
    lines_[side - 1][{minute, dres}];
    lines_[side - 1][{-period, dres}];
}

void Model::minuteStart(int minute)
{
    for (int side = 1; side <= 2; ++side) {
        // The five is copied first because present and the snapshot below write into the same
        // maps. The snapshot at 100 + minute is what substitutions and removals during that minute
        // edit.
        const std::vector<int> five = court(side);
        for (int d : five)
            present(side, d, minute, period_);
        court_[side - 1][100 + minute] = five;
    }
}

// At the end of a minute, each player on court gets one MINUTA in all three of his lines.
void Model::minuteEnd(int minute)
{
    const int minuta = column(QStringLiteral("MINUTA"));
    for (int side = 1; side <= 2; ++side) {
        const std::vector<int> five = court(side);
        for (int d : five)
            add(side, d, minute, period_, minuta);
    }
}

void Model::replaceIn(std::vector<int> &five, int out, int in)
{
    for (int &d : five)
        if (d == out)
            d = in;
}

int Model::apply(const Event &e)
{
    int result = 1;
    // These values and minute are taken before the switch, so every event counts in the minute and
    // period that were current when it arrived, even a clock tick that moves them.
    const bool wasStarted = started();
    const bool atPeriodStart = periodStart();
    int minute = gameMinute(period_, clock_);
    const int s = e.a0 - 1;

    switch (e.code) {
    // After a period's end, either code opens the next period at its starting minute. Otherwise
    // only code 3 moves the clock, and code 0 changes nothing.
    case 0:
    case 3:
        if (ended_) {
            ++period_;
            clock_ = periodStartMinute(period_);
            ended_ = 0;
        } else if (e.code == 3) {
            // The first tick of a period starts its first minute without ending one. Before the
            // match has started, it first copies each side's five to key 100.
            if (atPeriodStart) {
                if (!wasStarted)
                    for (int side = 1; side <= 2; ++side)
                        court_[side - 1][100] = court(side);
                --clock_;
                minuteStart(++minute);
            } else {
                // Any later tick ends the running minute. It then counts down, or moves to the
                // next regular period and returns 60, or ends the period and returns 66 once the
                // regular periods are used up.
                minuteEnd(minute);
                if (clock_ > 0) {
                    --clock_;
                    minuteStart(++minute);
                } else if (period_ < RegularPeriods) {
                    ++period_;
                    clock_ = QuarterMinutes;
                    result = 60;
                } else {
                    ended_ = 1;
                    result = 66;
                }
            }
        }
        break;
    case 1: flags_ |= 1; break;
    case 22: flags_ |= 2; break;
    // Key 1 keeps the starting five beside the current five at key 0; only substitutions before
    // the start edit it too.
    case 2:
        court_[s][0].push_back(e.a1);
        court_[s][1].push_back(e.a1);
        break;
    // After the start, except at a period's start, the incoming player also replaces the outgoing
    // one in the minute's snapshot and is marked present. That way both players have lines for
    // that minute.
    case 18:
        replaceIn(court_[s][0], e.a1, e.a3);
        if (!wasStarted) {
            replaceIn(court_[s][1], e.a1, e.a3);
        } else if (!atPeriodStart) {
            replaceIn(court_[s][100 + minute], e.a1, e.a3);
            present(e.a0, e.a3, minute, period_);
        }
        break;
    case 21: {
        auto drop = [&](std::vector<int> &v) { v.erase(std::remove(v.begin(), v.end(), e.a1), v.end()); };
        drop(court_[s][0]);
        // Emptied fives are erased so that their keys vanish from the map and from dump.
        if (!atPeriodStart) {
            drop(court_[s][100 + minute]);
            if (court_[s][100 + minute].empty())
                court_[s].erase(100 + minute);
        }
        if (court_[s][0].empty())
            court_[s].erase(0);
        break;
    }
    // The time-out is stored with the minute of the clock before this event, which timeOutsBetween
    // later counts.
    case 20: timeOuts_.push_back({e.a0, minute}); break;
    case 4: add(e.a0, e.a1, minute, period_, column("P1OK"), column("P1UK")); break;
    case 5: add(e.a0, e.a1, minute, period_, column("P1UK")); break;
    case 6:
        add(e.a0, e.a1, minute, period_, column(QStringLiteral("P2%1OK").arg(e.a3)),
            column(QStringLiteral("P2%1UK").arg(e.a3)));
        break;
    case 7: add(e.a0, e.a1, minute, period_, column(QStringLiteral("P2%1UK").arg(e.a3))); break;
    case 8:
        add(e.a0, e.a1, minute, period_, column(QStringLiteral("P3%1OK").arg(e.a3)),
            column(QStringLiteral("P3%1UK").arg(e.a3)));
        break;
    case 9: add(e.a0, e.a1, minute, period_, column(QStringLiteral("P3%1UK").arg(e.a3))); break;
    case 10: add(e.a0, e.a1, minute, period_, column("SKOKO")); break;
    case 11: add(e.a0, e.a1, minute, period_, column("SKOKN")); break;
    case 12: add(e.a0, e.a1, minute, period_, column("ASISTENCIJA")); break;
    case 13: add(e.a0, e.a1, minute, period_, column("UKRADENA")); break;
    case 14: {
        // Types 12 and 13 are kept with 7 and 5 (the export groups them so).
        const int type = e.a3 == 12 ? 7 : e.a3 == 13 ? 5 : e.a3;
        add(e.a0, e.a1, minute, period_, column(QStringLiteral("IZG%1").arg(type)));
        break;
    }
    case 15:
        add(e.a0, e.a1, minute, period_, column("LG"));
        // 3 - e.a0 turns side 1 into 2 and 2 into 1, so the fouled player is counted on the other
        // side.
        add(3 - e.a0, e.a3, minute, period_, column("LGNA"));
        break;
    case 16: add(e.a0, e.a1, minute, period_, column("TG")); break;
    case 17:
        add(e.a0, e.a1, minute, period_, column("BLOK"));
        add(3 - e.a0, e.a3, minute, period_, column("BLOKNA"));
        break;
    default: break;
    }
    lastMinute_ = minuteNow();
    return result;
}

// With firstRefused null, every event is applied without validation. Otherwise firstRefused is set
// to -1, or to the index of the first event validate refuses, and the model is returned as it
// stood before that event.
Model Model::replay(const std::set<int> &home, const std::set<int> &away, const std::vector<Event> &events,
                    int *firstRefused)
{
    Model m(home, away);
    if (firstRefused)
        *firstRefused = -1;
    for (size_t i = 0; i < events.size(); ++i) {
        if (firstRefused && m.validate(events[i]) != 1) {
            *firstRefused = int(i);
            return m;
        }
        m.apply(events[i]);
    }
    return m;
}

QString Model::dump() const
{
    QStringList out;
    // One TEMP line with the clock, period, ended flag and flags, then STAT, LINE and COURT lines
    // with side numbers 1 and 2.
    out << QStringLiteral("TEMP %1 %2 %3 4 10 5 %4").arg(clock_).arg(period_).arg(ended_).arg(flags_);
    auto counters = [](const Line &l) {
        QStringList c;
        for (int v : l)
            c << QString::number(v);
        return c.join(QLatin1Char(' '));
    };
    for (int s = 0; s < 2; ++s)
        for (const auto &[dres, line] : stat_[s])
            out << QStringLiteral("STAT %1 %2 %3").arg(s + 1).arg(dres).arg(counters(line));
    for (int s = 0; s < 2; ++s)
        for (const auto &[key, line] : lines_[s])
            out << QStringLiteral("LINE %1 %2 %3 %4").arg(s + 1).arg(key.first).arg(key.second).arg(counters(line));
    for (int s = 0; s < 2; ++s)
        for (const auto &[vreme, five] : court_[s]) {
            // Keys holding an empty five are left out.
            if (five.empty())
                continue;
            QStringList d;
            for (int n : five)
                d << QString::number(n);
            out << QStringLiteral("COURT %1 %2 %3").arg(s + 1).arg(vreme).arg(d.join(QLatin1Char(' ')));
        }
    return out.join(QLatin1Char('\n'));
}

} // namespace rules
