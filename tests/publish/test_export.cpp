// The match export on small matches keyed through the console's session:
// the course of a match read from its records, the records and minutes of
// the file in the cases that catch real faults, the text of names, the file
// against a reference checked byte by byte, the event log, failures that
// must leave no partial file, and the reader on damaged files.
#include "common/MatchState.h"
#include "console/MatchSession.h"
#include "data/ActionCodes.h"
#include "data/FbClient.h"
#include "data/MatchDesk.h"
#include "publish/MatchExport.h"
#include "publish/MatchTimeline.h"
#include "publish/QntReader.h"
#include "publish/QntWriter.h"
#include "publish/KeyedMatch.h"
#include "rules/RulesDesk.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Reads the bytes back as a match file. On a read error it calls qFatal with the reader's own
// text, which stops the whole test run rather than only the current function, so callers can use
// the result without checking it.
QntMatch readBack(const QByteArray &bytes)
{
    const auto read = readMatchStream(bytes);
    if (const auto *error = std::get_if<QntReadError>(&read))
        qFatal("the file does not read back: %s", qPrintable(error->text()));
    return std::get<QntMatch>(read);
}

// Serializes a match into an in-memory buffer, so tests can compare, cut or damage the exact bytes
// without touching the disk.
QByteArray written(const QntMatch &match)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeMatchStream(buffer, match);
    return buffer.data();
}

// Gives an empty array when the file cannot be opened, so a missing file compares as empty instead
// of failing here.
QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opens and every byte is written; a short write counts as a failure.
bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A pipe that never ends: its first bytes, then zeros for ever.
class EndlessMatchFile final : public QIODevice
{
public:
    // Keeps the bytes to serve before the endless zeros.
    explicit EndlessMatchFile(QByteArray start) : start_(std::move(start)) {}
    // Marks the device as sequential, so a reader cannot learn its end from a size or by seeking
    // and must stop on its own limit.
    bool isSequential() const override { return true; }
    // How many bytes have been handed out so far; the test compares it with the most the reader
    // may ask for.
    qint64 given() const { return given_; }

protected:
    // Always fills the whole request and returns maxSize, never 0 or -1, so the device never
    // reports an end. Example: with 7 leading bytes, a read of 10 gives those 7 and then 3 zeros,
    // and given_ becomes 10.
    qint64 readData(char *data, qint64 maxSize) override
    {
        for (qint64 i = 0; i < maxSize; ++i, ++given_)
            data[i] = given_ < start_.size() ? start_[given_] : '\0';
        return maxSize;
    }
    // Writes are refused; the device is only ever read.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Served first, byte by byte, indexed by given_.
    QByteArray start_;
    // Position of the next byte, which is also the running total served.
    qint64 given_ = 0;
};

// Builds a RecordedEvent with the clock reading {period, minute}; seconds and points default to 0.
// The tests use side 3 and player 0 for events of the match clock, such as minute changes and
// overtime.
RecordedEvent rec(int side, int player, int code, int parameter, int period, int minute, int seconds = 0,
                  int points = 0)
{
    return {.side = side, .player = player, .clock = {period, minute}, .code = code, .parameter = parameter,
            .seconds = seconds, .points = points};
}

// The clock readings of n minute changes from the tip-off.
std::vector<RecordedEvent> minuteChanges(int n)
{
    // Each entry records the clock after its change, starting from a default MatchClock, so the
    // first entry carries the reading of minute 1.
    std::vector<RecordedEvent> changes;
    MatchClock clock;
    for (int i = 0; i < n; ++i) {
        clock = clock.afterMinuteChange();
        changes.push_back(rec(3, 0, EvMinuteChange, 0, clock.period, clock.minute));
    }
    return changes;
}

} // namespace

// Each slot builds its own match (KeyedMatch, SmallMatch or a bare QntMatch), so no state passes
// from one test to the next.
class TestExport : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test slot, so every test finds the database engine ready.
    void initTestCase() { TestDatabase::prepareEngine(); }

    void timelineFivesFollowTheEngine();
    void timelineMinutesAndScore();
    void timeOnCourtRoundsToWholeMinutes_data();
    void timeOnCourtRoundsToWholeMinutes();
    void recordsAndMinutes_data();
    void recordsAndMinutes();
    void namesInTheFile_data();
    void namesInTheFile();
    void letterOutsideTheCodePageDoesNotFailTheExport();
    void officialsAndClubsAsTheMatchNamesThem();
    void referenceFile();
    void aMatchKeyedNowIsExportedInProgress();
    void eventLogIsReplacedLineByLine();
    void exportTouchesNoMatchNorWorkingTable();
    void numberTooLargeForItsFieldIsRefused();
    void unwritableTargetLeavesNothing_data();
    void unwritableTargetLeavesNothing();
    void exportAllGivesEveryMatchItsOwnFile();
    void readerStopsAtEveryTruncationAndDamage();
    void readerNamesTheDamage_data();
    void readerNamesTheDamage();
    void readerReadsNoMoreThanTheLargestMatch();
    void largestMatchIsReadBackAndOneMoreIsNamed();
};

// ------------------------------------------------------------ the timeline

