// The export of a whole match: the example match replayed through the
// console, exported, read back and compared with what the console shows for
// it; then the program's own --export, --export-all and --read-qnt, also
// onto a filesystem that is full or read-only.
#include "common/GameClock.h"
#include "common/MatchState.h"
#include "console/MatchSession.h"
#include "data/ActionCodes.h"
#include "data/EventStore.h"
#include "data/FbClient.h"
#include "data/PlusMinus.h"
#include "data/StatLines.h"
#include "matchscript/MatchScript.h"
#include "app/MatchReplay.h"
#include "publish/MatchExport.h"
#include "publish/QntReader.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <unistd.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Returns the whole contents of a file, or an empty array when it cannot be opened, so a missing
// file compares unequal to any non-empty export.
QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parses the bytes with the stream reader. A read error aborts the whole run with the reader's
// text, because every later comparison depends on the decoded match.
QntMatch readBack(const QString &fileName)
{
    const auto read = readMatchStream(fileBytes(fileName));
    if (const auto *error = std::get_if<QntReadError>(&read))
        qFatal("%s does not read back: %s", qPrintable(fileName), qPrintable(error->text()));
    return std::get<QntMatch>(read);
}

// The reading of a minute of regulation time, worked out apart from the
// clock arithmetic under test: period t div 10 (plus 1 unless t is a
// multiple of 10), clock minute 10 - t mod 10 (0 for a multiple of 10).
ClockReading regulationReading(int t)
{
    // For t = 13 this gives period 13 / 10 + 1 = 2 and minute 10 - 3 = 7. For t = 20 it gives
    // period 2 and minute 0.
    return {t / 10 + (t % 10 != 0 ? 1 : 0), t % 10 != 0 ? 10 - t % 10 : 0};
}

// Lists the shirt numbers of a five, separated by spaces, in the set's own order; the export's
// minute lineups are compared against this form.
QString joined(const CourtNumbers &five)
{
    QStringList numbers;
    for (int shirt : five)
        numbers << QString::number(shirt);
    return numbers.join(u' ');
}

// Holds the outcome of one program run: the exit code (-1 when the process did not end normally)
// and its standard output and error decoded as UTF-8.
struct Run
{
    int exitCode = -1;
    QString out, errors;
};

// The program itself, on the data directory `home`.
Run program(const QString &home, const QStringList &arguments, const QString &shell = QString())
{
    QProcess process;
    // The data directory is added to the inherited environment, so the child process works on the
    // sandbox rather than on the caller's home.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUINTARA_HOME"_s, home);
    process.setProcessEnvironment(environment);
    // When a shell is given, the arguments go to it instead of the program; the filesystem slot
    // uses this to run the program inside unshare.
    if (shell.isEmpty())
        process.start(QStringLiteral(QUINTARA_PROGRAM), arguments);
    else
        process.start(shell, arguments);
    // The limit is two minutes. A hang aborts the run instead of leaving the suite waiting.
    if (!process.waitForFinished(120000))
        qFatal("the program did not end");
    // A crash or kill reports -1, so it can never pass a comparison against exit code 0, 1 or 2.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// One sandbox and one replayed example match serve every slot. initTestCase exports the match
// once, and later slots compare that export with the database, the console and the program's own
// output. Slots run in declaration order, and programExportsAndReads needs session_ to have been
// opened by an earlier slot.
class TestExportExample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headerAsTheMatchRowHoldsIt();
    void eventRecordsAreTheStoredRecordsInOrder();
    void playerRecordsAsTheConsoleShowsThem();
    void minuteRecordsAsTheConsoleShowsThem();
    void programExportsAndReads();
    void programOnAFullOrReadOnlyFilesystem_data();
    void programOnAFullOrReadOnlyFilesystem();

private:
    // The match opened as the console opens it, which rebuilds the rules
    // engine's working tables for it; closed as play ended.
    MatchSession &openInConsole();

    // The sandbox that holds the data directory and database for every slot.
    std::unique_ptr<Sandbox> sb_;
    // The console session from the latest openInConsole call; each call replaces it.
    std::unique_ptr<MatchSession> session_;
    int match_ = -1;
    QString file_;
    // The export as read back from file_; every later slot compares against it.
    QntMatch exported_;
    // REZULTAT of the match row right after the replay, checked again after the export to see that
    // it is unchanged.
    QString resultBefore_;
};

