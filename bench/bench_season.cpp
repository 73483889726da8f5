// The season of a league of 2,000 stored matches: the example match
// (replayed through the console) stored 1,999 times more over 16 clubs of
// 12 players each, round after round. Prints the time the lines of all
// matches take to make once, then the median and maximum of the season's
// tables (standings, players, teams, leaders: one Season::read, and its two
// aggregate reads alone), of a read after one match changed, and of a
// player's game log. Targets: the tables under 1 s, a game log under 100 ms.
#include "BenchSupport.h"
#include "ReplayBench.h"
#include "data/DataModule.h"
#include "data/FbClient.h"
#include "season/Season.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr int Clubs = 16, PlayersPerClub = 12, Matches = 2000, FirstClub = 1001;

void measure(const char *label, int runs, const std::function<void()> &run)
{
    std::vector<double> ms;
    QElapsedTimer one;
    for (int i = 0; i < runs; ++i) {
        one.start();
        run();
        ms.push_back(double(one.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-52s runs %3zu  median %8.2f ms  max %8.2f ms\n", label, ms.size(), ms[ms.size() / 2], ms.back());
}

// The league's clubs and players, the matches spread over them in rounds
// of eight, each side's roster rows given to its club's players.
int spreadOverClubs(fb::Connection &db, int example)
{
    const int league = db.scalar(QStringLiteral("select ID_LIGA from UTAKMICA where ID_UTAKMICA = ?"), {example}).toInt();
    for (int c = 0; c < Clubs; ++c) {
        db.execute(QStringLiteral("insert into KLUB (ID_KLUB, NAZIV, ID_LIGA) values (?, ?, ?)"),
                   {FirstClub + c, QStringLiteral("Club %1").arg(c + 1), league});
        for (int p = 0; p < PlayersPerClub; ++p)
            db.execute(QStringLiteral("insert into IGRAC (ID_IGRAC, PREZIME, IME, ID_KLUB) values (?, ?, ?, ?)"),
                       {(FirstClub + c) * 100 + p, QStringLiteral("Player%1").arg(p + 1),
                        QStringLiteral("Club%1").arg(c + 1), FirstClub + c});
    }
    fb::Query matches(db, QStringLiteral("select ID_UTAKMICA from UTAKMICA where ID_LIGA = ? order by 1"));
    matches.exec({league});
    std::vector<int> ids;
    while (matches.next())
        ids.push_back(matches.value(0).toInt());
    for (size_t i = 0; i < ids.size(); ++i) {
        const int round = int(i) / (Clubs / 2) + 1;
        const int home = (int(i) * 7 + round) % Clubs, away = (home + 1 + round % (Clubs - 1)) % Clubs;
        db.execute(QStringLiteral("update UTAKMICA set ID_KLUB1 = ?, ID_KLUB2 = ?, KOLO = ?, DATUMVREME = ? "
                                  "where ID_UTAKMICA = ?"),
                   {FirstClub + home, FirstClub + away, round,
                    QDateTime(QDate(2026, 1, 1).addDays(round), QTime(18, 0)), ids[i]});
    }
    // Each side's roster rows, by shirt number, become its club's players 1, 2, 3 ...
    struct RosterRow
    {
        int key, match, domgost;
    };
    std::vector<RosterRow> roster;
    fb::Query rows(db, QStringLiteral("select S.ID_SASTAV, S.ID_UTAKMICA, S.DOMGOST from SASTAV S "
                                      "join UTAKMICA U on U.ID_UTAKMICA = S.ID_UTAKMICA where U.ID_LIGA = ? "
                                      "order by S.ID_UTAKMICA, S.DOMGOST, S.DRES"));
    rows.exec({league});
    while (rows.next())
        roster.push_back({rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt()});
    std::map<int, std::pair<int, int>> clubsOf; // match: home, away
    fb::Query clubs(db, QStringLiteral("select ID_UTAKMICA, ID_KLUB1, ID_KLUB2 from UTAKMICA where ID_LIGA = ?"));
    clubs.exec({league});
    while (clubs.next())
        clubsOf[clubs.value(0).toInt()] = {clubs.value(1).toInt(), clubs.value(2).toInt()};
    int place = 0;
    for (size_t i = 0; i < roster.size(); ++i) {
        const RosterRow &r = roster[i];
        place = i > 0 && roster[i - 1].match == r.match && roster[i - 1].domgost == r.domgost ? place + 1 : 0;
        const auto &[home, away] = clubsOf[r.match];
        db.execute(QStringLiteral("update SASTAV set ID_IGRAC = ? where ID_SASTAV = ?"),
                   {(r.domgost == 1 ? home : away) * 100 + place % PlayersPerClub, r.key});
    }
    db.commitRetaining();
    return league;
}

} // namespace

int main(int argc, char **argv)
try {
    const ReplayBench bench(argc, argv);
    const auto module = bench.startModule();
    const int example = bench.replayExample();
    auto &db = module->db();
    QElapsedTimer t;
    t.start();
    storeOtherMatches(db, example, Matches - 1);
    const int league = spreadOverClubs(db, example);
    module->refreshIndexStatistics();
    std::printf("(stored %d matches over %d clubs in %.1f s)\n", Matches, Clubs, double(t.elapsed()) / 1000.0);

    const SeasonRange range{.league = league};
    t.restart();
    const Season first = Season::read(db, range);
    std::printf("lines of %d matches made once in %.1f s (%.2f ms a match)\n", first.linesMade,
                double(t.elapsed()) / 1000.0, double(t.elapsed()) / std::max(1, first.linesMade));
    std::printf("(%zu matches counted, %zu players' rows, %zu clubs)\n", first.counted.size(), first.players.size(),
                first.teams.size());

    measure("season tables (standings, players, teams, leaders)", 20, [&] { Season::read(db, range); });
    SeasonStore store(db);
    measure("  the range's matches and their stamps", 20, [&] { store.matches(range); });
    measure("  players' totals (one aggregate)", 20, [&] { store.playerTotals(range); });
    measure("  clubs' totals and opponents (one aggregate)", 20, [&] { store.clubTotals(range); });
    measure("season tables after one match changed", 10, [&] {
        db.execute(QStringLiteral("update DTT set PAR2 = PAR2 where IDM = ? and RBACTION = 1"), {example});
        db.commitRetaining();
        if (Season::read(db, range).linesMade != 1)
            throw std::runtime_error("the changed match's lines were not made again");
    });
    const int player = first.players.front().playerId;
    measure("game log of one player", 20, [&] { GameLog::read(db, range, player); });
    return 0;
} catch (const std::exception &e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
}
