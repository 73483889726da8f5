// The event record store: copying and deleting records, numbering, the
// counting and summing family with its event filters, the event statistics
// that reports print, and the players-on-court lookup against the snapshots
// the rules engine stores.
#include "common/GameClock.h"
#include "common/MatchState.h"
#include "data/ActionCodes.h"
#include "data/EventStore.h"
#include "data/FbClient.h"
#include "rules/RulesDesk.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// One DTT row; points made and missed follow from the code.
struct Dtt
{
    // The defaults describe a home assist with no player: event 1 of match 1, in period 1 at clock
    // minute 9. Each test overrides only the fields it checks.
    int match = 1;
    int number = 1;
    int side = 1;
    int player = 0;
    int code = EvAssist;
    int parameter = 0;
    int period = 1;
    int minute = 9;
    int attack = 0;
    int starter = 0;
    QString stamp = u"20:14:05;0:0"_s;
};

// Binds the fields in order as IDM, RBACTION, HG, NODR, RES, PAR1, P, M, PAR4, STARTER and S1.
// DTYPE, ISBONUS, PAR2 and LGTYPE are always 1, 1, 33 and 4. I1 receives the points of a made shot
// and I2 those of a missed one, and both are zero for any other code.
void insert(fb::Connection &db, const Dtt &e)
{
    const bool made = e.code == EvMade1 || e.code == EvMade2 || e.code == EvMade3;
    const bool missed = e.code == EvMiss1 || e.code == EvMiss2 || e.code == EvMiss3;
    // Points are half the code's distance from the first code of its group, plus one. A code two
    // above EvMade1 gives 2/2 + 1 = 2 and four above gives 3, and the sums expected below (2 + 3 +
    // 2 + 1) rely on that spacing.
    const int value = made ? (e.code - EvMade1) / 2 + 1 : missed ? (e.code - EvMiss1) / 2 + 1 : 0;
    db.execute(u"insert into DTT (IDM, RBACTION, HG, NODR, RES, PAR1, P, M, PAR4, STARTER, S1, I1, I2, "
               "DTYPE, ISBONUS, PAR2, LGTYPE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 33, 4)"_s,
               {e.match, e.number, e.side, e.player, e.code, e.parameter, e.period, e.minute, e.attack, e.starter,
                e.stamp, made ? value : 0, missed ? value : 0});
}

// The table name is pasted into the statement, while the match and event number are bound.
int rows(fb::Connection &db, const QString &table, int match, int number)
{
    return db.scalar(u"select count(*) from %1 where IDM = ? and RBACTION = ?"_s.arg(table), {match, number}).toInt();
}

// Returns the first matching row's seventeen columns as text, or an empty list when there is no
// row, so DTT and DTT_DEL rows compare column by column. PAR3 is left out because the copy is
// expected to differ there.
QStringList rowText(fb::Connection &db, const QString &table, int match, int number)
{
    fb::Query q(db, u"select IDM, RBACTION, HG, NODR, P, M, RES, PAR1, PAR2, PAR4, DTYPE, I1, I2, S1, ISBONUS, "
                     "STARTER, LGTYPE from %1 where IDM = ? and RBACTION = ?"_s.arg(table));
    q.exec({match, number});
    QStringList values;
    if (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            values << q.value(i).toString();
    return values;
}

// Fills places from the first one onward, and any unfilled place stays zero, so court({}) is an
// empty court.
CourtNumbers court(std::initializer_list<int> numbers)
{
    CourtNumbers five{};
    std::copy(numbers.begin(), numbers.end(), five.begin());
    return five;
}

} // namespace

// Every test that touches data builds its own Sandbox database, so no rows carry over from one
// test to the next.
class TestEventStore : public QObject
{
    Q_OBJECT

private slots:
    // Readies the database engine once, before any test creates its Sandbox.
    void initTestCase() { TestDatabase::prepareEngine(); }

    void copyKeepsEveryValueAndMarksTheCopy();
    void copyWritesNullsAsZeroAndEmptyText();
    void deleteEventRecord_data();
    void deleteEventRecord();
    void deletionKeepsTheRecordWhenEitherStepFails_data();
    void deletionKeepsTheRecordWhenEitherStepFails();
    void numbersAndLastPeriodOfOneMatch();

