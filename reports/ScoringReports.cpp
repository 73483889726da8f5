// Points by players with shots by zone, points comparison by quarters, starters and bench.
#include "reports/PlayerReportBase.h"

#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/EventStore.h"
#include "data/FbClient.h"
#include "data/StatLines.h"
#include "publish/MatchTimeline.h"
#include "reports/BasicReport.h"
#include "reports/ReportFrame.h"
#include "reports/ReportPages.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>

using namespace player_reports;

namespace {

// ---- Shots by zone ------------------------------------------------------------

// Made and attempted shots of some records: free throws, two-pointers of
// zones 1 to 6, three-pointers of zones 1, 2, 3, 4 and 6 (a three-pointer
// recorded in zone 5 counts nowhere).
struct ZoneShots
{
    // Index 0 counts made free throws and index 1 counts attempts; free throws have no zone.
    std::array<int, 2> free{};
    // Zones index the arrays directly, so index 0 is never written and stays zero. three[5] also
    // stays zero because add skips a three-pointer recorded in zone 5.
    std::array<std::array<int, 2>, 7> two{}, three{}; // [zone]: made, attempted

    // The code picks one cell and counts one attempt, plus one made shot when the code is a made
    // code. For example, EvMade2 with parameter 3 turns two[3] from {0,0} into {1,1}. EvMiss3 with
    // parameter 5 finds no cell and changes nothing.
    void add(const RecordedEvent &e)
    {
        const bool made = e.code == EvMade1 || e.code == EvMade2 || e.code == EvMade3;
        // A negative parameter converts to a huge size_t and fails the zone <= 6 test. Such a two-
        // or three-pointer is dropped, as is one with parameter 0 or above 6.
        const size_t zone = size_t(e.parameter);
        std::array<int, 2> *cell = nullptr;
        if (e.code == EvMade1 || e.code == EvMiss1)
            cell = &free;
        else if ((e.code == EvMade2 || e.code == EvMiss2) && zone >= 1 && zone <= 6)
            cell = &two[zone];
        else if ((e.code == EvMade3 || e.code == EvMiss3) && zone >= 1 && zone <= 6 && zone != 5)
            cell = &three[zone];
        // Events that are not shots, and shots with an unusable zone, leave every counter
        // untouched.
        if (!cell)
            return;
        (*cell)[0] += made;
        (*cell)[1] += 1;
    }
    // Adds made and attempted counts over all seven entries. The unused index 0 and three[5]
    // contribute zero.
    static std::array<int, 2> sum(const std::array<std::array<int, 2>, 7> &zones)
    {
        std::array<int, 2> s{};
        for (const auto &z : zones) {
            s[0] += z[0];
            s[1] += z[1];
        }
        return s;
    }
    std::array<int, 2> twos() const { return sum(two); }
    std::array<int, 2> threes() const { return sum(three); }
    // Counts only the shots add kept. For example, 3 free throws, 4 two-pointers and 1
    // three-pointer made give 3 + 8 + 3 = 14.
    int points() const { return free[0] + 2 * twos()[0] + 3 * threes()[0]; }

    // Each zone's "2: made/attempted", and "3: made/attempted" where a
    // three-pointer can be taken.
    Court court(double width, double height) const
    {
        // Zone N's text goes into c.zones[N - 1], so zones 1 to 6 fill entries 0 to 5.
        Court c{.zones = {}, .width = width, .height = height};
        for (size_t zone = 1; zone <= 6; ++zone) {
            QString text = QStringLiteral("2: %1/%2").arg(two[zone][0]).arg(two[zone][1]);
            // Zone 5 shows only its two-point text, matching add, which never counts a three
            // there.
            if (zone != 5)
                text += QStringLiteral(" 3: %1/%2").arg(three[zone][0]).arg(three[zone][1]);
            c.zones[zone - 1] = text;
        }
        return c;
    }
};

class PointsByPlayers : public MatchReport
{
public:
    using MatchReport::MatchReport;

