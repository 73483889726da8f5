/*
 * Builds the reports that follow the score through a stored match: score by minutes, the lead-list
 * table summary, the score graph, the diagrams by period and the play-by-play. ReportBase reads
 * the match facts and the recorded events into a timeline, and most builders replay those events
 * in stored order through MinuteCount and ScoreWalk to learn each record's game minute and the
 * running score. MinuteCount keeps the clock between calls, so the records must be stepped one by
 * one from the first. Each builder then fills report::Content pages with lines, blocks and charts,
 * through tablePages or with bands of its own. The play-by-play report works differently: it reads
 * its own rows and keeps its own score.
 */
#include "reports/ScoreFlow.h"

#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/EventRecords.h"
#include "data/FbClient.h"
#include "publish/MatchTimeline.h"
#include "reports/ReportFrame.h"
#include "reports/ReportPages.h"
#include "reports/ReportRenderer.h"

#include <algorithm>
#include <array>
#include <map>

using report::Block;
using report::Chart;
using report::ChartSeries;
using report::Fill;
using report::Line;

// Only minute-change and overtime records move the clock; any other record leaves every field as
// it was and answers false.
bool MinuteCount::step(const RecordedEvent &event)
{
    if (event.code != EvMinuteChange && event.code != EvOverTime)
        return false;
    // The reading before the change is kept because the minute that closes, and whether it ends
    // the period, are judged on it and not on the new clock.
    const MatchClock before = clock_;
    clock_ = clock_.afterMinuteChange();
    // A change that lets a waiting clock run closes no minute.
    if (before.ended() || before.atPeriodStart())
        return false;
    // Elapsed is set from the clock's own minute through gameMinute rather than counted up, so it
    // follows the clock even across period boundaries.
    elapsed_ = gameMinute(before.period, before.minute);
    // The clock counts down, so a change made at minute 0 leaves the period's last minute.
    closedPeriod_ = before.minute == 0;
    return true;
}

namespace {

// The points of a made shot, 0 for any other record.
int shotPoints(const RecordedEvent &e)
{
    switch (e.code) {
    case EvMade1: return 1;
    case EvMade2: return 2;
    case EvMade3: return 3;
    default: return 0;
    }
}

// Both running scores along the records, with the game minute of each.
struct ScoreWalk
{
    // Steps minutes and score in one call, so a shot is always placed in the minute the clock
    // stood at when it was recorded.
    MinuteCount minutes;
    // Element 0 is unused; points of a record whose side is neither 1 nor 2 are returned by step
    // but never added.
    std::array<int, 3> score{}; // [1] home, [2] away

    // Takes a record; answers the points it scored (its side's).
    int step(const RecordedEvent &e)
    {
        minutes.step(e);
        const int points = shotPoints(e);
        if (points > 0 && (e.side == 1 || e.side == 2))
            score[size_t(e.side)] += points;
        return points;
    }
    // The lead of a side: its points less the other's.
    int lead(int side) const { return score[size_t(side)] - score[size_t(3 - side)]; }
};

const QString TakeTheLead = QStringLiteral("Take the lead"), Drawn = QStringLiteral("Drawn"),
              MaximumLead = QStringLiteral("Maximum lead");

// The chart colours: home black, away silver.
const QColor HomeColour(Qt::black), AwayColour(0xC0, 0xC0, 0xC0);

} // namespace