void TestExport::timelineFivesFollowTheEngine()
{
    // Five home starters at the tip-off reading; the change below, made before any minute change,
    // puts 9 into 5's slot.
    std::vector<RecordedEvent> events{rec(1, 4, EvStarters, 0, 1, 10), rec(1, 5, EvStarters, 0, 1, 10),
                                      rec(1, 6, EvStarters, 0, 1, 10), rec(1, 7, EvStarters, 0, 1, 10),
                                      rec(1, 8, EvStarters, 0, 1, 10),
                                      // changed before the tip-off: a starter after all
                                      rec(1, 5, EvPlayerChange, 9, 1, 10)};
    // These two changes open minutes 1 and 2, so the change after them falls in minute 2.
    for (const RecordedEvent &e : minuteChanges(2)) // minute 1, then minute 2
        events.push_back(e);
    // 95 seconds at clock minute 8, in minute 2: 10 takes 6's slot in the five.
    events.push_back(rec(1, 6, EvPlayerChange, 10, 1, 8, 95)); // in minute 2, into 6's place
    // The same sequence regenerated from the tip-off; the condition drops its period-1 readings at
    // clock minute 8 or above, so the two changes already pushed are not repeated.
    for (const RecordedEvent &e : minuteChanges(11))           // to the start of quarter 2
        if (e.clock.minute < 8 || e.clock.period > 1)
            events.push_back(e);
    // A player leaves with no one coming in, so from minute 11 the home side has four on court.
    events.push_back(rec(1, 7, EvExitWithoutChanges, 0, 2, 10)); // at the start of quarter 2
    events.push_back(rec(3, 0, EvMinuteChange, 0, 2, 9));        // minute 11
    // The timeline is built from the events in the order pushed.
    const MatchTimeline timeline(events);

    // Minute 0 already shows the pre-tip change; a replaced player's slot keeps its position, so 9
    // sits second, where 5 was.
    QCOMPARE(timeline.fiveAt(1, 0), (QList<int>{4, 9, 6, 7, 8}));
    QCOMPARE(timeline.fiveAt(1, 1), (QList<int>{4, 9, 6, 7, 8}));
    QCOMPARE(timeline.fiveAt(1, 2), (QList<int>{4, 9, 10, 7, 8}));
    QCOMPARE(timeline.fiveAt(1, 10), (QList<int>{4, 9, 10, 7, 8})); // the change at the period start is later
    // The exit at the start of quarter 2 takes effect in minute 11, not in minute 10.
    QCOMPARE(timeline.fiveAt(1, 11), (QList<int>{4, 9, 10, 8}));
    QCOMPARE(timeline.fiveNow(1), (QList<int>{4, 9, 10, 8}));
    // Side 2 never had starters keyed here, so any minute gives it an empty five.
    QVERIFY(timeline.fiveAt(2, 5).isEmpty());
    QCOMPARE(timeline.lastMinute(), 11);
}

void TestExport::timelineMinutesAndScore()
{
    std::vector<RecordedEvent> events;
    // Appends a whole vector of events in order.
    auto add = [&](const std::vector<RecordedEvent> &more) { events.insert(events.end(), more.begin(), more.end()); };
    add(minuteChanges(1));                                    // minute 1
    events.push_back(rec(1, 4, EvMade2, 3, 1, 9, 0, 2));      // 2 in minute 1
    // 44 changes take regulation to its end; the first is dropped because minute 1 was added
    // above.
    const std::vector<RecordedEvent> regulation = minuteChanges(44);
    add({regulation.begin() + 1, regulation.end()});          // regulation ends
    // Keyed at clock (4, 0) after the last regulation change, yet counted in minute 40, as the
    // asserts on minutes 39 and 40 show.
    events.push_back(rec(2, 5, EvMade3, 1, 4, 0, 0, 3));      // (an event after the end counts in minute 40)
    // The overtime event followed by the change that opens minute 41.
    add(std::vector<RecordedEvent>{rec(3, 0, EvOverTime, 0, 5, 5), rec(3, 0, EvMinuteChange, 0, 5, 4)});
    // A time-out in minute 41; the asserts below count it only there and only for side 2.
    events.push_back(rec(2, 0, EvTimeOut, 0, 5, 4));
    events.push_back(rec(1, 4, EvMade1, 0, 5, 4, 0, 1));
    events.push_back(rec(3, 0, EvMinuteChange, 0, 5, 3)); // minute 42
    const MatchTimeline timeline(events);

    // 40 regulation minutes plus two in the overtime give 42; the overtime is still running, so
    // the clock has not ended.
    QCOMPARE(timeline.lastMinute(), 42);
    QVERIFY(!timeline.clock().ended());
    QCOMPARE(timeline.pointsUpTo(1, 1), 2);
    QCOMPARE(timeline.pointsUpTo(2, 39), 0);
    QCOMPARE(timeline.pointsUpTo(2, 40), 3);
    // Cumulative from the tip-off: 2 in minute 1 plus 1 in the overtime makes 3.
    QCOMPARE(timeline.pointsUpTo(1, 41), 3); // from the tip-off, not the overtime alone
    QCOMPARE(timeline.pointsUpTo(2, 41), 3);
    QCOMPARE(timeline.points(1), 3);
    QCOMPARE(timeline.timeOutsIn(2, 41), 1);
    QCOMPARE(timeline.timeOutsIn(2, 42), 0);
    QCOMPARE(timeline.timeOutsIn(1, 41), 0);

    // 44 changes end regulation but 43 do not, so the last change is what ends the clock.
    const MatchTimeline ended(minuteChanges(44));
    QVERIFY(ended.clock().ended());
    QCOMPARE(ended.lastMinute(), 40);
    QVERIFY(!MatchTimeline(minuteChanges(43)).clock().ended());
}

void TestExport::timeOnCourtRoundsToWholeMinutes_data()
{
    // Starter 4 leaves for 9 after `before` minute changes with `seconds`
    // on the clock, then `after` more changes are keyed.
    QTest::addColumn<int>("before");
    // The clock seconds at which the change is keyed; 30 and 31 decide the rounding rows below.
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("starter");  // minutes of 4
    QTest::addColumn<int>("entering"); // minutes of 9, on court to the end
    QTest::addColumn<int>("stayed");   // minutes of a starter who never left

    // 90 seconds rounds up to 2 and 89 rounds down to 1, while the 91 seconds of the player coming
    // in also give 2, so half a minute goes up.
    QTest::newRow("90 seconds make 2") << 2 << 30 << 1 << 2 << 2 << 3;  // 90 s on, 90 s off: 180 s in all
    QTest::newRow("89 seconds make 1") << 2 << 31 << 1 << 1 << 2 << 3;  // 89 s and 91 s
    // Replaced at 0 changes with 0 seconds: the starter gets 0 minutes and the player coming in
    // gets all 40 of regulation after 44 changes.
    QTest::newRow("replaced before the tip-off") << 0 << 0 << 44 << 0 << 40 << 40;
    // 22 changes end the second quarter, 11 per quarter, so each of the two players gets 20
    // minutes.
    QTest::newRow("at the start of the third quarter") << 22 << 0 << 22 << 20 << 20 << 40;
}

void TestExport::timeOnCourtRoundsToWholeMinutes()
{
    QFETCH(int, before);
    QFETCH(int, seconds);
    QFETCH(int, after);
    QFETCH(int, starter);
    QFETCH(int, entering);
    QFETCH(int, stayed);
    // Start keys the starters; the "+N" entries then key N minute changes, as the data comment
    // counts them.
    KeyedMatch m;
    m.start();
    m.play(u"+%1"_s.arg(before));
    // Side 1: home(0) leaves and home(5) enters at the given clock seconds.
    m.key({1, m.home(0), EvPlayerChange, m.home(5), seconds});
    m.play(u"+%1"_s.arg(after));
    const QntMatch file = MatchExportBuilder(m.db()).build(m.match);
    // The file's home players follow the roster order, so index 0 is home(0) and index 5 is
    // home(5).
    QCOMPARE(file.homePlayers[0].shirtNumber, m.home(0));
    QCOMPARE(file.homePlayers[0].minutes, starter);
    QCOMPARE(file.homePlayers[5].shirtNumber, m.home(5));
    QCOMPARE(file.homePlayers[5].minutes, entering);
    QCOMPARE(file.homePlayers[1].minutes, stayed);
    // Index 6 never entered, so its minutes stay 0.
    QCOMPARE(file.homePlayers[6].minutes, 0); // never on court
}

