// Rebounds, fouls and turnovers per player and side.
#include "reports/PlayerReportBase.h"

#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/EventStore.h"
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

// ---- Rebounds --------------------------------------------------------------

class Rebounds : public MatchReport
{
public:
    using MatchReport::MatchReport;

    // One page: the teams band, then a home block and an away block, each under the band name
    // sideBand gives.
    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Rebounds"));
        report::Page page{{report::teamsBand(facts_, QStringLiteral("Rebounds"))}};
        for (int side : {1, 2})
            page.bands.push_back({sideBand(side), {block(side)}});
        c.pages.push_back(std::move(page));
        return c;
    }

private:
    // Width in mm of each of the five period and total columns, beside the player columns.
    static constexpr double PeriodW = 24;

    // "T / O / D" of the periods 1, 2, 3, 4 and after (all overtimes count
    // with the fourth), and the total.
    QStringList cells(int side, std::optional<int> shirt) const
    {
        QStringList out;
        int allO = 0, allD = 0;
        // Four slots: periods 1 to 3 are matched exactly, and slot 4 takes every period from 4 up,
        // so an offensive rebound in period 5 lands in the fourth column.
        for (int period = 1; period <= 4; ++period) {
            const auto in = [period](const RecordedEvent &e) {
                return period < 4 ? e.clock.period == period : e.clock.period >= 4;
            };
            const int o = count(side, shirt, [&](const RecordedEvent &e) { return e.code == EvReboundOffence && in(e); });
            const int d = count(side, shirt, [&](const RecordedEvent &e) { return e.code == EvReboundDefence && in(e); });
            // For 2 offensive and 5 defensive rebounds the cell reads "7 / 2 / 5".
            out << QStringLiteral("%1 / %2 / %3").arg(o + d).arg(o).arg(d);
            allO += o;
            allD += d;
        }
        // The total is the sum of the four slots, so it always agrees with the cells printed
        // beside it.
        out << QStringLiteral("%1 / %2 / %3").arg(allO + allD).arg(allO).arg(allD);
        return out;
    }

    Block block(int side) const
    {
        Line heading = headingCells();
        for (const char *caption : {"1. period", "2. period", "3. period", "4. period", "Total"})
            heading.add(QString::fromLatin1(caption), PeriodW);
        std::vector<Line> players;
        // Only players who took part get a row; players on the roster who never played are left
        // out.
        for (const Player &p : tookPart(side)) {
            Line line = playerCells(p);
            for (const QString &cell : cells(side, p.shirt))
                line.add(cell, PeriodW);
            players.push_back(line);
        }
        Line totals;
        // The label spans the three player columns so the numbers below line up with the heading.
        totals.add(QStringLiteral("Total"), NumberW + FirstNameW + LastNameW, Qt::AlignLeft);
        // No shirt means every record of the side, so records not tied to a listed player count in
        // the totals though they appear in no player row.
        for (const QString &cell : cells(side, std::nullopt))
            totals.add(cell, PeriodW);
        return sideBlock(teamLine(side, heading.width()), {heading.styled(Fill::Heading, true)}, players,
                         totals.styled(Fill::Heading, true));
    }
};

// ---- Fouls -----------------------------------------------------------------

class Fouls : public MatchReport
{
public:
    using MatchReport::MatchReport;

    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Fouls"));
        report::Page page{{report::teamsBand(facts_, QStringLiteral("Fouls"))}};
        for (int side : {1, 2})
            page.bands.push_back({sideBand(side), {block(side)}});
        // The legend is one caption line per entry, 150 mm wide, in a band of its own after both
        // sides.
        Block legend;
        for (const char *text :
             {"P - [Personal Fault]", "P1 / P2 / P3 - [Personal Fault with one / two / three free throws]",
              "U1 / U2 / U3 - [Unsportsmanlike foul with one / two / three free throws]", "D - [Disqualification]",
              "F - [Fight]", "T - [Tehnical]"})
            legend.lines.push_back(Line().caption(QString::fromLatin1(text), 150));
        page.bands.push_back({QStringLiteral("legend"), {legend}});
        c.pages.push_back(std::move(page));
        return c;
    }

private:
    static constexpr double FoulW = 12;

    // The columns: the foul types in the order printed, T (technical fouls,
    // a code of its own) standing sixth.
    static constexpr std::array<int, 10> Columns{1, 2, 3, 4, 5, 0, 6, 7, 8, 9};

    std::array<int, 10> counts(int side, int shirt) const
    {
        std::array<int, 10> out{};
        for (size_t k = 0; k < Columns.size(); ++k)
            out[k] = Columns[k] == 0
                         ? count(side, shirt, [](const RecordedEvent &e) { return e.code == EvTechnicalPlayer; })
                         : count(side, shirt, [&](const RecordedEvent &e) { return e.foulType == Columns[k]; });
        return out;
    }

    Block block(int side) const
    {
        Line heading = headingCells();
        for (const char *caption : {"P", "P1", "P2", "P3", "U2", "T", "D", "F", "U1", "U3"})
            heading.add(QString::fromLatin1(caption), FoulW);
        std::array<int, 10> sums{};
        std::vector<Line> players;
        // Every rostered player gets a row, so a player with no fouls shows a line of zeros.
        for (const Player &p : roster(side)) {
            Line line = playerCells(p);
            const std::array<int, 10> c = counts(side, p.shirt);
            for (size_t k = 0; k < c.size(); ++k) {
                line.add(QString::number(c[k]), FoulW);
                // Unlike the other two reports, the totals are the sums of the printed player
                // rows.
                sums[k] += c[k];
            }
            players.push_back(line);
        }
        Line totals;
        totals.add(QStringLiteral("Total"), NumberW + FirstNameW + LastNameW, Qt::AlignLeft);
        for (int sum : sums)
            totals.add(QString::number(sum), FoulW);
        // Coach technicals belong to no player, so they are counted over the whole side and shown
        // after the coach's name in the team line.
        const int coachTechnicals =
            count(side, std::nullopt, [](const RecordedEvent &e) { return e.code == EvTechnicalCoach; });
        return sideBlock(teamLine(side, heading.width(),
                                  coachText(side) + QStringLiteral("   TF: %1").arg(coachTechnicals)),
                         {heading.styled(Fill::Heading, true)}, players, totals.styled(Fill::Heading, true));
    }
};

