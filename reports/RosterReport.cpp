// The roster of both sides.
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

// ---- Roster ----------------------------------------------------------------

class RosterReport : public MatchReport
{
public:
    using MatchReport::MatchReport;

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
        rows.exec({request_.match, side == 1 ? 1 : 0, side == 1 ? 1 : 2});
        Block block;
        block.lines.push_back(teamLine(side, heading.width()));
        block.lines.push_back(heading.styled(Fill::Heading, true));
        while (rows.next()) {
            const QDate born = rows.value(6).toDate();
            const auto number = [&](int column) {
                return rows.value(column).isNull() ? QString() : QString::number(rows.value(column).toInt());
            };
            Line line = playerCells({rows.value(0).toInt(), rows.value(1).toString().trimmed(),
                                     rows.value(2).toString().trimmed()},
                                    true);
            line.add(rows.value(3).toString().trimmed(), PositionW).add(number(4), HeightW).add(number(5), WeightW)
                .add(born.isValid() ? QStringLiteral("'%1.").arg(born.year() % 100, 2, 10, QLatin1Char('0'))
                                    : QString(),
                     BirthW);
            block.lines.push_back(line);
        }
        return block;
    }
};

} // namespace

report::Content BuildRoster(fb::Connection &db, const MatchReportRequest &request)
{
    return RosterReport(db, request).build();
}