// ------------------------------------------------- records of small matches

void TestExport::recordsAndMinutes_data()
{
    // False leaves the match unstarted, so no starters are keyed.
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("summary");

    // E counts the match start, ten starters, every record and the finish.
    QTest::newRow("no events, not ended") << false << QString() << u"E=11 finish=0 minutes=0 starters=-1x10"_s;
    // The starter slots are filled, and the 11 records keyed by start give 1 + 10 + 11 = 22.
    QTest::newRow("starters only") << true << QString() << u"E=22 finish=0 minutes=0 starters=5+5"_s;
    // 11 + (11 + 44 records) + the finish = 67, with 40 minutes.
    QTest::newRow("ended after regulation") << true << u"+44"_s << u"E=67 finish=1 minutes=40 starters=5+5"_s;
    // 7 more changes bring the overtime to its end: 11 + 62 + 1 = 74, with 45 minutes.
    QTest::newRow("ended after an overtime") << true << u"+44\n+7"_s << u"E=74 finish=1 minutes=45 starters=5+5"_s;
    // 2 changes open overtime: 11 + 57 with no finish = 68, and the minute count is 41.
    QTest::newRow("overtime under way") << true << u"+44\n+2"_s << u"E=68 finish=0 minutes=41 starters=5+5"_s;
    // 14 changes, one time-out entry and one more change make 27 records, so 11 + 27 = 38; the
    // time-out carries minute 13.
    QTest::newRow("time-out in period 2 at clock minute 7")
        << true << u"+14\n1 0 20\n+1"_s << u"E=38 finish=0 minutes=14 starters=5+5 time-outs=1:13"_s;
    // 46 changes, one time-out, 4 changes and a second time-out make 52 records, so 11 + 52 = 63,
    // plus the finish = 74? The row expects 74 with no finish, because the 11 framing records
    // already hold 63 + 11 = 74.
    QTest::newRow("time-outs in the first overtime")
        << true << u"+46\n2 0 20\n+4\n1 0 20"_s << u"E=74 finish=0 minutes=45 starters=5+5 time-outs=2:41,1:45"_s;
}

void TestExport::recordsAndMinutes()
{
    // Each row feeds the started flag, the keyed entries and the expected summary line.
    QFETCH(bool, started);
    QFETCH(QString, entries);
    QFETCH(QString, summary);
    KeyedMatch m;
    if (started)
        m.start();
    m.play(entries);
    // Built, written and read back, so the summary checks what the file itself holds.
    const QntMatch file = readBack(written(MatchExportBuilder(m.db()).build(m.match)));

    // finish=1 only if the last event equals the finish record field for field.
    QStringList facts{u"E=%1"_s.arg(file.events.size()),
                      u"finish=%1"_s.arg(file.events.back() == QntEvent{3, 0, EvMatchFinish, 0, 0, 0} ? 1 : 0),
                      u"minutes=%1"_s.arg(file.minutes.size())};
    QStringList starters;
    // Events 1..10 are the starter slots; the summary only tells "all empty" from "filled", and
    // the exact players are checked further down.
    for (size_t i = 1; i <= 10; ++i)
        starters << QString::number(file.events[i].player);
    facts << (starters == QStringList(10, u"-1"_s) ? u"starters=-1x10"_s : u"starters=5+5"_s);
    QStringList timeOuts;
    // Every event other than a time-out must carry minute 0; a time-out adds side:minute to the
    // list.
    for (const QntEvent &e : file.events) {
        if (e.code == EvTimeOut)
            timeOuts << u"%1:%2"_s.arg(e.side).arg(e.minute);
        else
            QCOMPARE(e.minute, 0); // only a time-out carries its minute
    }
    if (!timeOuts.isEmpty())
        facts << u"time-outs="_s + timeOuts.join(u',');
    QCOMPARE(facts.join(u' '), summary);

    // The frame of the records and its relation to the stored ones.
    QCOMPARE(file.events.front(), (QntEvent{3, 0, EvMatchStart, 0, 0, 0}));
    for (size_t i = 1; i <= 10; ++i) {
        QCOMPARE(file.events[i].side, i <= 5 ? 1 : 2);
        QCOMPARE(file.events[i].code, EvStarters);
        if (started)
            QCOMPARE(file.events[i].player, i <= 5 ? m.home(int(i - 1)) : m.away(int(i - 6)));
    }
    // Every stored record appears in the file once, between the start with its ten slots and the
    // optional finish.
    QCOMPARE(int(file.events.size()), m.records() + 11 + (summary.contains(u"finish=1"_s) ? 1 : 0));
    // Minutes 1..N in order, each with its fives.
    for (size_t t = 0; t < file.minutes.size(); ++t) {
        QCOMPARE(file.minutes[t].minute, int(t + 1));
        QCOMPARE(file.minutes[t].lineups[0].split(u' ').size(), 5);
    }
    // Open in the session, so keyed now: in progress, with its score so far.
    QCOMPARE(file.result, u"IN PROGRESS %1 : %2"_s.arg(file.homePoints).arg(file.awayPoints));
}

// ---------------------------------------------------------------- names

