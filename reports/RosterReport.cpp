// The roster of both sides.
#include "reports/PlayerReportBase.h"

#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/EventStore.h"
#include "data/FbClient.h"
#include "data/MatchRoster.h"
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

// ---- Roster ----------------------------------------------------------------

class RosterReport : public MatchReport
{
public:
    using MatchReport::MatchReport;

    // Builds one page: a band named "title" whose large block holds the caption line and, for each
    // side, a line with its Home or Away label, team name and coach, then one band per side
    // holding that side's player table.
    report::Content build() const
    {
        report::Content c = content(QStringLiteral("Roster"));
        Block title;
        title.large = true;
        title.lines.push_back(Line().caption(QStringLiteral("Roster"), 60, true));
        // The coaches are indexed by side number directly, so their element 0 is never read here.
        for (int side : {1, 2})
            title.lines.push_back(Line()
                                      .caption(side == 1 ? QStringLiteral("Home:") : QStringLiteral("Away:"), 20, true)
                                      .caption(team(side), 110)
                                      .caption(QStringLiteral("Coach :"), 20, true)
                                      .caption(facts_.coaches[size_t(side)], 80));
        report::Page page{{{QStringLiteral("title"), {title}}}};
        for (int side : {1, 2})
            page.bands.push_back({sideBand(side), {block(side)}});
        c.pages.push_back(std::move(page));
        return c;
    }

private:
    // Widths in mm of the columns appended after the shared heading and player cells.
    static constexpr double PositionW = 30, HeightW = 16, WeightW = 16, BirthW = 22;

    // Builds one side's table: a team line, the heading, then one line per player in the order
    // readRosterDetails returns them.
    Block block(int side) const
    {
        Line heading = headingCells(true);
        heading.add(QStringLiteral("Position"), PositionW).add(QStringLiteral("Height"), HeightW)
            .add(QStringLiteral("Weight"), WeightW).add(QStringLiteral("Year of birth"), BirthW);
        Block block;
        // The team line is given the heading's full width so that it spans every column of the
        // table below it.
        block.lines.push_back(teamLine(side, heading.width()));
        block.lines.push_back(heading.styled(Fill::Heading, true));
        // A height or weight that is missing prints as an empty cell, not as 0.
        const auto number = [](std::optional<int> value) { return value ? QString::number(*value) : QString(); };
        for (const RosterPlayerDetails &player : readRosterDetails(db_, request_.match, Side(side))) {
            const QDate &born = player.born;
            Line line = playerCells({player.shirtNumber, player.surname.trimmed(), player.firstName.trimmed()}, true);
            line.add(player.position.trimmed(), PositionW).add(number(player.height), HeightW)
                .add(number(player.weight), WeightW)
                .add(born.isValid() ? QStringLiteral("'%1.").arg(born.year() % 100, 2, 10, QLatin1Char('0'))
                                    : QString(),
                     BirthW);
            block.lines.push_back(line);
        }
        return block;
    }
};

} // namespace

report::Content buildRoster(fb::Connection &db, const MatchReportRequest &request)
{
    return RosterReport(db, request).build();
}
