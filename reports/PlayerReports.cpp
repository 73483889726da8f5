/*
 * Builds per-match reports as report::Content pages: rebounds, fouls, turnovers, roster, second
 * attack and fast break, points from the paint, shots by zone per player, points comparison, and
 * starters against bench. Each report is a class derived from MatchReport, whose constructor reads
 * the match facts, the recorded timeline and the box score once. Its helpers supply the roster,
 * the players who took part, counts of records, and the shared player and team columns. Each Build
 * function creates one report object and calls build(), which sets the frame and then appends
 * bands of blocks of lines, side 1 (home) and then side 2 (away). Turnovers, roster, second attack
 * and paint figures also query the database through the connection held by reference.
 */
#include "reports/PlayerReports.h"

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

using report::Block;
using report::Chart;
using report::ChartSeries;
using report::Court;
using report::Fill;
using report::Line;

// Scales to a percentage in floating point and rounds through RoundHalfEven; a zero whole gives 0
// instead of dividing. For example, 2 of 3 gives 66.67, printed as 67, and 0 of 0 gives 0.
int Percent(int part, int whole) { return whole == 0 ? 0 : RoundHalfEven(100.0 * part / whole); }

namespace {

// Column widths (mm) of the player columns every table of the family starts with.
constexpr double NumberW = 12, FirstNameW = 30, LastNameW = 40;

// One row's identity as the tables print it; the shirt number is also the key that records and box
// rows are matched on.
struct Player
{
    int shirt = 0;
    QString surname, firstName;
};

// Made / attempted and the percentage, as the family prints a shooting cell.
QString Shots(int made, int attempted, int percent)
{
    // For example, 3 made of 4 attempted with percent 75 prints "3/4 75%". The percent is passed
    // in rather than computed, so callers choose its rounding.
    return QStringLiteral("%1/%2 %3%").arg(made).arg(attempted).arg(percent);
}

// The band of a side's block: "home" or "away".
QString SideBand(int side) { return side == 1 ? QStringLiteral("home") : QStringLiteral("away"); }

// The match, its records and its roster: what every report of the family reads.
class MatchReport
{
public:
    // Members are initialised in declaration order, so facts_, timeline_ and box_ are read before
    // any build() runs. db_ and request_ are stored as references, so the connection and the
    // request must outlive the object; the Build functions below keep it to one call.
    MatchReport(fb::Connection &db, const MatchReportRequest &request)
        : db_(db), request_(request), facts_(MatchFacts::Read(db, request.match)),
          timeline_(ReadRecordedEvents(db, request.match)), box_(BoxScoreBuilder(db).build(request.match))
    {
    }

protected:
    // Every report starts from this: a Content whose frame carries the match facts, the given
    // title, the requested colour and the picture directory, and no pages yet.
    report::Content content(const QString &title) const
    {
        report::Content c;
        c.frame = MatchFrame(facts_, title, request_.colour, request_.pictureDirectory);
        return c;
    }

    // Indexes facts_.teams by the side number itself, so sides 1 and 2 use slots 1 and 2.
    const QString &team(int side) const { return facts_.teams[size_t(side)]; }

    // Every rostered player of the side, in shirt order.
    std::vector<Player> roster(int side) const
    {
        // Rows are taken in the box score's order, with the BC_DRES count used as the shirt
        // number; the "shirt order" promise depends on that order.
        std::vector<Player> players;
        for (const BoxRow &row : box_.side(side).players)
            players.push_back({row.count(BC_DRES), row.surname, row.firstName});
        return players;
    }

    // The rostered players who took part: starters, players named in the
    // side's records and players brought on, in shirt order.
    std::vector<Player> tookPart(int side) const
    {
        // A set, so a shirt named by several records, or both starting and named in records, is
        // kept once.
        std::set<int> shirts;
        // The five on court at clock 0 of the side are counted as taking part even if no record
        // names them.
        for (int shirt : timeline_.fiveAt(side, 0))
            shirts.insert(shirt);
        for (const RecordedEvent &e : timeline_.events()) {
            if (e.side != side)
                continue;
            // Records with no player (0 or less) add nothing here.
            if (e.player > 0)
                shirts.insert(e.player);
            // A substitution's parameter is the shirt brought on; a player who came on but was
            // never named in any other record still appears.
            if (e.code == EvPlayerChange && e.parameter > 0)
                shirts.insert(e.parameter);
        }
        // Filtering the roster instead of building from the set drops any shirt that is recorded
        // but not rostered, and keeps the roster's order.
        std::vector<Player> players = roster(side);
        std::erase_if(players, [&](const Player &p) { return !shirts.contains(p.shirt); });
        return players;
    }

    // Records of the side that pass `test`, of one player when `shirt` is given.
    int count(int side, std::optional<int> shirt, const std::function<bool(const RecordedEvent &)> &test) const
    {
        // Scans the whole timeline on every call, so a table with many cells rescans once per
        // cell. With no shirt, records of the side with any player value, including none, can
        // match.
        return int(std::ranges::count_if(timeline_.events(), [&](const RecordedEvent &e) {
            return e.side == side && (!shirt || e.player == *shirt) && test(e);
        }));
    }

    // Always 82 mm wide (12 + 30 + 40), which is why the totals rows pad their "Total" caption to
    // NumberW + FirstNameW + LastNameW.
    static Line playerCells(const Player &p, bool lastNameFirst = false)
    {
        Line line;
        line.add(report::ShirtText(p.shirt), NumberW);
        if (lastNameFirst)
            line.add(p.surname, LastNameW, Qt::AlignLeft).add(p.firstName, FirstNameW, Qt::AlignLeft);
        else
            line.add(p.firstName, FirstNameW, Qt::AlignLeft).add(p.surname, LastNameW, Qt::AlignLeft);
        return line;
    }

