/*
 * Renders a Season as the league's web output. It produces one compact JSON document (standings,
 * player and team totals with advanced figures, leaders, left-out matches) and three HTML pages
 * built from the season tables. The pages share one template with an embedded style and a
 * navigation bar of relative links, so they resolve correctly only when served from a path ending
 * in a slash. Table cells, headings and notes are HTML-escaped before they enter a page.
 */
#include "season/LeaguePages.h"

#include "season/Season.h"
#include "season/SeasonTables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// These field names are the keys of every totals object in the JSON; reb comes from reb().
QJsonObject countsJson(const StatCounts &c)
{
    return {{QStringLiteral("games"), c.games},   {QStringLiteral("starts"), c.starts},
            {QStringLiteral("seconds"), c.seconds}, {QStringLiteral("points"), c.points},
            {QStringLiteral("fgm2"), c.fgm2},     {QStringLiteral("fga2"), c.fga2},
            {QStringLiteral("fgm3"), c.fgm3},     {QStringLiteral("fga3"), c.fga3},
            {QStringLiteral("ftm"), c.ftm},       {QStringLiteral("fta"), c.fta},
            {QStringLiteral("oreb"), c.oreb},     {QStringLiteral("dreb"), c.dreb},
            {QStringLiteral("reb"), c.reb()},     {QStringLiteral("ast"), c.ast},
            {QStringLiteral("stl"), c.stl},       {QStringLiteral("tov"), c.tov},
            {QStringLiteral("blk"), c.blk},       {QStringLiteral("pf"), c.pf},
            {QStringLiteral("fd"), c.fd},         {QStringLiteral("plus_minus"), c.plusMinus},
            {QStringLiteral("index"), c.index}};
}

// Writes a SeasonTable as one HTML table, headers first, then one row per table row, emitting each
// cell's escaped text. Cells whose value is a string stay left-aligned; any other value gets class
// n, which the style right-aligns.
QString table(const SeasonTable &table)
{
    QString html = QStringLiteral("<table><thead><tr>");
    for (const QString &header : table.headers)
        html += QStringLiteral("<th>%1</th>").arg(header.toHtmlEscaped());
    html += QStringLiteral("</tr></thead><tbody>\n");
    for (const auto &row : table.rows) {
        html += QStringLiteral("<tr>");
        for (const TableCell &cell : row)
            html += cell.value.typeId() == QMetaType::QString
                        ? QStringLiteral("<td>%1</td>").arg(cell.text.toHtmlEscaped())
                        : QStringLiteral("<td class=\"n\">%1</td>").arg(cell.text.toHtmlEscaped());
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</tbody></table>\n");
}

// Embedded in the head of every page, so a page needs no other file. td.n right-aligns number
// cells, and even body rows are shaded.
const char Style[] = "body{font-family:sans-serif;margin:1em;color:#222}"
                     "nav a{margin-right:1em}table{border-collapse:collapse;margin:.5em 0 1.5em}"
                     "th,td{border:1px solid #bbb;padding:.2em .45em;white-space:nowrap}"
                     "th{background:#ffe97a}td.n{text-align:right}tbody tr:nth-child(even){background:#f4f4f4}"
                     "p.note{font-size:.9em;color:#555}";

} // namespace

