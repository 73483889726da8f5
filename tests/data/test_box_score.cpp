// The box score built from the event records: where each event counts, the
// totals under the on-court view, rounding, event filters, builds as
// independent values of any stored match, the roster tables and the name
// lookups; and, through a whole random match recorded as the console records
// it, agreement with the statistic lines that the rules engine keeps.
#include "common/MatchState.h"
#include "console/MatchSession.h"
#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/MatchRoster.h"
#include "data/FbClient.h"
#include "data/StatLines.h"
#include "rules/MatchGenerator.h"
#include "rules/RulesDesk.h"
#include "support/BoxScoreAgreement.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The match id every helper writes to by default; buildsAreIndependentValuesOfAnyMatch adds rows
// under Match + 1 to check that they stay out of this match's box score.
constexpr int Match = 1;


// One event row for insert; left at its defaults, it is an assist by nobody on the home side in
// period 1, not by a starter and not in the bonus.
struct Dtt
{
    int side = 1;
    int player = 0;
    int code = EvAssist;
    int parameter = 0;
    int period = 1;
    int starter = 0;
    int bonus = 0;
};

void insert(fb::Connection &db, const Dtt &e)
{
    // Numbers RBACTION across every insert in the test run and is never reset, so action numbers
    // stay unique but do not restart at 1 in each test.
    static int number = 0;
    // Only made free throws, twos and threes get a non-zero I1: (code - EvMade1) / 2 + 1, which is
    // 1 for EvMade1 itself.
    const bool made = e.code == EvMade1 || e.code == EvMade2 || e.code == EvMade3;
    db.execute(u"insert into DTT (IDM, RBACTION, HG, NODR, RES, PAR1, P, M, STARTER, ISBONUS, I1) "
               "values (?, ?, ?, ?, ?, ?, ?, 5, ?, ?, ?)"_s,
               {Match, ++number, e.side, e.player, e.code, e.parameter, e.period, e.starter, e.bonus,
                made ? (e.code - EvMade1) / 2 + 1 : 0});
}

// Roster rows of the side (DOMGOST 1 home, 0 away); `starters` carry the starter mark.
void insertRoster(fb::Connection &db, int side, std::initializer_list<int> shirts,
                  std::initializer_list<int> starters = {}, int match = Match)
{
    // One SASTAV row per shirt, all for player id 1; side 1 stores DOMGOST 1 and any other side
    // stores 0, and SEKUNDA is true just for shirts listed in starters.
    for (int shirt : shirts)
        db.execute(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DOMGOST, DRES, SEKUNDA) values (1, ?, ?, ?, ?)"_s,
                   {match, side == 1 ? 1 : 0, shirt, std::find(starters.begin(), starters.end(), shirt) != starters.end()});
}

// The tests dereference the result, so they only ask for shirts that are in the roster.
const BoxRow *rowOf(const BoxSide &side, int shirt) { return side.player(shirt); }

// "column=value" of every non-zero column of a row, in column order.
QString nonZero(const BoxRow &row)
{
    QStringList values;
    // Starting at BC_POINTS leaves out every column before it, so a row with no figures gives an
    // empty string, which the data rows write as QString().
    for (int c = BC_POINTS; c < BoxColumnCount; ++c)
        if (row.columns[size_t(c)] != 0)
            values << u"%1=%2"_s.arg(boxColumnNames()[c]).arg(row.columns[size_t(c)]);
    return values.join(u' ');
}

} // namespace

// Lets EventFilter be a QTest data column in eventFilter_data.
Q_DECLARE_METATYPE(EventFilter)

class TestBoxScore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDatabase::prepareEngine(); }

    void eventCountsInItsColumns_data();
    void eventCountsInItsColumns();
    void totalsUnderTheOnCourtFilter_data();
    void totalsUnderTheOnCourtFilter();
    void percentagesRoundHalvesToEven_data();
    void percentagesRoundHalvesToEven();
    void eventFilter_data();
    void eventFilter();
    void buildsAreIndependentValuesOfAnyMatch();
    void rosterTablesHoldTwelvePlayersWithNames();
    void nameLookups();
    void agreesWithStatLinesThroughARandomMatch();
};