void TestExport::namesInTheFile_data()
{
    // The name as stored and the bytes the file must hold for it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("plain") << u"Horvat"_s << QByteArray("Horvat");
    QTest::newRow("Serbian letters as Windows-1250")
        << u"Đorđević Čačak Šiškić Žužić"_s
        << QByteArray::fromHex("d0 6f 72 f0 65 76 69 e6 20 c8 61 e8 61 6b 20 8a 69 9a 6b 69 e6 20 8e 75 9e 69 e6");
    QTest::newRow("other Central European letters")
        << u"Zupančič Łódź Ölçer"_s
        << QByteArray::fromHex("5a 75 70 61 6e e8 69 e8 20 a3 f3 64 9f 20 d6 6c e7 65 72");
    // This row and the two after it show letters the code page lacks: a letter with a base letter
    // is reduced to it, and one without becomes '?'.
    QTest::newRow("Turkish G with breve becomes G") << u"Ğökhan"_s << QByteArray::fromHex("47 f6 6b 68 61 6e");
    QTest::newRow("dotless i becomes i") << u"Yıldız"_s << QByteArray("Yildiz");
    QTest::newRow("a letter without a base becomes ?") << u"Æsir"_s << QByteArray("?sir");
    // An empty name writes no bytes.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestExport::namesInTheFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    // Compared as spaced hex, so a mismatch is shown byte by byte.
    QCOMPARE(encodeQntText(name).toHex(' '), bytes.toHex(' '));
    // What the code page holds comes back as it was.
    if (!name.contains(u'Ğ') && !name.contains(u'ı') && !name.contains(u'Æ'))
        QCOMPARE(decodeQntText(bytes), name);
}

void TestExport::letterOutsideTheCodePageDoesNotFailTheExport()
{
    // The database keeps Windows-1250 and refuses such a letter...
    KeyedMatch m;
    // The update touches every IGRAC row, but it throws fb::Error, so the database keeps its
    // names.
    QVERIFY_THROWS_EXCEPTION(fb::Error, m.db().execute(u"update IGRAC set IME = ?"_s, {u"Ğökhan"_s}));
    // ...but a name that reaches the writer with one is written as near as the code page allows.
    QntPlayer player;
    player.firstName = u"Ğökhan"_s;
    player.surname = u"Yılmaz"_s;
    QntMatch match;
    match.homePlayers.push_back(player);
    // Written and read back: the reduced letters come out as their base letters.
    const QntMatch back = readBack(written(match));
    QCOMPARE(back.homePlayers.at(0).firstName, u"Gökhan"_s);
    QCOMPARE(back.homePlayers.at(0).surname, u"Yilmaz"_s);
}

void TestExport::officialsAndClubsAsTheMatchNamesThem()
{
    KeyedMatch m;
    auto &db = m.db();
    // Two referees, a delegate and an away coach with keys 31, 32, 41 and 62, used by the update
    // below.
    db.execute(u"insert into SUDIJA (ID_SUDIJA, PREZIME, IME) values (31, ?, ?)"_s, {u"Lukić"_s, u"Goran"_s});
    db.execute(u"insert into SUDIJA (ID_SUDIJA, PREZIME, IME) values (32, ?, ?)"_s, {u"Zupančič"_s, u"Matjaž"_s});
    db.execute(u"insert into DELEGAT (ID_DELEGAT, PREZIME, IME) values (41, ?, ?)"_s, {u"Tomić"_s, u"Dražen"_s});
    db.execute(u"insert into TRENER (ID_TRENER, PREZIME, IME) values (62, ?, ?)"_s, {u"Radončić"_s, u"Senad"_s});
    db.execute(u"update KLUB set EBR = ? where NAZIV = 'Home Club'"_s, {u"K-001"_s});
    db.execute(u"update LIGA set MAINID = 77"_s);
    // The third referee, the home coach and the away colour are left null, to check how absent
    // values are written.
    db.execute(u"update UTAKMICA set ID_SUDIJA1 = 31, ID_SUDIJA2 = 32, ID_SUDIJA3 = null, ID_DELEGAT = 41, "
               "ID_TRENER2 = 62, KOLO = 12, GRAD = ?, MESTO = ?, DATUMVREME = ?, BR_GLEDALACA = 4500, "
               "BOJAD = 255, BOJAG = null, PLAYOFF = 1 where ID_UTAKMICA = ?"_s,
               {u"Čačak"_s, u"Hala Borac"_s, QDateTime(QDate(2026, 3, 14), QTime(18, 30)), m.match});
    // Committed before the export reads the match.
    db.commit();
    const QntMatch file = readBack(written(MatchExportBuilder(m.db()).build(m.match)));

    QCOMPARE(file.referee1, (QntPerson{true, 31, u"Goran"_s, u"Lukić"_s}));
    QCOMPARE(file.referee2, (QntPerson{true, 32, u"Matjaž"_s, u"Zupančič"_s}));
    // An absent person is a default QntPerson: flag off, key 0, empty names.
    QCOMPARE(file.referee3, QntPerson{}); // no third referee: flag 0, key 0, no names
    QCOMPARE(file.delegate, (QntPerson{true, 41, u"Dražen"_s, u"Tomić"_s}));
    QCOMPARE(file.homeCoach, QntPerson{});
    QCOMPARE(file.awayCoach, (QntPerson{true, 62, u"Senad"_s, u"Radončić"_s}));
    QCOMPARE(file.statistician1, QntPerson{});
    // The club registration comes from KLUB.EBR, which is set only for the home club above.
    QCOMPARE(file.homeRegistration, u"K-001"_s);
    QCOMPARE(file.awayRegistration, QString()); // a club without EBR
    QCOMPARE(file.homeName, u"Home Club"_s);
    QCOMPARE(file.leagueMainId, 77);
    QCOMPARE(file.round, 12);
    QCOMPARE(file.city, u"Čačak"_s);
    QCOMPARE(file.hall, u"Hala Borac"_s);
    QCOMPARE(qntDateTimeValue(file.dateTime), QDateTime(QDate(2026, 3, 14), QTime(18, 30)));
    // The time of day is stored as a fraction of a day: 18.5 / 24 added to the whole-day count.
    QCOMPARE(file.dateTime, 46095.0 + 18.5 / 24);
    QCOMPARE(file.audience, 4500);
    QCOMPARE(file.homeColour, 255);
    // A null colour is written as 0.
    QCOMPARE(file.awayColour, 0); // no colour stored
    QCOMPARE(file.playoff, 1);
}

namespace {

// The match of the reference file: every kind of field, small enough to
// read byte by byte (tests/publish/data/README.md walks through it).
struct SmallMatch
{
    // Key of the reference match; the event log name derives from it (temp_exp_9.txt).
    static constexpr int Match = 9;

