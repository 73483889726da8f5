// The roster and starters decisions against a real database with the
// rules engine.
#include "common/MatchState.h"
#include "console/MatchSession.h"
#include "data/FbClient.h"
#include "rules/RulesDesk.h"
#include "console/RosterEditor.h"
#include "console/StartersEditor.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each fixture makes a match with the rules desk in a fresh sandbox and opens it in a
// MatchSession. The members below must keep their declared order, because they are initialized in
// it: desk reads sb's database, match comes from desk, and session uses sb.
struct Fixture
{
    Fixture() : desk(sb.dm().db()), match(desk.createMatch()), session(sb.dm())
    {
        session.resetWorkingTables();
        QVERIFY(session.openExistingMatch(match));
    }

    fb::Connection &db() { return sb.dm().db(); }
    // Returns the i-th number in rules::homeNumbers() iteration order. i must stay below its
    // count; the roster test reads twelve.
    int home(int i) const { return *std::next(rules::homeNumbers().begin(), i); }
    int away(int i) const { return *std::next(rules::awayNumbers().begin(), i); }
    // domgost is 1 for the home side and 0 for the away side, as the captions the roster test
    // checks show.
    int rosterCount(int domgost)
    {
        return db().scalar(u"select count(*) from SASTAV where ID_UTAKMICA = ? and DOMGOST = ?"_s, {match, domgost})
            .toInt();
    }
    // Counts every STATDOMACI row, not only this match's.
    int homeLines() { return db().scalar(u"select count(*) from STATDOMACI"_s).toInt(); }
    // Returns the row index holding that shirt number, or -1 when no row has it.
    static int rowWithNumber(const RosterEditor &e, int number)
    {
        for (int i = 0; i < e.rows.size(); ++i)
            if (e.rows[i].number == number)
                return i;
        return -1;
    }
    // Marks exactly the given shirt numbers.
    static void mark(StartersEditor &e, const QList<int> &numbers)
    {
        for (auto &r : e.rows)
            r.marked = numbers.contains(r.number);
    }
    void recordStarters()
    {
        // Home first, then away. Each five is the first five numbers of its side, applied with
        // empty hooks.
        for (int side : {1, 0}) {
            StartersEditor e(session, side);
            QList<int> five;
            for (int i = 0; i < 5; ++i)
                five << (side == 1 ? home(i) : away(i));
            mark(e, five);
            QVERIFY(e.apply({}));
        }
    }

    Sandbox sb;
    rules::Desk desk;
    int match;
    MatchSession session;
};

} // namespace

class TestRosterStarters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDatabase::prepareEngine(); }

    void rosterListsClubPlayersWithTheirNumbers();
    void duplicateNumbersAreRefused();
    void beforeTheStartEverythingMayChange();
    void newNumberGetsRosterRowAndLine();
    void duringTheMatchNumbersWithPlayTimeStay_data();
    void duringTheMatchNumbersWithPlayTimeStay();
    void numberPassesToAnotherPlayer();
    void coachIsWrittenOrEmptied();

    void firstRecordingStartsTheMatchOnce();
    void fiveMustBeMarked_data();
    void fiveMustBeMarked();
    void reopeningShowsTheFiveOnCourt();
    void lineUpChangesAreSubstitutions();
};

// The home roster must list twelve club players, each row carrying one of the side's numbers.
void TestRosterStarters::rosterListsClubPlayersWithTheirNumbers()
{
    Fixture f;
    RosterEditor e(f.db(), f.match, 1);
    QCOMPARE(e.rows.size(), 12);
    QCOMPARE(e.caption(), u"HOME TEAM Home Club"_s);
    for (int i = 0; i < 12; ++i)
        QVERIFY(Fixture::rowWithNumber(e, f.home(i)) >= 0);
    QCOMPARE(RosterEditor(f.db(), f.match, 0).caption(), u"AWAY TEAM: Away Club"_s);
}

