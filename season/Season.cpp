/*
 * Turns a league's stored matches into a Season. read splits the matches into counted ones, which
 * have a final score, and left-out ones with a reason. It then orders the standings, groups the
 * players' club totals, picks the leaders and pairs each standing club with its team totals and
 * advanced figures. Standings rank clubs by classification points and break ties by applying a
 * list of rules recursively to each level group. Leaders only consider players who were on court
 * in at least half of their club's games. GameLog::read uses the same store and line refresh for
 * one player's match-by-match lines.
 */
#include "season/Season.h"

#include "common/NameOrder.h"
#include "data/FbClient.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

// One finished game reduced to its clubs and final points; every tie rule reads this.
struct Result
{
    int home = 0, away = 0;
    int homePoints = 0, awayPoints = 0;
};

// Keeps only matches whose stored result yields a final score, the same test orderStandings
// applies. The tie rules therefore see exactly the games the standings count.
std::vector<Result> results(const std::vector<SeasonMatch> &finished)
{
    std::vector<Result> results;
    for (const SeasonMatch &m : finished)
        if (const auto score = finalScore(m.result))
            results.push_back({m.homeClub, m.awayClub, score->first, score->second});
    return results;
}

// A tie-break rule: a club's value among the tied clubs (the higher, the better).
struct TieRule
{
    QString name;
    std::function<int(int club, const std::set<int> &tied)> value;
};

// What a club made of the games counted by `among` (both clubs in it, or all games).
struct Record
{
    int classification = 0, pointsFor = 0, pointsAgainst = 0;
};

// A win earns 2 classification points and anything else earns 1, matching how orderStandings
// counts wins. Games the club did not play, or that among rejects, add nothing.
Record recordOf(int club, const std::vector<Result> &results, const std::function<bool(const Result &)> &among)
{
    Record r;
    for (const Result &g : results) {
        if ((g.home != club && g.away != club) || !among(g))
            continue;
        const bool home = g.home == club;
        const int own = home ? g.homePoints : g.awayPoints, other = home ? g.awayPoints : g.homePoints;
        r.classification += own > other ? 2 : 1;
        r.pointsFor += own;
        r.pointsAgainst += other;
    }
    return r;
}

// Returns the rules in the order they are tried. The first three use the games among the tied
// clubs (classification points, point difference, points scored); the last two use point
// difference and points scored over all games. The returned lambdas reach results through a
// reference, so the rules must not outlive the vector they were built from.
std::vector<TieRule> tieRules(const std::vector<Result> &results)
{
    const auto between = [&](int club, const std::set<int> &tied) {
        return recordOf(club, results, [&](const Result &g) { return tied.contains(g.home) && tied.contains(g.away); });
    };
    const auto overall = [&](int club) { return recordOf(club, results, [](const Result &) { return true; }); };
    return {
        {QStringLiteral("games between the tied clubs"),
         [=](int club, const std::set<int> &tied) { return between(club, tied).classification; }},
        {QStringLiteral("point difference in the games between the tied clubs"),
         [=](int club, const std::set<int> &tied) {
             const Record r = between(club, tied);
             return r.pointsFor - r.pointsAgainst;
         }},
        {QStringLiteral("points scored in the games between the tied clubs"),
         [=](int club, const std::set<int> &tied) { return between(club, tied).pointsFor; }},
        {QStringLiteral("point difference in all games"),
         [=](int club, const std::set<int> &) {
             const Record r = overall(club);
             return r.pointsFor - r.pointsAgainst;
         }},
        {QStringLiteral("points scored in all games"),
         [=](int club, const std::set<int> &) { return overall(club).pointsFor; }},
    };
}