    // Must use the same lastNameFirst as the playerCells calls of its table, or the headings sit
    // over the wrong columns.
    static Line headingCells(bool lastNameFirst = false)
    {
        Line line;
        line.add(QStringLiteral("Number"), NumberW);
        if (lastNameFirst)
            line.add(QStringLiteral("Last name"), LastNameW).add(QStringLiteral("First name"), FirstNameW);
        else
            line.add(QStringLiteral("First name"), FirstNameW).add(QStringLiteral("Last name"), LastNameW);
        return line;
    }

    // "Coach: " and the side's coach.
    QString coachText(int side) const { return QStringLiteral("Coach: ") + facts_.coaches[size_t(side)]; }

    // A side's block: the team line, the heading, the players, the totals.
    static Block sideBlock(const Line &teamLine, const std::vector<Line> &heading, const std::vector<Line> &players,
                           const Line &totals)
    {
        // The heading is a vector so that reports with a two-row heading, such as second attack,
        // can pass both rows.
        Block block;
        block.lines.push_back(teamLine);
        block.lines.insert(block.lines.end(), heading.begin(), heading.end());
        block.lines.insert(block.lines.end(), players.begin(), players.end());
        block.lines.push_back(totals);
        return block;
    }

    // The team name takes 60 % of the table width on the left, and the optional right-hand text
    // (coach, technical fouls) takes 40 % on the right. With a 202 mm table that is 121.2 mm and
    // 80.8 mm.
    Line teamLine(int side, double width, const QString &right = {}) const
    {
        Line line;
        line.caption(team(side), width * 0.6, true);
        line.caption(right, width * 0.4, true, Qt::AlignRight);
        return line;
    }

    fb::Connection &db_;
    const MatchReportRequest &request_;
    MatchFacts facts_;
    MatchTimeline timeline_;
    BoxScoreSet box_;
};

// ---- Rebounds --------------------------------------------------------------

class Rebounds : public MatchReport
{
public:
    using MatchReport::MatchReport;

    // One page: the teams band, then a block per side under the band name "home" or "away".
    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Rebounds"));
        report::Page page{{report::TeamsBand(facts_, QStringLiteral("Rebounds"))}};
        for (int side : {1, 2})
            page.bands.push_back({SideBand(side), {block(side)}});
        c.pages.push_back(std::move(page));
        return c;
    }

private:
    // Each of the five rebound columns is 24 mm, so a table is 82 + 5 × 24 = 202 mm wide.
    static constexpr double PeriodW = 24;

    // "T / O / D" of the periods 1, 2, 3, 4 and after (all overtimes count
    // with the fourth), and the total.
    QStringList cells(int side, std::optional<int> shirt) const
    {
        // Always five cells: four periods and the total. Each cell is total / offensive /
        // defensive; for example, 3 offensive and 5 defensive print "8 / 3 / 5".
        QStringList out;
        int allO = 0, allD = 0;
        for (int period = 1; period <= 4; ++period) {
            const auto in = [period](const RecordedEvent &e) {
                // Period 4 takes every record with period 4 or more, so overtime rebounds are
                // added into the fourth column rather than getting columns of their own.
                return period < 4 ? e.clock.period == period : e.clock.period >= 4;
            };
            const int o = count(side, shirt, [&](const RecordedEvent &e) { return e.code == EvReboundOffence && in(e); });
            const int d = count(side, shirt, [&](const RecordedEvent &e) { return e.code == EvReboundDefence && in(e); });
            out << QStringLiteral("%1 / %2 / %3").arg(o + d).arg(o).arg(d);
            // The total adds up the per-period counts, so it equals the sum of the four printed
            // columns.
            allO += o;
            allD += d;
        }
        out << QStringLiteral("%1 / %2 / %3").arg(allO + allD).arg(allO).arg(allD);
        return out;
    }

