// Points by attack: second attack and fast break, points from the paint.
#include "reports/PlayerReportBase.h"

#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/EventStore.h"
#include "data/EventRecords.h"
#include "data/FbClient.h"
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

// ---- Second attack and fast break -----------------------------------------

class SecondAttackFastBreak : public MatchReport
{
public:
    using MatchReport::MatchReport;

    // Builds one page: the teams band, one table band per side, and then a points-from band. That
    // last band reads the sums the side tables collected, so the side bands have to be built
    // first.
    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Second Attack / Fast Break"));
        report::Page page{{report::teamsBand(facts_, QStringLiteral("Second Attack / Fast Break"))}};
        EventStatistics statistics(db_);
        // Indexed by side 1 and 2; slot 0 is never filled.
        std::array<Sums, 3> sides{};
        for (int side : {1, 2})
            page.bands.push_back({sideBand(side),
                                  {block(statistics, side, sides[size_t(side)])}});
        Block pointsFrom;
        pointsFrom.lines.push_back(Line().caption(QStringLiteral("Points from:"), 40, true));
        for (int side : {1, 2}) {
            const Sums &s = sides[size_t(side)];
            // Only the made cells count toward fast break and second attack. For example, 12
            // fast-break points out of a total of 60 print as Fast Break 12 (20%).
            const int fast = s.madeOf(FastBreak), second = s.madeOf(SecondAttack);
            pointsFrom.lines.push_back(
                Line()
                    .caption(team(side), 70, true)
                    .caption(QStringLiteral("Fast Break %1 (%2%)").arg(fast).arg(percent(fast, s.total)), 50)
                    .caption(QStringLiteral("Second Attack %1 (%2%)").arg(second).arg(percent(second, s.total)), 50)
                    .caption(QStringLiteral("Total Points %1").arg(s.total), 40));
        }
        page.bands.push_back({QStringLiteral("points from"), {pointsFrom}});
        c.pages.push_back(std::move(page));
        return c;
    }

private:
    // The attack types as passed to the statistics queries; each also serves as a 1-based index
    // into Sums.
    static constexpr int SecondAttack = 1, FastBreak = 2;
    // Widths of a shooting cell, the total cell and each related-share cell.
    static constexpr double ShotW = 22, TotalW = 18, RelatedW = 24;

    // Made and missed points of the cells, [attack type - 1][value - 2], and the total.
    struct Sums
    {
        std::array<std::array<int, 2>, 2> made{}, missed{};
        int total = 0;

        // Adds both shot values of one attack type; for example, madeOf(FastBreak) adds made[1][0]
        // and made[1][1].
        int madeOf(int attack) const { return made[size_t(attack - 1)][0] + made[size_t(attack - 1)][1]; }
        // Folds one player's sums into the side's, so the side's totals line is the sum of the
        // player lines rather than a separate query.
        void add(const Sums &o)
        {
            for (size_t a = 0; a < 2; ++a)
                for (size_t v = 0; v < 2; ++v) {
                    made[a][v] += o.made[a][v];
                    missed[a][v] += o.missed[a][v];
                }
            total += o.total;
        }
    };

    // Runs eight queries, made and missed for each attack type and each shot value, plus one for
    // the total asked with neither an event code nor an attack type.
    Sums sums(EventStatistics &statistics, int side, int shirt) const
    {
        Sums s;
        const int match = request_.match;
        for (int attack : {SecondAttack, FastBreak})
            for (int value : {2, 3}) {
                // The shot value picks the event codes: 2 uses the two-point made and missed
                // codes, and 3 uses the three-point ones.
                const int madeCode = value == 2 ? EvMade2 : EvMade3, missedCode = value == 2 ? EvMiss2 : EvMiss3;
                s.made[size_t(attack - 1)][size_t(value - 2)] =
                    statistics.pointsByAttackType(match, Side(side), shirt, madeCode, attack);
                s.missed[size_t(attack - 1)][size_t(value - 2)] =
                    statistics.missesByAttackType(match, Side(side), shirt, missedCode, attack);
            }
        s.total = statistics.pointsByAttackType(match, Side(side), shirt, std::nullopt, std::nullopt);
        return s;
    }

    // Writes four shooting cells in the order second attack 2 and 3, then fast break 2 and 3,
    // matching the headings. The total follows, then the two shares in the reverse order, fast
    // break before second attack, as the bottom heading row lists them.
    static Line cells(const Sums &s, Line line)
    {
        for (int attack : {SecondAttack, FastBreak})
            for (size_t v = 0; v < 2; ++v) {
                const int made = s.made[size_t(attack - 1)][v], tried = made + s.missed[size_t(attack - 1)][v];
                line.add(shots(made, tried, percent(made, tried)), ShotW);
            }
        line.add(QString::number(s.total), TotalW);
        for (int attack : {FastBreak, SecondAttack}) {
            const int part = s.madeOf(attack);
            // With no total the share cell stays blank instead of dividing by zero; otherwise a
            // part of 6 out of 24 prints 6/24 25%.
            line.add(s.total < 1 ? QString() : QStringLiteral("%1/%2 %3%").arg(part).arg(s.total).arg(percent(part, s.total)),
                     RelatedW);
        }
        return line;
    }

    // Builds a side's table and adds every player's sums into sideSums, which the caller reads
    // afterwards for the points-from band. The caller has to pass sums that start at zero.
    Block block(EventStatistics &statistics, int side, Sums &sideSums) const
    {
        Line top = headingCells(), bottom;
        // The blank lead spans the number and both name widths, so the value captions on this row
        // fall under their top headings.
        bottom.add(QString(), NumberW + FirstNameW + LastNameW);
        top.add(QStringLiteral("Second Attack"), 2 * ShotW).add(QStringLiteral("Fast Break"), 2 * ShotW)
            .add(QStringLiteral("Total Points"), TotalW)
            .add(QStringLiteral("Related to total Points (%)"), 2 * RelatedW);
        for (const char *caption : {"2 points", "3 points", "2 points", "3 points"})
            bottom.add(QString::fromLatin1(caption), ShotW);
        bottom.add(QString(), TotalW).add(QStringLiteral("Fast Break"), RelatedW)
            .add(QStringLiteral("Second Attack"), RelatedW);
        std::vector<Line> players;
        for (const Player &p : roster(side)) {
            const Sums s = sums(statistics, side, p.shirt);
            sideSums.add(s);
            players.push_back(cells(s, playerCells(p)));
        }
        // The totals come from the accumulated side sums, so this line has to follow the player
        // loop.
        const Line totals =
            cells(sideSums, Line().add(QStringLiteral("Total"), NumberW + FirstNameW + LastNameW, Qt::AlignLeft));
        return sideBlock(teamLine(side, top.width(), coachText(side)),
                         {top.styled(Fill::Heading, true), bottom.styled(Fill::Heading, true)}, players,
                         Line(totals).styled(Fill::Heading, true));
    }
};

