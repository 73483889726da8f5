// Plus-minus: the ten players on court gain or lose a made shot's points,
// the history row lists them by roster position, and deleting the shot takes
// the points back.
#include "common/MatchState.h"
#include "data/FbClient.h"
#include "data/PlusMinus.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every INDEKSI and history query in these tests filters on this match, so rows written for any
// other match stay out of the compared results.
constexpr int Match = 3;

// Rosters home 4..15 and away 20..31 (positions 0..11), with fives on court.
MatchState court(const CourtNumbers &home, const CourtNumbers &away)
{
    MatchState state;
    // Position i gets home shirt 4 + i and away shirt 20 + i, so home shirt 11 is position 7 and
    // away shirt 31 is position 11, as the expected rows below assume.
    for (int i = 0; i < rosterSize; ++i) {
        state.rosterHome[size_t(i)].shirtNumber = 4 + i;
        state.rosterAway[size_t(i)].shirtNumber = 20 + i;
    }
    state.onCourtHome = home;
    state.onCourtAway = away;
    return state;
}

// "side/shirt/position:balance" of every INDEKSI row of the match.
QStringList balances(fb::Connection &db)
{
    // Ordering by side, then shirt, fixes the order the expected lists are written in; "1/7/3:2"
    // reads home side, shirt 7, position 3, balance +2.
    fb::Query q(db, u"select HG, NODR, IDPLAYER, VAL from INDEKSI where IDGAME = ? order by HG, NODR"_s);
    q.exec({Match});
    QStringList rows;
    while (q.next())
        rows << u"%1/%2/%3:%4"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                    .arg(q.value(3).toInt());
    return rows;
}

int historyRows(fb::Connection &db)
{
    // Each recorded shot leaves one history row, so this count shows how many shots are still
    // recorded for the match.
    return db.scalar(u"select count(*) from ISTORIJA_INDEKSI_PM where IDUTAKMICE = ?"_s, {Match}).toInt();
}

} // namespace

// Each slot builds its own Sandbox, so no balance or history row carries over from one test to the
// next.
class TestPlusMinus : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this once, before the first test slot.
    void initTestCase() { TestDatabase::prepareEngine(); }

    void firstMadeShotCreatesTenBalancesAndOneHistoryRow();
    void awayShotMovesBalancesTheOtherWay();
    void playersComingOnGetRowsBesideTheOthers();
    void deletingTheShotRestoresEveryBalance();
    void historyListNamesThePositionsToRevert();
    void revertTakesTheNewestShotOfANumber();
    void valueOfAPlayerWithoutRowIsZero();
    void changes_data();
    void changes();
    void emptyPlacesOnCourtAreNoPlayers();
    void failurePartWayUndoesTheWholeShot();
};

void TestPlusMinus::firstMadeShotCreatesTenBalancesAndOneHistoryRow()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // Home shirts 4, 7, 8, 11 and 13 sit at positions 0, 3, 4, 7 and 9, and the away five fills
    // positions 0 to 4; these are the lists expected in IDHOME and IDAWAY.
    MatchState now = court({4, 7, 8, 11, 13}, {20, 21, 22, 23, 24});
    // This row belongs to match 1, so it never shows in the balances of Match, but its key 41 is
    // what the new keys must follow.
    db.execute(u"insert into INDEKSI (IDINDEKS, IDGAME, HG, NODR, VAL, IDPLAYER) values (41, 1, 1, 4, 9, 0)"_s);

    // Shot 17 is worth 2 points to the home side: each home player on court gains 2 and each away
    // player loses 2.
    PlusMinus(db).addPlusMinus(Match, 17, 2, Side::home(), now);
    QCOMPARE(balances(db), (QStringList{u"1/4/0:2"_s, u"1/7/3:2"_s, u"1/8/4:2"_s, u"1/11/7:2"_s, u"1/13/9:2"_s,
                                        u"2/20/0:-2"_s, u"2/21/1:-2"_s, u"2/22/2:-2"_s, u"2/23/3:-2"_s,
                                        u"2/24/4:-2"_s}));
    fb::Query history(
        db, u"select RBAKCIJE, HG, VRBODA, IDHOME, IDAWAY from ISTORIJA_INDEKSI_PM where IDUTAKMICE = ?"_s);
    history.exec({Match});
    QVERIFY(history.next());
    QCOMPARE(history.value(0).toInt(), 17);
    QCOMPARE(history.value(1).toInt(), 1);
    QCOMPARE(history.value(2).toInt(), 2);
    // The history keeps each side's positions, not shirts, each one followed by "x".
    QCOMPARE(history.value(3).toString(), u"0x3x4x7x9x"_s);
    QCOMPARE(history.value(4).toString(), u"0x1x2x3x4x"_s);
    QVERIFY(!history.next());
    // New keys follow the highest existing one.
    QCOMPARE(db.scalar(u"select min(IDINDEKS) from INDEKSI where IDGAME = ?"_s, {Match}).toInt(), 42);
}