    void countingAndSummingFamily();
    void groupedCountsBySideKeyAndCode();
    void failingQueryAnswersZero();

    void fieldGoalChart();
    void timeOutsInHalf_data();
    void timeOutsInHalf();
    void rosterSizeCountsBothAwayMarks();
    void pointsByAttackType();
    void scoreQueries();

    void snapshotKeysNeverCollide();
    void lineupTakesNewestFiveIntoHighPlaces();
    void lineupMatchesWhatTheRulesEngineStores();
};

void TestEventStore::copyKeepsEveryValueAndMarksTheCopy()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // A stamp with a quote: values are bound, never pasted into the statement.
    insert(db, {.number = 12, .side = 2, .player = 7, .code = EvMade3, .parameter = 4, .period = 3, .minute = 6,
                .attack = 2, .starter = 1, .stamp = u"20:14:05;47:45' or 1=1"_s});
    EventStore store(db);
    QVERIFY(store.copyEventToDeleted(1, 12));
    // Equal column lists also show that the quoted stamp came through unchanged.
    QCOMPARE(rowText(db, u"DTT_DEL"_s, 1, 12), rowText(db, u"DTT"_s, 1, 12));
    QCOMPARE(db.scalar(u"select PAR3 from DTT_DEL where IDM = 1 and RBACTION = 12"_s).toInt(), 1);
    QCOMPARE(rows(db, u"DTT"_s, 1, 12), 1); // a copy, not a move
}

void TestEventStore::copyWritesNullsAsZeroAndEmptyText()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // Only the key and the code are set, so every other column of this DTT row is null.
    db.execute(u"insert into DTT (IDM, RBACTION, RES) values (1, 3, 20)"_s);
    QVERIFY(EventStore(db).copyEventToDeleted(1, 3));
    // The copy is expected to hold zero for each null number and an empty string for the null
    // stamp S1, the fourteenth column.
    QCOMPARE(rowText(db, u"DTT_DEL"_s, 1, 3),
             (QStringList{u"1"_s, u"3"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"20"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                          u"0"_s, u"0"_s, QString(), u"0"_s, u"0"_s, u"0"_s}));
}

void TestEventStore::deleteEventRecord_data()
{
    QTest::addColumn<QList<int>>("numbers"); // event numbers stored in match 1
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("left");
    // Only a single row with the number is deleted. With none, or with two, the call fails, copies
    // nothing and leaves DTT as it was.
    QTest::newRow("one row") << QList<int>{4, 5} << true << 1 << 0;
    QTest::newRow("no row") << QList<int>{4} << false << 0 << 0;
    QTest::newRow("two rows with the number") << QList<int>{5, 5} << false << 0 << 2;
}

void TestEventStore::deleteEventRecord()
{
    QFETCH(QList<int>, numbers);
    QFETCH(bool, deleted);
    QFETCH(int, copies);
    QFETCH(int, left);
    Sandbox sb;
    auto &db = sb.dm().db();
    for (int number : numbers)
        insert(db, {.number = number});
    insert(db, {.match = 2, .number = 5}); // the same number in another match
    QCOMPARE(EventStore(db).deleteEventRecord(1, 5), deleted);
    QCOMPARE(rows(db, u"DTT_DEL"_s, 1, 5), copies);
    QCOMPARE(rows(db, u"DTT"_s, 1, 5), left);
    // Event 5 of match 2 and event 4 of match 1 must survive in every case.
    QCOMPARE(rows(db, u"DTT"_s, 2, 5), 1);
    QCOMPARE(rows(db, u"DTT"_s, 1, 4), numbers.count(4));
}

void TestEventStore::deletionKeepsTheRecordWhenEitherStepFails_data()
{
    QTest::addColumn<QStringList>("obstacle");
    // A check constraint on DTT_DEL makes the copy step fail for the row inserted below.
    QTest::newRow("the copy fails")
        << QStringList{u"alter table DTT_DEL add constraint DTT_DEL_NO_TIMEOUTS check (RES <> 20)"_s};
    // A before-delete trigger on DTT raises an exception, so the copy can succeed while the delete
    // fails.
    QTest::newRow("the deletion fails")
        << QStringList{u"create exception KEEP_IT 'kept'"_s,
                       u"create trigger DTT_KEEP for DTT before delete as begin exception KEEP_IT; end"_s};
}