void TestBoxScore::eventCountsInItsColumns_data()
{
    // A cross-side event names its opponent by the parameter: the foul on 9 and the block of 5
    // both land on a row of the other side.
    QTest::addColumn<QList<int>>("event"); // side, player, code, parameter
    QTest::addColumn<QString>("home9");
    QTest::addColumn<QString>("away5");
    QTest::newRow("made two") << QList<int>{1, 9, EvMade2, 3}
                              << u"POENI=2 P2OK=1 P2UK=1 P2PROC=100 PIZIGREOK=1 PIZIGREUK=1 P23PROC=100 INDEKS=2"_s
                              << QString();
    QTest::newRow("missed free throw") << QList<int>{1, 9, EvMiss1, 0} << u"P1UK=1 INDEKS=-1"_s << QString();
    QTest::newRow("made three") << QList<int>{2, 5, EvMade3, 6} << QString()
                                << u"POENI=3 P3OK=1 P3UK=1 P3PROC=100 PIZIGREOK=1 PIZIGREUK=1 P23PROC=100 INDEKS=3"_s;
    // Away 5 fouls home 9: the fouled player gets LGNA and +1 index, the fouler gets LG and -1.
    QTest::newRow("foul on an opponent") << QList<int>{2, 5, EvPersonalFoul, 9} << u"LGNA=1 INDEKS=1"_s
                                         << u"LG=1 INDEKS=-1"_s;
    QTest::newRow("blocked shot") << QList<int>{1, 9, EvBlock, 5} << u"BLOK=1 INDEKS=1"_s << u"BLOKNA=1 INDEKS=-1"_s;
    QTest::newRow("rebounds") << QList<int>{1, 9, EvReboundOffence, 0} << u"SKOKN=1 SKOKOVI=1 INDEKS=1"_s
                              << QString();
    QTest::newRow("turnover") << QList<int>{2, 5, EvTurnover, 4} << QString() << u"IZGUBLJENA=1 INDEKS=-1"_s;
    QTest::newRow("technical to a player") << QList<int>{2, 5, EvTechnicalPlayer, 0} << QString()
                                           << u"TG=1 INDEKS=-1"_s;
    // A time-out with player 0 touches no player and no totals column.
    QTest::newRow("time-out") << QList<int>{1, 0, EvTimeOut, 0} << QString() << QString();
}

void TestBoxScore::eventCountsInItsColumns()
{
    QFETCH(QList<int>, event);
    QFETCH(QString, home9);
    QFETCH(QString, away5);
    Sandbox sb;
    auto &db = sb.dm().db();
    // Both rosters hold 5 and 9, so a figure put on the wrong side or the wrong shirt would show
    // up in one of the comparisons below.
    insertRoster(db, 1, {5, 9});
    insertRoster(db, 2, {5, 9});
    insert(db, {.side = event[0], .player = event[1], .code = event[2], .parameter = event[3]});
    const BoxScoreSet set = BoxScoreBuilder(db).build(Match);
    QCOMPARE(nonZero(*rowOf(set.home, 9)), home9);
    QCOMPARE(nonZero(*rowOf(set.away, 5)), away5);
    // With a single event, each side's totals must equal its only active row.
    QCOMPARE(nonZero(set.home.totals), home9);
    QCOMPARE(nonZero(set.away.totals), away5);
    // Home 5 never acts, so its row must stay empty; this catches figures spilling onto other
    // shirts.
    QCOMPARE(nonZero(*rowOf(set.home, 5)), QString());
}