void TestExportExample::initTestCase()
{
    sb_ = std::make_unique<Sandbox>();
    QFile script(QStringLiteral(QUINTARA_EXAMPLE_MATCH));
    QVERIFY(script.open(QIODevice::ReadOnly));
    // A parse error fails initTestCase, and with it every slot.
    const auto parsed = parseMatchScript(QString::fromUtf8(script.readAll()));
    QVERIFY(std::holds_alternative<MatchScript>(parsed));
    sb_->dm();
    // The replay plays the whole script into the sandbox database; its outcome carries the id of
    // the new match.
    const MatchReplay::Outcome outcome = MatchReplay().run(std::get<MatchScript>(parsed));
    QVERIFY(outcome.succeeded());
    match_ = outcome.matchId;
    auto &db = sb_->dm().db();
    resultBefore_ = db.scalar(u"select REZULTAT from UTAKMICA where ID_UTAKMICA = ?"_s, {match_}).toString();

    // The export first, then the console opens the match to show its figures.
    file_ = sb_->file(u"example.qnt"_s);
    // The export runs before any console session opens the match, so the file reflects the
    // database exactly as the replay left it.
    exportMatch(db, match_, file_, sb_->path());
    exported_ = readBack(file_);
    // Exporting must leave the match row's result as it was.
    QCOMPARE(db.scalar(u"select REZULTAT from UTAKMICA where ID_UTAKMICA = ?"_s, {match_}).toString(), resultBefore_);
}

MatchSession &TestExportExample::openInConsole()
{
    // Any earlier session is closed first, so only one session holds the match at a time.
    if (session_)
        session_->close(true);
    session_ = std::make_unique<MatchSession>(sb_->dm());
    session_->resetWorkingTables();
    // A failed open aborts the run, since no console figure could then be compared.
    if (!session_->openExistingMatch(match_))
        qFatal("the console did not open the example");
    session_->resetShowingState();
    return *session_;
}