void TestEventStore::deletionKeepsTheRecordWhenEitherStepFails()
{
    QFETCH(QStringList, obstacle);
    Sandbox sb;
    auto &db = sb.dm().db();
    for (const QString &statement : obstacle)
        db.executeDefinition(statement);
    insert(db, {.number = 9, .code = EvTimeOut});
    // In both cases the call reports failure and neither table changes, so a copy made before a
    // failed delete does not stay in DTT_DEL.
    QVERIFY(!EventStore(db).deleteEventRecord(1, 9));
    QCOMPARE(rows(db, u"DTT"_s, 1, 9), 1);
    QCOMPARE(rows(db, u"DTT_DEL"_s, 1, 9), 0);
}

void TestEventStore::numbersAndLastPeriodOfOneMatch()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    EventStore store(db);
    // A match with no events answers 0 for both queries.
    QCOMPARE(store.maxEventNumber(1), 0);
    QCOMPARE(store.lastEventPeriod(1), 0);
    insert(db, {.number = 1, .period = 1});
    insert(db, {.number = 7, .period = 3});
    insert(db, {.number = 2, .period = 2});
    // A row with a null period still counts toward the highest event number.
    db.execute(u"insert into DTT (IDM, RBACTION, P) values (1, 8, null)"_s);
    insert(db, {.match = 2, .number = 50, .period = 6});
    // The highest number is 8 whatever the insertion order, and match 2's number 50 and period 6
    // are ignored. The last period is the greatest P, which is 3, not the period of event 8 or of
    // the last row inserted.
    QCOMPARE(store.maxEventNumber(1), 8);
    QCOMPARE(store.lastEventPeriod(1), 3);
}

void TestEventStore::countingAndSummingFamily()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // n numbers the events of match 1 from 1 to 7 in insertion order, so home has events 1 to 6
    // and away has event 7.
    int n = 0;
    // Home: player 7 scores in periods 1, 4, 5 (first overtime) and 6; a
    // starter 5 misses; an assist. Away: player 7 scores too.
    insert(db, {.number = ++n, .player = 7, .code = EvMade2, .period = 1, .starter = 1});
    insert(db, {.number = ++n, .player = 7, .code = EvMade3, .period = 4, .attack = 2, .starter = 1});
    insert(db, {.number = ++n, .player = 7, .code = EvMade2, .period = 5, .minute = 3, .starter = 1});
    insert(db, {.number = ++n, .player = 7, .code = EvMade1, .period = 6, .minute = 1, .starter = 1});
    insert(db, {.number = ++n, .player = 5, .code = EvMiss3, .period = 5, .starter = 1});
    insert(db, {.number = ++n, .player = 9, .code = EvAssist, .period = 5});
    insert(db, {.number = ++n, .side = 2, .player = 7, .code = EvMade2, .period = 5});
    insert(db, {.match = 2, .number = 1, .player = 7, .code = EvMade2, .period = 5});

    EventStore store(db);
    // Conditions chain as AND. For example, "two filter parts" keeps starters from period 5 on,
    // which are events 3, 4 and 5, giving 3. "until a period" keeps periods up to 4, which are
    // events 1 and 2.
    const struct
    {
        const char *name;
        DttCondition condition;
        int expected;
    } counts[] = {
        {"the side's events", DttCondition(1, Side::home()), 6},
        {"first overtime by filter", DttCondition(1, Side::home()).filter(EventFilter::period(5)), 3},
        {"player and code", DttCondition(1, Side::home()).equals(DttColumn::NODR, 7).equals(DttColumn::RES, EvMade2), 2},
        {"fourth period and overtimes", DttCondition(1, Side::home()).equals(DttColumn::NODR, 7).atLeast(DttColumn::P, 4), 3},
        {"three tests, the last at least",
         DttCondition(1, Side::home()).equals(DttColumn::NODR, 7).equals(DttColumn::STARTER, 1).atLeast(DttColumn::P, 5), 2},
        {"starters by filter", DttCondition(1, Side::home()).filter({.starters = true}), 5},
        {"bench by filter", DttCondition(1, Side::home()).filter({.starters = false}), 1},
        {"two filter parts", DttCondition(1, Side::home()).filter({.fromPeriod = 5, .starters = true}), 3},
        {"until a period", DttCondition(1, Side::home()).filter(EventFilter::untilPeriod(4)), 2},
        {"attack type", DttCondition(1, Side::home()).filter({.attackType = 2}), 1},
        {"one of several codes", DttCondition(1, Side::home()).oneOf(DttColumn::RES, {EvMade1, EvMade3}), 2},
        {"the whole match", DttCondition(1), 7},
    };
    // A failure message names the case and the count actually found.
    for (const auto &c : counts)
        QVERIFY2(store.countWhere(c.condition) == c.expected,
                 qPrintable(u"%1: %2"_s.arg(QLatin1String(c.name)).arg(store.countWhere(c.condition))));

    // I1 holds each made shot's points, so the sum is the side's score. From period 5 on only
    // events 3 and 4 score, 2 + 1, and player 5's I2 is the 3 points of the missed three.
    QCOMPARE(store.sumWhere(DttColumn::I1, DttCondition(1, Side::home())), 2 + 3 + 2 + 1);
    QCOMPARE(store.sumWhere(DttColumn::I1, DttCondition(1, Side::home()).atLeast(DttColumn::P, 5)), 3);
    QCOMPARE(store.sumWhere(DttColumn::I2, DttCondition(1, Side::home()).equals(DttColumn::NODR, 5)), 3);
    // An empty selection yields 0 rather than a null value.
    QCOMPARE(store.sumWhere(DttColumn::I1, DttCondition(1, Side::home()).equals(DttColumn::NODR, 4)), 0); // no rows
}