void TestBoxScore::totalsUnderTheOnCourtFilter_data()
{
    QTest::addColumn<bool>("actorsOnly");
    QTest::addColumn<bool>("visibleOnlyTotals");
    QTest::addColumn<QList<int>>("visible");
    QTest::addColumn<int>("madeTwos");
    // Made twos by 4 (on court), 6 (on the bench) and 99 (no statistic line).
    QTest::newRow("every event") << false << false << QList<int>{4, 5, 6} << 3;
    QTest::newRow("filtered rows, every event") << true << false << QList<int>{4, 5} << 3;
    QTest::newRow("filtered rows, their events") << true << true << QList<int>{4, 5} << 1;
    // Visible-only totals over every row count 4 and 6 but not 99, giving 2.
    QTest::newRow("every row, their events") << false << true << QList<int>{4, 5, 6} << 2;
}

void TestBoxScore::totalsUnderTheOnCourtFilter()
{
    QFETCH(bool, actorsOnly);
    QFETCH(bool, visibleOnlyTotals);
    QFETCH(QList<int>, visible);
    QFETCH(int, madeTwos);
    Sandbox sb;
    auto &db = sb.dm().db();
    insertRoster(db, 1, {4, 5, 6});
    for (int shirt : {4, 6, 99})
        insert(db, {.player = shirt, .code = EvMade2});
    // 6's missed three puts a three attempt into the totals only when 6's events count, which
    // varies the figures checked below.
    insert(db, {.player = 6, .code = EvMiss3});

    BoxScoreSet box = BoxScoreBuilder(db).build(Match);
    box.markOnCourt(1, {4, 5, 7, 8, 10});
    const BoxSide home = box.home.view(actorsOnly, visibleOnlyTotals);
    QList<int> shown;
    for (const BoxRow &row : home.players)
        shown << row.count(BC_SHIRT);
    QCOMPARE(shown, visible);
    QCOMPARE(home.totals.count(BC_TWO_MADE), madeTwos);
    // The totals' own figures follow from the counts they show.
    const BoxRow &t = home.totals;
    QCOMPARE(t.count(BC_FG_MADE), t.count(BC_TWO_MADE) + t.count(BC_THREE_MADE));
    QCOMPARE(t.count(BC_FG_ATTEMPTED), t.count(BC_TWO_ATTEMPTED) + t.count(BC_THREE_ATTEMPTED));
    QCOMPARE(t.count(BC_POINTS), 2 * t.count(BC_TWO_MADE));
    // Every event: 3 made twos and 1 missed three give 3 of 4, so 75.0; filtered rows with their
    // events give 1 of 1, so 100.0.
    QCOMPARE(t[BC_FG_PERCENT], 100.0 * t.count(BC_FG_MADE) / t.count(BC_FG_ATTEMPTED));
    // A made two adds 2 to the index and a missed shot takes 1 off, as the data rows above show;
    // every event gives 2 * 3 - 1 = 5.
    QCOMPARE(t.count(BC_INDEX), 2 * t.count(BC_TWO_MADE) - t.count(BC_THREE_ATTEMPTED));
    // Rows hidden by the view keep the figures they were built with.
    QCOMPARE(rowOf(box.home, 6)->count(BC_POINTS), 2); // hidden rows still hold their figures
    // view returns a new BoxSide; box.home still counts all three made twos.
    QCOMPARE(box.home.totals.count(BC_TWO_MADE), 3);      // the view leaves the built value alone
}

void TestBoxScore::percentagesRoundHalvesToEven_data()
{
    QTest::addColumn<int>("made");
    QTest::addColumn<int>("missed");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("fieldGoalsShown");
    // The percent columns are whole numbers: 1 of 3 is 33.3, so 33.
    QTest::newRow("1 of 3") << 1 << 2 << 33 << 33;
    QTest::newRow("2 of 3") << 2 << 1 << 67 << 67;
    // Halves go to the even neighbour: 12.5 gives 12, 37.5 gives 38 and 62.5 gives 62.
    QTest::newRow("1 of 8 is 12.5") << 1 << 7 << 12 << 12;
    QTest::newRow("3 of 8 is 37.5") << 3 << 5 << 38 << 38;
    QTest::newRow("5 of 8 is 62.5") << 5 << 3 << 62 << 62;
    QTest::newRow("29 of 50") << 29 << 21 << 58 << 58;
    // No made shots out of 4 attempts gives 0.
    QTest::newRow("none made") << 0 << 4 << 0 << 0;
}