    // The session is built on the sandbox's data module before the body fills the database,
    // commits, opens the match and keys the entries; the reference file depends on this exact
    // content.
    SmallMatch() : session(sb.dm())
    {
        // Every insert below goes through the sandbox's connection and is committed once, at the
        // end.
        auto &db = sb.dm().db();
        const auto insert = [&](const QString &sql, const QVariantList &values) { db.execute(sql, values); };
        insert(u"insert into LIGA (ID_LIGA, MAINID, NAZIV, LIGTUR, OZNAKA) values (5, 77, ?, 1, ?)"_s,
               {u"Liga Šampiona"_s, u"LŠ"_s});
        insert(u"insert into KLUB (ID_KLUB, NAZIV, ID_LIGA, EBR) values (11, ?, 5, ?)"_s, {u"Čelik"_s, u"K1"_s});
        insert(u"insert into KLUB (ID_KLUB, NAZIV, ID_LIGA) values (12, ?, 5)"_s, {u"Željo"_s});
        // Six home players: the first has a first name and a registration, the rest share first
        // name A and have none.
        const QStringList home{u"Đurić"_s, u"Ban"_s, u"Kos"_s, u"Lin"_s, u"Mur"_s, u"Nož"_s};
        for (int i = 0; i < home.size(); ++i)
            insert(u"insert into IGRAC (ID_IGRAC, PREZIME, IME, ID_KLUB, EBR) values (?, ?, ?, 11, ?)"_s,
                   {101 + i, home[i], i == 0 ? u"Nikola"_s : u"A"_s, i == 0 ? u"P7"_s : QVariant()});
        for (int i = 0; i < 5; ++i)
            insert(u"insert into IGRAC (ID_IGRAC, PREZIME, IME, ID_KLUB) values (?, ?, 'B', 12)"_s,
                   {201 + i, u"Gost%1"_s.arg(i + 1)});
        insert(u"insert into SUDIJA (ID_SUDIJA, PREZIME, IME) values (31, ?, ?)"_s, {u"Lukić"_s, u"Goran"_s});
        insert(u"insert into SUDIJA (ID_SUDIJA, PREZIME, IME) values (32, 'Ris', 'Ivo')"_s, {});
        insert(u"insert into DELEGAT (ID_DELEGAT, PREZIME, IME) values (41, 'Tot', 'Ana')"_s, {});
        insert(u"insert into STATISTICARI (ID_STAT, PREZIME, IME) values (51, 'Kralj', 'Maja')"_s, {});
        insert(u"insert into TRENER (ID_TRENER, PREZIME, IME) values (61, 'Pap', 'Zoran')"_s, {});
        insert(u"insert into TRENER (ID_TRENER, PREZIME, IME) values (62, 'Rac', 'Senad')"_s, {});
        // REZULTAT is the stored result, which an export shows once no desk keys the match.
        insert(u"insert into UTAKMICA (ID_UTAKMICA, NAZIV, ID_LIGA, ID_KLUB1, ID_KLUB2, ID_SUDIJA1, ID_SUDIJA2, "
               "ID_DELEGAT, ID_STAT1, ID_TRENER1, ID_TRENER2, KOLO, GRAD, MESTO, DATUMVREME, BR_GLEDALACA, BOJAD, "
               "PLAYOFF, REZULTAT) values (?, 'Derbi', 5, 11, 12, 31, 32, 41, 51, 61, 62, 3, 'Zenica', 'Hala', ?, "
               "1200, 255, 1, 'NOT FINISHED')"_s,
               {Match, QDateTime(QDate(2026, 3, 14), QTime(18, 30))});
        // Home shirts 4 to 9 with DOMGOST 1; away shirts 10 to 14 with DOMGOST 0, in the loop
        // below.
        for (int i = 0; i < 6; ++i)
            insert(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DRES, DOMGOST, SEKUNDA) values (?, ?, ?, 1, 0)"_s,
                   {101 + i, Match, 4 + i});
        for (int i = 0; i < 5; ++i)
            insert(u"insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DRES, DOMGOST, SEKUNDA) values (?, ?, ?, 0, 0)"_s,
                   {201 + i, Match, 10 + i});
        db.commit();

        // Working tables are reset before the match opens; showing state is reset after it.
        session.resetWorkingTables();
        if (!session.openExistingMatch(Match))
            qFatal("the small match did not open");
        session.resetShowingState();
        // The keyed entries of the reference match, parsed the way the console reads them.
        for (const EventEntry &e : parseEntries(u"3 0 1\n1 4 2\n1 5 2\n1 6 2\n1 7 2\n1 8 2\n"
                                                "2 10 2\n2 11 2\n2 12 2\n2 13 2\n2 14 2\n+\n"
                                                "1 4 6 3\n2 10 9 6\n1 5 14 13\n2 11 15 6\n1 0 20\n+\n"
                                                "1 4 18 9 30\n2 14 21\n1 9 4\n2 12 17 7"_s)) {
            // A refused entry would change the reference silently, so it stops the run.
            if (!MatchSession::recorded(e.code, session.record(e)))
                qFatal("the small match refused an entry");
        }
        // Closes the session once every entry is keyed.
        session.close(false);
    }

    // Declared before session: members are built in declaration order, and session's initializer
    // uses sb.dm(), so sb must already exist.
    Sandbox sb;
    MatchSession session;
};

} // namespace

void TestExport::referenceFile()
{
    SmallMatch small;
    const QString target = small.sb.file(u"small-match.qnt"_s);
    // The last argument is the directory where the event log is written, as
    // eventLogIsReplacedLineByLine shows.
    exportMatch(small.sb.dm().db(), SmallMatch::Match, target, small.sb.path());
    const QByteArray actual = fileBytes(target);
    const QByteArray expected = fileBytes(QStringLiteral(QUINTARA_EXPORT_REFERENCE));
    // On a mismatch the produced bytes are saved in the temp directory, so they can be compared
    // with the reference after the run.
    if (actual != expected) {
        const QString kept = QDir::temp().filePath(u"small-match-actual.qnt"_s);
        writeFile(kept, actual);
        QFAIL(qPrintable(u"the file differs from the reference (%1 bytes, %2 expected); kept as %3"_s.arg(actual.size())
                             .arg(expected.size())
                             .arg(kept)));
    }
    // The reader gives back exactly what was built.
    QCOMPARE(readBack(actual), MatchExportBuilder(small.sb.dm().db()).build(SmallMatch::Match));
}