void TestEventStore::groupedCountsBySideKeyAndCode()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    int n = 0;
    insert(db, {.number = ++n, .side = 2, .player = 5, .code = EvPersonalFoul, .parameter = 9});
    insert(db, {.number = ++n, .side = 2, .player = 5, .code = EvPersonalFoul, .parameter = 9, .period = 5});
    insert(db, {.number = ++n, .side = 2, .player = 6, .code = EvPersonalFoul, .parameter = 9});
    insert(db, {.number = ++n, .side = 1, .player = 9, .code = EvBlock, .parameter = 5});
    // This home row, with a null player and code 12, is expected in none of the per-player groups.
    db.execute(u"insert into DTT (IDM, RBACTION, HG, NODR, RES) values (1, 99, 1, null, 12)"_s);

    EventStore store(db);
    // Renders the groups as side/key/code:count in the order returned, so the comparisons also fix
    // the ordering by side and then by key.
    auto text = [](const std::vector<EventCount> &groups) {
        QStringList t;
        for (const EventCount &g : groups)
            t << u"%1/%2/%3:%4"_s.arg(g.side).arg(g.key).arg(g.code).arg(g.count);
        return t.join(u' ');
    };
    // Away player 5's two fouls form one group. With the period 1 filter, the foul in period 5
    // drops out.
    QCOMPARE(text(store.countByPlayer(DttCondition(1))), u"1/9/17:1 2/5/15:2 2/6/15:1"_s);
    QCOMPARE(text(store.countByPlayer(DttCondition(1).filter(EventFilter::period(1)))), u"1/9/17:1 2/5/15:1 2/6/15:1"_s);
    // Grouping by PAR1 instead of NODR puts all three away fouls, each with parameter 9, into a
    // single group.
    QCOMPARE(text(store.countByParameter(DttCondition(1).oneOf(DttColumn::RES, {EvPersonalFoul, EvBlock}))),
             u"1/5/17:1 2/9/15:3"_s);
}

void TestEventStore::failingQueryAnswersZero()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    insert(db, {.player = 7, .code = EvMade2});
    EventStore store(db);
    // An empty set of codes makes a statement the engine refuses.
    const DttCondition broken = DttCondition(1, Side::home()).oneOf(DttColumn::RES, {});
    // Each query style answers 0 or an empty list when its statement fails.
    QCOMPARE(store.countWhere(broken), 0);
    QCOMPARE(store.sumWhere(DttColumn::I1, broken), 0);
    QVERIFY(store.countByPlayer(broken).empty());
    // The connection goes on working after a failed statement.
    QCOMPARE(store.countWhere(DttCondition(1, Side::home())), 1);
}