void TestRosterStarters::duplicateNumbersAreRefused()
{
    Fixture f;
    RosterEditor e(f.db(), f.match, 1);
    const int first = Fixture::rowWithNumber(e, f.home(0));
    const int second = Fixture::rowWithNumber(e, f.home(1));
    e.rows[second].number = f.home(0);
    RecordingMessenger messages;
    // Set to -2 so a focus that apply leaves unset would show.
    int focus = -2;
    QVERIFY(!e.apply(&focus));
    QCOMPARE(messages.texts(), QStringList{u"Incorrect data! Players must have different numbers!"_s});
    // The focus goes to the lower of the two rows sharing the number, and the stored row for
    // home(1) stays.
    QCOMPARE(focus, std::min(first, second));
    QVERIFY(f.db().scalar(u"select count(*) from SASTAV where ID_UTAKMICA = ? and DRES = ?"_s, {f.match, f.home(1)})
                .toInt() == 1);
}

void TestRosterStarters::beforeTheStartEverythingMayChange()
{
    Fixture f;
    RosterEditor e(f.db(), f.match, 1);
    // No event exists yet, so the whole home roster may be cleared. Its SASTAV rows and STATDOMACI
    // lines go with it, while the away side keeps its 12.
    e.clearAllNumbers();
    QVERIFY(e.apply());
    QCOMPARE(f.rosterCount(1), 0);
    QCOMPARE(f.homeLines(), 0);
    QCOMPARE(f.rosterCount(0), 12); // the other side is untouched
}

void TestRosterStarters::newNumberGetsRosterRowAndLine()
{
    Fixture f;
    // The doubled quote is the SQL escape for the apostrophe in the surname.
    f.db().execute(u"insert into IGRAC (PREZIME, IME, ID_KLUB) select 'O''Neal', 'Đorđe', ID_KLUB1 "
                   "from UTAKMICA where ID_UTAKMICA = ?"_s,
                   {f.match});
    RosterEditor e(f.db(), f.match, 1);
    QCOMPARE(e.rows.size(), 13);
    auto it = std::find_if(e.rows.begin(), e.rows.end(), [](const auto &r) { return r.surname == u"O'Neal"_s; });
    QVERIFY(it != e.rows.end());
    // The new club player appears without a number. Giving him 55 adds a thirteenth roster row and
    // one STATDOMACI line.
    QVERIFY(!it->number);
    it->number = 55;
    QVERIFY(e.apply());
    QCOMPARE(f.rosterCount(1), 13);
    QCOMPARE(f.db().scalar(u"select count(*) from STATDOMACI where DRES = 55"_s).toInt(), 1);
}

void TestRosterStarters::duringTheMatchNumbersWithPlayTimeStay_data()
{
    QTest::addColumn<int>("benchIndex");
    QTest::addColumn<bool>("namedByOpponent");
    QTest::addColumn<QString>("message");
    // Index 0 is a recorded starter and index 9 is on the bench. An empty message means the number
    // may be removed.
    QTest::newRow("starter") << 0 << false << u"Player number %1 can not be changed becose this player is starter!"_s;
    QTest::newRow("named by the other side") << 9 << true
                                             << u"Action is not correct! Deleting of numbers with play time is not allowed!"_s;
    QTest::newRow("bench, never named") << 9 << false << QString();
}

void TestRosterStarters::duringTheMatchNumbersWithPlayTimeStay()
{
    QFETCH(int, benchIndex);
    QFETCH(bool, namedByOpponent);
    QFETCH(QString, message);
    Fixture f;
    f.recordStarters();
    // One event is recorded so the match is under way before the roster is edited.
    QCOMPARE(f.session.record({3, 0, 3, 0, 0}), 1);
    const int number = f.home(benchIndex);
    if (namedByOpponent) // an away event names the home bench player as its opponent
        f.db().execute(u"insert into AKCIJE (ID_UTAKMICA, A0, A1, SIFRA, A3, A4, UNDO) values (?, 2, ?, 15, ?, 1, 0)"_s,
                       {f.match, f.away(0), number});
    const int lines = f.homeLines();
    RosterEditor e(f.db(), f.match, 1);
    e.rows[Fixture::rowWithNumber(e, number)].number.reset();
    RecordingMessenger messages;
    const bool applied = e.apply();
    QCOMPARE(applied, message.isEmpty());
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message.arg(number)});
    // When the removal is applied, the side has 11 roster rows and one STATDOMACI line fewer. When
    // it is refused, nothing changes.
    QCOMPARE(f.rosterCount(1), applied ? 11 : 12);
    QCOMPARE(f.homeLines(), applied ? lines - 1 : lines);
}

