// The season of a small hand-made league: which matches count, the
// standings and their tie-break, players of one and of two clubs, the
// leaders, a game log, a narrower range, and lines made again when a
// match's records change.
#include "data/FbClient.h"
#include "season/HandSeason.h"
#include "season/Season.h"
#include "season/SeasonCsv.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace hand_season;

namespace {

// Formats one StandingRow as a single line so a whole table compares as a list of strings. The
// last call fills %14 and %15 together from two strings. The expected rows fit two classification
// points per win and one per loss: 2-2 gives cp6 and 3-3 gives cp9. Difference is points for minus
// against: 24:25 gives -1.
QString standingText(const StandingRow &r)
{
    return u"%1 %2 g%3 %4-%5 %6:%7 %8 cp%9 home %10-%11 away %12-%13 %14 [%15]"_s.arg(r.rank)
        .arg(r.club)
        .arg(r.games)
        .arg(r.wins)
        .arg(r.losses)
        .arg(r.pointsFor)
        .arg(r.pointsAgainst)
        .arg(r.difference())
        .arg(r.classificationPoints())
        .arg(r.homeWins)
        .arg(r.homeLosses)
        .arg(r.awayWins)
        .arg(r.awayLosses)
        .arg(r.lastFive, r.tieRule);
}

// Flattens a StatCounts into one line. Rebounds print as offensive+defensive, and eff prints the
// index field.
QString countsText(const StatCounts &c)
{
    return u"g%1 s%2 pts%3 2p%4/%5 3p%6/%7 ft%8/%9 reb%10+%11 ast%12 stl%13 tov%14 pf%15 fd%16 eff%17"_s
        .arg(c.games).arg(c.starts).arg(c.points).arg(c.fgm2).arg(c.fga2).arg(c.fgm3).arg(c.fga3).arg(c.ftm)
        .arg(c.fta).arg(c.oreb).arg(c.dreb).arg(c.ast).arg(c.stl).arg(c.tov).arg(c.pf).arg(c.fd).arg(c.index);
}

// One line per entry of season.players, in the season's own order, so comparing the list also
// checks how players are sorted.
QStringList playerTexts(const Season &season)
{
    QStringList lines;
    for (const PlayerSeason &p : season.players)
        lines << u"%1 %2 | %3"_s.arg(p.playerId).arg(p.club, countsText(p.counts));
    return lines;
}

} // namespace

// Every slot reads the hand-made league stored once in initTestCase. Qt Test runs slots in
// declaration order, and the last two slots change the database. aMatchOpenedAgainCountsNoMore
// expects the basket added by linesAreMadeAgainWhenAMatchChanges, so those two slots must stay in
// this order and after the read-only ones.
class TestSeason : public QObject
{
    Q_OBJECT

private slots:
    // The engine is prepared before the Sandbox is made, and the Sandbox must exist before db(),
    // which dereferences sb, can store the league.
    void initTestCase()
    {
        TestDatabase::prepareEngine();
        sb = std::make_unique<Sandbox>();
        store(db());
    }

    void finishedMatchesCountAndTheOthersAreListed()
    {
        const Season season = Season::read(db(), {.league = LeagueId});
        QCOMPARE(season.league.name, u"Liga Test"_s);
        // Seven finished matches count, and the eighth, still in progress, is listed with its
        // reason instead of being dropped silently.
        QCOMPARE(int(season.counted.size()), 7);
        QCOMPARE(int(season.leftOut.size()), 1);
        QCOMPARE(season.leftOut.front().match.match, InProgressMatch);
        QCOMPARE(season.leftOut.front().reason, u"in progress, or closed incorrectly"_s);
    }

    // A and B are level at 2-2 with cp6. A ranks above B despite the worse difference because A
    // won their game. Only the tied rows carry a tie rule; C's is empty.
    void standingsBreakATieByTheGamesBetweenTheTiedClubs()
    {
        const Season season = Season::read(db(), {.league = LeagueId});
        QStringList rows;
        for (const StandingRow &r : season.standings)
            rows << standingText(r);
        // B has the better difference (+7 against -1), A won their game.
        QCOMPARE(rows, (QStringList{
                           u"1 Club C g6 3-3 34:40 -6 cp9 home 1-1 away 2-2 WLLWW []"_s,
                           u"2 Club A g4 2-2 24:25 -1 cp6 home 2-1 away 0-1 WLWL [games between the tied clubs]"_s,
                           u"3 Club B g4 2-2 29:22 7 cp6 home 1-1 away 1-1 LWWL [games between the tied clubs]"_s,
                       }));
    }