void TestEventStore::fieldGoalChart()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    int n = 0;
    // Each shot is a home event whose PAR1 carries the zone.
    auto shot = [&](int player, int code, int zone) {
        insert(db, {.number = ++n, .player = player, .code = code, .parameter = zone});
    };
    shot(7, EvMade2, 1);
    shot(7, EvMiss2, 1);
    shot(7, EvMiss2, 6);
    shot(7, EvMade3, 6);
    shot(7, EvMade3, 5); // no three-point zone 5
    shot(7, EvMade2, 0); // no zone
    shot(8, EvMade2, 3);
    shot(8, EvMiss3, 2);
    // This away shot must stay out of both home charts.
    insert(db, {.number = ++n, .side = 2, .player = 7, .code = EvMade2, .parameter = 1});

    EventStatistics stats(db);
    using Chart = EventStatistics::FieldGoalCounts;
    //                 2P zones 1..6 (made, attempted)      3P zones 1, 2, 3, 4, 6
    QCOMPARE(stats.fieldGoalChart(1, Side::home(), 7), (Chart{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
    // The side chart adds player 8's two in zone 3 (1, 1) and missed three in zone 2 (0, 1).
    QCOMPARE(stats.sideFieldGoalChart(1, Side::home()),
             (Chart{1, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1}));
}

void TestEventStore::timeOutsInHalf_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("timeOuts");
    // Time-outs taken: one in period 1, two in 2, one in 3, one in 4, two in 5, one in 6.
    QTest::newRow("first quarter") << 1 << 3;
    QTest::newRow("second quarter") << 2 << 3;
    QTest::newRow("third quarter") << 3 << 2;
    QTest::newRow("fourth quarter counts the third") << 4 << 2;
    QTest::newRow("first overtime alone") << 5 << 2;
    QTest::newRow("second overtime alone") << 6 << 1;
}

void TestEventStore::timeOutsInHalf()
{
    QFETCH(int, period);
    QFETCH(int, timeOuts);
    Sandbox sb;
    auto &db = sb.dm().db();
    int n = 0;
    for (int p : {1, 2, 2, 3, 4, 5, 5, 6})
        insert(db, {.number = ++n, .code = EvTimeOut, .period = p});
    // An away time-out and a home coach technical in the asked period must not be counted, and the
    // match total stays 8.
    insert(db, {.number = ++n, .side = 2, .code = EvTimeOut, .period = period});
    insert(db, {.number = ++n, .code = EvTechnicalCoach, .period = period});
    EventStatistics stats(db);
    QCOMPARE(stats.timeOutsInHalf(1, Side::home(), period), timeOuts);
    QCOMPARE(stats.timeOuts(1, Side::home()), 8);
}

void TestEventStore::rosterSizeCountsBothAwayMarks()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // DOMGOST 1 marks home. Both 0 and 2 count as away, giving shirts 4, 6 and 7.
    const QList<std::pair<int, int>> roster = {{1, 4}, {1, 5}, {0, 4}, {0, 6}, {2, 7}};
    for (const auto &[domgost, shirt] : roster)
        db.execute(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DOMGOST, DRES) values (1, 1, ?, ?)"_s,
                   {domgost, shirt});
    // This row belongs to match 2 and must not be counted.
    db.execute(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DOMGOST, DRES) values (1, 2, 1, 4)"_s);
    EventStatistics stats(db);
    QCOMPARE(stats.rosterSize(1, Side::home()), 2);
    QCOMPARE(stats.rosterSize(1, Side::away()), 3);
}

