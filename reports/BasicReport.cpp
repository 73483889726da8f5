/*
 * Builds the basic match report. It has a match band with the score and the minute counted, the
 * statistic parameters with points per period, a comparison of the two teams, one player table per
 * side, and a summary of starters against bench, team statistics and the score every five minutes.
 * The builder reads everything once in its constructor: match facts, the whole recorded timeline,
 * a box score filtered by the request's period choice, and the plus-minus balances. Player rows
 * add to the line-up and bench sums as they are built, so the side bands must precede the summary
 * band.
 */
#include "reports/BasicReport.h"

#include "common/GameClock.h"
#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/EventStore.h"
#include "data/PlusMinus.h"
#include "publish/MatchTimeline.h"
#include "reports/ReportFrame.h"

#include <algorithm>
#include <map>

using report::Block;
using report::Fill;
using report::Line;

// Turns the clock into the last game minute the report counts. An ended match in period 4 gives
// 40, and in period 5 it gives 45. In play, period 2 at minute 3 gives 16 when 3 is below
// QuarterMinutes. A minute not below QuarterMinutes drops the extra one-minute deduction, and
// overtime periods follow the same pattern from 5p + 20.
int reportMinute(const MatchClock &clock)
{
    const int p = clock.period, m = clock.minute;
    if (clock.ended())
        return 5 * p + 20;
    if (p <= RegularPeriods)
        return m < QuarterMinutes ? 10 * p - m - 1 : 10 * p - m;
    return m < OvertimeMinutes ? 5 * p - m + 19 : 5 * p - m + 20;
}

namespace {

// Column widths (mm) of the player tables; the comparison shares the
// shooting and counting columns.
constexpr double NumberW = 9, StarterW = 9, FirstNameW = 27, LastNameW = 38, PointsW = 9, TimeW = 11, IndexW = 8,
                 ShotW = 16, AsW = 7, StealW = 8, ToW = 7, SubW = 6, PlusMinusW = 8;
// Lead columns of the comparison table (team, possession, minutes) and the width of each paired
// second-attack, fast-break and paint cell.
constexpr double TeamW = 34, PossessionW = 10, MinW = 9, PairW = 8;
// The line-up and bench table and the score table under the sides.
constexpr double GroupTeamW = 30, GroupW = 12, GroupValueW = 8, ScoreW = 10;

// Made / attempted and the percentage, as the report prints a shooting cell.
QString shots(int made, int attempted, int percent)
{
    return QStringLiteral("%1/%2 %3%").arg(made).arg(attempted).arg(percent);
}

// The +1 rounds an odd count of free throws up, so 5 made free throws count as 3 made attacks.
struct Attack
{
    int made = 0, attempted = 0;