void TestExportExample::headerAsTheMatchRowHoldsIt()
{
    auto &db = sb_->dm().db();
    // Columns 0 to 21 are what the value() calls below index: 4 and 5 are the clubs'
    // registrations, 10 to 12 the colours and playoff, 13 to 20 the eight officials' keys.
    fb::Query row(db, u"select L.MAINID, L.NAZIV, H.NAZIV, G.NAZIV, H.EBR, G.EBR, U.KOLO, U.GRAD, U.MESTO, "
                      "U.BR_GLEDALACA, U.BOJAD, U.BOJAG, U.PLAYOFF, U.ID_SUDIJA1, U.ID_SUDIJA2, U.ID_SUDIJA3, "
                      "U.ID_DELEGAT, U.ID_STAT1, U.ID_STAT2, U.ID_TRENER1, U.ID_TRENER2, U.DATUMVREME "
                      "from UTAKMICA U join LIGA L on L.ID_LIGA = U.ID_LIGA join KLUB H on H.ID_KLUB = U.ID_KLUB1 "
                      "join KLUB G on G.ID_KLUB = U.ID_KLUB2 where U.ID_UTAKMICA = ?"_s);
    row.exec({match_});
    QVERIFY(row.next());
    const QntMatch &f = exported_;
    QCOMPARE(f.marker, u"QNT"_s);
    QCOMPARE(f.leagueMainId, row.value(0).toInt());
    QCOMPARE(f.leagueName, u"Adriatic Probe League"_s);
    QCOMPARE(f.homeName, u"KK Dubrava Čakovec"_s);
    QCOMPARE(f.awayName, u"KK Posavina Brčko"_s);
    QCOMPARE(f.homeRegistration, row.value(4).toString());
    QCOMPARE(f.awayRegistration, row.value(5).toString());
    QCOMPARE(f.round, 7);
    QCOMPARE(f.city, u"Čakovec"_s);
    QCOMPARE(f.hall, u"Gradska dvorana Čakovec"_s);
    QCOMPARE(f.audience, 2350);
    QCOMPARE(qntDateTimeValue(f.dateTime), QDateTime(QDate(2026, 11, 14), QTime(19, 0)));
    // The header's result must equal both the row read before the export and the expected final
    // score.
    QCOMPARE(f.result, resultBefore_);
    QCOMPARE(f.result, u"76 : 73"_s);
    QCOMPARE(f.homeColour, row.value(10).toInt());
    QCOMPARE(f.awayColour, row.value(11).toInt());
    QCOMPARE(f.playoff, row.value(12).toInt());
    QCOMPARE(f.homePoints, 76);
    QCOMPARE(f.awayPoints, 73);

    // Every official of the match row, with the names of his own table.
    const std::pair<const QntPerson *, QString> people[] = {
        {&f.referee1, u"SUDIJA"_s},      {&f.referee2, u"SUDIJA"_s},       {&f.referee3, u"SUDIJA"_s},
        {&f.delegate, u"DELEGAT"_s},     {&f.statistician1, u"STATISTICARI"_s}, {&f.statistician2, u"STATISTICARI"_s},
        {&f.homeCoach, u"TRENER"_s},     {&f.awayCoach, u"TRENER"_s}};
    // keyColumn, keyName and people are parallel arrays. For example, entry 4 reads its key from
    // column 17 and looks the person up in STATISTICARI by ID_STAT.
    const int keyColumn[] = {13, 14, 15, 16, 17, 18, 19, 20};
    const QString keyName[] = {u"ID_SUDIJA"_s, u"ID_SUDIJA"_s, u"ID_SUDIJA"_s, u"ID_DELEGAT"_s,
                               u"ID_STAT"_s,   u"ID_STAT"_s,   u"ID_TRENER"_s, u"ID_TRENER"_s};
    QStringList names;
    for (int i = 0; i < 8; ++i) {
        const int key = row.value(keyColumn[i]).toInt();
        QVERIFY2(key > 0, "the example names every official");
        // The table and column names are formatted into the text, while the key is bound as a
        // parameter.
        fb::Query person(db, u"select IME, PREZIME from %1 where %2 = ?"_s.arg(people[i].second, keyName[i]));
        person.exec({key});
        QVERIFY(person.next());
        // The whole person record must match: the present flag true, the key, and the first and
        // last name from that table.
        QCOMPARE(*people[i].first, (QntPerson{true, key, person.value(0).toString(), person.value(1).toString()}));
        names << people[i].first->surname;
    }
    QCOMPARE(names, (QStringList{u"Lukić"_s, u"Zupančič"_s, u"Hadžić"_s, u"Tomić"_s, u"Kralj"_s, u"Grgić"_s,
                                 u"Matijević"_s, u"Radončić"_s}));
}