    Block block(int side) const
    {
        Line heading = headingCells();
        for (const char *caption : {"1. period", "2. period", "3. period", "4. period", "Total"})
            heading.add(QString::fromLatin1(caption), PeriodW);
        std::vector<Line> players;
        // Only players who took part get a row, while the totals row counts every record of the
        // side, including rebounds with no player.
        for (const Player &p : tookPart(side)) {
            Line line = playerCells(p);
            for (const QString &cell : cells(side, p.shirt))
                line.add(cell, PeriodW);
            players.push_back(line);
        }
        Line totals;
        totals.add(QStringLiteral("Total"), NumberW + FirstNameW + LastNameW, Qt::AlignLeft);
        // nullopt counts the side's records regardless of player.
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
        // One page: the teams band, a block per side, then the legend band.
        report::Content c = content(QStringLiteral("Fouls"));
        report::Page page{{report::TeamsBand(facts_, QStringLiteral("Fouls"))}};
        for (int side : {1, 2})
            page.bands.push_back({SideBand(side), {block(side)}});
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
    // Ten foul columns of 12 mm, so a side table is 82 + 120 = 202 mm.
    static constexpr double FoulW = 12;

    // The columns: the foul types in the order printed, T (technical fouls,
    // a code of its own) standing sixth.
    static constexpr std::array<int, 10> Columns{1, 2, 3, 4, 5, 0, 6, 7, 8, 9};

    // Column k counts the player's records whose foulType equals Columns[k]. The 0 entry switches
    // to counting EvTechnicalPlayer records instead, since those are matched by event code rather
    // than foul type.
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
        // These captions are printed in this order over the ten counts from counts(); the k-th
        // caption heads Columns[k].
        Line heading = headingCells();
        for (const char *caption : {"P", "P1", "P2", "P3", "U2", "T", "D", "F", "U1", "U3"})
            heading.add(QString::fromLatin1(caption), FoulW);
        std::array<int, 10> sums{};
        std::vector<Line> players;
        // Every rostered player gets a row, including players who never took part, so their rows
        // show zeros.
        for (const Player &p : roster(side)) {
            Line line = playerCells(p);
            const std::array<int, 10> c = counts(side, p.shirt);
            for (size_t k = 0; k < c.size(); ++k) {
                line.add(QString::number(c[k]), FoulW);
                // Column sums are added from the player rows, so records without a rostered shirt
                // are left out of the totals row.
                sums[k] += c[k];
            }
            players.push_back(line);
        }
        Line totals;
        totals.add(QStringLiteral("Total"), NumberW + FirstNameW + LastNameW, Qt::AlignLeft);
        for (int sum : sums)
            totals.add(QString::number(sum), FoulW);
        // Coach technicals carry no player, so they are counted for the whole side and shown as
        // "TF: n" after the coach's name on the team line, not in the table.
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
    // Takes a copy of the choice, so its description and filter are fixed at construction.
    Turnovers(fb::Connection &db, const MatchReportRequest &request, const ReportChoice &choice)
        : MatchReport(db, request), choice_(choice)
    {
    }

    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Turnovers"));
        Block parameters;
        // The right-hand caption states the minute the statistics reach, from ReportMinute of the
        // timeline's current clock.
        parameters.lines.push_back(
            Line()
                .caption(QStringLiteral("Parameters: ") + choice_.description(), 150)
                .caption(QStringLiteral("Statistics until %1. minute").arg(ReportMinute(timeline_.clock())), 60,
                         true, Qt::AlignRight));
        report::Page page{{report::TeamsBand(facts_, QStringLiteral("Turnovers")),
                           {QStringLiteral("parameters"), {parameters}}}};
        // One store for both sides; every cell of both tables is counted through it.
        EventStore store(db_);
        for (int side : {1, 2})
            page.bands.push_back(
                {SideBand(side), {block(store, side)}});
        c.pages.push_back(std::move(page));
        // The footer spells out the thirteen turnover type numbers printed as column headings.
        c.frame.footer << QStringLiteral("Legend: 1) TRAVELLING, 2) BAD PASS, 3) OFFENSIVE FOUL WITH BALL, "
                                         "4) OFFENSIVE FOUL WITHOUT BALL, 5) TECHNICAL FOUL, 6) 3 SECONDS IN THE PAINT,")
                       << QStringLiteral("7) 5 SECONDS, 8) OUT OF BOUNDS, 9) BACKCOURT VIOLATION, 10) BAD LEADING, "
                                         "11) BAD BALL RECEIVING, 12) RULE 5 SECONDS (FT), 13) 8 SECONDS.");
        return c;
    }

private:
    // One total column of 14 mm and thirteen type columns of 10 mm, so a side table is 82 + 14 +
    // 130 = 226 mm wide.
    static constexpr double TotalW = 14, TypeW = 10;
    static constexpr int Types = 13;

    // The turnovers of the side (of one player), of one type when given,
    // that the chooser's filter lets through.
    int turnovers(EventStore &store, int side, std::optional<int> shirt, std::optional<int> type) const
    {
        // Starts from the match and side, limited to turnover records; the shirt and type narrow
        // it further, and the chooser's filter is applied last.
        DttCondition condition = DttCondition(request_.match, side).equals(DttColumn::RES, EvTurnover);
        if (shirt)
            condition.equals(DttColumn::NODR, *shirt);
        if (type)
            condition.equals(DttColumn::PAR1, *type);
        // Each call is a separate count in the store, so a player row costs 14 counts (total plus
        // 13 types).
        return store.CountWhere(condition.filter(choice_.filter()));
    }

    Line counts(EventStore &store, int side, std::optional<int> shirt, Line line) const
    {
        // The total is counted with no type condition rather than summed from the 13 type cells,
        // so it also includes turnovers of any other type that pass the filter.
        line.add(QString::number(turnovers(store, side, shirt, std::nullopt)), TotalW);
        for (int type = 1; type <= Types; ++type)
            line.add(QString::number(turnovers(store, side, shirt, type)), TypeW);
        return line;
    }

    Block block(EventStore &store, int side) const
    {
        // Last name comes first here, matching playerCells(p, true) below.
        Line heading = headingCells(true);
        heading.add(QStringLiteral("Total"), TotalW);
        for (int type = 1; type <= Types; ++type)
            heading.add(QString::number(type), TypeW);
        std::vector<Line> players;
        for (const Player &p : tookPart(side))
            players.push_back(counts(store, side, p.shirt, playerCells(p, true)));
        // The totals row uses no shirt condition, so it counts turnovers of the side that name no
        // player, or a player outside the list.
        Line totals = counts(store, side, std::nullopt,
                             Line().add(QStringLiteral("Total"), NumberW + FirstNameW + LastNameW, Qt::AlignLeft));
        return sideBlock(teamLine(side, heading.width()), {heading.styled(Fill::Heading, true)}, players,
                         totals.styled(Fill::Heading, true));
    }

    ReportChoice choice_;
};

// ---- Roster ----------------------------------------------------------------

class RosterReport : public MatchReport
{
public:
    using MatchReport::MatchReport;