    // Each result names clubs by number. homeName is set from that number, so the expected club
    // column is the same number. A club untouched by any tie, like 4, ends with an empty rule,
    // leaving just "4 ".
    void tieRulesApplyInTheirOrder_data()
    {
        QTest::addColumn<QStringList>("results"); // "home away homePoints awayPoints"
        QTest::addColumn<QStringList>("expected"); // "club rule"
        // Three clubs 1-1 among themselves: the difference in those games decides.
        QTest::newRow("difference between them")
            << QStringList{u"1 2 70 60"_s, u"2 3 70 60"_s, u"3 1 65 60"_s}
            << QStringList{u"1 point difference in the games between the tied clubs"_s,
                           u"2 point difference in the games between the tied clubs"_s,
                           u"3 point difference in the games between the tied clubs"_s};
        // Level on difference among them, the points scored there decide.
        QTest::newRow("points between them")
            << QStringList{u"1 2 80 70"_s, u"2 3 75 65"_s, u"3 1 70 60"_s}
            << QStringList{u"2 points scored in the games between the tied clubs"_s,
                           u"1 points scored in the games between the tied clubs"_s,
                           u"3 points scored in the games between the tied clubs"_s};
        // The difference among three puts 1 last; 2 and 3, level under it,
        // start again among themselves, where 2 beat 3.
        QTest::newRow("again among the rest")
            << QStringList{u"1 2 62 60"_s, u"2 3 66 60"_s, u"3 1 70 60"_s, u"1 4 70 50"_s, u"2 4 70 50"_s,
                           u"3 4 70 50"_s}
            << QStringList{u"2 games between the tied clubs"_s, u"3 games between the tied clubs"_s,
                           u"1 point difference in the games between the tied clubs"_s, u"4 "_s};
    }

    // Builds SeasonMatch values by hand and orders them with orderStandings, with no database
    // involved. The result uses the same "home : away" form the stored matches show.
    void tieRulesApplyInTheirOrder()
    {
        QFETCH(QStringList, results);
        QFETCH(QStringList, expected);
        std::vector<SeasonMatch> matches;
        for (const QString &r : results) {
            const QStringList v = r.split(u' ');
            SeasonMatch m;
            m.homeClub = v[0].toInt();
            m.awayClub = v[1].toInt();
            m.homeName = v[0];
            m.awayName = v[1];
            m.result = v[2] + u" : "_s + v[3];
            matches.push_back(m);
        }
        QStringList got;
        for (const StandingRow &row : orderStandings(matches))
            got << row.club + u' ' + row.tieRule;
        QCOMPARE(got, expected);
    }

    // Player 12 has one row per club and then a Total row that sums them: 3+5 points, 2+2 games,
    // eff 7+4.
    void playersPerClubAndInTotal()
    {
        const Season season = Season::read(db(), {.league = LeagueId});
        QCOMPARE(playerTexts(season), (QStringList{
            u"11 Club A | g4 s4 pts21 2p10/10 3p0/0 ft1/1 reb0+0 ast0 stl0 tov0 pf0 fd0 eff21"_s,
            u"21 Club B | g4 s4 pts24 2p10/10 3p1/1 ft1/1 reb0+0 ast0 stl0 tov1 pf0 fd0 eff23"_s,
            u"31 Club C | g6 s6 pts34 2p16/17 3p0/0 ft2/2 reb0+0 ast0 stl0 tov0 pf0 fd1 eff34"_s,
            // Šarić after the others: Š follows S.
            u"12 Club A | g2 s2 pts3 2p0/0 3p1/1 ft0/0 reb0+2 ast1 stl1 tov0 pf0 fd0 eff7"_s,
            u"12 Club B | g2 s2 pts5 2p1/1 3p1/1 ft0/0 reb0+0 ast0 stl0 tov0 pf1 fd0 eff4"_s,
            u"12 Total | g4 s4 pts8 2p1/1 3p2/2 ft0/0 reb0+2 ast1 stl1 tov0 pf1 fd0 eff11"_s,
        }));
    }