QByteArray seasonJson(const Season &season)
{
    QJsonArray standings;
    // Difference and classification points are derived by the row. Home and away records are
    // written as wins-losses strings such as 7-3.
    for (const StandingRow &r : season.standings)
        standings.append(QJsonObject{{QStringLiteral("rank"), r.rank},
                                     {QStringLiteral("club_id"), r.clubId},
                                     {QStringLiteral("club"), r.club},
                                     {QStringLiteral("games"), r.games},
                                     {QStringLiteral("wins"), r.wins},
                                     {QStringLiteral("losses"), r.losses},
                                     {QStringLiteral("points_for"), r.pointsFor},
                                     {QStringLiteral("points_against"), r.pointsAgainst},
                                     {QStringLiteral("difference"), r.difference()},
                                     {QStringLiteral("classification_points"), r.classificationPoints()},
                                     {QStringLiteral("home"), QStringLiteral("%1-%2").arg(r.homeWins).arg(r.homeLosses)},
                                     {QStringLiteral("away"), QStringLiteral("%1-%2").arg(r.awayWins).arg(r.awayLosses)},
                                     {QStringLiteral("last_five"), r.lastFive},
                                     {QStringLiteral("tie_rule"), r.tieRule}});
    QJsonArray players;
    // Players for which allClubs() holds are left out of the JSON.
    for (const PlayerSeason &p : season.players)
        if (!p.allClubs())
            players.append(QJsonObject{{QStringLiteral("player_id"), p.playerId},
                                       {QStringLiteral("surname"), p.surname},
                                       {QStringLiteral("name"), p.name},
                                       {QStringLiteral("club_id"), p.clubId},
                                       {QStringLiteral("club"), p.club},
                                       {QStringLiteral("totals"), countsJson(p.counts)}});
    QJsonArray teams;
    for (const TeamSeason &t : season.teams) {
        QJsonObject advanced;
        // Reuses the printed items so the JSON keys match the CSV columns; the empty second
        // figures only fill the unused column. Values pass through the item text, so they carry
        // its rounding: an offensive rating of 111.1111 becomes "111.11" and then 111.11, and the
        // biggest lead stays a whole number.
        for (const AdvancedItem &item : advancedItems(t.advanced, {}))
            advanced.insert(item.key, item.home.toDouble());
        teams.append(QJsonObject{{QStringLiteral("club_id"), t.clubId},
                                 {QStringLiteral("club"), t.club},
                                 {QStringLiteral("totals"), countsJson(t.own.counts)},
                                 {QStringLiteral("opponents"), countsJson(t.opponents.counts)},
                                 {QStringLiteral("advanced"), advanced}});
    }
    QJsonArray leaders;
    for (const LeaderCategory &c : season.leaders) {
        QJsonArray rows;
        for (const LeaderRow &r : c.rows)
            rows.append(QJsonObject{{QStringLiteral("rank"), r.rank},
                                    {QStringLiteral("player_id"), r.playerId},
                                    {QStringLiteral("player"), r.player},
                                    {QStringLiteral("club"), r.club},
                                    {QStringLiteral("games"), r.games},
                                    {QStringLiteral("value"), r.value}});
        // Each category is keyed by its CSV name, with its condition under minimum.
        leaders.append(QJsonObject{{QStringLiteral("category"), c.csvName},
                                   {QStringLiteral("name"), c.name},
                                   {QStringLiteral("minimum"), c.condition},
                                   {QStringLiteral("rows"), rows}});
    }
    QJsonArray leftOut;
    for (const LeftOutMatch &m : season.leftOut)
        leftOut.append(QJsonObject{{QStringLiteral("match"), m.match.match}, {QStringLiteral("reason"), m.reason}});
    // matches_counted is the number of counted matches, and the left-out ones are listed with
    // their reasons.
    const QJsonObject root{{QStringLiteral("league_id"), season.league.id},
                           {QStringLiteral("league"), season.league.name},
                           {QStringLiteral("matches_counted"), int(season.counted.size())},
                           {QStringLiteral("left_out"), leftOut},
                           {QStringLiteral("qualifying_rule"), Season::qualifyingRule()},
                           {QStringLiteral("standings"), standings},
                           {QStringLiteral("players"), players},
                           {QStringLiteral("teams"), teams},
                           {QStringLiteral("leaders"), leaders}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray leaguePageHtml(const Season &season, LeaguePage page)
{
    const QString league = season.league.name.toHtmlEscaped();
    QString title, body;
    switch (page) {
    case LeaguePage::Standings:
        title = QStringLiteral("Standings");
        body = table(standingsTable(season));
        // Each left-out match gets its own note below the standings. The first arg fills %1 with
        // the match number, and the three texts then fill %2 to %4 in one pass.
        for (const LeftOutMatch &m : season.leftOut)
            body += QStringLiteral("<p class=\"note\">Left out: match %1, %2 - %3: %4</p>\n")
                        .arg(m.match.match)
                        .arg(m.match.homeName.toHtmlEscaped(), m.match.awayName.toHtmlEscaped(),
                             m.reason.toHtmlEscaped());
        break;
    case LeaguePage::Players:
        title = QStringLiteral("Players");
        body = table(playersTable(season));
        break;
    case LeaguePage::Leaders:
        title = QStringLiteral("Leaders");
        // leadersTable is given a Season holding just this category, so each category gets its own
        // table under its own heading.
        for (const LeaderCategory &c : season.leaders) {
            Season one;
            one.leaders = {c};
            SeasonTable leaderTable = leadersTable(one);
            body += QStringLiteral("<h2>%1</h2>\n").arg(c.name.toHtmlEscaped()) + table(leaderTable);
        }
        body += QStringLiteral("<p class=\"note\">%1</p>\n").arg(Season::qualifyingRule().toHtmlEscaped());
        break;
    }
    // The multi-argument arg fills %1 to %5 in one pass, so a percent sign inside the league name
    // or the body is not replaced again. %1 appears twice, in the title and the main heading. The
    // ./ link leads back to the standings, and / leaves the league for the matches.
    const QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>%1: %2</title><style>%3</style></head><body>\n"
        "<h1>%1</h1>\n<nav><a href=\"./\">Standings</a><a href=\"players\">Players</a>"
        "<a href=\"leaders\">Leaders</a><a href=\"season.json\">season.json</a><a href=\"/\">Matches</a></nav>\n"
        "<h2>%2</h2>\n<p class=\"note\">%4.</p>\n%5</body></html>\n")
        .arg(league, title, QString::fromLatin1(Style), season.countedText(), body);
    // Encoded as UTF-8, matching the charset the page declares.
    return html.toUtf8();
}