void TestExportExample::eventRecordsAreTheStoredRecordsInOrder()
{
    auto &db = sb_->dm().db();
    // Reads the stored event records in action order, the order the export must keep.
    fb::Query rows(db, u"select HG, NODR, RES, PAR1, P, M from DTT where IDM = ? order by RBACTION"_s);
    rows.exec({match_});
    std::vector<QntEvent> stored;
    while (rows.next()) {
        const int code = rows.value(2).toInt();
        // Only time-out records carry a minute, worked out by gameMinute from the period and clock
        // columns. Every other record has minute 0, and the last field is 0 for all of them.
        stored.push_back({qint16(rows.value(0).toInt()), qint16(rows.value(1).toInt()), qint16(code),
                          qint16(rows.value(3).toInt()),
                          qint16(code == EvTimeOut ? gameMinute(rows.value(4).toInt(), rows.value(5).toInt()) : 0),
                          0});
    }
    // Requiring more than 400 records keeps an empty or cut-short replay from making the slice
    // comparison trivial.
    QVERIFY(stored.size() > 400);
    const std::vector<QntEvent> &events = exported_.events;
    // Index 0 is the start, 1 to 10 are the starters (five per side), then come the stored
    // records, and the finish is last. For 431 stored records that makes 443 in all.
    QCOMPARE(events.size(), stored.size() + 12); // start, ten starters, the records, the finish
    QCOMPARE(std::vector<QntEvent>(events.begin() + 11, events.end() - 1), stored);
    QCOMPARE(events.front(), (QntEvent{3, 0, EvMatchStart, 0, 0, 0}));
    QCOMPARE(events.back(), (QntEvent{3, 0, EvMatchFinish, 0, 0, 0}));
    // Counting non-zero minutes over all events also checks that no start, starter or finish
    // record carries a minute.
    const auto timeOuts = std::count_if(events.begin(), events.end(), [](const QntEvent &e) { return e.minute != 0; });
    QCOMPARE(timeOuts, std::count_if(stored.begin(), stored.end(), [](const QntEvent &e) { return e.code == EvTimeOut; }));

    // The starters are the console's starters set of each side, which the
    // console shows as "END" once play is over.
    MatchSession &session = openInConsole();
    QCOMPARE(session.periodText(), u"END"_s);
    for (int side : {1, 2}) {
        // The side's starters are marked in the console before its set is read.
        session.markStarters(side);
        const CourtNumbers &starters = session.state().starters(side);
        QList<int> console(starters.begin(), starters.end());
        QList<int> file;
        for (int place = 0; place < 5; ++place) {
            // Side 1 holds events 1 to 5 and side 2 events 6 to 10, by 1 + 5 * (side - 1) + place.
            const QntEvent &e = events[size_t(1 + 5 * (side - 1) + place)];
            QCOMPARE(e.side, side);
            QCOMPARE(e.code, EvStarters);
            file << e.player;
        }
        // Both lists are sorted, so only which shirts started is compared, not their order.
        std::sort(console.begin(), console.end());
        std::sort(file.begin(), file.end());
        QCOMPARE(file, console);
    }
}