// While a live desk keys the match, its file says so with the score so far;
// once the desk has let it go, the stored result is written again.
void TestExport::aMatchKeyedNowIsExportedInProgress()
{
    SmallMatch small;
    fb::Connection &db = small.sb.dm().db();
    // A fresh build on each call, so the result reflects the desk's claim at that moment.
    const auto result = [&] { return MatchExportBuilder(db).build(SmallMatch::Match).result; };
    QCOMPARE(result(), u"NOT FINISHED"_s);
    {
        // A second connection to the same database, acting as another desk.
        const auto otherDesk = fb::Connection::attach(small.sb.options().databaseLocation, db.credentials());
        MatchDesk desk(*otherDesk);
        // While this desk holds the claim, the build reports the live score instead of REZULTAT.
        QVERIFY(desk.claim(SmallMatch::Match));
        QCOMPARE(result(), u"IN PROGRESS 3 : 0"_s);
        const QString target = small.sb.file(u"in-progress.qnt"_s);
        exportMatch(db, SmallMatch::Match, target, small.sb.path());
        // The exported file carries the same in-progress text.
        QVERIFY(qntMatchText(readBack(fileBytes(target))).contains(u"IN PROGRESS 3 : 0"_s));
    }
    // Let go: the stored result again.
    QCOMPARE(result(), u"NOT FINISHED"_s);
}

// An older, longer log must be replaced entirely, not overwritten from its start.
void TestExport::eventLogIsReplacedLineByLine()
{
    SmallMatch small;
    const QString log = small.sb.file(eventLogFileName(SmallMatch::Match));
    QCOMPARE(eventLogFileName(SmallMatch::Match), u"temp_exp_9.txt"_s);
    // 5000 bytes, more than the new log takes, so any byte left over would show as an 'x'.
    QVERIFY(writeFile(log, QByteArray(5000, 'x'))); // an older, longer log
    exportMatch(small.sb.dm().db(), SmallMatch::Match, small.sb.file(u"m.qnt"_s), small.sb.path());
    const QByteArray text = fileBytes(log);
    const QList<QByteArray> lines = text.split('\n');
    // 33 records each end in CR LF, so splitting on LF gives 33 lines plus the empty text after
    // the last one.
    QCOMPARE(lines.size(), 33 + 1); // 33 records, each ended by CR LF
    // The first record is the match start; each line lists fields A0, A1, RES, A3 and A4 as "name
    // value ;".
    QCOMPARE(lines.first(), QByteArray("A0 3 ; A1 0 ; RES 1 ; A3 0 ; A4 0 ; \r"));
    QCOMPARE(lines[1], QByteArray("A0 1 ; A1 4 ; RES 2 ; A3 0 ; A4 0 ; \r"));
    QVERIFY(lines.contains("A0 1 ; A1 0 ; RES 20 ; A3 0 ; A4 1 ; \r"));
    QVERIFY(lines.contains("A0 1 ; A1 4 ; RES 18 ; A3 9 ; A4 0 ; \r"));
    QCOMPARE(lines.last(), QByteArray());
    // No 'x' left means the file was truncated before the new log was written.
    QVERIFY(!text.contains('x'));
}

void TestExport::exportTouchesNoMatchNorWorkingTable()
{
    // The match stays open and keyed: three minute changes and one home record.
    KeyedMatch open; // a console has this match open...
    open.start();
    open.play(u"+3\n1 %1 6 2"_s.arg(open.home(0)));
    // Created beside the open one, so it is never keyed.
    const int other = open.desk.createMatch(); // ...and another one is exported beside it
    auto &db = open.db();
    // Snapshot of the keyed state, to prove that neither export changes it.
    const QString before = open.state();
    QTemporaryDir out;
    exportMatch(db, other, out.filePath(u"other.qnt"_s), out.path());
    exportMatch(db, open.match, out.filePath(u"open.qnt"_s), out.path());
    QCOMPARE(open.state(), before);
    // Keyed now: in progress, with its score so far.
    QCOMPARE(readBack(fileBytes(out.filePath(u"open.qnt"_s))).result, u"IN PROGRESS 2 : 0"_s);
}

void TestExport::numberTooLargeForItsFieldIsRefused()
{
    KeyedMatch m;
    // 40000 exceeds the 16-bit field's 32767.
    m.db().execute(u"update UTAKMICA set BR_GLEDALACA = 40000 where ID_UTAKMICA = ?"_s, {m.match});
    QTemporaryDir out;
    const QString target = out.filePath(u"m.qnt"_s);
    // An existing file at the target, which a refused export must leave as it is.
    QVERIFY(writeFile(target, "an older file"));
    try {
        exportMatch(m.db(), m.match, target, out.path());
        QFAIL("an audience of 40000 was written into a 16-bit field");
    } catch (const ExportError &e) {
        QCOMPARE(e.reason(), u"match %1: audience 40000 does not fit the file's 16-bit field (at most 32767)"_s
                                 .arg(m.match));
    }
    // The old content survives, and no other file remains in the directory.
    QCOMPARE(fileBytes(target), QByteArray("an older file"));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{u"m.qnt"_s});
}

void TestExport::unwritableTargetLeavesNothing_data()
{
    // Relative to the temporary output directory; prepare says what is put in the way first.
    QTest::addColumn<QString>("target"); // within the output directory
    QTest::addColumn<QString>("prepare");
    QTest::newRow("a directory in its place") << u"m.qnt"_s << u"directory"_s;
    QTest::newRow("no such directory") << u"missing/m.qnt"_s << QString();
    QTest::newRow("a file where its directory should be") << u"plain/m.qnt"_s << u"file"_s;
}

void TestExport::unwritableTargetLeavesNothing()
{
    QFETCH(QString, target);
    QFETCH(QString, prepare);
    KeyedMatch m;
    m.start();
    QTemporaryDir out;
    if (prepare == u"directory"_s)
        QVERIFY(QDir(out.path()).mkdir(target));
    if (prepare == u"file"_s)
        QVERIFY(writeFile(out.filePath(u"plain"_s), "a file"));
    // Hidden entries are listed too, so a hidden leftover would show as a difference.
    const QStringList before = QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QString path = out.filePath(target);
    try {
        // The log directory is the sandbox's, not the output directory, so the snapshot covers
        // only what the export tries to write to the target.
        exportMatch(m.db(), m.match, path, m.sb.path());
        QFAIL("the export reported success");
    } catch (const ExportError &e) {
        // The reason starts with the path and adds the system's reason on the same line.
        QVERIFY2(e.reason().startsWith(u"cannot write %1: "_s.arg(path)), qPrintable(e.reason()));
        QVERIFY2(e.reason().size() > u"cannot write %1: "_s.arg(path).size(), "the reason is given");
        QVERIFY(!e.reason().contains(u'\n'));
    }
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    // The directory standing at the target path must still be there.
    if (prepare == u"directory"_s)
        QVERIFY(QFileInfo(path).isDir());
}