    // The title block is large and lists each side's team and coach; the side blocks follow under
    // "home" and "away".
    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Roster"));
        Block title;
        title.large = true;
        title.lines.push_back(Line().caption(QStringLiteral("Roster"), 60, true));
        for (int side : {1, 2})
            title.lines.push_back(Line()
                                      .caption(side == 1 ? QStringLiteral("Home:") : QStringLiteral("Away:"), 20, true)
                                      .caption(team(side), 110)
                                      .caption(QStringLiteral("Coach :"), 20, true)
                                      .caption(facts_.coaches[size_t(side)], 80));
        report::Page page{{{QStringLiteral("title"), {title}}}};
        for (int side : {1, 2})
            page.bands.push_back({SideBand(side), {block(side)}});
        c.pages.push_back(std::move(page));
        return c;
    }

private:
    // Rows are 82 + 30 + 16 + 16 + 22 = 166 mm wide.
    static constexpr double PositionW = 30, HeightW = 16, WeightW = 16, BirthW = 22;

    Block block(int side) const
    {
        Line heading = headingCells(true);
        heading.add(QStringLiteral("Position"), PositionW).add(QStringLiteral("Height"), HeightW)
            .add(QStringLiteral("Weight"), WeightW).add(QStringLiteral("Year of birth"), BirthW);
        // Away rows of the roster carry DOMGOST 0, or 2.
        fb::Query rows(db_, QStringLiteral(
                                "SELECT S.DRES, I.PREZIME, I.IME, P.POZICIJA, I.VISINA, I.TEZINA, I.DAT_RODJ "
                                "FROM SASTAV S JOIN IGRAC I ON I.ID_IGRAC = S.ID_IGRAC "
                                "LEFT JOIN POZICIJA P ON P.ID_POZ = I.ID_POZ "
                                "WHERE (S.ID_UTAKMICA = ?) AND (S.DOMGOST = ? OR S.DOMGOST = ?) ORDER BY S.DRES"));
        // Home passes 1 for both placeholders, so only DOMGOST 1 rows match; away passes 0 and 2,
        // as the comment above states.
        rows.exec({request_.match, side == 1 ? 1 : 0, side == 1 ? 1 : 2});
        Block block;
        // The roster is read straight from the query, not from the box score, so it has no totals
        // row and is not filtered to players who took part.
        block.lines.push_back(teamLine(side, heading.width()));
        block.lines.push_back(heading.styled(Fill::Heading, true));
        while (rows.next()) {
            // A null or unreadable birth date gives an invalid QDate, which prints as an empty
            // cell below.
            const QDate born = rows.value(6).toDate();
            // A null height or weight prints as an empty cell rather than 0.
            const auto number = [&](int column) {
                return rows.value(column).isNull() ? QString() : QString::number(rows.value(column).toInt());
            };
            Line line = playerCells({rows.value(0).toInt(), rows.value(1).toString().trimmed(),
                                     rows.value(2).toString().trimmed()},
                                    true);
            // The year is printed as two digits with a leading apostrophe; for example, 1998
            // prints "'98." and 2005 prints "'05.".
            line.add(rows.value(3).toString().trimmed(), PositionW).add(number(4), HeightW).add(number(5), WeightW)
                .add(born.isValid() ? QStringLiteral("'%1.").arg(born.year() % 100, 2, 10, QLatin1Char('0'))
                                    : QString(),
                     BirthW);
            block.lines.push_back(line);
        }
        return block;
    }
};

// ---- Second attack and fast break -----------------------------------------

class SecondAttackFastBreak : public MatchReport
{
public:
    using MatchReport::MatchReport;

    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Second Attack / Fast Break"));
        report::Page page{{report::TeamsBand(facts_, QStringLiteral("Second Attack / Fast Break"))}};
        // One statistics object serves both sides' queries.
        EventStatistics statistics(db_);
        // Indexed by side number, so slot 0 stays unused. Each side's block fills its slot with
        // the sum of its player rows, which the "Points from" lines read after both blocks are
        // built.
        std::array<Sums, 3> sides{};
        for (int side : {1, 2})
            page.bands.push_back({SideBand(side),
                                  {block(statistics, side, sides[size_t(side)])}});
        Block pointsFrom;
        pointsFrom.lines.push_back(Line().caption(QStringLiteral("Points from:"), 40, true));
        for (int side : {1, 2}) {
            const Sums &s = sides[size_t(side)];
            // For example, 12 fast break and 6 second attack points out of 60 give 20 % and 10 %.
            const int fast = s.madeOf(FastBreak), second = s.madeOf(SecondAttack);
            pointsFrom.lines.push_back(
                Line()
                    .caption(team(side), 70, true)
                    .caption(QStringLiteral("Fast Break %1 (%2%)").arg(fast).arg(Percent(fast, s.total)), 50)
                    .caption(QStringLiteral("Second Attack %1 (%2%)").arg(second).arg(Percent(second, s.total)), 50)
                    .caption(QStringLiteral("Total Points %1").arg(s.total), 40));
        }
        page.bands.push_back({QStringLiteral("points from"), {pointsFrom}});
        c.pages.push_back(std::move(page));
        return c;
    }

