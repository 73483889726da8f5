// The statistic lines of the open match: derived fields, totals, the
// on-court filter, playing time and whether a player took part.
#include "common/MatchState.h"
#include "data/ActionCodes.h"
#include "data/FbClient.h"
#include "data/StatLines.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a line in memory from counter names and values, with no database involved, so the derived
// fields can be checked on their own.
StatLine lineWith(const QVariantMap &counters)
{
    StatLine line;
    for (auto it = counters.cbegin(); it != counters.cend(); ++it)
        line.setCounter(it.key(), it.value().toInt());
    return line;
}

// A statistic line of the side with the given counters (the rest default to 0).
void insertLine(fb::Connection &db, int side, int shirt, const QVariantMap &counters = {})
{
    // DRES comes first, then each counter in the map's key order, with one "?" per column; {P1OK:
    // 1} on side 1 gives "insert into STATDOMACI (DRES, P1OK) values (?, ?)". A null QVariant
    // stores NULL.
    QStringList columns{u"DRES"_s};
    QVariantList values{shirt};
    for (auto it = counters.cbegin(); it != counters.cend(); ++it) {
        columns << it.key();
        values << it.value();
    }
    db.execute(u"insert into %1 (%2) values (%3)"_s.arg(side == 1 ? u"STATDOMACI"_s : u"STATGOSTI"_s,
                                                       columns.join(u", "_s),
                                                       QStringList(columns.size(), u"?"_s).join(u", "_s)),
               values);
}

void insertChange(fb::Connection &db, int number, int side, int goingOff, int comingOn, const QVariant &seconds)
{
    // Writes a row of match 1: HG is the side, NODR the player going off, PAR1 the player coming
    // on and PAR2 the second of the change, which may be NULL.
    db.execute(u"insert into DTT (IDM, RBACTION, HG, NODR, RES, PAR1, PAR2) values (1, ?, ?, ?, 18, ?, ?)"_s,
               {number, side, goingOff, comingOn, seconds});
}

QList<int> shirts(const std::vector<StatLine> &lines)
{
    // Keeps the order of the lines, so comparing the result also checks how they are sorted.
    QList<int> numbers;
    for (const StatLine &line : lines)
        numbers << line.DRES;
    return numbers;
}

} // namespace

class TestStatLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDatabase::prepareEngine(); }

    void derivedFields_data();
    void derivedFields();
    void everyGridFieldIsKnown();
    void linesComeByShirtNumberWithNullsAsZero();
    void totalsSumEveryLineWhateverTheFilter();
    void onCourtFilterKeepsLastFiveWhileNobodyIsOnCourt();
    void playingTime_data();
    void playingTime();
    void playerTookPart_data();
    void playerTookPart();
};