// Orders clubs level on classification points: the first rule that tells
// any of them apart orders them; clubs still level under it are ordered
// again from the first rule, among themselves alone.
void breakTie(std::vector<StandingRow *> &tied, const std::vector<TieRule> &rules)
{
    // Each rule is evaluated over this set of clubs, so a recursive call narrows the head-to-head
    // rules to the clubs that are still level.
    std::set<int> clubs;
    for (const StandingRow *row : tied)
        clubs.insert(row->clubId);
    for (const TieRule &rule : rules) {
        std::map<int, int> value;
        for (int club : clubs)
            value[club] = rule.value(club, clubs);
        // A rule that gives every club the same value separates none of them, so the next rule is
        // tried.
        if (std::ranges::all_of(clubs, [&](int club) { return value[club] == value[*clubs.begin()]; }))
            continue;
        // stable_sort keeps the incoming order among clubs with equal values; orderStandings
        // passes them in name order.
        std::ranges::stable_sort(tied, [&](const StandingRow *a, const StandingRow *b) {
            return value[a->clubId] > value[b->clubId];
        });
        // Walks runs of equal value. A run of one club is placed by this rule and records its
        // name. A longer run is ordered again from the first rule among its own clubs only.
        // Example: A, B and C are level and head-to-head classification gives 4, 2 and 2, so A is
        // placed and B and C start again with only their mutual games.
        for (auto first = tied.begin(); first != tied.end();) {
            const int v = value[(*first)->clubId];
            const auto last = std::find_if(first, tied.end(), [&](const StandingRow *r) { return value[r->clubId] != v; });
            if (last - first == 1) {
                (*first)->tieRule = rule.name;
            } else {
                std::vector<StandingRow *> still(first, last);
                breakTie(still, rules);
                std::copy(still.begin(), still.end(), first);
            }
            first = last;
        }
        // Only the first rule that separates anyone is applied at this level; clubs it leaves
        // level are handled by the recursive calls.
        return;
    }
    // Level on every rule: the rules leave it to lots; the list keeps them by name.
    for (StandingRow *row : tied)
        row->tieRule = QStringLiteral("level on every rule (by name)");
}

// Gives the reason shown for a match left out for lack of a final score. Surrounding spaces are
// ignored, and any unrecognised text is quoted back as stored.
QString leftOutReason(const QString &result)
{
    const QString stored = result.trimmed();
    if (stored.isEmpty())
        return QStringLiteral("no result stored");
    if (stored == QLatin1String("NOT FINISHED"))
        return QStringLiteral("not finished: closed before its end");
    if (stored == QLatin1String("CLOSED INCORRECTLY"))
        return QStringLiteral("in progress, or closed incorrectly");
    return QStringLiteral("no final score (\"%1\")").arg(stored);
}

} // namespace

std::vector<StandingRow> orderStandings(const std::vector<SeasonMatch> &finished)
{
    // Keyed by club id, so each club gets one row however many matches it played; both clubs of a
    // match are updated in the same pass.
    std::map<int, StandingRow> rows;
    for (const SeasonMatch &m : finished) {
        const auto score = finalScore(m.result);
        if (!score)
            continue;
        for (const bool home : {true, false}) {
            StandingRow &row = rows[home ? m.homeClub : m.awayClub];
            row.clubId = home ? m.homeClub : m.awayClub;
            row.club = home ? m.homeName : m.awayName;
            const int own = home ? score->first : score->second, other = home ? score->second : score->first;
            const bool won = own > other;
            ++row.games;
            // A level score counts as a loss, because won requires strictly more points.
            ++(won ? row.wins : row.losses);
            ++(home ? (won ? row.homeWins : row.homeLosses) : (won ? row.awayWins : row.awayLosses));
            row.pointsFor += own;
            row.pointsAgainst += other;
            // Appends the newest result and keeps the last five characters: results W, W, L, W, L,
            // W end as WLWLW.
            row.lastFive = (row.lastFive + (won ? QLatin1Char('W') : QLatin1Char('L'))).right(5);
        }
    }
    std::vector<StandingRow *> order;
    for (auto &[club, row] : rows)
        order.push_back(&row);
    // Sorts by classification points, then by name, so clubs level on points start in name order;
    // the loop below only reorders within each level run.
    std::ranges::sort(order, [](const StandingRow *a, const StandingRow *b) {
        if (a->classificationPoints() != b->classificationPoints())
            return a->classificationPoints() > b->classificationPoints();
        return nameBefore(a->club, b->club);
    });
    const std::vector<Result> played = results(finished); // the rules read it
    const std::vector<TieRule> rules = tieRules(played);
    // For each run of more than one club on the same points, breakTie reorders a copy and the copy
    // is written back over the run.
    for (auto first = order.begin(); first != order.end();) {
        const int points = (*first)->classificationPoints();
        const auto last = std::find_if(first, order.end(),
                                       [&](const StandingRow *r) { return r->classificationPoints() != points; });
        if (last - first > 1) {
            std::vector<StandingRow *> tied(first, last);
            breakTie(tied, rules);
            std::copy(tied.begin(), tied.end(), first);
        }
        first = last;
    }
    std::vector<StandingRow> standings;
    for (StandingRow *row : order) {
        // Ranks are positions in the final order, counting from 1, and are never shared, even for
        // clubs level on every rule.
        row->rank = int(standings.size()) + 1;
        standings.push_back(*row);
    }
    return standings;
}