private:
    // Attack type values as passed to the queries; their minus-one is the first index into Sums.
    static constexpr int SecondAttack = 1, FastBreak = 2;
    // Four shot columns, one total and two related columns: 82 + 88 + 18 + 48 = 236 mm.
    static constexpr double ShotW = 22, TotalW = 18, RelatedW = 24;

    // Made and missed points of the cells, [attack type - 1][value - 2], and the total.
    struct Sums
    {
        // made[a][v] and missed[a][v] with a = attack type - 1 and v = shot value - 2; for
        // example, made three-pointers of a fast break sit at made[1][1].
        std::array<std::array<int, 2>, 2> made{}, missed{};
        int total = 0;

        // Counts the made shots of both values, not points; madeOf is what the related-to-total
        // cells and the "Points from" lines use.
        int madeOf(int attack) const { return made[size_t(attack - 1)][0] + made[size_t(attack - 1)][1]; }
        void add(const Sums &o)
        {
            for (size_t a = 0; a < 2; ++a)
                for (size_t v = 0; v < 2; ++v) {
                    made[a][v] += o.made[a][v];
                    missed[a][v] += o.missed[a][v];
                }
            // total is added straight, so a side total is the sum of its rostered players' totals.
            total += o.total;
        }
    };

    Sums sums(EventStatistics &statistics, int side, int shirt) const
    {
        Sums s;
        const int match = request_.match;
        for (int attack : {SecondAttack, FastBreak})
            for (int value : {2, 3}) {
                const int madeCode = value == 2 ? EvMade2 : EvMade3, missedCode = value == 2 ? EvMiss2 : EvMiss3;
                // Each of the four made and four missed cells is its own query, plus one for the
                // total: nine queries a player.
                s.made[size_t(attack - 1)][size_t(value - 2)] =
                    statistics.PointsByAttackType(match, side, shirt, madeCode, attack);
                s.missed[size_t(attack - 1)][size_t(value - 2)] =
                    statistics.MissesByAttackType(match, side, shirt, missedCode, attack);
            }
        // With neither a code nor an attack type, the total is all the player's points of the
        // match.
        s.total = statistics.PointsByAttackType(match, side, shirt, std::nullopt, std::nullopt);
        return s;
    }

    static Line cells(const Sums &s, Line line)
    {
        for (int attack : {SecondAttack, FastBreak})
            for (size_t v = 0; v < 2; ++v) {
                // Attempts are made plus missed; for example, 3 made and 2 missed print "3/5 60%".
                const int made = s.made[size_t(attack - 1)][v], tried = made + s.missed[size_t(attack - 1)][v];
                line.add(Shots(made, tried, Percent(made, tried)), ShotW);
            }
        line.add(QString::number(s.total), TotalW);
        // Fast Break comes before Second Attack here, the reverse of the shot columns, matching
        // the bottom heading row.
        for (int attack : {FastBreak, SecondAttack}) {
            const int part = s.madeOf(attack);
            // A total below 1 leaves the cell empty rather than printing "0/0 0%".
            line.add(s.total < 1 ? QString() : QStringLiteral("%1/%2 %3%").arg(part).arg(s.total).arg(Percent(part, s.total)),
                     RelatedW);
        }
        return line;
    }

    Block block(EventStatistics &statistics, int side, Sums &sideSums) const
    {
        // Two heading rows: top spans each attack type over its two value columns, and bottom
        // names the values under them, with an 82 mm blank over the player columns.
        Line top = headingCells(), bottom;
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
            // Player sums are added into the caller's slot as each row is built, which is how
            // build() gets the side totals after the call.
            sideSums.add(s);
            players.push_back(cells(s, playerCells(p)));
        }
        // The totals row goes through the same cells() as the player rows, so its percentages come
        // from the summed counts, not from averaging.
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

    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Points from Paint"));
        // Shots of each side: [side][in the paint][value - 2] made and missed.
        std::array<std::array<std::array<std::array<int, 2>, 2>, 2>, 3> shots{};
        // Reads every record of the match that has a PAR1, straight from the table rather than the
        // timeline.
        fb::Query rows(db_, QStringLiteral("SELECT HG, I1, I2, PAR1 FROM DTT WHERE (IDM = ?) AND (PAR1 IS NOT NULL)"));
        rows.exec({request_.match});
        while (rows.next()) {
            const int side = rows.value(0).toInt();
            // Rows whose HG is not 1 or 2 are skipped, so they never index slot 0.
            if (side != 1 && side != 2)
                continue;
            // A PAR1 of 5 goes to the in-paint slot and any other value to the outside slot.
            auto &area = shots[size_t(side)][rows.value(3).toInt() == 5 ? 1 : 0];
            for (int value : {2, 3}) {
                // Each comparison adds 1 or 0: I1 equal to the value counts a made shot of that
                // value, and I2 equal to it counts a missed one.
                area[size_t(value - 2)][0] += rows.value(1).toInt() == value;
                area[size_t(value - 2)][1] += rows.value(2).toInt() == value;
            }
        }
        Line heading;
        // There is no in-paint three-point column; in-paint three-pointers are counted into
        // s[1][1] but appear in neither the table, the rates nor the pies.
        heading.add(QStringLiteral("Team"), 70).add(QStringLiteral("Paint In 2 points"), 34)
            .add(QStringLiteral("Paint Out 2 points"), 34).add(QStringLiteral("Paint Out 3 points"), 34);
        Block table;
        table.lines.push_back(heading.styled(Fill::Heading, true));
        Block rates;
        rates.lines.push_back(Line().caption(QStringLiteral("Total points (Rate %):"), 60, true));
        report::Band pies{QStringLiteral("pies"), {}};
        for (int side : {1, 2}) {
            const auto &s = shots[size_t(side)];
            const auto cell = [](const std::array<int, 2> &madeMissed) {
                const int tried = madeMissed[0] + madeMissed[1];
                return Shots(madeMissed[0], tried, Percent(madeMissed[0], tried));
            };
            table.lines.push_back(Line()
                                      .add(team(side), 70, Qt::AlignLeft)
                                      .add(cell(s[1][0]), 34)
                                      .add(cell(s[0][0]), 34)
                                      .add(cell(s[0][1]), 34));
            // Points are made shots times their value; for example, 10 in-paint twos, 12 outside
            // twos and 12 threes give 20, 24 and 36, a total of 80.
            const int in = 2 * s[1][0][0], outTwo = 2 * s[0][0][0], outThree = 3 * s[0][1][0];
            const int total = in + outTwo + outThree;
            // With that example i is 25 and o is 30. A total of 0 gives 0 for both.
            const int i = Percent(in, total), o = Percent(outTwo, total);
            rates.lines.push_back(Line()
                                      .caption(team(side), 70, true)
                                      .caption(QStringLiteral("Paint In %1 ( %2% )").arg(in).arg(i), 50)
                                      .caption(QStringLiteral("Paint Out %1 ( %2% )").arg(outTwo + outThree).arg(100 - i), 50)
                                      .caption(QStringLiteral("Total Points %1").arg(total), 40));
            Block pie;
            // The third slice is whatever is left of 100 after i and o, so the slices add up to
            // 100; with the example it is 45. With no points it is the whole pie.
            pie.chart = Chart{.kind = Chart::Kind::Pie, .title = team(side), .series = {}, .width = 110, .height = 70};
            pie.chart->series.push_back(
                {team(side), Qt::yellow,
                 {{0, double(i), QStringLiteral("%1% 2p from  Paint").arg(i), Qt::yellow},
                  {0, double(o), QStringLiteral("%1% 2p out of Paint").arg(o), Qt::red},
                  {0, double(100 - i - o), QStringLiteral("%1% 3p out of Paint").arg(100 - i - o), Qt::blue}}});
            pies.blocks.push_back(std::move(pie));
        }
        c.pages.push_back({{report::TeamsBand(facts_, QStringLiteral("Points from Paint")),
                            {QStringLiteral("table"), {table}},
                            {QStringLiteral("rates"), {rates}},
                            std::move(pies)}});
        return c;
    }
};

} // namespace