// Makes two passes over the records. The first records each change of lead and each levelling, and
// it collects every side's largest lead. The second replays the records from a fresh score and
// inserts a Maximum lead entry each time the scoring side's lead equals that largest lead, so a
// maximum reached twice is listed twice.
std::vector<LeadListEntry> leadList(const std::vector<RecordedEvent> &events)
{
    std::vector<LeadListEntry> list;
    std::array<int, 3> largest{}; // the largest lead of each side
    {
        // The first walk lives in its own block, so the second pass starts from a zero score and
        // minute.
        ScoreWalk walk;
        for (const RecordedEvent &e : events) {
            // This is the lead of the scoring side before the record; a side other than 2 is read
            // as home here, but records of such sides are skipped below.
            const int before = walk.lead(e.side == 2 ? 2 : 1);
            const int points = walk.step(e);
            if (points == 0 || (e.side != 1 && e.side != 2))
                continue;
            const LeadListEntry entry{walk.minutes.minute(), walk.score[1], walk.score[2], {}};
            // Home trailing 10:12 (before −2) that makes a three reaches 13:12, so before + points
            // = 1: Take the lead. A two from 10:12 reaches 12:12: Drawn. A two from 10:13 reaches
            // 12:13 and adds nothing.
            if (before <= 0 && before + points > 0)
                list.push_back({entry.minute, entry.home, entry.away, TakeTheLead});
            else if (before + points == 0)
                list.push_back({entry.minute, entry.home, entry.away, Drawn});
            // At a tie, lead(1) is 0, so the else branch compares lead(2), which is also 0, and
            // neither maximum changes.
            if (walk.lead(1) > 0)
                largest[1] = std::max(largest[1], walk.lead(1));
            else
                largest[2] = std::max(largest[2], walk.lead(2));
        }
    }
    ScoreWalk walk;
    for (const RecordedEvent &e : events) {
        // A side that never led has no largest lead to list.
        if (walk.step(e) == 0 || (e.side != 1 && e.side != 2) || largest[size_t(e.side)] == 0 ||
            walk.lead(e.side) != largest[size_t(e.side)])
            continue;
        const LeadListEntry entry{walk.minutes.minute(), walk.score[1], walk.score[2], MaximumLead};
        // Before the first entry that lies later: a later minute, or the
        // same minute with a score further on.
        const auto later = std::ranges::find_if(list, [&](const LeadListEntry &p) {
            return p.minute > entry.minute ||
                   (p.minute == entry.minute && ((p.home > entry.home && p.away == entry.away) ||
                                                 (p.home == entry.home && p.away > entry.away)));
        });
        list.insert(later, entry);
    }
    return list;
}

namespace {

// The frame and the facts of a report of the match.
struct ReportBase
{
    MatchFacts facts;
    MatchTimeline timeline;

    ReportBase(fb::Connection &db, int match)
        : facts(MatchFacts::read(db, match)), timeline(readRecordedEvents(db, match))
    {
    }

    // Sets only the frame; each builder adds the pages itself.
    report::Content content(const MatchReportRequest &request, const QString &title) const
    {
        report::Content c;
        c.frame = matchFrame(facts, title, request.colour, request.pictureDirectory);
        return c;
    }
};

// Score by minutes: column widths (mm).
constexpr double MinuteW = 14, LineupW = 66, ScoreW = 20, TimeOutW = 22;

// Zero time-outs leaves the cell blank; 1 gives "1 Time Out" and 3 gives "3 Time Outs".
QString timeOutText(int count)
{
    if (count == 0)
        return {};
    return count == 1 ? QStringLiteral("1 Time Out") : QStringLiteral("%1 Time Outs").arg(count);
}

// One row per game minute that holds a record, showing both fives, the running score at the end of
// that minute and the time-outs taken in it; a Game Start band above the table shows the fives at
// minute 0.
class ScoreByMinutes
{
public:
    // Player names come from the box score, keyed by shirt; if two rows share a shirt, the later
    // row overwrites the earlier one. The map is filled even when details are off.
    ScoreByMinutes(fb::Connection &db, const MatchReportRequest &request, bool details)
        : request_(request), base_(db, request.match), details_(details)
    {
        const BoxScoreSet box = BoxScoreBuilder(db).build(request.match);
        for (int side : {1, 2})
            for (const BoxRow &row : box.side(side).players)
                names_[size_t(side)][row.count(BC_SHIRT)] = row.surname + u' ' + row.firstName;
    }