// ---- Turnovers -------------------------------------------------------------

class Turnovers : public MatchReport
{
public:
    // The choice is kept because its filter and description shape every turnover count and the
    // parameters line.
    Turnovers(fb::Connection &db, const MatchReportRequest &request, const ReportChoice &choice)
        : MatchReport(db, request), choice_(choice)
    {
    }

    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Turnovers"));
        Block parameters;
        // The filter's description on the left, and on the right the minute the statistics reach,
        // taken from the timeline's clock.
        parameters.lines.push_back(
            Line()
                .caption(QStringLiteral("Parameters: ") + choice_.description(), 150)
                .caption(QStringLiteral("Statistics until %1. minute").arg(reportMinute(timeline_.clock())), 60,
                         true, Qt::AlignRight));
        report::Page page{{report::teamsBand(facts_, QStringLiteral("Turnovers")),
                           {QStringLiteral("parameters"), {parameters}}}};
        // Turnovers are counted by queries on the stored rows rather than from the timeline, so
        // the chooser's filter can be applied; one store serves every cell.
        EventStore store(db_);
        for (int side : {1, 2})
            page.bands.push_back(
                {sideBand(side), {block(store, side)}});
        c.pages.push_back(std::move(page));
        // The footer numbers 1 to 13 name the type columns of each side's table.
        c.frame.footer << QStringLiteral("Legend: 1) TRAVELLING, 2) BAD PASS, 3) OFFENSIVE FOUL WITH BALL, "
                                         "4) OFFENSIVE FOUL WITHOUT BALL, 5) TECHNICAL FOUL, 6) 3 SECONDS IN THE PAINT,")
                       << QStringLiteral("7) 5 SECONDS, 8) OUT OF BOUNDS, 9) BACKCOURT VIOLATION, 10) BAD LEADING, "
                                         "11) BAD BALL RECEIVING, 12) RULE 5 SECONDS (FT), 13) 8 SECONDS.");
        return c;
    }

private:
    static constexpr double TotalW = 14, TypeW = 10;
    static constexpr int Types = 13;

    // The turnovers of the side (of one player), of one type when given,
    // that the chooser's filter lets through.
    int turnovers(EventStore &store, int side, std::optional<int> shirt, std::optional<int> type) const
    {
        // Starts from the side's turnover records of the match; a shirt narrows on NODR and a type
        // on PAR1, and with neither the count is the side's total.
        DttCondition condition = DttCondition(request_.match, Side(side)).equals(DttColumn::RES, EvTurnover);
        if (shirt)
            condition.equals(DttColumn::NODR, *shirt);
        if (type)
            condition.equals(DttColumn::PAR1, *type);
        return store.countWhere(condition.filter(choice_.filter()));
    }

    // Appends to the given line the total cell and then one cell per type, 14 + 13 × 10 = 144 mm
    // in all; each cell is a query of its own.
    Line counts(EventStore &store, int side, std::optional<int> shirt, Line line) const
    {
        line.add(QString::number(turnovers(store, side, shirt, std::nullopt)), TotalW);
        for (int type = 1; type <= Types; ++type)
            line.add(QString::number(turnovers(store, side, shirt, type)), TypeW);
        return line;
    }

    Block block(EventStore &store, int side) const
    {
        // This table puts the last name before the first name, in both heading and rows.
        Line heading = headingCells(true);
        heading.add(QStringLiteral("Total"), TotalW);
        for (int type = 1; type <= Types; ++type)
            heading.add(QString::number(type), TypeW);
        std::vector<Line> players;
        for (const Player &p : tookPart(side))
            players.push_back(counts(store, side, p.shirt, playerCells(p, true)));
        // The totals row runs the same queries without a shirt, so it counts every turnover of the
        // side that passes the filter.
        Line totals = counts(store, side, std::nullopt,
                             Line().add(QStringLiteral("Total"), NumberW + FirstNameW + LastNameW, Qt::AlignLeft));
        return sideBlock(teamLine(side, heading.width()), {heading.styled(Fill::Heading, true)}, players,
                         totals.styled(Fill::Heading, true));
    }

    ReportChoice choice_;
};

} // namespace

// Each call reads the match, its records and its box score afresh through the constructor before
// building.
report::Content buildRebounds(fb::Connection &db, const MatchReportRequest &request)
{
    return Rebounds(db, request).build();
}

report::Content buildFouls(fb::Connection &db, const MatchReportRequest &request)
{
    return Fouls(db, request).build();
}

report::Content buildTurnovers(fb::Connection &db, const MatchReportRequest &request, const ReportChoice &choice)
{
    return Turnovers(db, request, choice).build();
}