void TestStatLines::derivedFields_data()
{
    QTest::addColumn<QVariantMap>("counters");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");
    // P1PROC is made times 100 divided by attempted in integer arithmetic: 1 × 100 / 3 = 33, 2 ×
    // 100 / 3 = 66, and no attempts gives 0 instead of a division by zero.
    QTest::newRow("1 of 3 free throws") << QVariantMap{{u"P1OK"_s, 1}, {u"P1UK"_s, 3}} << u"P1PROC"_s << 33;
    QTest::newRow("2 of 3 is cut, not rounded") << QVariantMap{{u"P1OK"_s, 2}, {u"P1UK"_s, 3}} << u"P1PROC"_s << 66;
    QTest::newRow("no attempts") << QVariantMap{{u"P1OK"_s, 0}} << u"P1PROC"_s << 0;
    QTest::newRow("29 of 50 is exactly 58") << QVariantMap{{u"P21OK"_s, 29}, {u"P21UK"_s, 50}} << u"P2PROC"_s << 58;
    // Made and attempted field goals from both kinds of zone are added before dividing: (40 + 17)
    // × 100 / (70 + 30) = 57.
    QTest::newRow("57 of 100 field goals")
        << QVariantMap{{u"P24OK"_s, 40}, {u"P24UK"_s, 70}, {u"P36OK"_s, 17}, {u"P36UK"_s, 30}} << u"P23PROC"_s << 57;
    // Zones 21, 25 and 26 are two-point and 33 and 36 three-point: made 2 + 1 = 3 and 1, attempted
    // 4 + 1 = 5 and 2 + 1 = 3, points 3 × 2 + 1 × 3 + 3 = 12.
    const QVariantMap zones{{u"P21OK"_s, 2}, {u"P25OK"_s, 1}, {u"P36OK"_s, 1}, {u"P1OK"_s, 3},
                            {u"P21UK"_s, 4}, {u"P26UK"_s, 1}, {u"P33UK"_s, 2}, {u"P36UK"_s, 1}};
    QTest::newRow("two-point zones add up") << zones << u"P2OK"_s << 3;
    QTest::newRow("three-point zones add up") << zones << u"P3OK"_s << 1;
    QTest::newRow("two-point attempts") << zones << u"P2UK"_s << 5;
    QTest::newRow("three-point attempts") << zones << u"P3UK"_s << 3;
    QTest::newRow("field goals made") << zones << u"PIZIGREOK"_s << 4;
    QTest::newRow("field goals attempted") << zones << u"PIZIGREUK"_s << 8;
    QTest::newRow("points") << zones << u"POENI"_s << 12;
    QTest::newRow("turnovers of every type")
        << QVariantMap{{u"IZG1"_s, 1}, {u"IZG7"_s, 2}, {u"IZG11"_s, 3}} << u"IZGUBLJENA"_s << 6;
    QTest::newRow("rebounds") << QVariantMap{{u"SKOKO"_s, 4}, {u"SKOKN"_s, 2}} << u"SKOKOVI"_s << 6;
    // Traced: 8 points from zone 22 plus 2 free throws, plus 3 rebounds, gives 13; minus 4 missed
    // twos, 2 turnovers and 1 foul leaves 6.
    QTest::newRow("index of 10 points, 3 rebounds, 2 turnovers, 1 foul")
        << QVariantMap{{u"P22OK"_s, 4}, {u"P22UK"_s, 8}, {u"P1OK"_s, 2}, {u"P1UK"_s, 2}, {u"SKOKO"_s, 3},
                       {u"IZG2"_s, 2}, {u"LG"_s, 1}}
        << u"INDEKS"_s << 6;
    // Traced: 11 from assists, steals, fouls drawn and blocks, plus 3 points, minus TG 1, BLOKNA 2
    // and 2 missed threes, leaves 9.
    QTest::newRow("index counts every gain and loss")
        << QVariantMap{{u"ASISTENCIJA"_s, 5}, {u"UKRADENA"_s, 2}, {u"LGNA"_s, 3}, {u"BLOK"_s, 1}, {u"TG"_s, 1},
                       {u"BLOKNA"_s, 2}, {u"P31OK"_s, 1}, {u"P31UK"_s, 3}}
        << u"INDEKS"_s << (5 + 2 + 3 + 1) - (1 + 2 + 3 - 4);
}

void TestStatLines::derivedFields()
{
    QFETCH(QVariantMap, counters);
    QFETCH(QString, field);
    QFETCH(int, expected);
    QCOMPARE(lineWith(counters).field(field), expected);
}

void TestStatLines::everyGridFieldIsKnown()
{
    // A line with a distinct value in every counter: every field the grids
    // show reads a stored counter or a formula, never an unknown name.
    StatLine line;
    int value = 0;
    // Counting up gives every counter, and then ID_STAT and DRES, a different value, so a field
    // read from the wrong column would show.
    for (const QString &column : StatLine::counterColumns())
        line.setCounter(column, ++value);
    line.ID_STAT = ++value;
    line.DRES = ++value;
    const QStringList derived = {u"POENI"_s,     u"P1PROC"_s,  u"P2OK"_s,       u"P2UK"_s,    u"P2PROC"_s,
                                 u"P3OK"_s,      u"P3UK"_s,    u"P3PROC"_s,     u"PIZIGREOK"_s, u"PIZIGREUK"_s,
                                 u"P23PROC"_s,   u"SKOKOVI"_s, u"IZGUBLJENA"_s, u"INDEKS"_s};
    const QList<StatLineField> fields = statLineFields();
    // The two key fields, every stored counter and the 14 formulas: nothing more and nothing less.
    QCOMPARE(fields.size(), 2 + StatLine::counterColumns().size() + derived.size());
    for (const StatLineField &f : fields)
        QVERIFY2(derived.contains(f.name) || StatLine::counterColumns().contains(f.name) ||
                     f.name == u"ID_STAT"_s || f.name == u"DRES"_s,
                 qPrintable(f.name));
    QCOMPARE(line.field(u"DRES"_s), value);
}