    report::Content build() const
    {
        report::Content content = base_.content(request_, QStringLiteral("Score by minutes"));
        std::vector<report::Band> first{report::teamsBand(base_.facts, QStringLiteral("Score by minutes")),
                                        startBand()};
        Line heading;
        heading.add(QStringLiteral("Minute"), MinuteW).add(QStringLiteral("Lineup home"), LineupW)
            .add(QStringLiteral("Home score"), ScoreW).add(QStringLiteral("Away score"), ScoreW)
            .add(QStringLiteral("Lineup away"), LineupW).add(QStringLiteral("Time-outs home"), TimeOutW)
            .add(QStringLiteral("Time-outs away"), TimeOutW);
        heading.styled(Fill::Heading, true);
        std::vector<std::vector<Line>> rows;
        // A period's last minute and the next period's start (substitutions
        // before its clock runs) are one game minute: one row.
        const std::vector<ClockReading> readings = minutesWithRecords();
        // The inner while advances i past every reading of the same game minute, so the for loop
        // resumes at the next minute's first reading.
        for (size_t i = 0; i < readings.size(); ++i) {
            const int minute = gameMinute(readings[i].period, readings[i].minute);
            std::vector<ClockReading> sameMinute{readings[i]};
            while (i + 1 < readings.size() && gameMinute(readings[i + 1].period, readings[i + 1].minute) == minute)
                sameMinute.push_back(readings[++i]);
            rows.push_back(row(minute, sameMinute));
        }
        content.pages = report::tablePages(std::move(first), {heading}, rows, details_ ? 38 : 44, 58);
        return content;
    }

private:
    // Periods in order and, within one, the clock minutes counting down:
    // every minute that holds a record.
    std::vector<ClockReading> minutesWithRecords() const
    {
        // Collects each distinct clock reading once, then sorts by period ascending and by clock
        // minute descending, because the clock counts down within a period.
        std::vector<ClockReading> readings;
        for (const RecordedEvent &e : base_.timeline.events())
            if (std::ranges::find(readings, e.clock) == readings.end())
                readings.push_back(e.clock);
        std::ranges::sort(readings, [](const ClockReading &a, const ClockReading &b) {
            return a.period != b.period ? a.period < b.period : a.minute > b.minute;
        });
        return readings;
    }

    // A five as the report prints it: numbers apart, or one name a line.
    QStringList five(int side, QList<int> shirts) const
    {
        // The shirts are taken by value, so sorting them leaves the timeline's list untouched.
        std::ranges::sort(shirts);
        QStringList out;
        for (int shirt : shirts) {
            if (shirt == 0)
                continue;
            const auto name = names_[size_t(side)].find(shirt);
            // With details, each player prints as "[ shirt ] name", and the name is left empty
            // when the shirt is not in the box score.
            out << (details_ ? QStringLiteral("[ %1 ] %2")
                                   .arg(report::shirtText(shirt),
                                        name == names_[size_t(side)].end() ? QString() : name->second)
                             : report::shirtText(shirt));
        }
        // Without details, the shirt numbers are joined with four spaces into one entry, so the
        // minute fits on a single line.
        return details_ ? out : QStringList{out.join(QStringLiteral("    "))};
    }

    // The lines of a minute: one, or one a player in details.
    static std::vector<Line> lines(const QStringList &home, const QStringList &away,
                                   const std::array<QString, 5> &others)
    {
        std::vector<Line> lines;
        // At least one line is made, so a minute with empty fives still shows its number and
        // score.
        const qsizetype count = std::max<qsizetype>({home.size(), away.size(), 1});
        for (qsizetype i = 0; i < count; ++i) {
            // Only the first line of a minute carries the minute, score and time-out cells; the
            // further lines hold only the lineup names.
            const auto other = [&](size_t k) { return i == 0 ? others[k] : QString(); };
            Line line;
            line.add(other(0), MinuteW).add(home.value(i), LineupW, Qt::AlignLeft).add(other(1), ScoreW)
                .add(other(2), ScoreW).add(away.value(i), LineupW, Qt::AlignLeft).add(other(3), TimeOutW)
                .add(other(4), TimeOutW);
            lines.push_back(line);
        }
        return lines;
    }

    report::Band startBand() const
    {
        Block block;
        block.lines = lines(five(1, base_.timeline.fiveAt(1, 0)), five(2, base_.timeline.fiveAt(2, 0)),
                            {QStringLiteral("Game Start"), {}, {}, {}, {}});
        return {QStringLiteral("game start"), {block}};
    }

