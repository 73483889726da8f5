#pragma once
// What every report of the player statistics family shares: the match, its
// records and roster as one read, the player columns every table starts
// with, and the shooting cell.

#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "publish/MatchTimeline.h"
#include "reports/PlayerReports.h"
#include "reports/ReportFrame.h"
#include "reports/ReportPages.h"

#include <QString>

#include <algorithm>
#include <set>

namespace player_reports {

using report::Block;
using report::Chart;
using report::ChartSeries;
using report::Court;
using report::Fill;
using report::Line;

// Column widths (mm) of the player columns every table of the family starts with.
constexpr double NumberW = 12, FirstNameW = 30, LastNameW = 40;

struct Player
{
    int shirt = 0;
    QString surname, firstName;
};

// Made / attempted and the percentage, as the family prints a shooting cell.
QString shots(int made, int attempted, int percent);

// The band of a side's block: "home" or "away".
QString sideBand(int side);

// The match, its records and its roster: what every report of the family reads.
class MatchReport
{
public:
    MatchReport(fb::Connection &db, const MatchReportRequest &request)
        : db_(db), request_(request), facts_(MatchFacts::read(db, request.match)),
          timeline_(readRecordedEvents(db, request.match)), box_(BoxScoreBuilder(db).build(request.match))
    {
    }

protected:
    report::Content content(const QString &title) const
    {
        report::Content c;
        c.frame = matchFrame(facts_, title, request_.colour, request_.pictureDirectory);
        return c;
    }

    const QString &team(int side) const { return facts_.teams[size_t(side)]; }

    // Every rostered player of the side, in shirt order.
    std::vector<Player> roster(int side) const
    {
        std::vector<Player> players;
        for (const BoxRow &row : box_.side(side).players)
            players.push_back({row.count(BC_SHIRT), row.surname, row.firstName});
        return players;
    }

    // The rostered players who took part: starters, players named in the
    // side's records and players brought on, in shirt order.
    std::vector<Player> tookPart(int side) const
    {
        std::set<int> shirts;
        for (int shirt : timeline_.fiveAt(side, 0))
            shirts.insert(shirt);
        for (const RecordedEvent &e : timeline_.events()) {
            if (e.side != side)
                continue;
            if (e.player > 0)
                shirts.insert(e.player);
            if (e.code == EvPlayerChange && e.parameter > 0)
                shirts.insert(e.parameter);
        }
        std::vector<Player> players = roster(side);
        std::erase_if(players, [&](const Player &p) { return !shirts.contains(p.shirt); });
        return players;
    }

    // Records of the side that pass `test`, of one player when `shirt` is given.
    int count(int side, std::optional<int> shirt, const std::function<bool(const RecordedEvent &)> &test) const
    {
        return int(std::ranges::count_if(timeline_.events(), [&](const RecordedEvent &e) {
            return e.side == side && (!shirt || e.player == *shirt) && test(e);
        }));
    }

    static Line playerCells(const Player &p, bool lastNameFirst = false)
    {
        Line line;
        line.add(report::shirtText(p.shirt), NumberW);
        if (lastNameFirst)
            line.add(p.surname, LastNameW, Qt::AlignLeft).add(p.firstName, FirstNameW, Qt::AlignLeft);
        else
            line.add(p.firstName, FirstNameW, Qt::AlignLeft).add(p.surname, LastNameW, Qt::AlignLeft);
        return line;
    }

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
        Block block;
        block.lines.push_back(teamLine);
        block.lines.insert(block.lines.end(), heading.begin(), heading.end());
        block.lines.insert(block.lines.end(), players.begin(), players.end());
        block.lines.push_back(totals);
        return block;
    }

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

} // namespace player_reports