    // One band per player who took part: side 1's players first, then side 2's, in tookPart's
    // order.
    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Player shoots"));
        std::vector<std::vector<report::Band>> players;
        for (int side : {1, 2})
            for (const Player &p : tookPart(side))
                players.push_back({band(side, p)});
        // Three players a page under the frame's header, four on later pages.
        report::Page page{{report::teamsBand(facts_, QStringLiteral("Player shoots"))}};
        // room counts the player bands still to fit on the current page; the first page also
        // carries the teams band.
        size_t room = 3;
        for (auto &bands : players) {
            // A new page starts only when a band needs one, so no empty page is pushed. For
            // example, 8 players give pages of 3, 4 and 1 players, and 7 players give 3 and 4.
            if (room == 0) {
                c.pages.push_back(std::move(page));
                page = {};
                room = 4;
            }
            page.bands.insert(page.bands.end(), bands.begin(), bands.end());
            --room;
        }
        // The last page is always pushed. With no players at all, the report is one page holding
        // only the teams band.
        c.pages.push_back(std::move(page));
        return c;
    }

private:
    static constexpr double PanelW = 54, CourtW = 52, CourtH = 30, InfoW = 36;

    // Scans every timeline event on each call, and band calls it five times per player. With no
    // period, every period counts, overtime included.
    ZoneShots shots(int side, int shirt, std::optional<int> period) const
    {
        ZoneShots z;
        for (const RecordedEvent &e : timeline_.events())
            if (e.side == side && e.player == shirt && (!period || e.clock.period == *period))
                z.add(e);
        return z;
    }

    // Shows made, attempted and the percentage that truncatedPercent gives for them.
    static Line summary(const QString &caption, const std::array<int, 2> &s)
    {
        return Line()
            .caption(caption, 10, true)
            .caption(QStringLiteral("%1 / %2  %3%").arg(s[0]).arg(s[1]).arg(truncatedPercent(s[0], s[1])), 30);
    }

    report::Band band(int side, const Player &p) const
    {
        // The totals cover every period, while the four panels below match periods 1 to 4 exactly.
        // Overtime shots therefore appear in these totals but in no panel.
        const ZoneShots whole = shots(side, p.shirt, std::nullopt);
        Block info;
        info.lines.push_back(Line().caption(team(side), InfoW, true));
        info.lines.push_back(Line().caption(QStringLiteral("Number"), 14).caption(report::shirtText(p.shirt), 22, true));
        info.lines.push_back(Line().caption(QStringLiteral("First name"), 14).caption(p.firstName, 22, true));
        info.lines.push_back(Line().caption(QStringLiteral("Last name"), 14).caption(p.surname, 22, true));
        // The player may have no box score row; the points line then shows 0.
        const BoxRow *row = box_.side(side).player(p.shirt);
        for (const auto &[caption, s] : {std::pair{QStringLiteral("1 P"), whole.free},
                                         {QStringLiteral("2 P"), whole.twos()},
                                         {QStringLiteral("3 P"), whole.threes()}})
            info.lines.push_back(summary(caption, s));
        // Points come from the box score, not from whole.points(), which counts only zone-valid
        // shots.
        info.lines.push_back(Line().caption(QStringLiteral("Points"), 14).caption(
            QString::number(row ? row->count(BC_POINTS) : 0), 22, true));
        // The band's name is "player <side> <shirt>".
        report::Band band{QStringLiteral("player %1 %2").arg(side).arg(report::shirtText(p.shirt)), {info}};
        static const char *const quarters[] = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"};
        for (int q = 1; q <= 4; ++q) {
            const ZoneShots z = shots(side, p.shirt, q);
            Block panel;
            panel.lines.push_back(Line().caption(QString::fromLatin1(quarters[q - 1]), PanelW, true,
                                                 Qt::AlignHCenter));
            panel.court = z.court(CourtW, CourtH);
            panel.after = {summary(QStringLiteral("1P:"), z.free), summary(QStringLiteral("2P:"), z.twos()),
                           summary(QStringLiteral("3P:"), z.threes()),
                           Line().caption(QStringLiteral("Total:"), 10, true).caption(QString::number(z.points()), 30)};
            band.blocks.push_back(std::move(panel));
        }
        return band;
    }
};

class PointsComparison : public MatchReport
{
public:
    using MatchReport::MatchReport;

    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Comparative points statistics"));
        Block points;
        points.large = true;
        // The two team totals come from the timeline, side by side on one large line.
        points.lines.push_back(Line()
                                   .caption(QStringLiteral("%1 %2").arg(team(1)).arg(timeline_.points(1)), 130, true)
                                   .caption(QStringLiteral("%1 %2").arg(team(2)).arg(timeline_.points(2)), 130, true));
        report::Page page{{report::teamsBand(facts_, QStringLiteral("Comparative points statistics")),
                           {QStringLiteral("points"), {points}}}};
        static const char *const quarters[] = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"};
        // Two bands, quarters 1–2 and then 3–4. Each holds four panels in the order quarter, side
        // 1, side 2: Q1 side 1, Q1 side 2, Q2 side 1, Q2 side 2.
        for (int half = 0; half < 2; ++half) {
            report::Band band{QStringLiteral("quarters %1-%2").arg(2 * half + 1).arg(2 * half + 2), {}};
            for (int q = 2 * half + 1; q <= 2 * half + 2; ++q)
                for (int side : {1, 2})
                    band.blocks.push_back(panel(side, q, QString::fromLatin1(quarters[q - 1])));
            page.bands.push_back(std::move(band));
        }
        c.pages.push_back(std::move(page));
        return c;
    }