void TestExportExample::playerRecordsAsTheConsoleShowsThem()
{
    auto &db = sb_->dm().db();
    MatchSession &session = openInConsole();
    session.storeOnCourtNumbers();
    const BoxScoreSet box = session.boxScore();
    // These four readers work straight from the database and give reference figures beside the
    // console's box score.
    EventStatistics statistics(db);
    EventStore store(db);
    StatLines lines(db);
    PlusMinus plusMinus(db);
    for (int side : {1, 2}) {
        const std::vector<QntPlayer> &players = side == 1 ? exported_.homePlayers : exported_.awayPlayers;
        const BoxSide &console = box.side(side);
        // Export and console list players in the same order, so entry i of each is the same
        // player, with twelve per side.
        QCOMPARE(players.size(), console.players.size());
        QCOMPARE(int(players.size()), 12);
        for (size_t i = 0; i < players.size(); ++i) {
            const QntPlayer &p = players[i];
            const BoxRow &row = console.players[i];
            // The console row's shirt number keys every database query below.
            const int shirt = row.count(BC_SHIRT);
            const QString who = u"side %1 No %2"_s.arg(side).arg(shirt);
            QCOMPARE(p.shirtNumber, shirt);
            QCOMPARE(p.surname, row.surname);
            QCOMPARE(p.firstName, row.firstName);
            QCOMPARE(p.registration, row.registration);
            QCOMPARE(p.freeThrows, (QntShots{qint16(row.count(BC_FT_MADE)), qint16(row.count(BC_FT_ATTEMPTED))}));
            QCOMPARE(p.defensiveRebounds, row.count(BC_DEF_REBOUNDS));
            QCOMPARE(p.offensiveRebounds, row.count(BC_OFF_REBOUNDS));
            QCOMPARE(p.assists, row.count(BC_ASSISTS));
            QCOMPARE(p.steals, row.count(BC_STEALS));
            QCOMPARE(p.blocks, row.count(BC_BLOCKS));
            QCOMPARE(p.shotsBlocked, row.count(BC_BLOCKED));
            QCOMPARE(p.fouls, row.count(BC_FOULS));
            QCOMPARE(p.technicalFouls, row.count(BC_TECHNICALS));
            QCOMPARE(p.foulsDrawn, row.count(BC_FOULS_DRAWN));

            // The shot charts as the reports count them, and their sums as the box score does.
            const auto chart = statistics.fieldGoalChart(match_, Side(side), shirt);
            QList<int> fileChart;
            int made2 = 0, attempted2 = 0, made3 = 0, attempted3 = 0;
            // The file's chart flattens to made, attempted per zone, two-point zones first. For
            // example, zones (1, 2) and (0, 1) give 1 2 0 1 and sum to 1 made of 3 attempted.
            for (const QntShots &zone : p.twoPointZones) {
                fileChart << zone.made << zone.attempted;
                made2 += zone.made;
                attempted2 += zone.attempted;
            }
            for (const QntShots &zone : p.threePointZones) {
                fileChart << zone.made << zone.attempted;
                made3 += zone.made;
                attempted3 += zone.attempted;
            }
            QCOMPARE(fileChart, QList<int>(chart.begin(), chart.end()));
            QCOMPARE(made2, row.count(BC_TWO_MADE));
            QCOMPARE(attempted2, row.count(BC_TWO_ATTEMPTED));
            QCOMPARE(made3, row.count(BC_THREE_MADE));
            QCOMPARE(attempted3, row.count(BC_THREE_ATTEMPTED));

            // Turnovers by type, 5 with 13 and 7 with 12.
            const QList<QList<int>> groups{{1}, {2}, {3}, {4}, {5, 13}, {6}, {7, 12}, {8}, {9}, {10}, {11}};
            int turnovers = 0;
            for (int g = 0; g < groups.size(); ++g) {
                int count = 0;
                for (int type : groups[g])
                    count += store.countWhere(DttCondition(match_, Side(side))
                                                  .equals(DttColumn::NODR, shirt)
                                                  .equals(DttColumn::RES, EvTurnover)
                                                  .equals(DttColumn::PAR1, type));
                QCOMPARE(p.turnovers[size_t(g)], count);
                turnovers += count;
            }
            // The slots together must equal the console's turnover total, so no type is dropped or
            // counted twice.
            QCOMPARE(turnovers, row.count(BC_TURNOVERS));

            // Plus-minus as kept under the player's roster position, and the
            // playing time as the console counts it, rounded.
            QCOMPARE(p.plusMinus, plusMinus.plusMinusValue(match_, Side(side), session.state().rosterPosition(side, shirt), shirt));
            // Playing time is counted up to the console state's elapsed-seconds marker.
            const int seconds =
                lines.playingTime(match_, Side(side), shirt, session.state(), session.state().elapsedSecondsMarker).seconds;
            // Minutes are rounded half up: 1529 seconds (25 min 29 s) gives 25, and 1530 gives 26.
            QVERIFY2(p.minutes == seconds / 60 + (seconds % 60 >= 30 ? 1 : 0), qPrintable(who));
        }
    }
    // Somebody of each side played, scored, and was on court for a swing of the score.
    for (const auto *players : {&exported_.homePlayers, &exported_.awayPlayers}) {
        // These checks keep an export of zeros from passing against a console that also shows
        // zeros.
        QVERIFY(std::any_of(players->begin(), players->end(), [](const QntPlayer &p) { return p.minutes > 20; }));
        QVERIFY(std::any_of(players->begin(), players->end(), [](const QntPlayer &p) { return p.plusMinus != 0; }));
    }
}