void TestBoxScore::percentagesRoundHalvesToEven()
{
    QFETCH(int, made);
    QFETCH(int, missed);
    QFETCH(int, percent);
    QFETCH(int, fieldGoalsShown);
    Sandbox sb;
    auto &db = sb.dm().db();
    insertRoster(db, 2, {11});
    // Each pass adds a made free throw and a made two, and the next loop a miss of each, so both
    // percentages share one expected value.
    for (int i = 0; i < made; ++i) {
        insert(db, {.side = 2, .player = 11, .code = EvMade1});
        insert(db, {.side = 2, .player = 11, .code = EvMade2});
    }
    for (int i = 0; i < missed; ++i) {
        insert(db, {.side = 2, .player = 11, .code = EvMiss1});
        insert(db, {.side = 2, .player = 11, .code = EvMiss2});
    }
    const BoxSide away = BoxScoreBuilder(db).build(Match).away;
    for (const BoxRow *row : {rowOf(away, 11), &away.totals}) {
        // Free-throw and two-point percents are read as counts, already rounded.
        QCOMPARE(row->count(BC_FT_PERCENT), percent);
        QCOMPARE(row->count(BC_TWO_PERCENT), percent);
        // The field-goal percent is stored unrounded and rounded here; with twos as the only field
        // goals it equals the two-point percent.
        QCOMPARE(roundHalfEven((*row)[BC_FG_PERCENT]), fieldGoalsShown);
    }
}

void TestBoxScore::eventFilter_data()
{
    QTest::addColumn<EventFilter>("filter");
    QTest::addColumn<int>("homePoints");
    QTest::addColumn<int>("awayFoulsDrawn");
    // Events below: 4 scores 2 as a starter in period 1, 9 scores 3 in the bonus in period 4, 4
    // scores 1 in period 5, and both foul away 7, 4 in period 5 and 9 in period 2; the whole match
    // gives 6 points and 2 fouls drawn.
    QTest::newRow("whole match") << EventFilter() << 2 + 3 + 1 << 2;
    QTest::newRow("starters") << EventFilter{.starters = true} << 2 + 1 << 1;
    QTest::newRow("bench") << EventFilter{.starters = false} << 3 << 1;
    QTest::newRow("first overtime") << EventFilter::period(5) << 1 << 1;
    // untilPeriod includes its own period: 9's foul in period 2 counts, while 9's three in period
    // 4 does not.
    QTest::newRow("until period 2") << EventFilter::untilPeriod(2) << 2 << 1;
    QTest::newRow("overtimes only") << EventFilter::fromPeriodOn(5) << 1 << 1;
    // Only 9's three has the bonus mark, and neither foul does.
    QTest::newRow("after bonus") << EventFilter{.inBonus = true} << 3 << 0;
    // Filters combine: starters outside the bonus keep 4's 2 + 1 points and 4's foul.
    QTest::newRow("before bonus, starters") << EventFilter{.inBonus = false, .starters = true} << 3 << 1;
}

void TestBoxScore::eventFilter()
{
    QFETCH(EventFilter, filter);
    QFETCH(int, homePoints);
    QFETCH(int, awayFoulsDrawn);
    Sandbox sb;
    auto &db = sb.dm().db();
    insertRoster(db, 1, {4, 9});
    insertRoster(db, 2, {7});
    insert(db, {.player = 4, .code = EvMade2, .period = 1, .starter = 1});
    insert(db, {.player = 9, .code = EvMade3, .period = 4, .bonus = 1});
    insert(db, {.player = 4, .code = EvMade1, .period = 5, .starter = 1});
    insert(db, {.player = 4, .code = EvPersonalFoul, .parameter = 7, .period = 5, .starter = 1});
    insert(db, {.player = 9, .code = EvPersonalFoul, .parameter = 7, .period = 2});
    const BoxScoreSet set = BoxScoreBuilder(db).build(Match, filter);
    QCOMPARE(set.home.totals.count(BC_POINTS), homePoints);
    QCOMPARE(rowOf(set.away, 7)->count(BC_FOULS_DRAWN), awayFoulsDrawn);
}

