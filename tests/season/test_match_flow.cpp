// What the order of the event records tells: points after the other side
// lost the ball, second-chance, fast-break and paint points, team
// turnovers, the biggest lead, lead changes and ties, on hand-made sequences.
#include "data/ActionCodes.h"
#include "publish/MatchTimeline.h"
#include "season/Advanced.h"
#include "season/MatchFlow.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Values for the attack-type field: second-chance and fast-break attacks.
constexpr int Second = 1, FastBreak = 2;

// "side code" or "side code zone attack period", in the order keyed.
std::vector<RecordedEvent> sequence(const QStringList &events)
{
    // Each record is numbered from 1 in list order. The player is always shirt 4, the minute
    // always 5, and the period 1 unless a fifth field is given. Points follow from the code alone.
    std::vector<RecordedEvent> records;
    for (const QString &text : events) {
        const QStringList v = text.split(u' ');
        RecordedEvent e;
        e.number = int(records.size()) + 1;
        e.side = v[0].toInt();
        e.player = 4;
        e.code = v[1].toInt();
        e.parameter = v.value(2).toInt();
        e.attackType = v.value(3).toInt();
        e.clock = {.period = v.size() > 4 ? v[4].toInt() : 1, .minute = 5};
        e.points = e.code == EvMade1 ? 1 : e.code == EvMade2 ? 2 : e.code == EvMade3 ? 3 : 0;
        records.push_back(e);
    }
    return records;
}

QString flowText(const MatchFlow &f)
{
    // Home and away figures as slash pairs in one string, so a row's expected flow is a single
    // comparison.
    const SideFlow &h = f.side(1), &a = f.side(2);
    return u"off-to %1/%2 second %3/%4 fast %5/%6 paint %7/%8 team-to %9/%10 lead %11/%12 changes %13 tied %14"_s
        .arg(h.pointsOffTurnovers).arg(a.pointsOffTurnovers).arg(h.secondChancePoints).arg(a.secondChancePoints)
        .arg(h.fastBreakPoints).arg(a.fastBreakPoints).arg(h.paintPoints).arg(a.paintPoints)
        .arg(h.teamTurnovers).arg(a.teamTurnovers).arg(h.biggestLead).arg(a.biggestLead)
        .arg(f.leadChanges).arg(f.timesTied);
}

const QString T = QString::number(EvTurnover), TT = QString::number(EvTeamTurnover);
const QString M1 = QString::number(EvMade1), M2 = QString::number(EvMade2), M3 = QString::number(EvMade3);
const QString X2 = QString::number(EvMiss2), DR = QString::number(EvReboundDefence),
              OR = QString::number(EvReboundOffence), F = QString::number(EvPersonalFoul);

} // namespace