void TestExportExample::minuteRecordsAsTheConsoleShowsThem()
{
    auto &db = sb_->dm().db();
    // The session is opened only for its effect on the MINUTID lines; its handle is not needed
    // here.
    openInConsole();
    // The minutes the rules engine keeps lines for, after it rebuilt the match.
    const int lastMinute = db.scalar(u"select max(VREME) from MINUTID where VREME > 0"_s).toInt();
    QCOMPARE(lastMinute, 40);
    // There is one minute record per minute of play; index t - 1 holds minute t.
    QCOMPARE(int(exported_.minutes.size()), lastMinute);
    EventStatistics statistics(db);
    EventStore store(db);
    for (int t = 1; t <= lastMinute; ++t) {
        const QntMinute &m = exported_.minutes[size_t(t - 1)];
        // Each minute is turned into a reading on its own; for example, t = 40 gives period 4,
        // minute 0.
        const ClockReading reading = regulationReading(t);
        QCOMPARE(m.minute, t);
        const auto lineups = store.lineupAtMinute(reading.period, reading.minute);
        for (int side : {1, 2}) {
            const size_t s = size_t(side - 1);
            // Index s is 0 for home and 1 for away. Points are cumulative up to the reading.
            QCOMPARE(m.points[s], statistics.pointsUntil(match_, reading.period, reading.minute, Side(side)));
            // Time-outs are counted only at that exact period and clock minute, not cumulatively.
            QCOMPARE(m.timeOuts[s], store.countWhere(DttCondition(match_, Side(side))
                                                         .equals(DttColumn::RES, EvTimeOut)
                                                         .equals(DttColumn::P, reading.period)
                                                         .equals(DttColumn::M, reading.minute)));
            QCOMPARE(m.lineups[s], joined(lineups[s]));
        }
    }
    // The last minute's cumulative points equal the final score.
    QCOMPARE(exported_.minutes.back().points, (std::array<qint16, 2>{76, 73}));
    int timeOuts = 0;
    for (const QntMinute &m : exported_.minutes)
        timeOuts += m.timeOuts[0] + m.timeOuts[1];
    // At least four time-outs in all, so the per-minute time-out comparison is not made against
    // zeros only.
    QVERIFY(timeOuts >= 4);
}

void TestExportExample::programExportsAndReads()
{
    // This needs session_ from an earlier slot, so this slot cannot run on its own.
    session_->close(true);
    session_.reset();
    sb_->closeDm(); // the program opens the database itself
    const QString home = sb_->path();
    const QString target = sb_->file(u"by the program.qnt"_s);
    // --export prints one line naming the match and the target, and must write the same bytes as
    // the in-process export.
    Run run = program(home, {u"--export"_s, QString::number(match_), target});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, u"match %1: %2\n"_s.arg(match_).arg(target));
    QCOMPARE(fileBytes(target), fileBytes(file_));

    // --read-qnt prints what qntMatchText gives for the decoded match; two of its lines are also
    // checked literally, which pins the format itself.
    run = program(home, {u"--read-qnt"_s, target});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, qntMatchText(exported_));
    QVERIFY(run.out.contains(u"27 event records: %1\n"_s.arg(exported_.events.size())));
    QVERIFY(run.out.contains(u"5 home club: \"KK Dubrava Čakovec\"\n"_s));

    // Failures: one line with the reason, a status other than 0, no file.
    run = program(home, {u"--export"_s, u"999"_s, sb_->file(u"none.qnt"_s)});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors, u"export failed: there is no match 999\n"_s);
    QVERIFY(!QFile::exists(sb_->file(u"none.qnt"_s)));
    // A non-numeric id exits with 2 rather than 1. Only the message's length of one line is fixed.
    run = program(home, {u"--export"_s, u"seven"_s, sb_->file(u"none.qnt"_s)});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.errors.count(u'\n'), 1);
    // The first 5000 bytes of a good export make a cut-off file. The reader must reject it with a
    // byte position and print nothing on standard output.
    QFile cut(sb_->file(u"cut.qnt"_s));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(fileBytes(target).left(5000));
    cut.close();
    run = program(home, {u"--read-qnt"_s, cut.fileName()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.startsWith(cut.fileName() + u": byte "_s), qPrintable(run.errors));
    QCOMPARE(run.errors.count(u'\n'), 1);
    QVERIFY(run.out.isEmpty());
    // An endless device and a sparse file of 1 GB with the marker: answered
    // from the first bytes, never read whole.
    run = program(home, {u"--read-qnt"_s, u"/dev/zero"_s});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors, u"/dev/zero: byte 0: not a match file: it does not begin with the marker \"QNT\" "
                         "(bytes 03 00 00 00 51 4e 54)\n"_s);
    QFile sparse(sb_->file(u"sparse.qnt"_s));
    QVERIFY(sparse.open(QIODevice::WriteOnly));
    // Seven bytes of a real export give the file a valid start. resize then stretches it to 1 <<
    // 30 bytes without writing them, so the size check must refuse it before reading.
    sparse.write(fileBytes(target).left(7));
    QVERIFY(sparse.resize(qint64(1) << 30));
    sparse.close();
    run = program(home, {u"--read-qnt"_s, sparse.fileName()});
    QCOMPARE(run.exitCode, 1);
    // The message gives qntLargestFileSize() both as the byte position and as the limit.
    QCOMPARE(run.errors, u"%1: byte %2: the file goes on past %2 bytes, the size of the largest match file; it is "
                         "not a match file, or it is damaged\n"_s.arg(sparse.fileName())
                             .arg(qntLargestFileSize()));
    QVERIFY(run.out.isEmpty());

    const QString all = sb_->file(u"all"_s);
    QVERIFY(QDir().mkpath(all));
    // The sandbox holds the one example match, so one output line is expected, with a file name
    // made of the home club and round 7.
    run = program(home, {u"--export-all"_s, all});
    QCOMPARE(run.exitCode, 0);
    const QString proposed = QDir(all).filePath(u"KK Dubrava Čakovec 7.qnt"_s);
    QCOMPARE(run.out, u"match %1: %2\n"_s.arg(match_).arg(proposed));
    QCOMPARE(fileBytes(proposed), fileBytes(file_));
    // Exporting also leaves the match's event log in the data directory.
    QVERIFY(QFile::exists(sb_->file(eventLogFileName(match_))));
}