void TestBoxScore::buildsAreIndependentValuesOfAnyMatch()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    insertRoster(db, 1, {4, 9}, {4});
    insertRoster(db, 1, {21}, {}, Match + 1);
    insert(db, {.player = 4, .code = EvMade2, .starter = 1});
    insert(db, {.player = 9, .code = EvMade3});

    // One const builder serves all three builds; each filter gives its own result and none changes
    // the others.
    const BoxScoreBuilder builder(db);
    const BoxScoreSet starters = builder.build(Match, {.starters = true});
    const BoxScoreSet bench = builder.build(Match, {.starters = false});
    const BoxScoreSet whole = builder.build(Match);
    QCOMPARE(starters.home.totals.count(BC_POINTS), 2);
    QCOMPARE(bench.home.totals.count(BC_POINTS), 3);
    QCOMPARE(whole.home.totals.count(BC_POINTS), 5);
    // The starter column comes from the SASTAV mark that insertRoster sets from its starters list.
    QCOMPARE(rowOf(whole.home, 4)->count(BC_STARTER), 1);
    QCOMPARE(rowOf(whole.home, 9)->count(BC_STARTER), 0);
    // Nothing is marked on court here, so the on-court column stays 0.
    QCOMPARE(rowOf(whole.home, 9)->count(BC_ON_COURT), 0);
    // Shirt 21 belongs to Match + 1 and is not listed.
    QCOMPARE(whole.home.players.size(), size_t(2));
}

void TestBoxScore::rosterTablesHoldTwelvePlayersWithNames()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    db.execute(u"insert into IGRAC (ID_IGRAC, PREZIME, IME, EBR) values (1, 'Đorđević', 'Miloš', 'R-1')"_s);
    // Thirteen shirts, 4 to 16, under a single player row.
    for (int shirt = 4; shirt <= 16; ++shirt) // thirteen home players
        db.execute(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DOMGOST, DRES) values (1, ?, 1, ?)"_s, {Match, shirt});
    // DOMGOST 0 and 2 both count as away; shirt 17 of Match + 1 must not show up.
    db.execute(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DOMGOST, DRES) values (1, ?, 0, 8)"_s, {Match});
    db.execute(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DOMGOST, DRES) values (1, ?, 2, 6)"_s, {Match});
    db.execute(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DOMGOST, DRES) values (1, ?, 1, 17)"_s, {Match + 1});
    insert(db, {.player = 16, .code = EvMade2});

    MatchState state;
    fillRosterTables(state, readMatchRoster(db, Match));
    const Roster &home = state.rosterHome;
    QCOMPARE(home[0].shirtNumber, 4);
    // The roster table holds twelve players: the twelfth is 15, and 16 is left out, so its
    // position is -1.
    QCOMPARE(home[11].shirtNumber, 15);
    QCOMPARE(state.rosterPosition(1, 16), -1);
    QCOMPARE(home[0].shortName, u"Đorđević M."_s);
    // The table's surname and first name are the ASCII forms, while the short name keeps the
    // original letters.
    QCOMPARE(home[0].surname, u"DJordjevic"_s);
    QCOMPARE(home[0].firstName, u"Milos"_s);
    QCOMPARE(home[0].registration, u"R-1"_s);
    QCOMPARE(state.rosterAway[0].shirtNumber, 8); // DOMGOST 0 and 2 are both away
    QCOMPARE(state.rosterAway[1].shirtNumber, 6);
    // An unused roster slot has shirt number -1.
    QCOMPARE(state.rosterAway[2].shirtNumber, -1);

    // The box score lists the thirteenth player too, with his names.
    BoxScoreSet box = BoxScoreBuilder(db).build(Match);
    box.markOnCourt(1, {4, 5, 6, 7, 16});
    // Unlike the roster table, the box score has no twelve-player limit and lists 16 with its
    // basket.
    QCOMPARE(box.home.players.size(), size_t(13));
    QCOMPARE(rowOf(box.home, 16)->count(BC_POINTS), 2);
    QCOMPARE(rowOf(box.home, 16)->count(BC_ON_COURT), 1);
    QCOMPARE(rowOf(box.home, 15)->count(BC_ON_COURT), 0);
    // The box-score row keeps the name as stored, not the ASCII form.
    QCOMPARE(rowOf(box.home, 16)->surname, u"Đorđević"_s);
    QCOMPARE(rowOf(box.home, 16)->registration, u"R-1"_s);
}