class TestMatchFlow : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("flow");
        // Side 2 loses the ball and side 1 scores 2: 2 points off the turnover and a lead of 2.
        QTest::newRow("a turnover followed by a basket")
            << QStringList{u"2 "_s + T, u"1 "_s + M2}
            << u"off-to 2/0 second 0/0 fast 0/0 paint 0/0 team-to 0/0 lead 2/0 changes 0 tied 0"_s;
        QTest::newRow("a team turnover opens the other side's possession too")
            << QStringList{u"1 "_s + TT, u"2 "_s + M3}
            << u"off-to 0/3 second 0/0 fast 0/0 paint 0/0 team-to 1/0 lead 0/3 changes 0 tied 0"_s;
        // The scoring runs 0:2 and then 2:2, so one tie. Side 1's turnover possession ended at
        // side 2's rebound, so nothing counts off it.
        QTest::newRow("the other side's defensive rebound ends the possession")
            << QStringList{u"2 "_s + T, u"1 "_s + X2, u"2 "_s + DR, u"2 "_s + M2, u"1 "_s + M2}
            << u"off-to 0/0 second 0/0 fast 0/0 paint 0/0 team-to 0/0 lead 0/2 changes 0 tied 1"_s;
        QTest::newRow("an offensive rebound keeps it: a second-chance basket")
            << QStringList{u"2 "_s + T, u"1 "_s + X2, u"1 "_s + OR, u"1 "_s + M2 + u" 3 "_s + QString::number(Second)}
            << u"off-to 2/0 second 2/0 fast 0/0 paint 0/0 team-to 0/0 lead 2/0 changes 0 tied 0"_s;
        // The two free throws after side 2's foul still belong to side 1's possession, giving 2
        // off the turnover. The basket after side 2 scores does not count; it makes 2:2 and then
        // 4:2.
        QTest::newRow("free throws after a turnover count, until the other side has the ball")
            << QStringList{u"2 "_s + T, u"2 "_s + F, u"1 "_s + M1, u"1 "_s + M1, u"2 "_s + M2, u"1 "_s + M2}
            << u"off-to 2/0 second 0/0 fast 0/0 paint 0/0 team-to 0/0 lead 2/0 changes 0 tied 1"_s;
        // The turnover is in period 1 and the basket in period 2, so the basket counts for the
        // lead but not off the turnover.
        QTest::newRow("the period's end closes the possession")
            << QStringList{u"2 "_s + T + u" 0 0 1"_s, u"1 "_s + M2 + u" 0 0 2"_s}
            << u"off-to 0/0 second 0/0 fast 0/0 paint 0/0 team-to 0/0 lead 2/0 changes 0 tied 0"_s;
        // Zone 5 counts as paint and zone 2 does not, so side 1's fast break gives 2 fast and 2
        // paint. Side 2's basket only ties.
        QTest::newRow("a fast break in the paint")
            << QStringList{u"1 "_s + M2 + u" 5 "_s + QString::number(FastBreak), u"2 "_s + M2 + u" 2"_s}
            << u"off-to 0/0 second 0/0 fast 2/0 paint 2/0 team-to 0/0 lead 2/0 changes 0 tied 1"_s;
        // 2:0, 2:3 with the period's last basket, then 3:3 and 5:3 in the next.
        QTest::newRow("a lead change at a period's end")
            << QStringList{u"1 "_s + M2 + u" 0 0 1"_s, u"2 "_s + M3 + u" 0 0 1"_s, u"1 "_s + M1 + u" 0 0 2"_s,
                           u"1 "_s + M2 + u" 0 0 2"_s}
            << u"off-to 0/0 second 0/0 fast 0/0 paint 0/0 team-to 0/0 lead 2/1 changes 2 tied 1"_s;
    }

    void sequences()
    {
        QFETCH(QStringList, events);
        QFETCH(QString, flow);
        QCOMPARE(flowText(readMatchFlow(sequence(events))), flow);
    }

    void formulas()
    {
        // 20 of 50 shots (5 threes), 10 of 20 free throws, 10 offensive and
        // 20 defensive rebounds, 12 assists, 10 turnovers and 2 of the team,
        // 65 points in 40 minutes, against 60 points on 70 possessions.
        SideLine own;
        // Field goals are 15 of 35 twos and 5 of 15 threes, so 20 of 50 shots.
        own.counts = {.games = 1, .points = 65, .fgm2 = 15, .fga2 = 35, .fgm3 = 5, .fga3 = 15, .ftm = 10, .fta = 20,
                      .oreb = 10, .dreb = 20, .ast = 12, .tov = 10};
        own.teamTurnovers = 2;
        own.gameSeconds = 2400;
        SideLine other;
        other.counts = {.games = 1, .points = 60, .fgm2 = 20, .fga2 = 55, .oreb = 15, .dreb = 25, .tov = 30};
        other.gameSeconds = 2400;
        const AdvancedFigures f = advanced(own, other);
        // 50 attempts, less 10 offensive rebounds, plus 10 + 2 turnovers, plus 8.8 for 20
        // free-throw attempts.
        QCOMPARE(possessions(own), 50 - 10 + 12 + 8.8);       // 60.8
        QCOMPARE(possessions(other), 55 - 15 + 30 + 0.0);     // 70
        QCOMPARE(f.pace, (60.8 + 70) / 2);
        QCOMPARE(f.offensiveRating, 100 * 65 / 60.8);
        QCOMPARE(f.defensiveRating, 100 * 60 / 70.0);
        // Each of the 5 threes adds half a make: (20 + 2.5) / 50.
        QCOMPARE(f.effectiveFieldGoal, 100 * (20 + 2.5) / 50);
        QCOMPARE(f.trueShooting, 100 * 65 / (2 * (50 + 8.8)));
        // 12 assists over 12 turnovers, the team's 2 included.
        QCOMPARE(f.assistsPerTurnover, 1.0);
        // Own offensive rebounds over themselves plus the other side's defensive ones: 10 / (10 +
        // 25). The defensive share is 20 / (20 + 15).
        QCOMPARE(f.offensiveReboundShare, 100 * 10 / 35.0);
        QCOMPARE(f.defensiveReboundShare, 100 * 20 / 35.0);
    }
};

QTEST_MAIN(TestMatchFlow)
#include "test_match_flow.moc"