void TestRosterStarters::numberPassesToAnotherPlayer()
{
    Fixture f;
    f.recordStarters();
    QCOMPARE(f.session.record({3, 0, 3, 0, 0}), 1);
    RosterEditor e(f.db(), f.match, 1);
    // The starter's number passes to a bench player, who gives up his own.
    const int starterRow = Fixture::rowWithNumber(e, f.home(0));
    const int benchRow = Fixture::rowWithNumber(e, f.home(11));
    // The bench player's id is kept so the SASTAV row now carrying home(0) can be checked to name
    // him.
    const int benchPlayer = e.rows[benchRow].playerId;
    e.rows[starterRow].number.reset();
    e.rows[benchRow].number = f.home(0);
    const int lines = f.homeLines();
    QVERIFY(e.apply());
    QCOMPARE(f.db().scalar(u"select ID_IGRAC from SASTAV where ID_UTAKMICA = ? and DOMGOST = 1 and DRES = ?"_s,
                           {f.match, f.home(0)}).toInt(),
             benchPlayer);
    QCOMPARE(f.homeLines(), lines - 1); // the bench number is gone, the starter's line stays
}

void TestRosterStarters::coachIsWrittenOrEmptied()
{
    Fixture f;
    f.db().execute(u"insert into TRENER (PREZIME, IME, ID_KLUB, ID_POL) select 'Obradović', 'Željko', ID_KLUB1, 1 "
                   "from UTAKMICA where ID_UTAKMICA = ?"_s,
                   {f.match});
    RosterEditor e(f.db(), f.match, 1);
    QCOMPARE(e.coaches.size(), 1);
    QCOMPARE(e.coaches[0].name, u"Obradović Željko"_s);
    e.coachId = e.coaches[0].id;
    QVERIFY(e.apply());
    QCOMPARE(f.db().scalar(u"select ID_TRENER1 from UTAKMICA where ID_UTAKMICA = ?"_s, {f.match}).toInt(),
             e.coaches[0].id);
    RosterEditor again(f.db(), f.match, 1);
    // Reopening the editor reads the stored coach back. After reset() the column holds NULL, which
    // comes back as an invalid QVariant.
    QCOMPARE(again.coachId.value_or(0), e.coaches[0].id);
    again.coachId.reset();
    QVERIFY(again.apply());
    QVERIFY(!f.db().scalar(u"select ID_TRENER1 from UTAKMICA where ID_UTAKMICA = ?"_s, {f.match}).isValid());
}

void TestRosterStarters::firstRecordingStartsTheMatchOnce()
{
    Fixture f;
    int enabled = 0;
    StartersEditor::Hooks hooks;
    // Counts how often the editor enables entry; it must happen only once both fives are in.
    hooks.enableEntry = [&] { ++enabled; };
    StartersEditor homeStarters(f.session, 1);
    QCOMPARE(homeStarters.caption(), u"HOME STARTERS: Home Club"_s);
    Fixture::mark(homeStarters, {f.home(0), f.home(1), f.home(2), f.home(3), f.home(4)});
    QVERIFY(homeStarters.apply(hooks));
    QCOMPARE(enabled, 0); // the away five are still missing
    StartersEditor awayStarters(f.session, 0);
    Fixture::mark(awayStarters, {f.away(0), f.away(1), f.away(2), f.away(3), f.away(4)});
    QVERIFY(awayStarters.apply(hooks));
    QCOMPARE(enabled, 1);
    auto count = [&](int code) {
        return f.db().scalar(u"select count(*) from AKCIJE where ID_UTAKMICA = ? and SIFRA = ?"_s, {f.match, code})
            .toInt();
    };
    // After both fives, AKCIJE holds one row of code 1 and ten of code 2.
    QCOMPARE(count(1), 1);
    QCOMPARE(count(2), 10);
    QVERIFY(f.session.bothSidesOnCourt());
}