void TestPlusMinus::awayShotMovesBalancesTheOtherWay()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    MatchState now = court({4, 5, 6, 7, 8}, {20, 21, 22, 23, 24});
    PlusMinus pm(db);
    pm.addPlusMinus(Match, 1, 2, Side::home(), now);
    pm.addPlusMinus(Match, 2, 3, Side::away(), now);
    // Home scored 2, then away scored 3, so home shirt 6 (position 2) ends at 2 - 3 = -1 and away
    // shirt 20 ends at -2 + 3 = +1.
    QCOMPARE(pm.plusMinusValue(Match, Side::home(), 2, 6), -1);
    QCOMPARE(pm.plusMinusValue(Match, Side::away(), 0, 20), 1);
    QCOMPARE(historyRows(db), 2);
    // The whole match at once, by side and shirt number: ten players, no one else.
    const auto balances = pm.balances(Match);
    // The map is keyed by side and shirt; only the ten players on court ever got a row.
    QCOMPARE(balances.size(), size_t(10));
    QCOMPARE(balances.at({1, 6}), -1);
    QCOMPARE(balances.at({2, 20}), 1);
    QVERIFY(pm.balances(Match + 1).empty());
}

void TestPlusMinus::playersComingOnGetRowsBesideTheOthers()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    MatchState now = court({4, 5, 6, 7, 8}, {20, 21, 22, 23, 24});
    PlusMinus pm(db);
    pm.addPlusMinus(Match, 1, 3, Side::away(), now);
    // 8 and 24 go off, 9 and 31 come on: a basket gives the two new rows
    // and moves the eight that stayed; the two off the court keep theirs.
    now = court({4, 5, 6, 7, 9}, {20, 21, 22, 23, 31});
    // The four home players who stayed go from -3 to -1, shirt 8 keeps -3 and shirt 9 starts at
    // +2; away 20 to 23 drop from +3 to +1, 24 keeps +3 and 31 starts at -2.
    pm.addPlusMinus(Match, 2, 2, Side::home(), now);
    QCOMPARE(balances(db), (QStringList{u"1/4/0:-1"_s, u"1/5/1:-1"_s, u"1/6/2:-1"_s, u"1/7/3:-1"_s, u"1/8/4:-3"_s,
                                        u"1/9/5:2"_s, u"2/20/0:1"_s, u"2/21/1:1"_s, u"2/22/2:1"_s, u"2/23/3:1"_s,
                                        u"2/24/4:3"_s, u"2/31/11:-2"_s}));
}

void TestPlusMinus::deletingTheShotRestoresEveryBalance()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    MatchState now = court({4, 5, 6, 7, 8}, {20, 21, 22, 23, 24});
    PlusMinus pm(db);
    pm.addPlusMinus(Match, 1, 2, Side::home(), now);
    const QStringList before = balances(db);
    // A substitution between the shots: the revert goes by the shot's own list.
    now.onCourtHome = {4, 5, 6, 7, 12};
    pm.addPlusMinus(Match, 2, 3, Side::home(), now);
    // Shot 2's own list held shirt 12 rather than 8, so 12 returns to 0 and 8 keeps only the first
    // shot's +2.
    pm.revertPlusMinus(Match, 2);
    QStringList after = balances(db);
    // The revert leaves shirt 12 with a zero row that did not exist before; it is dropped so the
    // lists can be compared.
    after.removeAll(u"1/12/8:0"_s);
    QCOMPARE(after, before);
    QCOMPARE(historyRows(db), 1);
    pm.revertPlusMinus(Match, 2); // nothing left to take back
    QCOMPARE(historyRows(db), 1);
}

void TestPlusMinus::historyListNamesThePositionsToRevert()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    PlusMinus pm(db);
    for (int position = 0; position < 12; ++position) {
        // A zero change creates a zero row for every position on both sides, so any position the
        // revert touches shows up as a non-zero balance.
        pm.changePlusMinus(Match, Side::home(), position, 0, 4 + position);
        pm.changePlusMinus(Match, Side::away(), position, 0, 20 + position);
    }
    // A hand-written history row: shot 8, scored by the away side (HG 2) for 3 points, with home
    // positions 0, 3, 4, 7 and 9 and away positions 1 and 2.
    db.execute(u"insert into ISTORIJA_INDEKSI_PM (IDZAPISA, IDUTAKMICE, RBAKCIJE, HG, VRBODA, IDHOME, IDAWAY) "
               "values (1, ?, 8, 2, 3, '0x3x4x7x9x', '1x2x')"_s,
               {Match});
    // The revert reads positions from the history row alone: the listed home positions get the 3
    // points back and away positions 1 and 2 give them up.
    pm.revertPlusMinus(Match, 8);
    QStringList changed;
    for (const QString &row : balances(db))
        if (!row.endsWith(u":0"_s))
            changed << row;
    QCOMPARE(changed, (QStringList{u"1/4/0:3"_s, u"1/7/3:3"_s, u"1/8/4:3"_s, u"1/11/7:3"_s, u"1/13/9:3"_s,
                                   u"2/21/1:-3"_s, u"2/22/2:-3"_s}));
}

