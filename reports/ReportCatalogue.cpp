/*
 * Maps each name that --report accepts to its console entry, in menu order, and turns an entry
 * into the report contents it prints. catalogueReports keeps the list; inCatalogue and
 * catalogueEntry search it by entry or by name; buildEntryReports sends each entry to its builder.
 */
#include "reports/ReportCatalogue.h"

#include "reports/PlayerReports.h"
#include "reports/ReportFrame.h"

#include <algorithm>

using E = ReportEntry;

const std::vector<CatalogueReport> &catalogueReports()
{
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid for the rest of the program. catalogueEntry takes the first match, so each name must
    // appear only once.
    static const std::vector<CatalogueReport> reports{
        {QStringLiteral("roster"), E::Roster},
        {QStringLiteral("diagrams"), E::Diagrams},
        {QStringLiteral("points-comparison"), E::PointsComparison},
        {QStringLiteral("points-by-players"), E::PointsByPlayers},
        {QStringLiteral("score-by-minutes"), E::ScoreByMinutesNormal},
        {QStringLiteral("score-by-minutes-details"), E::ScoreByMinutesDetails},
        {QStringLiteral("play-by-play"), E::PlayByPlay},
        {QStringLiteral("graphical-view"), E::GraphicalView},
        {QStringLiteral("turnovers"), E::Turnovers},
        {QStringLiteral("rebounds"), E::Rebounds},
        {QStringLiteral("fouls"), E::Fouls},
        {QStringLiteral("second-attack-fast-break"), E::SecondAttackFastBreak},
        {QStringLiteral("paint"), E::Paint},
        {QStringLiteral("starters-bench"), E::StartersBench},
    };
    return reports;
}

bool inCatalogue(ReportEntry entry)
{
    // This is a linear search over the list, comparing each element's entry field through the
    // projection.
    return std::ranges::find(catalogueReports(), entry, &CatalogueReport::entry) != catalogueReports().end();
}

bool catalogueEntry(const QString &name, ReportEntry &entry)
{
    const auto found = std::ranges::find(catalogueReports(), name, &CatalogueReport::name);
    if (found == catalogueReports().end())
        return false;
    // On a miss, the caller's entry is left as it was.
    entry = found->entry;
    return true;
}

std::vector<report::Content> buildEntryReports(fb::Connection &db, ReportEntry entry,
                                               const MatchReportRequest &request)
{
    switch (entry) {
    case E::Roster: return {buildRoster(db, request)};
    case E::PointsComparison: return {buildPointsComparison(db, request)};
    case E::PointsByPlayers: return {buildPointsByPlayers(db, request)};
    // Turnovers is the only report built here from a choice, and it takes the one carried in the
    // request.
    case E::Turnovers: return {buildTurnovers(db, request, request.turnovers)};
    case E::Rebounds: return {buildRebounds(db, request)};
    case E::Fouls: return {buildFouls(db, request)};
    case E::SecondAttackFastBreak: return {buildSecondAttackFastBreak(db, request)};
    case E::Paint: return {buildPaint(db, request)};
    case E::StartersBench: return {buildStartersBench(db, request)};
    case E::Diagrams: return {buildDiagrams(db, request)};
    case E::ScoreByMinutesNormal: return {buildScoreByMinutes(db, request, false)};
    case E::ScoreByMinutesDetails: return {buildScoreByMinutes(db, request, true)};
    case E::PlayByPlay: return {buildPlayByPlay(db, request)};
    // This entry gives two contents in a fixed order: the table summary, then the score graph.
    case E::GraphicalView: return {buildTableSummary(db, request), buildScoreGraph(db, request)};
    // Every entry listed in catalogueReports has a case above, so only an entry outside the
    // catalogue reaches this default.
    default: throw ReportError(QStringLiteral("this version cannot make that report yet"));
    }
}