void TestStatLines::linesComeByShirtNumberWithNullsAsZero()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // The line for shirt 12 goes in first, but lines come back sorted by shirt number.
    insertLine(db, 1, 12, {{u"P23OK"_s, 2}, {u"P23UK"_s, 3}});
    insertLine(db, 1, 4, {{u"P1OK"_s, 1}, {u"P1UK"_s, QVariant()}, {u"P21OK"_s, QVariant()}});
    insertLine(db, 2, 4, {{u"P1OK"_s, 9}});

    StatLines lines(db);
    const std::vector<StatLine> home = lines.lines(Side::home());
    QCOMPARE(shirts(home), (QList<int>{4, 12}));
    // A NULL attempt count reads as 0, so the percentage is 0; a NULL made count adds nothing to
    // the points.
    QCOMPARE(home[0].field(u"P1PROC"_s), 0);
    QCOMPARE(home[0].field(u"POENI"_s), 1);
    // Two made in zone 23 count as two-pointers: 4 points.
    QCOMPARE(home[1].field(u"POENI"_s), 4);
    QVERIFY(home[0].ID_STAT > 0);
    QCOMPARE(lines.lines(Side::away())[0].field(u"POENI"_s), 9);
}

void TestStatLines::totalsSumEveryLineWhateverTheFilter()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    insertLine(db, 1, 4, {{u"P21OK"_s, 2}, {u"P21UK"_s, 3}, {u"P1OK"_s, 1}, {u"P1UK"_s, 2}, {u"IZG3"_s, 1}});
    insertLine(db, 1, 5, {{u"P36OK"_s, 1}, {u"P36UK"_s, 4}, {u"P25UK"_s, QVariant()}, {u"SKOKN"_s, 2}});
    insertLine(db, 2, 4, {{u"P21OK"_s, 7}});
    // Only shirt 5 is in the home five, so the on-court list narrows to that line while the totals
    // still add up both lines.
    db.execute(u"insert into PETORKADOM (DRES, VREME) values (5, 0)"_s);

    StatLines lines(db);
    QCOMPARE(shirts(lines.actorLines(Side::home())), QList<int>{5});
    const StatLine totals = lines.totals(Side::home());
    // Home points: 2 × 2 from zone 21, one free throw and one three from zone 36; the percentages
    // come from the summed counts, 3 × 100 / 7 = 42 and 1 × 100 / 2 = 50.
    QCOMPARE(totals.field(u"POENI"_s), 2 * 2 + 1 + 3);
    QCOMPARE(totals.field(u"PIZIGREOK"_s), 3);
    QCOMPARE(totals.field(u"PIZIGREUK"_s), 7);
    QCOMPARE(totals.field(u"P23PROC"_s), 42);
    QCOMPARE(totals.field(u"P1PROC"_s), 50);
    QCOMPARE(totals.field(u"SKOKOVI"_s), 2);
    QCOMPARE(totals.field(u"IZGUBLJENA"_s), 1);
    QCOMPARE(lines.totals(Side::away()).field(u"POENI"_s), 14);
}

void TestStatLines::onCourtFilterKeepsLastFiveWhileNobodyIsOnCourt()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    for (int shirt : {4, 5, 6, 7, 8, 9, 10})
        insertLine(db, 2, shirt);

    StatLines lines(db);
    // With no five stored yet, the filter returns every line of the side.
    QCOMPARE(shirts(lines.actorLines(Side::away())), (QList<int>{4, 5, 6, 7, 8, 9, 10})); // no five seen yet
    for (int shirt : {5, 6, 7, 8, 10})
        db.execute(u"insert into PETORKAGOSTI (DRES, VREME) values (?, 0)"_s, {shirt});
    db.execute(u"insert into PETORKAGOSTI (DRES, VREME) values (4, 1)"_s); // the starting five is not now
    // The five comes from the rows at VREME 0; shirt 4's row at VREME 1 does not join it.
    QCOMPARE(shirts(lines.actorLines(Side::away())), (QList<int>{5, 6, 7, 8, 10}));
    db.execute(u"delete from PETORKAGOSTI where VREME = 0"_s);
    // With the VREME 0 rows deleted, the same StatLines object still returns the five it read
    // last.
    QCOMPARE(shirts(lines.actorLines(Side::away())), (QList<int>{5, 6, 7, 8, 10}));
    QCOMPARE(shirts(lines.actorLines(Side::home())), QList<int>{}); // the home side has no lines
    // The filter does not change the unfiltered lines.
    QCOMPARE(lines.lines(Side::away()).size(), size_t(7));
}