    // Each board is keyed by its CSV name. Values are per game and printed to two decimals: 21 has
    // 24/4=6.00, 31 has 34/6=5.67, 11 has 21/4=5.25, and 12 has 8/4=2.00. 12's value uses his
    // total over both clubs.
    void leadersQualifyAndStateTheirRule()
    {
        const Season season = Season::read(db(), {.league = LeagueId});
        QHash<QString, QStringList> boards;
        for (const LeaderCategory &c : season.leaders)
            for (const LeaderRow &r : c.rows)
                boards[c.csvName] << u"%1 %2 %3"_s.arg(r.rank).arg(r.playerId).arg(r.value, 0, 'f', 2);
        QCOMPARE(boards[u"points"_s], (QStringList{u"1 21 6.00"_s, u"2 31 5.67"_s, u"3 11 5.25"_s, u"4 12 2.00"_s}));
        // 12's two defensive rebounds over 4 games give 0.50.
        QCOMPARE(boards[u"rebounds"_s].first(), u"1 12 0.50"_s);
        // 12 took 3 shots in 4 games of his clubs: fewer than 2 a game.
        QCOMPARE(boards[u"field_goal_pct"_s], (QStringList{u"1 11 100.00"_s, u"1 21 100.00"_s, u"3 31 94.12"_s}));
        // Nobody took a free throw a game.
        QVERIFY(boards[u"free_throw_pct"_s].isEmpty());
        QVERIFY(Season::qualifyingRule().contains(u"at least half of their club's games"_s));
    }

    // Club B's figures are the sums of its player rows. Own points 29 and opponents' 22 match B's
    // standings row, 29:22.
    void clubsTotalsAndOpponents()
    {
        const Season season = Season::read(db(), {.league = LeagueId});
        QCOMPARE(int(season.teams.size()), 3);
        const TeamSeason &b = season.teams[2];
        QCOMPARE(b.club, u"Club B"_s);
        QCOMPARE(b.own.counts.games, 4);
        QCOMPARE(b.own.counts.points, 29);
        QCOMPARE(b.opponents.counts.points, 22);
        QCOMPARE(b.own.counts.tov, 1);
        QCOMPARE(b.own.counts.pf, 1);
        QCOMPARE(b.opponents.counts.fd, 1);
        // Possessions per game: (FGA 13 + FTA 1 x 0.44 + TOV 1) / 4.
        QCOMPARE(b.advanced.possessions, (13 + 0.44 + 1) / 4);
    }

    // The log follows the player across both clubs in round order. Points 3+0 at A and 3+2 at B
    // match player 12's per-club rows. The player name is surname first, and an unknown player id
    // throws SeasonError.
    void gameLogOfAPlayerOfTwoClubs()
    {
        const GameLog log = GameLog::read(db(), {.league = LeagueId}, Mover);
        QStringList lines;
        for (const GameLogLine &l : log.lines)
            lines << u"%1 %2 %3 %4 %5 %6"_s.arg(l.round).arg(l.club, l.home ? u"vs"_s : u"at"_s, l.opponent, l.result)
                         .arg(l.counts.points);
        QCOMPARE(lines, (QStringList{u"1 Club A vs Club B 7 : 6 3"_s, u"3 Club A at Club C 8 : 6 0"_s,
                                     u"5 Club B at Club C 4 : 9 3"_s, u"7 Club B vs Club C 5 : 7 2"_s}));
        QCOMPARE(log.totals.points, 8);
        QCOMPARE(log.player, MoverSurname + u' ' + MoverName);
        QVERIFY_THROWS_EXCEPTION(SeasonError, GameLog::read(db(), {.league = LeagueId}, 999));
    }

    // A round range keeps only matches in rounds 2 to 4, and standings are built from those alone.
    // A one-day date range keeps only match 2. A league id the database lacks throws SeasonError.
    void aRangeOfRoundsOrDates()
    {
        const Season rounds = Season::read(db(), {.league = LeagueId, .fromRound = 2, .toRound = 4});
        QCOMPARE(int(rounds.counted.size()), 3);
        // Rounds 2 to 4: C 1-2 (4 points), A 1-1 (3), B 1-0 (2).
        QCOMPARE(rounds.standings.front().club, u"Club C"_s);
        QCOMPARE(rounds.standings.back().club, u"Club B"_s);
        const Season dates = Season::read(db(), {.league = LeagueId, .from = QDate(2026, 10, 8), .to = QDate(2026, 10, 8)});
        QCOMPARE(int(dates.counted.size()), 1);
        QCOMPARE(dates.counted.front().match, 2);
        QVERIFY_THROWS_EXCEPTION(SeasonError, Season::read(db(), {.league = 77}));
    }