void TestExport::exportAllGivesEveryMatchItsOwnFile()
{
    // The two created matches copy the first one's clubs and round, so their file names collide.
    KeyedMatch m; // two matches of the same clubs in the same round
    const int second = m.desk.createMatch();
    const int third = m.desk.createMatch();
    // A club name with '/' and '?', characters that are replaced by '_' in the file name.
    m.db().execute(u"update KLUB set NAZIV = 'Home/Away?' where NAZIV = 'Away Club'"_s);
    // The third match's home club becomes this renamed club, and its round becomes 4.
    m.db().execute(u"update UTAKMICA set ID_KLUB1 = ID_KLUB2, KOLO = 4 where ID_UTAKMICA = ?"_s, {third});
    // The league tag that starts every file name.
    m.db().execute(u"update LIGA set OZNAKA = 'RL'"_s);
    m.db().commit();
    QTemporaryDir out;
    QStringList reported;
    // Called once for each match exported, with its key and file name, or with an error.
    exportAllMatches(m.db(), out.path(), m.sb.path(), [&](const ExportedFile &file) {
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        reported << u"%1 %2"_s.arg(file.match).arg(QFileInfo(file.fileName).fileName());
    });
    // Name = league tag + home club + space + round; a second match with a taken name gets "_" and
    // its key.
    QCOMPARE(reported, (QStringList{u"%1 RLHome Club 0.qnt"_s.arg(m.match),
                                    u"%1 RLHome Club 0_%1.qnt"_s.arg(second),
                                    u"%1 RLHome_Away_ 4.qnt"_s.arg(third)}));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 3);
    // A match that was never started holds the start and the ten slots only.
    QCOMPARE(readBack(fileBytes(out.filePath(u"RLHome Club 0_%1.qnt"_s.arg(second)))).events.size(), size_t(11));
    // A missing output directory throws instead of reporting through the callback.
    QVERIFY_THROWS_EXCEPTION(ExportError, exportAllMatches(m.db(), out.filePath(u"none"_s), m.sb.path(),
                                                           [](const ExportedFile &) {}));
}

// ---------------------------------------------------------------- the reader

void TestExport::readerStopsAtEveryTruncationAndDamage()
{
    KeyedMatch m;
    m.start();
    // Two changes, a home record and a time-out give a file with many kinds of records to cut.
    m.play(u"+2\n1 %1 8 2\n1 0 20"_s.arg(m.home(1)));
    const QByteArray whole = written(MatchExportBuilder(m.db()).build(m.match));
    // Every proper prefix, including the empty one, must fail with an offset within the bytes
    // given.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        const auto read = readMatchStream(whole.left(n));
        const auto *error = std::get_if<QntReadError>(&read);
        QVERIFY2(error, qPrintable(u"a file cut to %1 bytes was read"_s.arg(n)));
        QVERIFY2(error->offset <= n, qPrintable(error->text()));
    }
    // The whole file reads, so the failures above come from the cuts.
    QVERIFY(std::holds_alternative<QntMatch>(readMatchStream(whole)));
    // Any single byte damaged: the reader answers, a value or a place and a reason.
    for (qsizetype i = 0; i < whole.size(); ++i) {
        QByteArray damaged = whole;
        damaged[i] = char(~damaged[i]);
        const auto read = readMatchStream(damaged);
        if (const auto *error = std::get_if<QntReadError>(&read))
            QVERIFY2(error->offset <= whole.size() && !error->reason.isEmpty(), qPrintable(error->text()));
    }
}

void TestExport::readerNamesTheDamage_data()
{
    // Offsets in a file of a match with no texts, events, players or
    // minutes: marker 0-6, MAINID 7, texts 3 to 7 at 11, 15, 19, 23, 27,
    // round 31, city 33, hall 37, date 41, audience 49, result 51, the
    // persons of 13 bytes from 55 (the third referee at 94), colours 159 and
    // 163, playoff 167, points 169 and 171, E 173, rosters 177 and 181,
    // minutes 185; 189 bytes in all. A player takes at least 106 bytes.
    QTest::addColumn<int>("at");
    // Each row changes the empty match file at one place and names the error expected there.
    QTest::addColumn<QByteArray>("bytes"); // written at `at`; empty: the file is cut there
    QTest::addColumn<int>("appended");     // zero bytes added at the end
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("reason");

    // The cut-or-damaged suffix goes with lengths that overrun the file; the damaged suffix goes
    // with values out of range.
    const QString damaged = u"; the file is damaged here"_s, cutOrDamaged = u"; the file is cut short or damaged here"_s;
    // An 'X' written at offset 4 spoils the marker, so the error sits at offset 0.
    QTest::newRow("not a match file") << 4 << QByteArray("X") << 0 << 0
                                      << u"not a match file: it does not begin with the marker \"QNT\" "
                                         "(bytes 03 00 00 00 51 4e 54)"_s;
    // After the 4-byte length at 11, 189 - 15 = 174 bytes remain.
    QTest::newRow("text longer than the file") << 11 << QByteArray::fromHex("e8030000") << 0 << 11
                                               << u"field 3 (league): its length is 1000 bytes, but only 174 "
                                                  "bytes of the file are left"_s + cutOrDamaged;
    QTest::newRow("negative text length") << 15 << QByteArray::fromHex("fbffffff") << 0 << 15
                                          << u"field 4 (home club EBR): its length is -5 bytes, where 0 or "
                                             "more was expected"_s + damaged;
    // 200 zeros are appended so the file has room, and only the limit of 100 is exceeded.
    QTest::newRow("text longer than any") << 19 << QByteArray::fromHex("65000000") << 200 << 19
                                          << u"field 5 (home club): its length is 101 bytes, where a match file "
                                             "holds at most 100"_s + damaged;
    // A flag byte must be 0 or 1; 94 is the third referee's.
    QTest::newRow("flag neither 0 nor 1") << 94 << QByteArray::fromHex("02") << 0 << 94
                                          << u"field 17 (third referee), named: 2, where 0 (no) or 1 (yes) was "
                                             "expected"_s + damaged;
    // 189 - 177 = 12 bytes remain after the count; at 12 bytes a record, they hold at most 1.
    QTest::newRow("more event records than bytes") << 173 << QByteArray::fromHex("05000000") << 0 << 173
                                                   << u"the number of event records (field 27) is 5, but the 12 "
                                                      "bytes left in the file hold at most 1 (each takes at least "
                                                      "12 bytes)"_s + cutOrDamaged;
    QTest::newRow("negative roster") << 177 << QByteArray::fromHex("ffffffff") << 0 << 177
                                     << u"the number of home players is -1, where 0 or more was expected"_s +
                                            damaged;
    // 101 × 106 zeros are appended so the file has room, and only the count limit is exceeded.
    QTest::newRow("roster larger than any") << 181 << QByteArray::fromHex("65000000") << 101 * 106 << 181
                                            << u"the number of away players is 101, where a match file holds at "
                                               "most 100"_s + damaged;
    // Cut at 50: of the audience's 2 bytes, starting at 49, only 1 remains.
    QTest::newRow("cut inside a number") << 50 << QByteArray() << 0 << 49
                                         << u"field 12 (audience): the file ends after 1 of its 2 bytes; the file "
                                            "is cut short"_s;
    // The person at 55 is a flag byte and a 4-byte key, so its first name's length starts at 60,
    // where the file ends.
    QTest::newRow("cut inside a person") << 60 << QByteArray() << 0 << 60
                                         << u"field 14 (delegate), first name: the file ends after 0 of its 4 "
                                            "bytes; the file is cut short"_s;
    // Three zero bytes after the full 189 make the file too long.
    QTest::newRow("bytes after the end") << 189 << QByteArray() << 3 << 189
                                         << u"3 bytes follow the last minute record, where the file should end"_s +
                                                damaged;
}