    // The row of a game minute, from the clock readings that lie in it.
    std::vector<Line> row(int minute, const std::vector<ClockReading> &readings) const
    {
        const MatchTimeline &t = base_.timeline;
        std::array<int, 3> points{}, timeOuts{};
        for (const RecordedEvent &e : t.events()) {
            if (e.side != 1 && e.side != 2)
                continue;
            // The points are summed over every record up to the group's last reading, which is its
            // latest because of the sort, so the cells show the running score at the end of the
            // minute, not the points scored in it.
            if (e.clock.notAfter(readings.back()))
                points[size_t(e.side)] += shotPoints(e);
            // Time-outs, unlike points, count only when their clock reading lies inside this game
            // minute's group.
            if (e.code == EvTimeOut && std::ranges::find(readings, e.clock) != readings.end())
                ++timeOuts[size_t(e.side)];
        }
        return lines(five(1, t.fiveAt(1, minute)), five(2, t.fiveAt(2, minute)),
                     {QString::number(minute), QString::number(points[1]), QString::number(points[2]),
                      timeOutText(timeOuts[1]), timeOutText(timeOuts[2])});
    }

    // A reference: the builder must not outlive the request it was made with.
    const MatchReportRequest &request_;
    ReportBase base_;
    bool details_;
    std::array<std::map<int, QString>, 3> names_; // [side][shirt]: "Surname First name"
};

// Table summary: a column of the lead list, and how many entries a column
// takes on page 1 and on every later page.
constexpr int FirstColumnEntries = 28, LaterColumnEntries = 59;
constexpr double LeadMinuteW = 16, LeadEventW = 34, LeadScoreW = 22, LeadDifferenceW = 22;

// A heading line followed by the entries from `from` up to `from + count`, cut at the end of the
// list; a start past the end gives the heading alone. The difference is home minus away, so 40:45
// shows -5.
Block leadColumn(const std::vector<LeadListEntry> &list, size_t from, size_t count)
{
    Block column;
    column.lines.push_back(Line()
                               .add(QStringLiteral("Minute"), LeadMinuteW)
                               .add(QStringLiteral("Event"), LeadEventW)
                               .add(QStringLiteral("Score"), LeadScoreW)
                               .add(QStringLiteral("Difference"), LeadDifferenceW)
                               .styled(Fill::Heading, true));
    for (size_t i = from; i < std::min(list.size(), from + count); ++i) {
        const LeadListEntry &p = list[i];
        column.lines.push_back(Line()
                                   .add(QString::number(p.minute), LeadMinuteW)
                                   .add(p.text, LeadEventW, Qt::AlignLeft)
                                   .add(QStringLiteral("%1 : %2").arg(p.home).arg(p.away), LeadScoreW)
                                   .add(QString::number(p.home - p.away), LeadDifferenceW));
    }
    return column;
}

// A line chart over the game minutes with a home and an away series.
Chart sidesChart(const QString &title, const MatchFacts &facts, double width, double height)
{
    // Each series starts with a point at (0, 0), so both lines rise from the origin.
    Chart chart{.kind = Chart::Kind::Line, .title = title, .series = {}, .width = width, .height = height};
    chart.series = {ChartSeries{facts.teams[1], HomeColour, {{0, 0, {}, {}}}},
                    ChartSeries{facts.teams[2], AwayColour, {{0, 0, {}, {}}}}};
    return chart;
}

// A point of each side at `x`, the away point labelled with its value.
void addPoints(Chart &chart, double x, int home, int away)
{
    // Only the away value carries a label.
    chart.series[0].values.push_back({x, double(home), {}, {}});
    chart.series[1].values.push_back({x, double(away), QString::number(away), {}});
}

} // namespace

report::Content buildScoreByMinutes(fb::Connection &db, const MatchReportRequest &request, bool details)
{
    return ScoreByMinutes(db, request, details).build();
}