private:
    static constexpr double PanelW = 64, CourtH = 40;

    // The fourth quarter takes every overtime.
    Block panel(int side, int quarter, const QString &caption) const
    {
        ZoneShots z;
        for (const RecordedEvent &e : timeline_.events())
            if (e.side == side && (quarter < 4 ? e.clock.period == quarter : e.clock.period >= 4))
                z.add(e);
        Block block;
        block.lines.push_back(Line().caption(caption + QStringLiteral(" - ") + team(side), PanelW, true));
        block.court = z.court(PanelW, CourtH);
        // The heading row above the three shot rows; each of its four cells is 16 wide.
        block.after.push_back(Line()
                                  .add(QString(), 16)
                                  .add(QStringLiteral("Made"), 16)
                                  .add(QStringLiteral("Attempted"), 16)
                                  .add(QStringLiteral("%"), 16)
                                  .styled(Fill::Heading, true));
        for (const auto &[caption, s] : {std::pair{QStringLiteral("1 P"), z.free},
                                         {QStringLiteral("2 P"), z.twos()},
                                         {QStringLiteral("3 P"), z.threes()}})
            block.after.push_back(Line()
                                      .add(caption, 16)
                                      .add(QString::number(s[0]), 16)
                                      .add(QString::number(s[1]), 16)
                                      .add(QString::number(percent(s[0], s[1])), 16));
        return block;
    }
};

class StartersBench : public MatchReport
{
public:
    // Two more box score sets are built, one with only starters and one with only the others. Both
    // are built in the constructor, so build() makes no further queries for them.
    StartersBench(fb::Connection &db, const MatchReportRequest &request)
        : MatchReport(db, request), starters_(BoxScoreBuilder(db).build(request.match, {.starters = true})),
          bench_(BoxScoreBuilder(db).build(request.match, {.starters = false}))
    {
    }

    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Starters / Banch Comparation"));
        // The heading is two lines whose cell widths must add up alike. Rebounds (24) sits over D,
        // O, T of 8 each. Blocks (16) and Fouls (24) sit over the five 8-wide cells "", ON, PF,
        // ON, TF. Both lines total 240.
        Line top, bottom;
        top.add(QStringLiteral("Team"), 50).add(QStringLiteral("Pts"), 10);
        bottom.add(QString(), 50).add(QString(), 10);
        for (const char *caption : {"1 P", "2 P", "3 P", "Field goals"}) {
            top.add(QString::fromLatin1(caption), 18);
            bottom.add(QString(), 18);
        }
        top.add(QStringLiteral("Rebounds"), 24).add(QStringLiteral("As"), 8).add(QStringLiteral("Steal"), 8)
            .add(QStringLiteral("TO"), 8).add(QStringLiteral("Blocks"), 16).add(QStringLiteral("Fouls"), 24)
            .add(QStringLiteral("Min"), 10).add(QStringLiteral("Ind"), 10);
        for (const char *caption : {"D", "O", "T"})
            bottom.add(QString::fromLatin1(caption), 8);
        bottom.add(QString(), 8).add(QString(), 8).add(QString(), 8);
        // These five cells line up with the last five of the eleven 8-wide counts in line():
        // blocks, blocked, fouls, fouls drawn, technicals.
        for (const char *caption : {"", "ON", "PF", "ON", "TF"})
            bottom.add(QString::fromLatin1(caption), 8);
        bottom.add(QString(), 10).add(QString(), 10);
        Block table;
        table.lines = {top.styled(Fill::Heading, true), bottom.styled(Fill::Heading, true)};
        // Rows run side 1 starters, side 1 bench, side 2 starters, side 2 bench.
        for (int side : {1, 2})
            for (bool starter : {true, false})
                table.lines.push_back(line(side, starter));
        report::Page page{{report::teamsBand(facts_, QStringLiteral("Starters / Banch Comparation")),
                           {QStringLiteral("table"), {table}}}};
        // Two pies a figure, one a side.
        static const std::pair<BoxColumn, const char *> figures[] = {
            {BC_POINTS, "Points"}, {BC_INDEX, "Index"}, {BC_REBOUNDS, "Rebounds"}, {BC_FOULS, "Fouls"}, {BC_BLOCKS, "Blocks"}};
        // One band per side, each with the five pies of figures.
        for (int side : {1, 2}) {
            report::Band pies{QStringLiteral("pies %1").arg(side), {}};
            // colours[0] colours the starters' slice and the series, and colours[1] the bench's
            // slice.
            const std::array<QColor, 2> colours = side == 1 ? std::array<QColor, 2>{Qt::yellow, Qt::blue}
                                                            : std::array<QColor, 2>{QColor(0x90, 0xEE, 0x90), Qt::red};
            for (const auto &[column, name] : figures) {
                const int s = value(starters_.side(side).totals, column),
                          b = value(bench_.side(side).totals, column);
                Block block;
                block.chart = Chart{.kind = Chart::Kind::Pie,
                                    .title = team(side) + QStringLiteral(": ") + QString::fromLatin1(name),
                                    .series = {{team(side), colours[0],
                                                {{0, double(std::max(s, 0)), QStringLiteral("Starters %1").arg(s), colours[0]},
                                                 {0, double(std::max(b, 0)), QStringLiteral("Banch %1").arg(b), colours[1]}}}},
                                    .width = 51,
                                    .height = 40};
                pies.blocks.push_back(std::move(block));
            }
            page.bands.push_back(std::move(pies));
        }
        c.pages.push_back(std::move(page));
        return c;
    }