void TestBoxScore::nameLookups()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    db.execute(u"insert into SUDIJA (ID_SUDIJA, PREZIME, IME, GRAD) values (3, 'Šiškić', 'Ivan', null)"_s);
    db.execute(u"insert into TRENER (ID_TRENER, PREZIME, IME) values (4, 'Obradović', null)"_s);
    db.execute(u"insert into KLUB (ID_KLUB, NAZIV, EBR) values (5, 'Klub', 'K-5')"_s);
    db.execute(u"insert into IGRAC (ID_IGRAC, PREZIME, IME, EBR) values (6, 'Petrović', 'Ana', 'P-6')"_s);
    db.execute(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DOMGOST, DRES) values (6, ?, 0, 100)"_s, {Match});

    NameLookups names(db);
    const PersonName referee = names.refereeName(3);
    QCOMPARE(QStringList({referee.surname, referee.firstName, referee.city}),
             QStringList({u"Šiškić"_s, u"Ivan"_s, QString()}));
    // Missing ids and null columns come back as empty strings: there is no referee 4, no delegate
    // 3 and no club 6.
    QCOMPARE(names.refereeName(4).surname, QString());
    QCOMPARE(names.delegateName(3).surname, QString());
    QCOMPARE(names.coachName(4).surname, u"Obradović"_s);
    QCOMPARE(names.coachName(4).firstName, QString());
    QCOMPARE(names.clubRegistrationNumber(5), u"K-5"_s);
    QCOMPARE(names.clubRegistrationNumber(6), QString());
    QCOMPARE(names.playerRegistrationNumber(6), u"P-6"_s);
    // nameByShirt gives surname then first name; side 0 finds the DOMGOST 0 row and side 1 finds
    // no row.
    QCOMPARE(names.nameByShirt(Match, 0, 100), u"Petrović Ana"_s);
    QCOMPARE(names.nameByShirt(Match, 1, 100), QString());
}

void TestBoxScore::agreesWithStatLinesThroughARandomMatch()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    rules::Desk desk(db);
    const int match = desk.createMatch();
    MatchSession session(sb.dm());
    QVERIFY(session.openExistingMatch(match));
    rules::Model model(rules::homeNumbers(), rules::awayNumbers());
    // The fixed seed gives the same match on every run.
    rules::MatchGenerator generator(20261210, {});
    int recorded = 0;
    while (const std::optional<rules::Event> e = generator.next(model)) {
        const int result = session.record({e->a0, e->a1, e->code, e->a3, 0});
        // Events the session refuses are skipped and never applied to the model, so the model and
        // the database stay in step.
        if (!MatchSession::recorded(e->code, result))
            continue;
        model.apply(*e);
        ++recorded;
        // Compared after every recorded event, so a disagreement is reported at the first event
        // that causes it.
        compareBoxScoreWithStatLines(db, match, u"event %1"_s.arg(recorded));
        // Stops at the first failure so that one fault does not repeat through every later event.
        if (QTest::currentTestFailed())
            return;
    }
    // Ensures the generated match actually exercised the comparison many times.
    QVERIFY(recorded > 400);
}

QTEST_GUILESS_MAIN(TestBoxScore)
#include "test_box_score.moc"