    // A trip to the line counts as one attack for each two free throws.
    explicit Attack(const BoxRow &row)
        : made(row.count(BC_FG_MADE) + (row.count(BC_FT_MADE) + 1) / 2),
          attempted(row.count(BC_FG_ATTEMPTED) + (row.count(BC_FT_ATTEMPTED) + 1) / 2)
    {
    }
    // Rounds the percentage up: 7 of 9 gives (700 + 8) / 9 = 78, and no attempts give 0 instead of
    // a division by zero.
    int percent() const { return attempted == 0 ? 0 : (100 * made + attempted - 1) / attempted; }
    QString text() const { return shots(made, attempted, percent()); }
};

// Seconds with two digits, so 32:02 is never read as 32:20.
QString time(int seconds)
{
    // For example, 1922 seconds print as 32:02; the minutes have no cap, so 6000 seconds print as
    // 100:00.
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The shooting cells: one, two, three points, field goals and attack.
void addShooting(Line &line, const BoxRow &row)
{
    // The free-throw, two- and three-point percentages are read from the row's own percent
    // columns. The field-goal cell rounds the raw value half to even, and the attack cell computes
    // its own rounded-up percentage.
    line.add(shots(row.count(BC_FT_MADE), row.count(BC_FT_ATTEMPTED), row.count(BC_FT_PERCENT)), ShotW)
        .add(shots(row.count(BC_TWO_MADE), row.count(BC_TWO_ATTEMPTED), row.count(BC_TWO_PERCENT)), ShotW)
        .add(shots(row.count(BC_THREE_MADE), row.count(BC_THREE_ATTEMPTED), row.count(BC_THREE_PERCENT)), ShotW)
        .add(shots(row.count(BC_FG_MADE), row.count(BC_FG_ATTEMPTED), roundHalfEven(row[BC_FG_PERCENT])), ShotW)
        .add(Attack(row).text(), ShotW);
}

void addCounts(Line &line, const BoxRow &row)
{
    // Assists, steals and turnovers each have their own width. The eight rebound, foul and block
    // counts share SubW, in the order the bottom heading row names them.
    for (BoxColumn c : {BC_ASSISTS, BC_STEALS, BC_TURNOVERS})
        line.add(QString::number(row.count(c)), c == BC_STEALS ? StealW : c == BC_ASSISTS ? AsW : ToW);
    for (BoxColumn c : {BC_DEF_REBOUNDS, BC_OFF_REBOUNDS, BC_REBOUNDS, BC_FOULS, BC_FOULS_DRAWN, BC_TECHNICALS, BC_BLOCKS, BC_BLOCKED})
        line.add(QString::number(row.count(c)), SubW);
}

// The two heading lines over the shooting and counting columns.
void addCountHeadings(Line &top, Line &bottom)
{
    for (const char *caption : {"1 point", "2 points", "3 points", "Field goals", "Attack"}) {
        top.add(QString::fromLatin1(caption), ShotW);
        bottom.add(QString(), ShotW);
    }
    top.add(QStringLiteral("As"), AsW).add(QStringLiteral("Steal"), StealW).add(QStringLiteral("TO"), ToW);
    bottom.add(QString(), AsW).add(QString(), StealW).add(QString(), ToW);
    top.add(QStringLiteral("Rebounds"), 3 * SubW).add(QStringLiteral("Fouls"), 3 * SubW).add(QStringLiteral("Blocks"),
                                                                                               2 * SubW);
    // The bottom captions under Rebounds (D, O, T), Fouls (PF, ON, TF) and Blocks (a blank, then
    // ON), one per SubW column, in the order addCounts writes the counts.
    for (const char *caption : {"D", "O", "T", "PF", "ON", "TF", "", "ON"})
        bottom.add(QString::fromLatin1(caption), SubW);
}

// Sums of the starters' or the bench's lines.
struct GroupSums
{
    int points = 0, seconds = 0, index = 0, assists = 0, steals = 0, turnovers = 0;

    // playerLine calls this once for each player row, choosing either the starters' sums or the
    // bench sums.
    void add(const BoxRow &row, int secondsOnCourt)
    {
        points += row.count(BC_POINTS);
        seconds += secondsOnCourt;
        // The index is rounded per player before it is summed, so a group's index can differ from
        // the rounded sum of the raw values.
        index += roundHalfEven(row[BC_INDEX]);
        assists += row.count(BC_ASSISTS);
        steals += row.count(BC_STEALS);
        turnovers += row.count(BC_TURNOVERS);
    }
};

// Whole-match figures of a side from its event records.
struct SideEvents
{
    int secondAttack2 = 0, secondAttack3 = 0, fastBreak2 = 0, fastBreak3 = 0;
    int paintIn = 0, freeThrowsMade = 0, points = 0;
    std::map<int, int> byCode;
    std::vector<int> tookPart; // shirt numbers named in the side's records or brought on

    // A linear search; duplicate entries do no harm because only presence matters.
    bool took(int shirt) const { return std::ranges::find(tookPart, shirt) != tookPart.end(); }
};

// Walks the whole-match timeline for one side without the report's period filter, so these figures
// cover the whole match even when the box score is filtered.
SideEvents readSideEvents(const MatchTimeline &timeline, int side)
{
    SideEvents s;
    for (const RecordedEvent &e : timeline.events()) {
        if (e.side != side)
            continue;
        s.points += e.points;
        ++s.byCode[e.code];
        if (e.code == EvMade1)
            ++s.freeThrowsMade;
        // Attack type 1 counts as second attack and 2 as fast break, split by two- and three-point
        // makes.
        if (e.attackType == 1 && e.points == 2) ++s.secondAttack2;
        if (e.attackType == 1 && e.points == 3) ++s.secondAttack3;
        if (e.attackType == 2 && e.points == 2) ++s.fastBreak2;
        if (e.attackType == 2 && e.points == 3) ++s.fastBreak3;
        // paintIn sums points, not shots: each two-point make with parameter 5 adds 2.
        if (e.parameter == 5 && e.points == 2)
            s.paintIn += e.points;
        if (e.player > 0)
            s.tookPart.push_back(e.player);
        // A player-change record names the shirt brought on in its parameter, which marks that
        // player as having taken part.
        if (e.code == EvPlayerChange && e.parameter > 0)
            s.tookPart.push_back(e.parameter);
    }
    return s;
}

class BasicReportBuilder
{
public:
    // The box score takes the request's filter, while the timeline and side events hold the whole
    // match. minute_ starts from the timeline's clock and is narrowed below.
    BasicReportBuilder(fb::Connection &db, const BasicReportRequest &request)
        : request_(request), facts_(MatchFacts::read(db, request.match)),
          timeline_(readRecordedEvents(db, request.match)),
          box_(BoxScoreBuilder(db).build(request.match, request.choice.filter())),
          balances_(PlusMinus(db).balances(request.match)), minute_(reportMinute(timeline_.clock()))
    {
        // Under a period filter the times on court, the minutes and the
        // caption are those of the filtered periods, like the points.
        const EventFilter filter = request.choice.filter();
        // Each bound the filter names has to be a period that has begun; otherwise construction
        // throws, with the overtime wording when the scope is overtime only.
        for (const std::optional<int> &period : {filter.fromPeriod, filter.toPeriod})
            if (period && !timeline_.periodBegun(*period))
                throw ReportError(request.choice.scope == ReportScope::OvertimeOnly
                                      ? QStringLiteral("no overtime was played")
                                      : QStringLiteral("period %1 was not played").arg(*period));
        // stretch_ is the game time between the filter's bounds, and every time-on-court figure is
        // measured within it.
        stretch_ = MatchTimeline::periods(filter.fromPeriod, filter.toPeriod);
        // An upper bound caps minute_ at gameMinute(toPeriod, 0), so the caption and score table
        // stop at that period even when later play is recorded.
        if (filter.toPeriod)
            minute_ = std::min(minute_, gameMinute(*filter.toPeriod, 0));
        // A lower bound sets firstMinute_ to the minute after that period's starting game minute,
        // which switches the caption to its from-to form.
        if (filter.fromPeriod)
            firstMinute_ = gameMinute(*filter.fromPeriod, periodStartMinute(*filter.fromPeriod)) + 1;
        EventStatistics statistics(db);
        // For each side this reads, once: the whole-match events, the time-outs from the
        // statistics, and the five on court at time 0, who count as starters.
        for (int side : {1, 2}) {
            events_[size_t(side)] = readSideEvents(timeline_, side);
            timeOuts_[size_t(side)] = statistics.timeOuts(request.match, Side(side));
            starters_[size_t(side)] = timeline_.fiveAt(side, 0);
        }
    }

    // Call build only once per builder: each build runs playerLine again, which adds every
    // player's sums to lineUp_ and bench_ a second time.
    report::Content build()
    {
        report::Content content;
        content.frame = matchFrame(facts_, request_.choice.basicTitle(), request_.colour, request_.pictureDirectory);
        report::Page page;
        page.bands.push_back(matchBand());
        page.bands.push_back(parametersBand());
        page.bands.push_back(comparisonBand());
        for (int side : {1, 2})
            page.bands.push_back(sideBand(side));
        page.bands.push_back(summaryBand());
        content.pages.push_back(std::move(page));
        return content;
    }

private:
    const QString &team(int side) const { return facts_.teams[size_t(side)]; }
    const SideEvents &events(int side) const { return events_[size_t(side)]; }

    // Measured within stretch_, so under a period filter only those periods count.
    int secondsOnCourt(int side, int shirt) const { return timeline_.secondsOnCourt(side, shirt, stretch_); }

    // Adds the time on court of every listed player, so a full side comes to about five times the
    // game time; the comparison prints it in whole minutes.
    int sideSeconds(int side) const
    {
        int seconds = 0;
        for (const BoxRow &row : box_.side(side).players)
            seconds += secondsOnCourt(side, row.count(BC_SHIRT));
        return seconds;
    }

    report::Band matchBand() const
    {
        Block teams;
        teams.large = true;
        teams.lines.push_back(Line().caption(QStringLiteral("Home team - Away team"), 200).caption(
            QStringLiteral("Score"), 30));
        // The score is taken from the filtered box score, so under a period filter it shows only
        // those periods' points.
        const QString score = QStringLiteral("%1-%2").arg(box_.home.totals.count(BC_POINTS))
                                  .arg(box_.away.totals.count(BC_POINTS));
        teams.lines.push_back(Line().caption(team(1) + QStringLiteral(" - ") + team(2), 200, true)
                                  .caption(score, 30, true));
        Block scope;
        // The from-to form appears only when a lower bound has moved firstMinute_ past 1.
        const QString caption = firstMinute_ > 1
                                    ? QStringLiteral("Statistics from %1. to %2. minute").arg(firstMinute_).arg(minute_)
                                    : QStringLiteral("Statistics until %1. minute").arg(minute_);
        scope.lines.push_back(Line().caption(caption, 38, true, Qt::AlignRight));
        return {QStringLiteral("match"), {teams, scope}};
    }

    report::Band parametersBand() const
    {
        Block parameters;
        QString parametersLine = QStringLiteral("Statistic Parameters: ") + request_.choice.description();
        // The minute is added only when it is not a multiple of five, so 37 is added but 40 is
        // not.
        if (minute_ % 5 != 0)
            parametersLine += QStringLiteral("; Minute: %1").arg(minute_);
        parameters.lines.push_back(Line().caption(parametersLine, 200));
        QString quarters;
        int lastPeriod = 0;
        // The listed periods run up to the highest period of any record in the whole-match
        // timeline, whatever the filter; each entry gives home / away points.
        for (const RecordedEvent &e : timeline_.events())
            lastPeriod = std::max(lastPeriod, e.clock.period);
        for (int period = 1; period <= lastPeriod; ++period)
            quarters += QStringLiteral("%1 / %2     ").arg(timeline_.pointsInPeriod(1, period))
                            .arg(timeline_.pointsInPeriod(2, period));
        parameters.lines.push_back(Line().caption(quarters.trimmed(), 200));
        return {QStringLiteral("parameters"), {parameters}};
    }

    report::Band comparisonBand() const
    {
        Line top, bottom;
        top.add(QStringLiteral("Comparison"), TeamW).add(QStringLiteral("Posse"), PossessionW)
            .add(QStringLiteral("Points"), PointsW).add(QStringLiteral("Min"), MinW).add(QStringLiteral("Ind"), IndexW);
        bottom.add(QString(), TeamW).add(QStringLiteral("ssion"), PossessionW).add(QString(), PointsW)
            .add(QString(), MinW).add(QString(), IndexW);
        addCountHeadings(top, bottom);
        // The figures of the whole match from the records: second attack,
        // fast break, paint.
        top.add(QStringLiteral("Second Attack"), 2 * PairW).add(QStringLiteral("Fast Break"), 2 * PairW)
            .add(QStringLiteral("Paint"), 2 * PairW);
        for (const char *caption : {"2 points", "3 points", "2 points", "3 points", "in", "out"})
            bottom.add(QString::fromLatin1(caption), PairW);
        Block table;
        table.lines = {top.styled(Fill::Heading, true), bottom.styled(Fill::Heading, true)};
        for (int side : {1, 2}) {
            const BoxRow &t = box_.side(side).totals;
            const SideEvents &e = events(side);
            Line line;
            // The possession column shows 1 for the side facts_ records as having possession and 0
            // for the other.
            line.add(team(side), TeamW, Qt::AlignLeft)
                .add(QString::number(facts_.possessionSide == side ? 1 : 0), PossessionW)
                .add(QString::number(t.count(BC_POINTS)), PointsW)
                .add(QString::number(sideSeconds(side) / 60), MinW)
                .add(QString::number(roundHalfEven(t[BC_INDEX])), IndexW);
            addShooting(line, t);
            addCounts(line, t);
            // The last cell counts out-of-paint points as all points minus paint points minus made
            // free throws: 80 points with 30 in the paint and 12 free throws give 38. Because only
            // two-point makes count as paint, three-pointers land in this figure.
            for (int value : {e.secondAttack2, e.secondAttack3, e.fastBreak2, e.fastBreak3, e.paintIn,
                              e.points - e.paintIn - e.freeThrowsMade})
                line.add(QString::number(value), PairW);
            table.lines.push_back(line.styled(Fill::Heading));
        }
        return {QStringLiteral("comparison"), {table}};
    }

    Line teamHeading(int side) const
    {
        Line line;
        // Coach technicals are counted from that code in the side's whole-match records, and show
        // 0 when none were recorded.
        line.caption(team(side), 80, true)
            .caption(QStringLiteral("Coach: ") + facts_.coaches[size_t(side)], 80)
            .caption(QStringLiteral("TF: %1").arg(events(side).byCode.contains(EvTechnicalCoach)
                                                      ? events(side).byCode.at(EvTechnicalCoach)
                                                      : 0),
                     20)
            .caption(QStringLiteral("Time outs: %1").arg(timeOuts_[size_t(side)]), 30);
        return line;
    }

    static void addPlayerHeadings(Block &table)
    {
        Line top, bottom;
        // Each lead column gets its caption on the top row and a blank below, which keeps both
        // heading rows the same width.
        for (const auto &[caption, width] : {std::pair{"Number", NumberW}, {"Starter", StarterW},
                                             {"First name", FirstNameW}, {"Last name", LastNameW},
                                             {"Points", PointsW}, {"Min:Sec", TimeW}, {"Ind", IndexW}}) {
            top.add(QString::fromLatin1(caption), width);
            bottom.add(QString(), width);
        }
        addCountHeadings(top, bottom);
        top.add(QStringLiteral("+/-"), PlusMinusW);
        bottom.add(QString(), PlusMinusW);
        table.lines.push_back(top.styled(Fill::Heading, true));
        table.lines.push_back(bottom.styled(Fill::Heading, true));
    }

    Line playerLine(int side, const BoxRow &row)
    {
        const int shirt = row.count(BC_SHIRT);
        // A starter is one of the five on court at time 0. Their row goes into the line-up sums,
        // and every other row goes into the bench sums.
        const bool starter = starters_[size_t(side)].contains(shirt);
        const int seconds = secondsOnCourt(side, shirt);
        (starter ? lineUp_ : bench_)[size_t(side)].add(row, seconds);
        const auto balance = balances_.find({side, shirt});
        Line line;
        // Shirt 100 is printed as 00; every other number prints as it is.
        line.add(shirt == 100 ? QStringLiteral("00") : QString::number(shirt), NumberW)
            .add(starter ? QStringLiteral("S") : QString(), StarterW)
            .add(row.firstName, FirstNameW, Qt::AlignLeft)
            .add(row.surname, LastNameW, Qt::AlignLeft)
            .add(QString::number(row.count(BC_POINTS)), PointsW)
            .add(time(seconds), TimeW)
            .add(QString::number(roundHalfEven(row[BC_INDEX])), IndexW);
        addShooting(line, row);
        addCounts(line, row);
        // A player with no recorded balance shows 0.
        line.add(QString::number(balance == balances_.end() ? 0 : balance->second), PlusMinusW);
        // Starters, and anyone named in the side's records or brought on, are shaded as having
        // taken part; the other rows stay plain.
        if (starter || events(side).took(shirt))
            line.styled(Fill::TookPart);
        return line;
    }

    Line totalsLine(int side) const
    {
        const BoxRow &t = box_.side(side).totals;
        Line line;
        line.add(QString(), NumberW).add(QString(), StarterW).add(QStringLiteral("Total"), FirstNameW, Qt::AlignLeft)
            .add(QString(), LastNameW).add(QString::number(t.count(BC_POINTS)), PointsW)
            .add(time(sideSeconds(side)), TimeW).add(QString::number(roundHalfEven(t[BC_INDEX])), IndexW);
        addShooting(line, t);
        addCounts(line, t);
        line.add(QString(), PlusMinusW);
        // Every cell of the totals line is made bold, the blank ones included.
        for (report::Cell &cell : line.cells)
            cell.bold = true;
        return line;
    }

    report::Band sideBand(int side)
    {
        Block table;
        table.lines.push_back(teamHeading(side));
        addPlayerHeadings(table);
        for (const BoxRow &row : box_.side(side).players)
            table.lines.push_back(playerLine(side, row));
        table.lines.push_back(totalsLine(side));
        return {side == 1 ? QStringLiteral("home") : QStringLiteral("away"), {table}};
    }

    Block lineUpTable() const
    {
        Block table;
        Line heading;
        heading.add(QString(), GroupTeamW).add(QString(), GroupW);
        for (const char *caption : {"Points", "Min", "Sec", "Ind", "As", "Steal", "TO"})
            heading.add(QString::fromLatin1(caption), GroupValueW);
        table.lines.push_back(heading.styled(Fill::Heading, true));
        for (int side : {1, 2}) {
            for (bool starters : {true, false}) {
                const GroupSums &sums = (starters ? lineUp_ : bench_)[size_t(side)];
                Line line;
                line.add(starters ? team(side) : QString(), GroupTeamW, Qt::AlignLeft)
                    .add(starters ? QStringLiteral("Line Up") : QStringLiteral("Bench"), GroupW, Qt::AlignLeft);
                // The group's seconds are split into minutes and remaining seconds, so 4385
                // seconds print as 73 and 5.
                for (int value : {sums.points, sums.seconds / 60, sums.seconds % 60, sums.index, sums.assists,
                                  sums.steals, sums.turnovers})
                    line.add(QString::number(value), GroupValueW);
                table.lines.push_back(line);
            }
        }
        return table;
    }

    Block teamStatistics(int side) const
    {
        // Reads the side's whole-match records; a code that was never recorded counts as 0.
        const auto count = [&](int code) {
            const auto &byCode = events(side).byCode;
            return QString::number(byCode.contains(code) ? byCode.at(code) : 0);
        };
        Block box;
        box.lines.push_back(Line().caption(team(side), 30, true));
        box.lines.push_back(Line().caption(QStringLiteral("(Team Statistics)"), 30));
        const QString jumpBall = side == 1 ? QStringLiteral("Jumb ball :") : QStringLiteral("Jump ball :");
        for (const auto &[caption, code] : {std::pair{QStringLiteral("Offence :"), int(EvTeamOffence)},
                                            {QStringLiteral("Defence :"), int(EvTeamDefence)},
                                            {QStringLiteral("Turnover :"), int(EvTeamTurnover)},
                                            {jumpBall, int(EvJumpBall)}})
            box.lines.push_back(Line().add(caption, 20, Qt::AlignLeft).add(count(code), 10));
        return box;
    }

    // The score at every fifth minute played so far, and the overtimes'
    // points in an extra column once play went beyond the fortieth minute.
    Block scoreTable() const
    {
        Line minutes, score;
        minutes.add(QStringLiteral("Min"), 10);
        score.add(QStringLiteral("Score"), 10);
        constexpr int Regular = RegularPeriods * QuarterMinutes;
        // Each five-minute column shows its score once minute_ reaches the column's first minute.
        // At minute 36 every column through 40 is filled, while at minute 34 the 40 column stays -
        // : -.
        for (int t = 5; t <= Regular; t += 5) {
            minutes.add(QString::number(t), ScoreW);
            score.add(t - 4 <= minute_ ? QStringLiteral("%1 : %2").arg(timeline_.pointsUpTo(1, t))
                                             .arg(timeline_.pointsUpTo(2, t))
                                       : QStringLiteral("- : -"),
                      ScoreW);
        }
        // Past regular time, one extra column headed by minute_ adds up the points of the overtime
        // periods through the clock's current period.
        if (minute_ > Regular) {
            std::array<int, 3> overtime{};
            for (int side : {1, 2})
                for (int period = RegularPeriods + 1; period <= timeline_.clock().period; ++period)
                    overtime[size_t(side)] += timeline_.pointsInPeriod(side, period);
            minutes.add(QString::number(minute_), ScoreW);
            score.add(QStringLiteral("%1 : %2").arg(overtime[1]).arg(overtime[2]), ScoreW);
        }
        Block table;
        table.lines = {minutes.styled(Fill::Heading, true), score.styled(Fill::Heading)};
        return table;
    }

    report::Band summaryBand() const
    {
        return {QStringLiteral("summary"), {lineUpTable(), teamStatistics(1), teamStatistics(2), scoreTable()}};
    }

    // A reference, so the request has to outlive the builder; buildBasicReport keeps it alive for
    // the whole call.
    const BasicReportRequest &request_;
    MatchFacts facts_;
    MatchTimeline timeline_;
    BoxScoreSet box_;
    std::map<std::pair<int, int>, int> balances_;
    int minute_; // the last game minute the report counts
    int firstMinute_ = 1;
    GameStretch stretch_; // the game time the report counts
    // The per-side arrays below are indexed by side 1 and 2; slot 0 stays unused.
    std::array<SideEvents, 3> events_;
    std::array<int, 3> timeOuts_{};
    std::array<QList<int>, 3> starters_; // the five of each side who started the match
    std::array<GroupSums, 3> lineUp_{}, bench_{};
};

} // namespace

// A fresh builder per call, so group sums never carry over from one report to the next.
report::Content buildBasicReport(fb::Connection &db, const BasicReportRequest &request)
{
    return BasicReportBuilder(db, request).build();
}