void TestEventStore::pointsByAttackType()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    int n = 0;
    // Home player 7 makes 2 and 3 points on attack type 2 and 2 points on type 0, and misses a two
    // on type 2. Player 8 scores on type 2.
    insert(db, {.number = ++n, .player = 7, .code = EvMade2, .attack = 2});
    insert(db, {.number = ++n, .player = 7, .code = EvMade3, .attack = 2});
    insert(db, {.number = ++n, .player = 7, .code = EvMade2, .attack = 0});
    insert(db, {.number = ++n, .player = 7, .code = EvMiss2, .attack = 2});
    insert(db, {.number = ++n, .player = 8, .code = EvMade2, .attack = 2});
    EventStatistics stats(db);
    // An empty code means any made shot and an empty attack type means any type, giving 2 + 3 = 5
    // on type 2 and 2 + 3 + 2 = 7 overall.
    QCOMPARE(stats.pointsByAttackType(1, Side::home(), 7, EvMade2, 2), 2);
    QCOMPARE(stats.pointsByAttackType(1, Side::home(), 7, {}, 2), 5);
    QCOMPARE(stats.pointsByAttackType(1, Side::home(), 7, {}, {}), 7);
    // Misses sum the points missed, so one missed two gives 2, not 1.
    QCOMPARE(stats.missesByAttackType(1, Side::home(), 7, EvMiss2, 2), 2);
    QCOMPARE(stats.missesByAttackType(1, Side::home(), 7, EvMiss2, 0), 0);
    // Rows 1 and 5 get LGTYPE 3 while the others keep 4. The foul count goes by LGTYPE and side
    // whatever the code, and narrows to player 8 when a player is given.
    db.execute(u"update DTT set LGTYPE = 3 where RBACTION in (1, 5)"_s);
    QCOMPARE(stats.foulsOfType(1, Side::home(), 3), 2);
    QCOMPARE(stats.foulsOfType(1, Side::home(), 3, 8), 1);
}

void TestEventStore::scoreQueries()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    int n = 0;
    // Home points: 2 in P1 M9, 3 in P2 M10, 1 in P3 M5, 2 in P3 M4, 2 in P5 M4; away 3 in P3 M5.
    const QList<std::tuple<int, int, int, int>> shots = {
        {1, EvMade2, 1, 9}, {1, EvMade3, 2, 10}, {1, EvMade1, 3, 5}, {1, EvMade2, 3, 4},
        {1, EvMade2, 5, 4}, {2, EvMade3, 3, 5},  {1, EvMiss3, 3, 5},
    };
    for (const auto &[side, code, period, minute] : shots)
        insert(db, {.number = ++n, .side = side, .player = 7, .code = code, .period = period, .minute = minute});

    EventStatistics stats(db);
    // Home scores 2 + 3 + 1 + 2 + 2 = 10 and away 3, while the missed three adds nothing.
    QCOMPARE(stats.matchPoints(1), (std::array<int, 2>{10, 3}));
    QCOMPARE(stats.pointsInPeriod(1, 3, Side::home()), 3);
    // The clock counts down, so up to minute 5 of period 3 covers periods 1 and 2 (5 points) plus
    // the point at minute 5, but not the two at minute 4.
    QCOMPARE(stats.pointsUntil(1, 3, 5, Side::home()), 6);          // up to and including clock minute 5
    // Game minute 25 is clock minute 5 of period 3: 20 + (10 − 5). Minute 26 reaches clock minute
    // 4 and adds its two points.
    QCOMPARE(stats.pointsUntilMinute(1, 25, Side::home()), 6);      // periods 1, 2 and period 3 at minutes 10 to 5
    QCOMPARE(stats.pointsUntilMinute(1, 26, Side::home()), 8);
    QCOMPARE(stats.pointsUntilMinute(1, 20, Side::home()), 5);      // the end of the second quarter
    QCOMPARE(stats.pointsUntilMinute(1, 45, Side::home()), 2);      // past 40: the overtime points alone
    // Events numbered up to 3 give 2 + 3 + 1 = 6.
    QCOMPARE(stats.pointsUntilEvent(1, Side::home(), 3), 6);
}

void TestEventStore::snapshotKeysNeverCollide()
{
    // Every clock minute of eight periods: different game minutes never
    // share a key, and no key is one of the fixed rows 0 (now) and 1 (starters).
    std::map<int, int> gameMinuteOfKey;
    for (int period = 1; period <= 8; ++period) {
        // A key seen twice passes only if it names the same game minute, as the last minute of one
        // period and the first of the next may do.
        for (int minute = periodStartMinute(period); minute >= 0; --minute) {
            const int key = lineupSnapshotKey(period, minute);
            QVERIFY(key != 0 && key != 1);
            const auto [it, fresh] = gameMinuteOfKey.emplace(key, gameMinute(period, minute));
            QVERIFY2(fresh || it->second == gameMinute(period, minute),
                     qPrintable(u"period %1 minute %2"_s.arg(period).arg(minute)));
        }
    }
}