// The do-while makes at least one page, so an empty list still gives page 1 with its first band
// and an empty column. For 70 entries, page 1 takes entries 0–55 in two columns of 28. Page 2 then
// starts at 56 with 59 a column: its left column holds 56–69, and its right column would start at
// 115, so it is left out. That moves from to 174 and ends the loop.
std::vector<report::Page> leadListPages(const std::vector<LeadListEntry> &list, const report::Band &firstBand)
{
    std::vector<report::Page> pages;
    size_t from = 0;
    do {
        const size_t perColumn = pages.empty() ? FirstColumnEntries : LaterColumnEntries;
        report::Page page;
        if (pages.empty())
            page.bands.push_back(firstBand);
        report::Band columns{QStringLiteral("lead list"), {leadColumn(list, from, perColumn)}};
        // A right column past the end of the list is left out, frame and all.
        if (from + perColumn < list.size())
            columns.blocks.push_back(leadColumn(list, from + perColumn, perColumn));
        page.bands.push_back(std::move(columns));
        pages.push_back(std::move(page));
        from += 2 * perColumn;
    } while (from < list.size());
    return pages;
}

report::Content buildTableSummary(fb::Connection &db, const MatchReportRequest &request)
{
    const ReportBase base(db, request.match);
    report::Content content = base.content(request, QStringLiteral("Score by minutes - table summary"));
    content.pages = leadListPages(leadList(base.timeline.events()),
                                  report::teamsBand(base.facts, QStringLiteral("Score by minutes - table summary")));
    return content;
}

// One chart across the printable width, 150 mm high, with a point of each side's score every time
// the count of closed minutes changes. Elapsed is compared before and after each step rather than
// using step's answer, so a closing that leaves elapsed unchanged adds no point.
report::Content buildScoreGraph(fb::Connection &db, const MatchReportRequest &request)
{
    const ReportBase base(db, request.match);
    report::Content content = base.content(request, QStringLiteral("Score by minutes - graphic summary"));
    Chart chart = sidesChart(base.facts.teams[1] + QStringLiteral(" - ") + base.facts.teams[2], base.facts,
                             report::PrintableWidthMm, 150);
    ScoreWalk walk;
    for (const RecordedEvent &e : base.timeline.events()) {
        const int closedBefore = walk.minutes.elapsed();
        walk.step(e);
        if (walk.minutes.elapsed() != closedBefore)
            addPoints(chart, walk.minutes.elapsed(), walk.score[1], walk.score[2]);
    }
    Block graph;
    graph.chart = std::move(chart);
    content.pages.push_back({{report::teamsBand(base.facts, QStringLiteral("Score by minutes - graphic summary")),
                              {QStringLiteral("graph"), {graph}}}});
    return content;
}

