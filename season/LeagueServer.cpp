/*
 * Serves the league pages from bytes built ahead of time. matchesChanged collects the leagues
 * whose matches changed and builds them at most once per RebuildMs. answer() hands the stored
 * bytes to requests on any thread. Only a finished build replaces a league's pages, and it does so
 * under the mutex.
 */
#include "season/LeagueServer.h"

#include "data/FbClient.h"
#include "publish/LiveServer.h"
#include "season/LeaguePages.h"
#include "season/Season.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

LiveAnswer html(const QByteArray &body) { return {200, "text/html; charset=utf-8", body}; }

} // namespace

void LeagueSeasonServer::addRoutes(LiveServer &server)
{
    server.addRoute(QStringLiteral("/league"), [this](const QString &rest, const QUrlQuery &) { return answer(rest); });
}

void LeagueSeasonServer::matchesChanged(fb::Connection &db, const QSet<int> &matches)
{
    // The first call asks leaguesOf with an empty set instead of the changed matches.
    const bool first = std::exchange(firstLook_, false);
    if (first || !matches.isEmpty())
        dirty_ += SeasonStore(db).leaguesOf(first ? QSet<int>{} : matches);
    // Within RebuildMs of the last full pass nothing is built, unless lines were left unmade, in
    // which case the work resumes at once.
    const bool throttled = sinceBuild_.isValid() && !sinceBuild_.hasExpired(RebuildMs);
    if (dirty_.isEmpty() || (throttled && !linesPending_))
        return;
    const QDeadlineTimer budget(LinesBudgetMs);
    // Iterates over a copy because built leagues are removed from dirty_. One LinesBudgetMs budget
    // covers the whole pass; when it runs out, the league stays dirty and sinceBuild_ is not
    // restarted.
    for (int league : QSet<int>(dirty_)) {
        linesPending_ = !build(db, league, budget);
        if (linesPending_)
            return; // the next look goes on
        dirty_.remove(league);
    }
    sinceBuild_.start();
}

bool LeagueSeasonServer::build(fb::Connection &db, int league, QDeadlineTimer budget)
{
    SeasonStore store(db);
    const std::vector<SeasonMatch> matches = store.matches({.league = league});
    const auto missing = std::ranges::count_if(
        matches, [](const SeasonMatch &m) { return finalScore(m.result) && !m.linesCurrent; });
    // Every match with a final score whose lines are not current must be refreshed. If fewer are
    // refreshed, the old pages stay in place.
    if (store.refreshLines(matches, budget) < missing)
        return false;
    const Season season = Season::read(db, {.league = league});
    Pages pages{leaguePageHtml(season, LeaguePage::Standings), leaguePageHtml(season, LeaguePage::Players),
                leaguePageHtml(season, LeaguePage::Leaders), seasonJson(season)};
    // The pages are made before locking, so requests wait only for the insert.
    const std::lock_guard lock(mutex_);
    pages_.insert(league, std::move(pages));
    ++builds_;
    return true;
}

int LeagueSeasonServer::builds() const
{
    const std::lock_guard lock(mutex_);
    return builds_;
}

LiveAnswer LeagueSeasonServer::answer(const QString &rest) const
{
    // "/ID" or "/ID/" and a page's name; ID a number without sign or leading zero.
    static const QRegularExpression path(QStringLiteral("^/([1-9][0-9]{0,8})(/[a-z.]*)?$"));
    // At most nine digits, so the league id fits in an int. A league not built yet gets the same
    // empty answer as an unknown path.
    const QRegularExpressionMatch m = path.match(rest);
    if (!m.hasMatch())
        return {};
    const int league = m.captured(1).toInt();
    const QString page = m.captured(2);
    const std::lock_guard lock(mutex_);
    const auto pages = pages_.constFind(league);
    if (pages == pages_.cend())
        return {};
    // From /league/12 the refresh to 12/ resolves to /league/12/, where the pages' relative links
    // work.
    if (page.isEmpty()) // relative links need the slash
        return html("<!DOCTYPE html><meta http-equiv=\"refresh\" content=\"0; url=" + m.captured(1).toLatin1() +
                    "/\"><a href=\"" + m.captured(1).toLatin1() + "/\">Standings</a>\n");
    if (page == QLatin1String("/") || page == QLatin1String("/index.html"))
        return html(pages->standings);
    if (page == QLatin1String("/players"))
        return html(pages->players);
    if (page == QLatin1String("/leaders"))
        return html(pages->leaders);
    if (page == QLatin1String("/season.json"))
        return {200, "application/json", pages->json};
    return {};
}