void TestEventStore::lineupTakesNewestFiveIntoHighPlaces()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // Every row shares the key of period 2, clock minute 10.
    const int key = lineupSnapshotKey(2, 10);
    // Six home shirts share one key, and only the last five inserted, 5 to 9, are expected.
    for (int shirt : {4, 5, 6, 7, 8, 9})
        db.execute(u"insert into PETORKADOM (DRES, VREME) values (?, ?)"_s, {shirt, key});
    // Three away shirts fill the last three places, so the first two stay zero.
    for (int shirt : {15, 16, 17})
        db.execute(u"insert into PETORKAGOSTI (DRES, VREME) values (?, ?)"_s, {shirt, key});
    // The rows of now (0) and of the starting five (1) are other keys.
    for (int fixed : {0, 1})
        db.execute(u"insert into PETORKADOM (DRES, VREME) values (44, ?)"_s, {fixed});

    EventStore store(db);
    const auto atTen = store.lineupAtMinute(2, 10);
    QCOMPARE(atTen[0], court({5, 6, 7, 8, 9}));
    QCOMPARE(atTen[1], court({0, 0, 15, 16, 17}));
    // A minute without snapshot rows gives an all-zero court.
    QCOMPARE(store.lineupAtMinute(1, 9)[0], court({}));
}

void TestEventStore::lineupMatchesWhatTheRulesEngineStores()
{
    Sandbox sb;
    rules::Desk desk(sb.dm().db());
    desk.newMatch();
    desk.startMatch(true); // home 4 5 6 7 8 and away 9 10 11 12 13 start; minute 1 runs
    // Steps the clock one minute at a time until it shows the given period and minute with kraj at
    // 0. It gives up after 100 steps, so a clock that never gets there fails the test instead of
    // looping.
    auto runClockTo = [&](int period, int minute) {
        for (int changes = 0; changes < 100; ++changes) {
            const rules::Desk::Clock now = desk.clock();
            if (now.period == period && now.vreme == minute && now.kraj == 0)
                return true;
            desk.minuteChanges(1);
        }
        return false;
    };
    EventStore store(sb.dm().db());
    // Side 1 reads the first court of the result and side 2 the second.
    auto lineup = [&](int period, int minute, int side) {
        return store.lineupAtMinute(period, minute)[size_t(side - 1)];
    };

    // Each substitution is expected to answer 1.
    QCOMPARE(desk.check(1, 4, EvPlayerChange, 9), 1); // minute 1: home 9 for 4
    QVERIFY(runClockTo(3, 5));
    QCOMPARE(desk.check(2, 10, EvPlayerChange, 14), 1); // minute 25: away 14 for 10
    QVERIFY(runClockTo(5, 4));
    QCOMPARE(desk.check(2, 14, EvPlayerChange, 10), 1); // minute 41 (first overtime): away 10 for 14

    // Clock minute 10 of period 1 still shows the starters, while minute 9 already has home 9 in
    // place of 4.
    QCOMPARE(lineup(1, 10, 1), court({4, 5, 6, 7, 8}));   // the five that started the match
    QCOMPARE(lineup(1, 9, 1), court({9, 5, 6, 7, 8}));
    QCOMPARE(lineup(2, 10, 1), court({9, 5, 6, 7, 8}));   // the five that ended minute 10
    // The away change made at period 3, minute 5 already shows at that minute and lasts to the end
    // of period 4.
    QCOMPARE(lineup(3, 5, 2), court({9, 14, 11, 12, 13}));
    QCOMPARE(lineup(4, 0, 2), court({9, 14, 11, 12, 13}));
    QCOMPARE(lineup(5, 4, 2), court({9, 10, 11, 12, 13})); // overtime minutes have keys of their own
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestEventStore)
#include "test_event_store.moc"