// Eight line charts, each counting per side and per period, laid out in two bands of four charts,
// each chart 65 by 76 mm.
report::Content buildDiagrams(fb::Connection &db, const MatchReportRequest &request)
{
    const ReportBase base(db, request.match);
    report::Content content = base.content(request, QStringLiteral("Diagrams"));
    // The eight figures: their titles and the codes each counts (a made
    // shot counts its points).
    struct Figure
    {
        const char *title;
        std::initializer_list<int> codes;
    };
    static const Figure figures[] = {
        {"       Points by periods", {EvMade1, EvMade2, EvMade3}},
        {"       Rebounds by periods", {EvReboundDefence, EvReboundOffence}},
        {"       Defensive rebounds by periods", {EvReboundDefence}},
        {"       Offensive rebounds by periods", {EvReboundOffence}},
        {"Turnovers by periods", {EvTurnover}},
        {"       Steals by periods", {EvSteal}},
        {"       Assistens by periods", {EvAssist}},
        {"       Personal fouls by periods", {EvPersonalFoul, EvTechnicalPlayer}},
    };
    constexpr size_t FigureCount = std::size(figures);
    constexpr double ChartW = 65, ChartH = 76;
    std::vector<Chart> charts;
    for (const Figure &f : figures)
        charts.push_back(sidesChart(QString::fromLatin1(f.title), base.facts, ChartW, ChartH));
    std::array<std::array<int, 3>, FigureCount> counters{};
    MinuteCount minutes;
    for (const RecordedEvent &e : base.timeline.events()) {
        // The closing record is tested before it is counted, so the period's totals are plotted at
        // its end and only then reset.
        if (minutes.step(e) && minutes.closedPeriod()) {
            for (size_t f = 0; f < FigureCount; ++f)
                addPoints(charts[f], minutes.elapsed(), counters[f][1], counters[f][2]);
            // The reset makes every plotted point that period's count alone, not a running total.
            counters = {};
        }
        if (e.side != 1 && e.side != 2)
            continue;
        for (size_t f = 0; f < FigureCount; ++f)
            if (std::ranges::find(figures[f].codes, e.code) != figures[f].codes.end())
                counters[f][size_t(e.side)] += f == 0 ? shotPoints(e) : 1;
    }
    report::Page page{{report::teamsBand(base.facts, QStringLiteral("Diagrams"))}};
    for (size_t row = 0; row < 2; ++row) {
        report::Band band{QStringLiteral("diagrams %1").arg(row + 1), {}};
        for (size_t f = 4 * row; f < 4 * row + 4; ++f) {
            Block block;
            block.chart = std::move(charts[f]);
            band.blocks.push_back(std::move(block));
        }
        page.bands.push_back(std::move(band));
    }
    content.pages.push_back(std::move(page));
    return content;
}

// Reads its rows with readPlayByPlay instead of the timeline and keeps its own running score from
// each row's points, with one single-line table row per event.
report::Content buildPlayByPlay(fb::Connection &db, const MatchReportRequest &request)
{
    const ReportBase base(db, request.match);
    report::Content content = base.content(request, QStringLiteral("Play by play"));
    constexpr double PeriodCol = 14, MinuteCol = 14, PlayerW = 60, ActionW = 52, DefenceW = 26, ScoreCol = 20;
    Line heading;
    heading.add(QStringLiteral("Period"), PeriodCol).add(QStringLiteral("Minute"), MinuteCol).add(QStringLiteral("Home team"), PlayerW)
        .add(QStringLiteral("Away team"), PlayerW).add(QStringLiteral("Action"), ActionW)
        .add(QStringLiteral("Defense"), DefenceW).add(QStringLiteral("Score"), ScoreCol);
    heading.styled(Fill::Heading, true);
    std::array<int, 3> score{};
    std::vector<std::vector<Line>> lines;
    for (const PlayByPlayEvent &event : readPlayByPlay(db, request.match)) {
        // Any side other than 1 is shown in the away column and scores for away.
        const int side = event.side == 1 ? 1 : 2;
        const QString player = event.firstName.trimmed() + u' ' + event.surname.trimmed();
        QString action = event.symbol.trimmed();
        // attackType 1 appends "/Second Attack" and 2 appends "/Fast Break"; any other value
        // leaves the symbol alone. Any nonzero defenceType prints as Zone.
        if (event.attackType == 1)
            action += QStringLiteral("/Second Attack");
        else if (event.attackType == 2)
            action += QStringLiteral("/Fast Break");
        score[size_t(side)] += event.points;
        Line line;
        // The clock restarts every period: the period tells the quarter of a line.
        line.add(periodShortName(event.period), PeriodCol).add(QString::number(event.clockMinute), MinuteCol)
            .add(side == 1 ? player : QString(), PlayerW, Qt::AlignLeft)
            .add(side == 2 ? player : QString(), PlayerW, Qt::AlignLeft)
            .add(action, ActionW, Qt::AlignLeft)
            .add(event.defenceType != 0 ? QStringLiteral("Zone") : QStringLiteral("Man To Man"), DefenceW)
            .add(QStringLiteral("%1 : %2").arg(score[1]).arg(score[2]), ScoreCol);
        lines.push_back({line});
    }
    content.pages = report::tablePages(
        {report::teamsBand(base.facts, QStringLiteral("Play by play (actions per minutes)"))}, {heading}, lines, 48,
        58);
    return content;
}