// The wording matches the tests in leaders: half of the club's games, and 2, 1 and 1 attempts per
// club game.
QString Season::qualifyingRule()
{
    return QStringLiteral("Leaders: players on court in at least half of their club's games; percentages with at "
                          "least 2 field-goal attempts, 1 three-point attempt or 1 free throw per club game.");
}

// Dates print in English as d MMM yyyy, whatever the system locale. An open end reads start,
// today, first or last, and a range with no bounds reads all matches. Example: only toRound 5
// gives "rounds first to 5".
QString rangeText(const SeasonRange &range)
{
    QStringList parts;
    const QLocale english(QLocale::English);
    if (range.from || range.to)
        parts << QStringLiteral("%1 to %2")
                     .arg(range.from ? english.toString(*range.from, QStringLiteral("d MMM yyyy")) : QStringLiteral("start"),
                          range.to ? english.toString(*range.to, QStringLiteral("d MMM yyyy")) : QStringLiteral("today"));
    if (range.fromRound || range.toRound)
        parts << QStringLiteral("rounds %1 to %2")
                     .arg(range.fromRound ? QString::number(*range.fromRound) : QStringLiteral("first"),
                          range.toRound ? QString::number(*range.toRound) : QStringLiteral("last"));
    return parts.isEmpty() ? QStringLiteral("all matches") : parts.join(QStringLiteral(", "));
}

QString Season::rangeText() const { return ::rangeText(range); }

QString Season::countedText() const
{
    return counted.size() == 1 ? QStringLiteral("1 finished match")
                               : QStringLiteral("%1 finished matches").arg(counted.size());
}

