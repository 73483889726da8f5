// The example match's season lines against its box score: every player's
// line and both sides' totals agree with the box-score builder, the lines
// read back from the store equal those made, and the "Advanced" figures
// count possessions from the same counts.
#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/EventStore.h"
#include "data/FbClient.h"
#include "data/PlusMinus.h"
#include "publish/MatchTimeline.h"
#include "reports/ExampleReports.h"
#include "season/Advanced.h"
#include "season/Season.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the lines made for the replayed example match against three independent sources: the
// box-score builder, the recorded-event timeline for seconds, and PlusMinus for balances.
class TestSeasonExample : public QObject
{
    Q_OBJECT

private slots:
    // dm() is called before the replay so the sandbox's data module exists first. A positive id
    // means the replay stored a match.
    void initTestCase()
    {
        TestDatabase::prepareEngine();
        sb = std::make_unique<Sandbox>();
        sb->dm();
        match = replayExampleMatch();
        QVERIFY(match > 0);
    }

    // Each expected line starts from the player's box row. Starts, seconds and plus-minus come
    // from their own sources. A player absent from the balances counts 0. games is copied from the
    // line because the box row does not give it, and the on-court rule below checks it separately.
    void linesAgreeWithTheBoxScore()
    {
        const MatchLines lines = computeMatchLines(db(), match);
        const BoxScoreSet box = BoxScoreBuilder(db()).build(match);
        const MatchTimeline timeline(readRecordedEvents(db(), match));
        const auto balances = PlusMinus(db()).balances(match);
        int checked = 0, onCourt = 0;
        for (const PlayerLine &line : lines.players) {
            const BoxRow *row = box.side(line.side).player(line.shirt);
            QVERIFY(row);
            StatCounts expected = StatCounts::ofBoxRow(*row);
            expected.starts = row->count(BC_STARTER);
            expected.seconds = timeline.secondsOnCourt(line.side, line.shirt);
            expected.plusMinus = balances.contains({line.side, line.shirt}) ? balances.at({line.side, line.shirt}) : 0;
            expected.games = line.counts.games;
            QCOMPARE(line.counts, expected);
            QCOMPARE(line.playerId, row->playerId);
            // On court: he started or played some time.
            QCOMPARE(line.counts.games == 1, expected.starts == 1 || expected.seconds > 0);
            onCourt += line.counts.games;
            ++checked;
        }
        // Every box-score player had a line. At least ten players with a game means five or more
        // per side got on court.
        QCOMPARE(checked, int(box.home.players.size() + box.away.players.size()));
        QVERIFY(onCourt >= 10);
        // Sides are 1 and 2, so 3 - s is the opponent. A side's total is one game of 2400 seconds,
        // and its plus-minus is its points less the opponent's.
        for (int s : {1, 2}) {
            StatCounts totals = StatCounts::ofBoxRow(box.side(s).totals);
            totals.games = 1;
            totals.seconds = 2400;
            totals.plusMinus = box.side(s).totals.count(BC_POINTS) - box.side(3 - s).totals.count(BC_POINTS);
            QCOMPARE(lines.side(s).counts, totals);
            QCOMPARE(lines.side(s).gameSeconds, 2400);
        }
    }

    void advancedFiguresCountPossessionsFromTheBoxScore()
    {
        const MatchAdvanced advanced = readMatchAdvanced(db(), match);
        const BoxScoreSet box = BoxScoreBuilder(db()).build(match);
        EventStatistics events(db());
        for (int s : {1, 2}) {
            const BoxRow &t = box.side(s).totals;
            // Team turnovers come from the event store, because the box-score totals count only
            // players' turnovers.
            const int teamTurnovers = events.countByCode(match, Side(s), EvTeamTurnover);
            const double possessions = t.count(BC_FG_ATTEMPTED) - t.count(BC_OFF_REBOUNDS) + t.count(BC_TURNOVERS) +
                                       teamTurnovers + 0.44 * t.count(BC_FT_ATTEMPTED);
            const AdvancedFigures &f = s == 1 ? advanced.homeFigures : advanced.awayFigures;
            QCOMPARE(f.possessions, possessions);
            QCOMPARE(f.offensiveRating, 100.0 * t.count(BC_POINTS) / possessions);
            // A made three adds half a field goal more.
            QCOMPARE(f.effectiveFieldGoal,
                     100.0 * (t.count(BC_FG_MADE) + 0.5 * t.count(BC_THREE_MADE)) / t.count(BC_FG_ATTEMPTED));
        }
        // The lead and the ties are the match's: the same for both sides.
        QCOMPARE(advanced.homeFigures.leadChanges, advanced.awayFigures.leadChanges);
        QVERIFY(advanced.homeFigures.biggestLead > 0 || advanced.awayFigures.biggestLead > 0);
        QVERIFY_THROWS_EXCEPTION(SeasonError, readMatchAdvanced(db(), 999));
    }

    // The league is found from the match row. Its season then holds only this match, and the test
    // expects this read to make its lines once.
    void theStoredLinesReadBackAsMade()
    {
        const int league = db().scalar(u"select ID_LIGA from UTAKMICA where ID_UTAKMICA = ?"_s, {match}).toInt();
        const Season season = Season::read(db(), {.league = league});
        QCOMPARE(season.linesMade, 1);
        QCOMPARE(int(season.counted.size()), 1);
        const MatchLines lines = computeMatchLines(db(), match);
        QCOMPARE(int(season.teams.size()), 2);
        for (const TeamSeason &team : season.teams) {
            // A team is side 1 when its club is the home club of the only counted match.
            const int side = team.clubId == season.counted.front().homeClub ? 1 : 2;
            SideLine own = lines.side(side);
            QCOMPARE(team.own.counts, own.counts);
            QCOMPARE(team.own.pointsOffTurnovers, own.pointsOffTurnovers);
            QCOMPARE(team.own.benchPoints, own.benchPoints);
            QCOMPARE(team.opponents.counts.points, lines.side(3 - side).counts.points);
        }
        StatCounts players;
        for (const PlayerSeason &p : season.players)
            players += p.counts;
        StatCounts made;
        // Only lines with a game enter the player sum. It must equal the sum of all season
        // players.
        for (const PlayerLine &line : lines.players)
            if (line.counts.games == 1)
                made += line.counts;
        QCOMPARE(players, made);
    }

private:
    fb::Connection &db() { return sb->dm().db(); }
    std::unique_ptr<Sandbox> sb;
    // Set in initTestCase and used by every later slot.
    int match = 0;
};

QTEST_MAIN(TestSeasonExample)
#include "test_season_example.moc"