private:
    // The index is read through operator[] and rounded with roundHalfEven; every other column is
    // read through count.
    static int value(const BoxRow &row, BoxColumn column)
    {
        return column == BC_INDEX ? roundHalfEven(row[BC_INDEX]) : row.count(column);
    }

    // The minutes the group's players were on court.
    int minutes(int side, bool starter) const
    {
        int seconds = 0;
        for (const BoxRow &row : box_.side(side).players)
            if ((row.count(BC_STARTER) == 1) == starter)
                seconds += timeline_.secondsOnCourt(side, row.count(BC_SHIRT));
        return seconds / 60;
    }

    Line line(int side, bool starter) const
    {
        // Every column except minutes comes from the group's own box score totals.
        const BoxRow &t = (starter ? starters_ : bench_).side(side).totals;
        Line line;
        line.add(team(side) + (starter ? QStringLiteral(" Starters") : QStringLiteral(" Banch")), 50, Qt::AlignLeft)
            .add(QString::number(t.count(BC_POINTS)), 10)
            .add(shots(t.count(BC_FT_MADE), t.count(BC_FT_ATTEMPTED), t.count(BC_FT_PERCENT)), 18)
            .add(shots(t.count(BC_TWO_MADE), t.count(BC_TWO_ATTEMPTED), t.count(BC_TWO_PERCENT)), 18)
            .add(shots(t.count(BC_THREE_MADE), t.count(BC_THREE_ATTEMPTED), t.count(BC_THREE_PERCENT)), 18)
            .add(shots(t.count(BC_FG_MADE), t.count(BC_FG_ATTEMPTED), roundHalfEven(t[BC_FG_PERCENT])), 18);
        for (BoxColumn c : {BC_DEF_REBOUNDS, BC_OFF_REBOUNDS, BC_REBOUNDS, BC_ASSISTS, BC_STEALS, BC_TURNOVERS, BC_BLOCKS,
                            BC_BLOCKED, BC_FOULS, BC_FOULS_DRAWN, BC_TECHNICALS})
            line.add(QString::number(t.count(c)), 8);
        // Minutes come from the whole match's box_ rows and the timeline, not from starters_ or
        // bench_.
        line.add(QString::number(minutes(side, starter)), 10).add(QString::number(value(t, BC_INDEX)), 10);
        return line;
    }

    BoxScoreSet starters_, bench_;
};

} // namespace

// Each builder makes a fresh report object for the request and builds it once.
report::Content buildPointsByPlayers(fb::Connection &db, const MatchReportRequest &request)
{
    return PointsByPlayers(db, request).build();
}

report::Content buildPointsComparison(fb::Connection &db, const MatchReportRequest &request)
{
    return PointsComparison(db, request).build();
}

report::Content buildStartersBench(fb::Connection &db, const MatchReportRequest &request)
{
    return StartersBench(db, request).build();
}