// Each Build function builds one report on the stack and returns its content; the connection and
// request are only used during the call.
report::Content BuildRoster(fb::Connection &db, const MatchReportRequest &request)
{
    return RosterReport(db, request).build();
}

report::Content BuildSecondAttackFastBreak(fb::Connection &db, const MatchReportRequest &request)
{
    return SecondAttackFastBreak(db, request).build();
}

report::Content BuildPaint(fb::Connection &db, const MatchReportRequest &request)
{
    return Paint(db, request).build();
}

namespace {

} // namespace

report::Content BuildRebounds(fb::Connection &db, const MatchReportRequest &request)
{
    return Rebounds(db, request).build();
}

report::Content BuildFouls(fb::Connection &db, const MatchReportRequest &request)
{
    return Fouls(db, request).build();
}

report::Content BuildTurnovers(fb::Connection &db, const MatchReportRequest &request, const ReportChoice &choice)
{
    return Turnovers(db, request, choice).build();
}

namespace {

// ---- Shots by zone ------------------------------------------------------------

// Made and attempted shots of some records: free throws, two-pointers of
// zones 1 to 6, three-pointers of zones 1, 2, 3, 4 and 6 (a three-pointer
// recorded in zone 5 counts nowhere).
struct ZoneShots
{
    // Free throws have no zone: index 0 is made, index 1 is attempted.
    std::array<int, 2> free{};
    // Sized 7 so zones 1 to 6 index directly; slot 0 is never written, since add() requires zone 1
    // or more.
    std::array<std::array<int, 2>, 7> two{}, three{}; // [zone]: made, attempted

    void add(const RecordedEvent &e)
    {
        // A made record adds 1 to both made and attempted; a miss adds only to attempted.
        const bool made = e.code == EvMade1 || e.code == EvMade2 || e.code == EvMade3;
        // Cast to size_t, so a negative parameter becomes a huge value and fails the zone range
        // checks below.
        const size_t zone = size_t(e.parameter);
        std::array<int, 2> *cell = nullptr;
        if (e.code == EvMade1 || e.code == EvMiss1)
            cell = &free;
        else if ((e.code == EvMade2 || e.code == EvMiss2) && zone >= 1 && zone <= 6)
            cell = &two[zone];
        else if ((e.code == EvMade3 || e.code == EvMiss3) && zone >= 1 && zone <= 6 && zone != 5)
            cell = &three[zone];
        if (!cell)
            return;
        (*cell)[0] += made;
        (*cell)[1] += 1;
    }
    // Adds the zones column by column; slot 0 is always zero, so including it does not change the
    // sums.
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
    // For example, 4 free throws, 5 twos and 2 threes made give 4 + 10 + 6 = 20.
    int points() const { return free[0] + 2 * twos()[0] + 3 * threes()[0]; }

    // Each zone's "2: made/attempted", and "3: made/attempted" where a
    // three-pointer can be taken.
    Court court(double width, double height) const
    {
        // Court zones are numbered from 0, so zone z of the records goes to zones[z - 1].
        Court c{.zones = {}, .width = width, .height = height};
        for (size_t zone = 1; zone <= 6; ++zone) {
            QString text = QStringLiteral("2: %1/%2").arg(two[zone][0]).arg(two[zone][1]);
            // Zone 5 never holds three-pointers, so its text stops after the two-point part.
            if (zone != 5)
                text += QStringLiteral(" 3: %1/%2").arg(three[zone][0]).arg(three[zone][1]);
            c.zones[zone - 1] = text;
        }
        return c;
    }
};

// Truncated toward zero, 0 without attempts: the points-by-players panels.
int TruncatedPercent(int made, int attempted) { return attempted == 0 ? 0 : 100 * made / attempted; }

class PointsByPlayers : public MatchReport
{
public:
    using MatchReport::MatchReport;