void TestPlusMinus::revertTakesTheNewestShotOfANumber()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    MatchState now = court({4, 5, 6, 7, 8}, {20, 21, 22, 23, 24});
    PlusMinus pm(db);
    // Shot 5 was deleted elsewhere without a revert; its number came again.
    pm.addPlusMinus(Match, 5, 2, Side::home(), now);
    now.onCourtHome = {9, 10, 11, 12, 13};
    pm.addPlusMinus(Match, 5, 3, Side::home(), now);
    // Only the later shot is undone: home 9 goes back to 0, away 20 goes back from -5 to -2, home
    // 4 keeps +2 and one history row is left.
    pm.revertPlusMinus(Match, 5);
    QCOMPARE(pm.plusMinusValue(Match, Side::home(), 0, 4), 2);
    QCOMPARE(pm.plusMinusValue(Match, Side::home(), 5, 9), 0);
    QCOMPARE(pm.plusMinusValue(Match, Side::away(), 0, 20), -2);
    QCOMPARE(historyRows(db), 1);
}

void TestPlusMinus::valueOfAPlayerWithoutRowIsZero()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    PlusMinus pm(db);
    pm.changePlusMinus(Match, Side::home(), 3, -2, 7);
    // The value is found by match, side, position and shirt together; changing any one of them
    // finds no row and gives 0.
    QCOMPARE(pm.plusMinusValue(Match, Side::home(), 3, 7), -2);
    QCOMPARE(pm.plusMinusValue(Match, Side::home(), 4, 8), 0);
    QCOMPARE(pm.plusMinusValue(Match, Side::away(), 3, 7), 0);
    QCOMPARE(pm.plusMinusValue(Match + 1, Side::home(), 3, 7), 0);
}

void TestPlusMinus::changes_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<int>("balance");
    // Each row lists the changes made to away shirt 26 at position 6, then the balance they must
    // add up to.
    QTest::newRow("a loss") << QList<int>{-2} << -2;
    QTest::newRow("a gain then a loss") << QList<int>{2, -3} << -1;
    QTest::newRow("a change of nothing") << QList<int>{3, 0} << 3;
}

void TestPlusMinus::changes()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, balance);
    Sandbox sb;
    auto &db = sb.dm().db();
    PlusMinus pm(db);
    for (int step : steps)
        pm.changePlusMinus(Match, Side::away(), 6, step, 26);
    QCOMPARE(pm.plusMinusValue(Match, Side::away(), 6, 26), balance);
    QCOMPARE(balances(db).size(), 1);
    QCOMPARE(balances(db), QStringList{u"2/26/6:%1"_s.arg(balance)});
}

void TestPlusMinus::emptyPlacesOnCourtAreNoPlayers()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // A shirt number of 0 marks an empty place: home position 2 gets no row, which leaves 4 + 5 =
    // 9 rows.
    MatchState now = court({4, 5, 0, 7, 8}, {20, 21, 22, 23, 24});
    PlusMinus pm(db);
    pm.addPlusMinus(Match, 1, 1, Side::away(), now);
    QCOMPARE(balances(db).size(), 9);
    // Position 2 is left out of the home list, and the revert later touches only the positions
    // that are listed.
    QCOMPARE(db.scalar(u"select IDHOME from ISTORIJA_INDEKSI_PM"_s).toString(), u"0x1x3x4x"_s);
    pm.revertPlusMinus(Match, 1);
    for (const QString &row : balances(db))
        QVERIFY2(row.endsWith(u":0"_s), qPrintable(row));
}

void TestPlusMinus::failurePartWayUndoesTheWholeShot()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // The check refuses any history row with 3 or more points, so the second shot (3 points)
    // raises fb::Error.
    db.executeDefinition(u"alter table ISTORIJA_INDEKSI_PM add constraint NO_THREES check (VRBODA < 3)"_s);
    MatchState now = court({4, 5, 6, 7, 8}, {20, 21, 22, 23, 24});
    PlusMinus pm(db);
    pm.addPlusMinus(Match, 1, 2, Side::home(), now);
    QVERIFY_THROWS_EXCEPTION(fb::Error, pm.addPlusMinus(Match, 2, 3, Side::home(), now));
    // Balances and history stay as the first shot left them: none of the failed shot's changes
    // remain.
    QCOMPARE(pm.plusMinusValue(Match, Side::home(), 0, 4), 2);
    QCOMPARE(pm.plusMinusValue(Match, Side::away(), 0, 20), -2);
    QCOMPARE(historyRows(db), 1);
}

QTEST_GUILESS_MAIN(TestPlusMinus)
#include "test_plus_minus.moc"