std::vector<LeaderCategory> leaders(const std::vector<PlayerSeason> &players, const std::vector<StandingRow> &standings,
                                    int rowsPerCategory)
{
    // A club that is missing from the standings reads as 0 through operator[] below.
    std::map<int, int> clubGames;
    for (const StandingRow &row : standings)
        clubGames[row.clubId] = row.games;
    // One row per player: his total when he played for more than one club.
    struct Candidate
    {
        const PlayerSeason *season = nullptr;
        QString clubs;
        int clubGames = 0;
    };
    // Collapses each player to one candidate. The candidate uses the all-clubs row when there is
    // one, otherwise the single club row. clubs joins the player's club names with " / ", and
    // clubGames keeps the largest game count among those clubs.
    std::map<int, Candidate> byPlayer;
    for (const PlayerSeason &p : players) {
        Candidate &c = byPlayer[p.playerId];
        if (p.allClubs()) {
            c.season = &p;
            continue;
        }
        if (!c.season || !c.season->allClubs())
            c.season = &p;
        c.clubs = c.clubs.isEmpty() ? p.club : c.clubs + QStringLiteral(" / ") + p.club;
        // A player at clubs with 20 and 18 games is measured against 20, so he needs at least 10
        // games.
        c.clubGames = std::max(c.clubGames, clubGames[p.clubId]);
    }
    struct Definition
    {
        QString name, csvName;
        std::function<double(const StatCounts &)> value;
        bool percentage = false;
        // Attempts needed per club game, and the attempts of the player.
        int attemptsPerGame = 0;
        std::function<int(const StatCounts &)> attempts = {};
        QString condition = {};
    };
    // Makes a per-game value from a pointer to a StatCounts member, so the counting categories
    // share one lambda.
    const auto perGameOf = [](int StatCounts::*count) {
        return [count](const StatCounts &c) { return perGame(c.*count, c.games); };
    };
    // Each percentage category carries its attempts per club game and a function that reads the
    // player's attempts. The counting categories leave attempts empty, so the attempts test is
    // skipped for them.
    const std::vector<Definition> definitions{
        {QStringLiteral("Points per game"), QStringLiteral("points"), perGameOf(&StatCounts::points)},
        {QStringLiteral("Rebounds per game"), QStringLiteral("rebounds"),
         [](const StatCounts &c) { return perGame(c.reb(), c.games); }},
        {QStringLiteral("Assists per game"), QStringLiteral("assists"), perGameOf(&StatCounts::ast)},
        {QStringLiteral("Steals per game"), QStringLiteral("steals"), perGameOf(&StatCounts::stl)},
        {QStringLiteral("Blocks per game"), QStringLiteral("blocks"), perGameOf(&StatCounts::blk)},
        {QStringLiteral("Index per game"), QStringLiteral("index"), perGameOf(&StatCounts::index)},
        {QStringLiteral("Field goal %"), QStringLiteral("field_goal_pct"),
         [](const StatCounts &c) { return percentage(c.fgm(), c.fga()); }, true, 2,
         [](const StatCounts &c) { return c.fga(); }, QStringLiteral("at least 2 attempts per club game")},
        {QStringLiteral("Three-point %"), QStringLiteral("three_point_pct"),
         [](const StatCounts &c) { return percentage(c.fgm3, c.fga3); }, true, 1,
         [](const StatCounts &c) { return c.fga3; }, QStringLiteral("at least 1 attempt per club game")},
        {QStringLiteral("Free throw %"), QStringLiteral("free_throw_pct"),
         [](const StatCounts &c) { return percentage(c.ftm, c.fta); }, true, 1,
         [](const StatCounts &c) { return c.fta; }, QStringLiteral("at least 1 attempt per club game")},
    };
    std::vector<LeaderCategory> categories;
    for (const Definition &d : definitions) {
        LeaderCategory category{.name = d.name, .csvName = d.csvName, .percentage = d.percentage,
                                .condition = d.condition, .rows = {}};
        for (const auto &[id, c] : byPlayer) {
            const StatCounts &counts = c.season->counts;
            // Drops players with no games or fewer games than half of clubGames. With 15 club
            // games, 7 games fails (14 < 15) and 8 passes.
            if (2 * counts.games < c.clubGames || counts.games == 0)
                continue;
            // For field goals with 20 club games the player needs at least 2 × 20 = 40 attempts.
            if (d.attempts && d.attempts(counts) < d.attemptsPerGame * c.clubGames)
                continue;
            category.rows.push_back({.playerId = id,
                                     .player = QStringLiteral("%1 %2").arg(c.season->surname, c.season->name).trimmed(),
                                     .club = c.clubs,
                                     .games = counts.games,
                                     .value = d.value(counts)});
        }
        // Higher values come first; equal values are ordered by name.
        std::ranges::sort(category.rows, [](const LeaderRow &a, const LeaderRow &b) {
            if (a.value != b.value)
                return a.value > b.value;
            return nameBefore(a.player, b.player);
        });
        // The list is cut at rowsPerCategory rows, even in the middle of a run of equal values.
        if (int(category.rows.size()) > rowsPerCategory)
            category.rows.resize(size_t(rowsPerCategory));
        // Equal values share the rank of the first of them, and the next distinct value takes its
        // own position: values 20, 18, 18 and 15 get ranks 1, 2, 2 and 4.
        for (size_t i = 0; i < category.rows.size(); ++i)
            category.rows[i].rank = i > 0 && category.rows[i].value == category.rows[i - 1].value
                                        ? category.rows[i - 1].rank
                                        : int(i) + 1;
        categories.push_back(std::move(category));
    }
    return categories;
}