// ---- Points from the paint --------------------------------------------------

class Paint : public MatchReport
{
public:
    using MatchReport::MatchReport;

    // Splits each side's made and missed two- and three-point shots by whether the record's
    // parameter is 5, which this report treats as in the paint. It then prints a shots table, a
    // line of points and rates, and a pie for each side.
    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Points from Paint"));
        // Shots of each side: [side][in the paint][value - 2] made and missed.
        std::array<std::array<std::array<std::array<int, 2>, 2>, 2>, 3> paintShots{};
        for (const ParameterRecord &record : readParameterRecords(db_, request_.match)) {
            // Records of neither side are skipped, so slot 0 of paintShots stays zero.
            if (record.side != 1 && record.side != 2)
                continue;
            auto &area = paintShots[size_t(record.side)][record.parameter == 5 ? 1 : 0];
            for (int value : {2, 3}) {
                // made and missed hold a shot's value, so each comparison adds 1 to at most one
                // cell per value. A record with made 3 adds only to the three-point made count.
                area[size_t(value - 2)][0] += record.made == value;
                area[size_t(value - 2)][1] += record.missed == value;
            }
        }
        Line heading;
        heading.add(QStringLiteral("Team"), 70).add(QStringLiteral("Paint In 2 points"), 34)
            .add(QStringLiteral("Paint Out 2 points"), 34).add(QStringLiteral("Paint Out 3 points"), 34);
        Block table;
        table.lines.push_back(heading.styled(Fill::Heading, true));
        Block rates;
        rates.lines.push_back(Line().caption(QStringLiteral("Total points (Rate %):"), 60, true));
        report::Band pies{QStringLiteral("pies"), {}};
        for (int side : {1, 2}) {
            const auto &s = paintShots[size_t(side)];
            const auto cell = [](const std::array<int, 2> &madeMissed) {
                const int tried = madeMissed[0] + madeMissed[1];
                return shots(madeMissed[0], tried, percent(madeMissed[0], tried));
            };
            // The columns are paint two-pointers, outside two-pointers and outside three-pointers.
            table.lines.push_back(Line()
                                      .add(team(side), 70, Qt::AlignLeft)
                                      .add(cell(s[1][0]), 34)
                                      .add(cell(s[0][0]), 34)
                                      .add(cell(s[0][1]), 34));
            // Made counts are turned into points by their value. For example, 10 made in the
            // paint, 9 outside twos and 4 threes give 20, 18 and 12, a total of 50.
            const int in = 2 * s[1][0][0], outTwo = 2 * s[0][0][0], outThree = 3 * s[0][1][0];
            const int total = in + outTwo + outThree;
            // i and o are shares of the total. The outside line prints 100 - i so that the two
            // shares add up to 100, and the pie's third slice takes whatever i and o leave: with
            // the figures above, 40, 36 and 24.
            const int i = percent(in, total), o = percent(outTwo, total);
            rates.lines.push_back(Line()
                                      .caption(team(side), 70, true)
                                      .caption(QStringLiteral("Paint In %1 ( %2% )").arg(in).arg(i), 50)
                                      .caption(QStringLiteral("Paint Out %1 ( %2% )").arg(outTwo + outThree).arg(100 - i), 50)
                                      .caption(QStringLiteral("Total Points %1").arg(total), 40));
            Block pie;
            pie.chart = Chart{.kind = Chart::Kind::Pie, .title = team(side), .series = {}, .width = 110, .height = 70};
            pie.chart->series.push_back(
                {team(side), Qt::yellow,
                 {{0, double(i), QStringLiteral("%1% 2p from  Paint").arg(i), Qt::yellow},
                  {0, double(o), QStringLiteral("%1% 2p out of Paint").arg(o), Qt::red},
                  {0, double(100 - i - o), QStringLiteral("%1% 3p out of Paint").arg(100 - i - o), Qt::blue}}});
            pies.blocks.push_back(std::move(pie));
        }
        // The bands run in order: teams, the shots table, the rate lines, and one band holding
        // both pies.
        c.pages.push_back({{report::teamsBand(facts_, QStringLiteral("Points from Paint")),
                            {QStringLiteral("table"), {table}},
                            {QStringLiteral("rates"), {rates}},
                            std::move(pies)}});
        return c;
    }
};

} // namespace

// Each call builds a fresh report object from the connection and the request.
report::Content buildSecondAttackFastBreak(fb::Connection &db, const MatchReportRequest &request)
{
    return SecondAttackFastBreak(db, request).build();
}

report::Content buildPaint(fb::Connection &db, const MatchReportRequest &request)
{
    return Paint(db, request).build();
}