void TestExportExample::programOnAFullOrReadOnlyFilesystem_data()
{
    QTest::addColumn<QString>("mount"); // what the small filesystem goes through before the export
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << u"true"_s << u"No space left on device"_s;
    // The read-only reason holds %1, which the slot below fills with the mount point.
    QTest::newRow("read-only") << u"mount -o remount,ro \"$1\""_s << u"Existing file %1/m.qnt is not writable"_s;
}

void TestExportExample::programOnAFullOrReadOnlyFilesystem()
{
    QFETCH(QString, mount);
    QFETCH(QString, reason);
    sb_->closeDm();
    // Each data row gets its own mount point, with spaces in the tag turned into dashes, e.g.
    // tiny-full-disk.
    const QString tiny = sb_->file(u"tiny-%1"_s.arg(QTest::currentDataTag()).replace(u' ', u'-'));
    QVERIFY(QDir().mkpath(tiny));
    // A filesystem of two pages in a mount namespace of its own, which ends with the shell.
    const QString script = u"mount -t tmpfs -o size=8k tmpfs \"$1\" || exit 97; "
                           "printf 'an older file' > \"$1/m.qnt\"; %1 || exit 98; "
                           "\"$2\" --export \"$3\" \"$1/m.qnt\"; echo \"status $?\"; ls -A \"$1\"; cat \"$1/m.qnt\""_s
                               .arg(mount);
    // As root, a new mount namespace is enough. Otherwise -r maps the user to root in a new user
    // namespace, so that mounting is allowed there.
    const QStringList namespaceFlags = geteuid() == 0 ? QStringList{u"-m"_s} : QStringList{u"-r"_s, u"-m"_s};
    // After sh -c and the script come "sh" as $0, then the mount point, the program and the match
    // id as $1 to $3.
    const Run run = program(sb_->path(), namespaceFlags + QStringList{u"sh"_s, u"-c"_s, script, u"sh"_s, tiny,
                                                                      QStringLiteral(QUINTARA_PROGRAM),
                                                                      QString::number(match_)},
                            u"unshare"_s);
    // Exit 97, an abnormal end or an unshare error means the machine cannot mount a filesystem
    // here, so the row is skipped rather than failed.
    if (run.exitCode == 97 || run.exitCode == -1 || run.errors.contains(u"unshare:"_s))
        QSKIP("this machine lets no test mount a small filesystem");
    // Exit 0 is cat's status, the script's last command; the export's own status appears in the
    // output as "status 1".
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, u"status 1\nm.qnt\nan older file"_s); // the old file alone, as it was
    // The one error line names the target and the system's reason for the failure.
    QCOMPARE(run.errors, u"export failed: cannot write %1/m.qnt: %2\n"_s.arg(tiny, reason.arg(tiny)));
}

QTEST_MAIN(TestExportExample)
#include "test_export_example.moc"