    // One band per player who took part, home players first and then away.
    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Player shoots"));
        std::vector<std::vector<report::Band>> players;
        for (int side : {1, 2})
            for (const Player &p : tookPart(side))
                players.push_back({band(side, p)});
        // Three players a page under the frame's header, four on later pages.
        report::Page page{{report::TeamsBand(facts_, QStringLiteral("Player shoots"))}};
        // The first page already holds the teams band, so it takes three players and later pages
        // take four. For example, nine players fill pages of 3, 4 and 2.
        size_t room = 3;
        for (auto &bands : players) {
            if (room == 0) {
                c.pages.push_back(std::move(page));
                // The page is reset after being moved from, so a new page starts empty, without a
                // teams band.
                page = {};
                room = 4;
            }
            page.bands.insert(page.bands.end(), bands.begin(), bands.end());
            --room;
        }
        // The last page is pushed even when it holds only the teams band, as happens with no
        // players.
        c.pages.push_back(std::move(page));
        return c;
    }

private:
    // A player band is the info block and then four quarter panels, each with a court of CourtW ×
    // CourtH.
    static constexpr double PanelW = 54, CourtW = 52, CourtH = 30, InfoW = 36;

    ZoneShots shots(int side, int shirt, std::optional<int> period) const
    {
        ZoneShots z;
        // Period nullopt takes every period; a given period must match exactly, so overtime shots
        // count in the whole-match summary but in no quarter panel.
        for (const RecordedEvent &e : timeline_.events())
            if (e.side == side && e.player == shirt && (!period || e.clock.period == *period))
                z.add(e);
        return z;
    }

    static Line summary(const QString &caption, const std::array<int, 2> &s)
    {
        return Line()
            .caption(caption, 10, true)
            .caption(QStringLiteral("%1 / %2  %3%").arg(s[0]).arg(s[1]).arg(TruncatedPercent(s[0], s[1])), 30);
    }