    // The header is the text before the first CRLF. Section 2 is the second data row, after the
    // header and the first row.
    void csvHeadersAreAsDocumented()
    {
        const Season season = Season::read(db(), {.league = LeagueId});
        const auto header = [&](const QString &name) {
            return QString::fromUtf8(seasonCsv(season, name)).section(u"\r\n"_s, 0, 0);
        };
        QCOMPARE(header(u"season-players"_s),
                 u"player_id,surname,name,club,games,starts,seconds,points,fgm2,fga2,fgm3,fga3,ftm,fta,oreb,dreb,reb,"
                 "ast,stl,tov,blk,pf,fd,plus_minus,index"_s);
        QCOMPARE(header(u"standings"_s),
                 u"rank,club,games,wins,losses,points_for,points_against,difference,classification_points,tie_rule"_s);
        QCOMPARE(QString::fromUtf8(seasonCsv(season, u"standings"_s)).section(u"\r\n"_s, 2, 2),
                 u"2,Club A,4,2,2,24,25,-1,6,games between the tied clubs"_s);
    }

    // Python's csv module reads back every field as written: a comma, quotes and Š, Đ, Č in a name.
    void csvRoundTripsThroughPython()
    {
        // Writes the players CSV into a temporary directory, which is removed when dir leaves
        // scope. python3 must be on the PATH and finish within 30 seconds. newline='' lets the csv
        // module read quoted line breaks itself, and the JSON output brings every field back as a
        // string.
        const Season season = Season::read(db(), {.league = LeagueId});
        QTemporaryDir dir;
        const QString file = dir.filePath(u"players.csv"_s);
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(seasonCsv(season, u"season-players"_s));
        out.close();
        QProcess python;
        python.start(u"python3"_s, {u"-c"_s, u"import csv, json, sys\n"
                                             "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                             "    print(json.dumps(list(csv.reader(f))))"_s,
                                    file});
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
        const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        // The CSV has no Total row, so player 12 appears only at his two clubs.
        QCOMPARE(rows.size(), 1 + 5); // the header, 11, 21, 31, and 12 at two clubs
        QCOMPARE(rows[0].toArray().size(), 25);
        QStringList moverRows;
        for (const QJsonValue &row : rows) {
            const QJsonArray fields = row.toArray();
            // Every row keeps 25 fields, so a comma or quote inside a name was quoted rather than
            // splitting the row.
            QCOMPARE(fields.size(), 25);
            if (fields[0].toString() == QString::number(Mover))
                moverRows << u"%1|%2|%3|%4"_s.arg(fields[1].toString(), fields[2].toString(), fields[3].toString(),
                                                  fields[7].toString());
        }
        // Surname and name equal the constants exactly, so the diacritics survived UTF-8 encoding.
        QCOMPARE(moverRows, (QStringList{MoverSurname + u"|"_s + MoverName + u"|Club A|3"_s,
                                         MoverSurname + u"|"_s + MoverName + u"|Club B|5"_s}));
    }

    // The first read makes any missing lines, so the second read reuses them all and makes none.
    // After the basket is added to round one, only that match's lines are made again. Player 11
    // (front) goes from 21 to 23 points and Club A (standings[1]) from 24 to 26.
    void linesAreMadeAgainWhenAMatchChanges()
    {
        Season::read(db(), {.league = LeagueId});
        QCOMPARE(Season::read(db(), {.league = LeagueId}).linesMade, 0);
        addBasketToRoundOne(db());
        const Season season = Season::read(db(), {.league = LeagueId});
        QCOMPARE(season.linesMade, 1);
        QCOMPARE(season.players.front().counts.points, 23);
        QCOMPARE(season.standings[1].pointsFor, 26);
    }

    void aMatchOpenedAgainCountsNoMore()
    {
        // commitRetaining makes the changed result visible to the next read while keeping the
        // connection's transaction context.
        db().execute(u"update UTAKMICA set REZULTAT = 'CLOSED INCORRECTLY' where ID_UTAKMICA = 1"_s);
        db().commitRetaining();
        const Season season = Season::read(db(), {.league = LeagueId});
        // The reopened match leaves the counted list. Its stored lines are deleted, so they add
        // nothing. 23 includes the basket added in the previous slot.
        QCOMPARE(int(season.counted.size()), 6);
        QCOMPARE(season.players.front().counts.points, 23 - 6); // 11 without round 1
        QCOMPARE(season.players.front().counts.games, 3);
        QCOMPARE(db().scalar(u"select count(*) from SEASON_PLAYER_LINE where ID_UTAKMICA = 1"_s).toInt(), 0);
    }

private:
    // Valid only after initTestCase has made the sandbox.
    fb::Connection &db() { return sb->dm().db(); }
    std::unique_ptr<Sandbox> sb;
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSeason)
#include "test_season.moc"
