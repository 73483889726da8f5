// The season's reports on paper: a league of eighteen clubs of twelve
// players with long names fills every report over several pages, each page
// within the sheet and every band within its width; and the reports print
// what the season holds.
#include "reports/ReportRenderer.h"
#include "season/Season.h"
#include "season/SeasonReports.h"

#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A season of many clubs and players, made in memory: what matters here is its size.
Season largeSeason()
{
    // Eighteen clubs of twelve players give 216 player rows. Long club and player names with
    // diacritics test widths, not the figures, and the figures need not agree with each other.
    Season season;
    season.league = {1, u"Prva muška liga Srbije i Crne Gore"_s};
    constexpr int Clubs = 18, Players = 12;
    for (int c = 1; c <= Clubs; ++c) {
        const QString club = u"KK Crvena zvezda mts Beograd %1"_s.arg(c);
        // Every third club carries the long tie rule, to test its width. The expression c % 17
        // keeps away wins and losses within 0 to 17.
        StandingRow row{.rank = c, .clubId = c, .club = club, .games = 34, .wins = 34 - c, .losses = c,
                        .pointsFor = 2800, .pointsAgainst = 2700 + c, .homeWins = 17, .homeLosses = 0,
                        .awayWins = 17 - c % 17, .awayLosses = c % 17, .lastFive = u"WWLWL"_s,
                        .tieRule = c % 3 ? QString() : u"point difference in the games between the tied clubs"_s};
        season.standings.push_back(row);
        TeamSeason team{.clubId = c, .club = club, .own = {}, .opponents = {}, .advanced = {}};
        team.own.counts = {.games = 34, .seconds = 34 * 2400, .points = 2800, .fgm2 = 700, .fga2 = 1400, .fgm3 = 300,
                           .fga3 = 900, .ftm = 500, .fta = 700, .oreb = 400, .dreb = 900, .ast = 600, .tov = 450};
        // Opponents copy the club's own line, and the advanced figures are computed from both.
        team.opponents = team.own;
        team.advanced = advanced(team.own, team.opponents);
        season.teams.push_back(team);
        for (int p = 1; p <= Players; ++p)
            season.players.push_back({.playerId = c * 100 + p, .surname = u"Milosavljević-Đorđević"_s,
                                      .name = u"Aleksandar %1"_s.arg(p), .clubId = c, .club = club,
                                      .counts = {.games = 34, .starts = 20, .seconds = 34 * 1500, .points = 512,
                                                 .fgm2 = 150, .fga2 = 300, .fgm3 = 40, .fga3 = 120, .ftm = 92,
                                                 .fta = 110, .oreb = 60, .dreb = 150, .ast = 120, .stl = 40,
                                                 .tov = 55, .blk = 20, .pf = 90, .fd = 95, .plusMinus = -123,
                                                 .index = 480}});
    }
    // Leaders are computed from the same players and standings, so the leaders report gets real
    // categories.
    season.leaders = leaders(season.players, season.standings);
    // Six left-out matches 1001 to 1006 between the first two clubs. Their round is never set.
    for (int m = 1; m <= 6; ++m) {
        SeasonMatch match;
        match.match = 1000 + m;
        match.homeName = season.standings[0].club;
        match.awayName = season.standings[1].club;
        season.leftOut.push_back({match, u"in progress, or closed incorrectly"_s});
    }
    return season;
}

} // namespace

class TestSeasonReports : public QObject
{
    Q_OBJECT

private slots:
    // Renders five reports, including a game log of 40 identical lines alternating home and away.
    // No page may be taller than the printable height, and no band wider than the printable width.
    // A failure names the report, the 1-based page and the measure.
    void everyReportFitsItsPages()
    {
        const Season season = largeSeason();
        GameLog log;
        log.league = season.league;
        log.player = u"Milosavljević-Đorđević Aleksandar"_s;
        for (int m = 0; m < 40; ++m)
            log.lines.push_back({.match = m, .start = QDateTime(QDate(2026, 10, 1).addDays(m), QTime(18, 0)),
                                 .round = m + 1, .clubId = 1, .club = season.standings[0].club,
                                 .opponent = season.standings[1].club, .home = m % 2 == 0, .result = u"101 : 99"_s,
                                 .counts = season.players.front().counts});
        const std::vector<std::pair<QString, report::Content>> reports{
            {u"standings"_s, standingsReport(season)},   {u"players"_s, seasonPlayersReport(season)},
            {u"teams"_s, seasonTeamsReport(season)},     {u"leaders"_s, leadersReport(season)},
            {u"game log"_s, gameLogReport(log)}};
        // The top margin is taken at both ends of the sheet.
        const double printable = report::PageHeightMm - 2 * report::MarginTopMm;
        for (const auto &[name, content] : reports) {
            const report::Renderer renderer(content);
            for (int page = 0; page < renderer.pageCount(); ++page)
                QVERIFY2(renderer.usedHeightMm(page) <= printable,
                         qPrintable(u"%1 page %2: %3 mm"_s.arg(name).arg(page + 1).arg(renderer.usedHeightMm(page))));
            for (const report::Page &page : content.pages)
                for (const report::Band &band : page.bands)
                    QVERIFY2(report::bandWidthMm(band) <= report::PrintableWidthMm,
                             qPrintable(u"%1 %2: %3 mm wide"_s.arg(name, band.name).arg(report::bandWidthMm(band))));
        }
        // 216 players, two lines each, take several pages.
        QVERIFY(reports[1].second.pages.size() >= 7);
    }

    // plainText flattens a report to its text so it can be searched. "round 0" appears because
    // largeSeason never sets a left-out match's round. seasonReport finds a report by its name and
    // gives its frame title.
    void reportsPrintTheSeason()
    {
        const Season season = largeSeason();
        const QString standings = report::plainText(standingsReport(season));
        QVERIFY(standings.contains(u"point difference in the games between the tied clubs"_s));
        QVERIFY(standings.contains(u"Match 1006, round 0"_s));
        const QString leaders = report::plainText(leadersReport(season));
        QVERIFY(leaders.contains(Season::qualifyingRule()));
        QVERIFY(leaders.contains(u"Free throw % (at least 1 attempt per club game)"_s));
        QCOMPARE(seasonReport(season, u"season-teams"_s).frame.title, u"Season teams"_s);
    }
};

// Because QGuiApplication is included, QTEST_MAIN makes a GUI application object for the renderer.
QTEST_MAIN(TestSeasonReports)
#include "test_season_reports.moc"