    report::Band band(int side, const Player &p) const
    {
        const ZoneShots whole = shots(side, p.shirt, std::nullopt);
        Block info;
        info.lines.push_back(Line().caption(team(side), InfoW, true));
        info.lines.push_back(Line().caption(QStringLiteral("Number"), 14).caption(report::ShirtText(p.shirt), 22, true));
        info.lines.push_back(Line().caption(QStringLiteral("First name"), 14).caption(p.firstName, 22, true));
        info.lines.push_back(Line().caption(QStringLiteral("Last name"), 14).caption(p.surname, 22, true));
        // Points come from the box score row, not from the zone records; a shirt without a row
        // shows 0.
        const BoxRow *row = box_.side(side).player(p.shirt);
        for (const auto &[caption, s] : {std::pair{QStringLiteral("1 P"), whole.free},
                                         {QStringLiteral("2 P"), whole.twos()},
                                         {QStringLiteral("3 P"), whole.threes()}})
            info.lines.push_back(summary(caption, s));
        info.lines.push_back(Line().caption(QStringLiteral("Points"), 14).caption(
            QString::number(row ? row->count(BC_POENI) : 0), 22, true));
        // Band names join the side and shirt, so each player's band name differs.
        report::Band band{QStringLiteral("player %1 %2").arg(side).arg(report::ShirtText(p.shirt)), {info}};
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

    // A large header line gives each team's points from the timeline, then two bands of quarter
    // panels.
    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Comparative points statistics"));
        Block points;
        points.large = true;
        points.lines.push_back(Line()
                                   .caption(QStringLiteral("%1 %2").arg(team(1)).arg(timeline_.points(1)), 130, true)
                                   .caption(QStringLiteral("%1 %2").arg(team(2)).arg(timeline_.points(2)), 130, true));
        report::Page page{{report::TeamsBand(facts_, QStringLiteral("Comparative points statistics")),
                           {QStringLiteral("points"), {points}}}};
        static const char *const quarters[] = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"};
        for (int half = 0; half < 2; ++half) {
            // Each band holds four panels in the order: quarter, home; quarter, away; next
            // quarter, home; next quarter, away.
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
        block.after.push_back(Line()
                                  .add(QString(), 16)
                                  .add(QStringLiteral("Made"), 16)
                                  .add(QStringLiteral("Attempted"), 16)
                                  .add(QStringLiteral("%"), 16)
                                  .styled(Fill::Heading, true));
        // Percentages here are rounded with Percent, whereas the per-player panels truncate.
        for (const auto &[caption, s] : {std::pair{QStringLiteral("1 P"), z.free},
                                         {QStringLiteral("2 P"), z.twos()},
                                         {QStringLiteral("3 P"), z.threes()}})
            block.after.push_back(Line()
                                      .add(caption, 16)
                                      .add(QString::number(s[0]), 16)
                                      .add(QString::number(s[1]), 16)
                                      .add(QString::number(Percent(s[0], s[1])), 16));
        return block;
    }
};

class StartersBench : public MatchReport
{
public:
    // Besides the base box score, builds two more for the same match, one for starters only and
    // one without them, whose totals feed the table rows and the pies.
    StartersBench(fb::Connection &db, const MatchReportRequest &request)
        : MatchReport(db, request), starters_(BoxScoreBuilder(db).build(request.match, {.starters = true})),
          bench_(BoxScoreBuilder(db).build(request.match, {.starters = false}))
    {
    }

    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Starters / Banch Comparation"));
        Line top, bottom;
        // Two heading rows share the column widths: each top column either spans bottom columns of
        // 8 mm, or stands over a blank of its own width.
        top.add(QStringLiteral("Team"), 50).add(QStringLiteral("Pts"), 10);
        bottom.add(QString(), 50).add(QString(), 10);
        for (const char *caption : {"1 P", "2 P", "3 P", "Field goals"}) {
            top.add(QString::fromLatin1(caption), 18);
            bottom.add(QString(), 18);
        }
        top.add(QStringLiteral("Rebounds"), 24).add(QStringLiteral("As"), 8).add(QStringLiteral("Steal"), 8)
            .add(QStringLiteral("TO"), 8).add(QStringLiteral("Blocks"), 16).add(QStringLiteral("Fouls"), 24)
            .add(QStringLiteral("Min"), 10).add(QStringLiteral("Ind"), 10);
        // The three rebound sub-columns fill the 24 mm Rebounds heading.
        for (const char *caption : {"D", "O", "T"})
            bottom.add(QString::fromLatin1(caption), 8);
        bottom.add(QString(), 8).add(QString(), 8).add(QString(), 8);
        // These five 8 mm cells span Blocks (16 mm) and Fouls (24 mm), so the blank and "ON" fall
        // under Blocks and "PF", "ON", "TF" under Fouls.
        for (const char *caption : {"", "ON", "PF", "ON", "TF"})
            bottom.add(QString::fromLatin1(caption), 8);
        bottom.add(QString(), 10).add(QString(), 10);
        Block table;
        // Rows follow in order: home starters, home bench, away starters, away bench.
        table.lines = {top.styled(Fill::Heading, true), bottom.styled(Fill::Heading, true)};
        for (int side : {1, 2})
            for (bool starter : {true, false})
                table.lines.push_back(line(side, starter));
        report::Page page{{report::TeamsBand(facts_, QStringLiteral("Starters / Banch Comparation")),
                           {QStringLiteral("table"), {table}}}};
        // Two pies a figure, one a side.
        static const std::pair<BoxColumn, const char *> figures[] = {
            {BC_POENI, "Points"}, {BC_INDEKS, "Index"}, {BC_SKOKOVI, "Rebounds"}, {BC_LG, "Fouls"}, {BC_BLOK, "Blocks"}};
        for (int side : {1, 2}) {
            report::Band pies{QStringLiteral("pies %1").arg(side), {}};
            // Each side has its own pair of colours, first for starters and second for bench.
            const std::array<QColor, 2> colours = side == 1 ? std::array<QColor, 2>{Qt::yellow, Qt::blue}
                                                            : std::array<QColor, 2>{QColor(0x90, 0xEE, 0x90), Qt::red};
            for (const auto &[column, name] : figures) {
                // The pie slices use the value clamped at 0, so a negative figure such as an index
                // draws an empty slice while its label still shows the real number.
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
    static int value(const BoxRow &row, BoxColumn column)
    {
        // The index column is read as a fractional value and rounded; every other column is read
        // as a count.
        return column == BC_INDEKS ? RoundHalfEven(row[BC_INDEKS]) : row.count(column);
    }

    // The minutes the group's players were on court.
    int minutes(int side, bool starter) const
    {
        // Seconds are summed over the group's players and divided once, so a group of five can
        // show well over the match length. For example, 17,995 seconds gives 299.
        int seconds = 0;
        for (const BoxRow &row : box_.side(side).players)
            if ((row.count(BC_STARTER) == 1) == starter)
                seconds += timeline_.secondsOnCourt(side, row.count(BC_DRES));
        return seconds / 60;
    }

    Line line(int side, bool starter) const
    {
        // Both groups' rows read the totals of their own box score, so the starter and bench rows
        // of a side come from different data sets.
        const BoxRow &t = (starter ? starters_ : bench_).side(side).totals;
        Line line;
        line.add(team(side) + (starter ? QStringLiteral(" Starters") : QStringLiteral(" Banch")), 50, Qt::AlignLeft)
            .add(QString::number(t.count(BC_POENI)), 10)
            .add(Shots(t.count(BC_P1OK), t.count(BC_P1UK), t.count(BC_P1PROC)), 18)
            .add(Shots(t.count(BC_P2OK), t.count(BC_P2UK), t.count(BC_P2PROC)), 18)
            .add(Shots(t.count(BC_P3OK), t.count(BC_P3UK), t.count(BC_P3PROC)), 18)
            .add(Shots(t.count(BC_PIZIGREOK), t.count(BC_PIZIGREUK), RoundHalfEven(t[BC_P23PROC])), 18);
        // Eleven 8 mm cells, in the order of the bottom heading: three rebound columns, then As,
        // Steal, TO, two block columns and three foul columns.
        for (BoxColumn c : {BC_SKOKO, BC_SKOKN, BC_SKOKOVI, BC_ASISTENCIJA, BC_UKRADENA, BC_IZGUBLJENA, BC_BLOK,
                            BC_BLOKNA, BC_LG, BC_LGNA, BC_TG})
            line.add(QString::number(t.count(c)), 8);
        line.add(QString::number(minutes(side, starter)), 10).add(QString::number(value(t, BC_INDEKS)), 10);
        return line;
    }

    BoxScoreSet starters_, bench_;
};

} // namespace

// Builds the per-player shot report from a temporary object; the connection and request must stay
// valid during the call.
report::Content BuildPointsByPlayers(fb::Connection &db, const MatchReportRequest &request)
{
    return PointsByPlayers(db, request).build();
}

report::Content BuildPointsComparison(fb::Connection &db, const MatchReportRequest &request)
{
    return PointsComparison(db, request).build();
}

report::Content BuildStartersBench(fb::Connection &db, const MatchReportRequest &request)
{
    return StartersBench(db, request).build();
}