namespace {

// Looks the league up by its number as text; a missing league raises SeasonError.
League existingLeague(SeasonStore &store, int league)
{
    const auto found = store.findLeague(QString::number(league));
    if (!found)
        throw SeasonError(QStringLiteral("there is no league %1").arg(league));
    return *found;
}

// Groups the club totals by player. Each player's clubs are sorted by name, and a player with more
// than one club gets a Total row with clubId 0 after them. Groups are ordered by surname, name and
// then player id, so one player's rows stay together.
std::vector<PlayerSeason> playerSeasons(const std::vector<PlayerClubTotals> &totals)
{
    std::map<int, std::vector<const PlayerClubTotals *>> byPlayer;
    for (const PlayerClubTotals &t : totals)
        byPlayer[t.playerId].push_back(&t);
    std::vector<std::vector<PlayerSeason>> groups;
    for (auto &[id, clubs] : byPlayer) {
        std::ranges::sort(clubs, [](const PlayerClubTotals *a, const PlayerClubTotals *b) { return nameBefore(a->club, b->club); });
        std::vector<PlayerSeason> group;
        // The total row takes its surname and name from the first club row after sorting.
        PlayerSeason total{.playerId = id, .surname = clubs.front()->surname, .name = clubs.front()->name,
                           .clubId = 0, .club = QStringLiteral("Total"), .counts = {}};
        for (const PlayerClubTotals *t : clubs) {
            group.push_back({t->playerId, t->surname, t->name, t->clubId, t->club, t->counts});
            total.counts += t->counts;
        }
        if (clubs.size() > 1)
            group.push_back(total);
        groups.push_back(std::move(group));
    }
    std::ranges::sort(groups, [](const auto &a, const auto &b) {
        if (const int c = compareNames(a.front().surname, b.front().surname); c != 0)
            return c < 0;
        if (const int c = compareNames(a.front().name, b.front().name); c != 0)
            return c < 0;
        return a.front().playerId < b.front().playerId;
    });
    std::vector<PlayerSeason> players;
    for (const auto &group : groups)
        players.insert(players.end(), group.begin(), group.end());
    return players;
}

} // namespace

// Raises SeasonError for an unknown league before any matches are read. refreshLines is called
// before the player and club totals are read, and its result is kept in linesMade.
Season Season::read(fb::Connection &db, const SeasonRange &range)
{
    SeasonStore store(db);
    Season season;
    season.range = range;
    season.league = existingLeague(store, range.league);
    const std::vector<SeasonMatch> matches = store.matches(range);
    season.linesMade = store.refreshLines(matches);
    // The same finalScore test the standings use decides whether a match is counted or left out,
    // so each match lands in exactly one list.
    for (const SeasonMatch &m : matches) {
        if (finalScore(m.result))
            season.counted.push_back(m);
        else
            season.leftOut.push_back({m, leftOutReason(m.result)});
    }
    season.standings = orderStandings(season.counted);
    season.players = playerSeasons(store.playerTotals(range));
    season.leaders = ::leaders(season.players, season.standings);
    std::map<int, ClubTotals> clubs;
    for (const ClubTotals &t : store.clubTotals(range))
        clubs[t.clubId] = t;
    // Teams follow the standings order; a standing club with no totals from the store gets no team
    // row.
    for (const StandingRow &row : season.standings) {
        const auto club = clubs.find(row.clubId);
        if (club == clubs.end())
            continue;
        season.teams.push_back({.clubId = row.clubId, .club = row.club, .own = club->second.own,
                                .opponents = club->second.opponents,
                                .advanced = advanced(club->second.own, club->second.opponents)});
    }
    return season;
}

// Raises SeasonError for a missing league, or for a player whose name comes back empty, before
// refreshing the range's lines and reading the log. totals is the sum of the log's lines.
GameLog GameLog::read(fb::Connection &db, const SeasonRange &range, int playerId)
{
    SeasonStore store(db);
    GameLog log;
    log.range = range;
    log.league = existingLeague(store, range.league);
    log.playerId = playerId;
    log.player = store.playerName(playerId);
    if (log.player.isEmpty())
        throw SeasonError(QStringLiteral("there is no player %1").arg(playerId));
    store.refreshLines(store.matches(range));
    log.lines = store.gameLog(range, playerId);
    for (const GameLogLine &line : log.lines)
        log.totals += line.counts;
    return log;
}