void TestStatLines::playingTime_data()
{
    QTest::addColumn<int>("shirt");
    QTest::addColumn<bool>("onCourt");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("remaining");
    // Changes of the home side: 7 on for 4 at 600 s, 4 on for 7 at 900 s,
    // 5 off for 9 at 300 s; an away change names 7 too. Now: 1000 s.
    QTest::newRow("came on and went off") << 7 << false << 300 << 5 << 0;
    QTest::newRow("starter who went off") << 5 << false << 300 << 5 << 0;
    QTest::newRow("on court since he came on") << 9 << true << 700 << 11 << 40;
    QTest::newRow("starter back on court") << 4 << true << 600 - 900 + 1000 << 11 << 40;
    // Shirt 11's change has no time, so it counts as leaving at 0 and gets no seconds.
    QTest::newRow("went off at no recorded time") << 11 << false << 0 << 0 << 0;
}

void TestStatLines::playingTime()
{
    QFETCH(int, shirt);
    QFETCH(bool, onCourt);
    QFETCH(int, seconds);
    QFETCH(int, minutes);
    QFETCH(int, remaining);
    Sandbox sb;
    auto &db = sb.dm().db();
    insertChange(db, 1, 1, 5, 9, 300);
    insertChange(db, 2, 1, 4, 7, 600);
    insertChange(db, 3, 1, 7, 4, 900);
    insertChange(db, 4, 2, 7, 8, 450);
    insertChange(db, 5, 1, 11, 12, QVariant()); // no time: counts as 0
    MatchState now;
    now.onCourtHome = {4, 9, 6, 8, 10};
    const TimeOnCourt time = StatLines(db).playingTime(1, Side::home(), shirt, now, 1000);
    // Checks that the row's on-court flag agrees with the five set just above.
    QCOMPARE(now.isOnCourt(1, shirt), onCourt);
    QCOMPARE(time.seconds, seconds);
    QCOMPARE(time.minutes(), minutes);
    QCOMPARE(time.remainingSeconds(), remaining);
}

void TestStatLines::playerTookPart_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("shirt");
    QTest::addColumn<bool>("tookPart");
    // The fixture: in match 1, home 7 has an event whose PAR1 names away 12, and home 9 comes on
    // for 5; in match 2, away 7 has an event.
    QTest::newRow("starter without events") << 1 << 4 << true;
    QTest::newRow("actor of an event") << 1 << 7 << true;
    QTest::newRow("came on in a change") << 1 << 9 << true;
    QTest::newRow("named only as the fouled opponent") << 2 << 12 << false;
    QTest::newRow("actor in another match only") << 2 << 7 << false;
    QTest::newRow("nowhere") << 1 << 15 << false;
}

void TestStatLines::playerTookPart()
{
    QFETCH(int, side);
    QFETCH(int, shirt);
    QFETCH(bool, tookPart);
    Sandbox sb;
    auto &db = sb.dm().db();
    // Naming away 12 in PAR1 does not count as taking part for 12.
    db.execute(u"insert into DTT (IDM, RBACTION, HG, NODR, RES, PAR1) values (1, 1, 1, 7, 15, 12)"_s);
    insertChange(db, 2, 1, 5, 9, 300);
    db.execute(u"insert into DTT (IDM, RBACTION, HG, NODR, RES) values (2, 1, 2, 7, 6)"_s);
    // The roster marks the home starters; 7 sits on the bench.
    for (int starter : {4, 5, 6, 8, 10})
        db.execute(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DOMGOST, DRES, SEKUNDA) values (1, 1, 1, ?, 1)"_s,
                   {starter});
    db.execute(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DOMGOST, DRES, SEKUNDA) values (1, 1, 1, 7, 0)"_s);
    QCOMPARE(StatLines(db).playerTookPart(1, Side(side), shirt), tookPart);
}

QTEST_GUILESS_MAIN(TestStatLines)
#include "test_stat_lines.moc"