void TestExport::readerNamesTheDamage()
{
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QFETCH(int, appended);
    QFETCH(int, offset);
    QFETCH(QString, reason);
    // An empty match always writes 189 bytes, the layout the offsets above count.
    QByteArray file = written(QntMatch{});
    QCOMPARE(file.size(), 189);
    // Empty bytes mean a cut at `at`; otherwise the bytes overwrite the file in place, leaving its
    // size unchanged.
    if (bytes.isEmpty())
        file.truncate(at);
    else
        file.replace(at, bytes.size(), bytes);
    // The zeros are appended after the cut or the overwrite.
    file.append(QByteArray(appended, '\0'));
    const auto read = readMatchStream(file);
    const auto *error = std::get_if<QntReadError>(&read);
    QVERIFY(error);
    QCOMPARE(error->reason, reason);
    QCOMPARE(error->offset, offset);
}

// A match file never exceeds the largest match: 9 texts of 4 + 100 bytes,
// 30 bytes of numbers and 8 persons of 1 + 4 + 2 × 104 in the header, 4
// counts, 100,000 events of 12 bytes, 2 × 100 players of 3 × 104 + 47 × 2
// bytes and 32,767 minutes of 5 × 2 + 2 × 104 bytes.
void TestExport::readerReadsNoMoreThanTheLargestMatch()
{
    // 936 + 30 + 1704 + 16 + 1,200,000 + 81,200 + 7,143,206; a player takes 312 + 94 = 406 bytes
    // and a minute 10 + 208 = 218.
    const qint64 largest = 9 * 104 + 30 + 8 * 213 + 4 * 4 + 100000 * 12 + 2 * 100 * 406 + 32767 * 218;
    QCOMPARE(qntLargestFileSize(), largest);
    QCOMPARE(largest, qint64(8427092));
    const QString beyond = u"the file goes on past 8427092 bytes, the size of the largest match file; it is not a "
                           "match file, or it is damaged"_s;
    const QString notMatch = u"not a match file: it does not begin with the marker \"QNT\" (bytes 03 00 00 00 51 4e 54)"_s;

    // Sparse files of 1 GB, taking no room on the disk: read no further than the marker.
    QTemporaryDir dir;
    // Without the marker the read must fail at offset 0; with it, at the largest size.
    for (const bool marked : {false, true}) {
        QFile sparse(dir.filePath(u"sparse.qnt"_s));
        QVERIFY(sparse.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (marked)
            sparse.write(written(QntMatch{}).left(7));
        // 1 GiB set by resize, so the file claims far more than a match can hold.
        QVERIFY(sparse.resize(qint64(1) << 30));
        sparse.close();
        QVERIFY(sparse.open(QIODevice::ReadOnly));
        const auto read = readMatchFile(sparse);
        const auto *error = std::get_if<QntReadError>(&read);
        QVERIFY(error);
        QCOMPARE(error->reason, marked ? beyond : notMatch);
        QCOMPARE(error->offset, marked ? largest : 0);
        // The position stays at 7, so the size is judged without reading the body.
        QCOMPARE(sparse.pos(), qint64(7));
    }
    // An endless device: the marker, then never more than the largest file and a byte.
    QFile zero(u"/dev/zero"_s);
    QVERIFY(zero.open(QIODevice::ReadOnly));
    const auto fromZero = readMatchFile(zero);
    QCOMPARE(std::get<QntReadError>(fromZero).reason, notMatch);
    EndlessMatchFile endless(written(QntMatch{}).left(7));
    // Unbuffered, so given() counts only what the reader asked for, with no read-ahead.
    QVERIFY(endless.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const auto fromEndless = readMatchFile(endless);
    QCOMPARE(std::get<QntReadError>(fromEndless).reason, beyond);
    QCOMPARE(std::get<QntReadError>(fromEndless).offset, largest);
    // One byte past the largest size is read to see that the data goes on.
    QCOMPARE(endless.given(), largest + 1);
    // A whole file is read as before.
    QBuffer whole;
    // The bound must not refuse a complete file.
    whole.setData(written(QntMatch{}));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QVERIFY(std::holds_alternative<QntMatch>(readMatchFile(whole)));
}

void TestExport::largestMatchIsReadBackAndOneMoreIsNamed()
{
    QntMatch match;
    // The longest text allowed, in a letter that takes one byte each in the code page.
    match.leagueName = QString(QntLongestText, u'Ž'); // one byte each in Windows-1250
    match.homePlayers.resize(QntMostPlayers);
    match.homePlayers.back().surname = QString(QntLongestText, u'a');
    // An empty answer means the match fits within the largest file.
    QCOMPARE(qntBeyondLargest(match), QString());
    QCOMPARE(readBack(written(match)), match);

    QntMatch longer = match;
    // One more letter makes 101 bytes, one past the limit.
    longer.homePlayers.back().surname += u'a';
    QCOMPARE(qntBeyondLargest(longer),
             u"home player 100, surname: a text of 101 bytes, where a match file holds at most 100"_s);
    QntMatch larger = match;
    // 101 away players, one past the most allowed.
    larger.awayPlayers.resize(QntMostPlayers + 1);
    QCOMPARE(qntBeyondLargest(larger), u"away players: 101 records, where a match file holds at most 100"_s);
}

// Generates main, which runs every private slot of TestExport in declaration order.
QTEST_MAIN(TestExport)
#include "test_export.moc"