void TestRosterStarters::fiveMustBeMarked_data()
{
    QTest::addColumn<int>("marked");
    QTest::newRow("four") << 4;
    QTest::newRow("six") << 6;
}

void TestRosterStarters::fiveMustBeMarked()
{
    QFETCH(int, marked);
    Fixture f;
    StartersEditor e(f.session, 1);
    // Marks the first four or six rows; the roster has twelve. Either count is refused with the
    // same message and records no event.
    for (int i = 0; i < marked; ++i)
        e.rows[i].marked = true;
    RecordingMessenger messages;
    QVERIFY(!e.apply({}));
    QCOMPARE(messages.texts(), QStringList{u"You have to select 5. player!!!"_s});
    QCOMPARE(f.desk.eventCount(), 0);
}

void TestRosterStarters::reopeningShowsTheFiveOnCourt()
{
    Fixture f;
    f.recordStarters();
    StartersEditor e(f.session, 1);
    QList<int> marked;
    // Reopening the editor marks exactly the five recorded on court.
    for (const auto &r : e.rows)
        if (r.marked)
            marked << r.number;
    QCOMPARE(marked, (QList<int>{f.home(0), f.home(1), f.home(2), f.home(3), f.home(4)}));
    const int events = f.desk.eventCount();
    QVERIFY(e.apply({})); // the same five: nothing to record
    QCOMPARE(f.desk.eventCount(), events);
}

void TestRosterStarters::lineUpChangesAreSubstitutions()
{
    Fixture f;
    f.recordStarters();
    QCOMPARE(f.session.record({3, 0, 3, 0, 0}), 1);
    StartersEditor e(f.session, 1);
    // 0 and 1 leave; 6 and 5 come in (paired in shirt-number order).
    Fixture::mark(e, {f.home(2), f.home(3), f.home(4), f.home(6), f.home(5)});
    // The time is asked once for the whole line-up change, even though it gives two substitutions.
    int asked = 0;
    StartersEditor::Hooks hooks;
    hooks.askSeconds = [&] {
        ++asked;
        return std::optional<int>(15);
    };
    QVERIFY(e.apply(hooks));
    QCOMPARE(asked, 1);
    // The substitutions are read from DTT rows with RES 18 in recording order. NODR holds the
    // player leaving, PAR1 the one coming in.
    fb::Query changes(f.db(), u"select NODR, PAR1, PAR2 from DTT where IDM = ? and RES = 18 order by RBACTION"_s);
    changes.exec({f.match});
    QVERIFY(changes.next());
    QCOMPARE(changes.value(0).toInt(), f.home(0));
    QCOMPARE(changes.value(1).toInt(), f.home(5));
    QCOMPARE(changes.value(2).toInt(), 45); // minute 9, 15 seconds shown
    QVERIFY(changes.next());
    QCOMPARE(changes.value(0).toInt(), f.home(1));
    QCOMPARE(changes.value(1).toInt(), f.home(6));
    QVERIFY(!changes.next());
    // After the change, isTeam gives 1 for home(5), who came in, and 2 for home(0), who left.
    QCOMPARE(f.session.isTeam(1, f.home(5)), 1);
    QCOMPARE(f.session.isTeam(1, f.home(0)), 2);
}

QTEST_GUILESS_MAIN(TestRosterStarters)
#include "test_roster_starters.moc"
