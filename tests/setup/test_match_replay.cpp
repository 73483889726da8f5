// Replaying match scripts through the console: the example match, refusals
// with their line numbers, the journal that rebuilds a match in an empty
// database (after a random match and after the program was killed).
#include "matchscript/MatchScript.h"
#include "console/MatchSession.h"
#include "data/ActionCodes.h"
#include "data/FbClient.h"
#include "app/MatchReplay.h"
#include "support/MatchFixtures.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include "common/AppPaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Stops the whole test program with qFatal when the file can't be opened, since no caller can go
// on without the text. The bytes are decoded as UTF-8, so names such as "Jović" keep their
// letters.
QString readFile(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

// Turns script text into a MatchScript. A parse error stops the test program and prints the
// parser's line and reason. The scripts and journals the tests feed in must always parse.
MatchScript parsed(const QString &text)
{
    const auto result = parseMatchScript(text);
    if (const auto *error = std::get_if<ScriptError>(&result))
        qFatal("line %d: %s", error->line, qPrintable(error->reason));
    return std::get<MatchScript>(result);
}

// What a replay left behind: the outcome, the journal's text and the tables.
struct Replayed
{
    MatchReplay::Outcome outcome;
    // Stays empty when the replay set up no match or left no journal file.
    QString journal;
    // One string per stored row, prefixed with its table name such as "DTT:" or "AKCIJE:", which
    // the tests filter on and compare whole.
    QStringList tables;
};

// Replays the script into a fresh sandbox database and copies out what it left, because the
// sandbox is destroyed when this returns. Tables and journal are read only when the replay set up
// a match (matchId ≥ 0). A refused header leaves matchId at -1, as
// headerFailureWithdrawsOnlyItsMatch checks, and then both stay empty.
Replayed replayInSandbox(const QString &script, bool lenient = false)
{
    Sandbox sb;
    sb.dm();
    Replayed r;
    r.outcome = MatchReplay(lenient).run(parsed(script));
    if (r.outcome.matchId >= 0) {
        r.tables = matchTables(sb.dm().db(), r.outcome.matchId);
        // A match can exist without a journal file, as on a full disk, so a missing file only
        // leaves the text empty.
        if (QFile::exists(r.outcome.journal))
            r.journal = readFile(r.outcome.journal);
    }
    return r;
}

// Gives one "line: message" per refusal, joined by newlines, and an empty string when there are
// none. It serves as failure text and, in lenientReplayGoesOn, as the compared value itself.
QString refusalsText(const MatchReplay::Outcome &o)
{
    QStringList lines;
    for (const auto &r : o.refusals)
        lines << u"%1: %2"_s.arg(r.line).arg(r.message);
    return lines.join(u'\n');
}

const QString SmallHeader = u"league \"Probe League\"\n"
                            "home \"Home Club\"\n"
                            "away \"Away Club\"\n"
                            "player H 4 \"Jović\" \"Marko\"\n"
                            "player H 5 \"Đurić\" \"Nikola\"\n"
                            "player H 6 \"O'Neal\" \"Luka\"\n"
                            "player H 7 \"Šarić\" \"Mario\"\n"
                            "player H 8 \"Perić\" \"Toni\"\n"
                            "player H 9 \"Babić\" \"Filip\"\n"
                            "player A 4 \"Horvat\" \"Ivan\"\n"
                            "player A 5 \"Novak\" \"Matej\"\n"
                            "player A 6 \"Kovač\" \"Damir\"\n"
                            "player A 7 \"Delić\" \"Amar\"\n"
                            "player A 8 \"Begić\" \"Emir\"\n"
                            "starters H 4 5 6 7 8\n"
                            "starters A 4 5 6 7 8\n"
                            "play\n"
                            "JUMP H\n"
                            "+\n"_s; // the entries that follow begin on line 20

} // namespace

class TestMatchReplay : public QObject
{
    Q_OBJECT

private slots:
    void exampleMatchIsReplayedAndItsJournalRebuildsIt();
    void refusalStopsTheReplay_data();
    void refusalStopsTheReplay();
    void lenientReplayGoesOn();
    void headerRefusalNamesItsLine();
    void reopenedMatchContinuesItsJournal();
    void playerAddedDuringTheMatchIsJournaled();
    void randomMatchJournalRebuildsTheMatch();
    void journalAgreesWithTheDatabaseAfterAKill();
    void journalBeginsWithTheFirstRecordedEvent();
    void headerFailureWithdrawsOnlyItsMatch_data();
    void headerFailureWithdrawsOnlyItsMatch();
    void headerRefusalOnTheTerminal();
    void journalOnAFullDiskRefusesNoStoredEntry();
};

// The example match must replay without a refusal to its known final score. Its journal is itself
// a script. Replayed into a second empty database, it must give the same rows, so the journal
// alone rebuilds the match.
void TestMatchReplay::exampleMatchIsReplayedAndItsJournalRebuildsIt()
{
    const QString example = readFile(QStringLiteral(QUINTARA_EXAMPLE_MATCH));
    const Replayed first = replayInSandbox(example);
    QVERIFY2(first.outcome.succeeded(), qPrintable(refusalsText(first.outcome)));
    // entriesPlayed counts the entries after play that were tried, so this checks that every entry
    // of the example was reached.
    QCOMPARE(first.outcome.entriesPlayed, int(parsed(example).entries.size()));
    QCOMPARE(first.outcome.score.home, 76);
    QCOMPARE(first.outcome.score.away, 73);
    QVERIFY(first.tables.contains(u"result: 76 : 73"_s));
    QVERIFY(first.journal.contains(u"\nplay\n"_s));

    const Replayed again = replayInSandbox(first.journal);
    QVERIFY2(again.outcome.succeeded(), qPrintable(refusalsText(again.outcome)));
    QCOMPARE(again.tables, first.tables);
}

void TestMatchReplay::refusalStopsTheReplay_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("not on the roster") << u"H 4 6 3\nH 99 6 3\nH 4 6 3\n"_s << 21
                                       << u"There is no player with No 99"_s;
    QTest::newRow("bench player keyed for a shot")
        << u"H 9 6 3\nH 4 6 3\n"_s << 20 << u"Player with No 9 is not playing at present!"_s;
    QTest::newRow("entering player already on court")
        << u"H 4 18 5 @30\n"_s << 20 << u"Player is playing allready!"_s;
    QTest::newRow("event in the log that is not there") << u"DELETE 400\n"_s << 20
                                                        << u"the event log has no event 400"_s;
}

void TestMatchReplay::refusalStopsTheReplay()
{
    QFETCH(QString, entries);
    QFETCH(int, line);
    QFETCH(QString, message);
    const Replayed r = replayInSandbox(SmallHeader + entries);
    QCOMPARE(r.outcome.refusals.size(), 1);
    QCOMPARE(r.outcome.refusals[0].line, line);
    QCOMPARE(r.outcome.refusals[0].message, message);
    QCOMPARE(r.outcome.entriesPlayed, line - 17); // nothing after the refused line
    QVERIFY(!r.outcome.succeeded());
}

void TestMatchReplay::lenientReplayGoesOn()
{
    const Replayed r = replayInSandbox(SmallHeader + u"H 99 6 3\nH 4 6 3\nA 4 18 5 @10\nA 5 8 2\n"_s, true);
    QCOMPARE(refusalsText(r.outcome), u"20: There is no player with No 99\n22: Player is playing allready!"_s);
    QCOMPARE(r.outcome.entriesPlayed, 6);
    QCOMPARE(r.outcome.score.home, 2);
    QCOMPARE(r.outcome.score.away, 3);
    // The journal holds what was accepted, nothing refused.
    QVERIFY(r.journal.endsWith(u"JUMP H\n+\nH 4 6 3\nA 5 8 2\n"_s));
}

void TestMatchReplay::headerRefusalNamesItsLine()
{
    QString script = SmallHeader;
    script.replace(u"\"Perić\""_s, u"\"%1\""_s.arg(QString(27, u'P'))); // longer than a surname may be
    const Replayed r = replayInSandbox(script);
    QCOMPARE(r.outcome.refusals.size(), 1);
    QCOMPARE(r.outcome.refusals[0].line, 8);
    QVERIFY2(!r.outcome.refusals[0].message.isEmpty(), "the program's reason is reported");
    QCOMPARE(r.outcome.entriesPlayed, 0);
}

void TestMatchReplay::reopenedMatchContinuesItsJournal()
{
    Sandbox sb;
    sb.dm();
    // Only one entry is played, so the journal ends with the header and "H 4 6 3".
    const MatchReplay::Outcome first = MatchReplay().run(parsed(SmallHeader + u"H 4 6 3\n"_s));
    QVERIFY(first.succeeded());
    {
        QFile journal(first.journal);
        QVERIFY(journal.open(QIODevice::Append));
        // Written with no newline, so the file ends in the middle of a line. The QFile closes at
        // the end of the block, before the session touches the journal.
        journal.write("A 4 8"); // a line a crash cut short
    }
    MatchSession session(sb.dm());
    session.resetWorkingTables();
    QVERIFY(session.openExistingMatch(first.matchId));
    session.resetShowingState();
    // The next recorded event must start on a fresh line in place of the cut one. The journal then
    // ends "A 4 8 2", and reopening does not write the header with play a second time.
    QCOMPARE(session.record({2, 4, EvMade3, 2, 0}), 1);
    QString journal = readFile(first.journal);
    QCOMPARE(journal.count(u"\nplay\n"_s), 1);
    QVERIFY2(journal.endsWith(u"\nH 4 6 3\nA 4 8 2\n"_s), qPrintable(journal));

    // A new match under the same number, as in a new database, starts a
    // journal of its own; the old one is kept.
    MatchSession another(sb.dm());
    // Opening a new match under the same id moves the old journal to the ".old" name with its text
    // unchanged, and leaves no file under the plain name.
    QVERIFY(another.openNewMatch(first.matchId));
    QCOMPARE(readFile(first.journal + u".old"_s), journal);
    QVERIFY(!QFile::exists(first.journal));
}

void TestMatchReplay::playerAddedDuringTheMatchIsJournaled()
{
    const Replayed first = replayInSandbox(SmallHeader + u"player H 12 \"Novi\" \"Igrač\"\nH 5 18 12 @30\nH 12 6 3\n"_s);
    QVERIFY2(first.outcome.succeeded(), qPrintable(refusalsText(first.outcome)));
    QCOMPARE(first.outcome.score.home, 2);
    QVERIFY2(first.journal.endsWith(u"\nplayer H 12 \"Novi\" \"Igrač\"\nH 5 18 12 @30\nH 12 6 3\n"_s),
             qPrintable(first.journal));

    const Replayed again = replayInSandbox(first.journal);
    QVERIFY2(again.outcome.succeeded(), qPrintable(refusalsText(again.outcome)));
    QCOMPARE(again.tables, first.tables);
}

void TestMatchReplay::randomMatchJournalRebuildsTheMatch()
{
    const QString script = randomMatchScript(20261210);
    // Replayed leniently, so random entries the program refuses are skipped. The bounds of 300
    // entries and 250 DTT rows only make sure that a whole match was keyed and mostly stored.
    const Replayed first = replayInSandbox(script, true);
    QVERIFY(first.outcome.matchId >= 0);
    QVERIFY2(first.outcome.entriesPlayed > 300, "a whole match was keyed");
    QVERIFY2(first.tables.filter(u"DTT:"_s).size() > 250, "most entries were recorded");

    // The journal is strict: every line of it was accepted once.
    const Replayed again = replayInSandbox(first.journal);
    QVERIFY2(again.outcome.succeeded(), qPrintable(refusalsText(again.outcome)));
    QCOMPARE(again.tables, first.tables);
}

// Runs the real program in a child process whose home is a temporary directory, kills it in
// mid-replay, and checks that the journal and the database it left agree.
void TestMatchReplay::journalAgreesWithTheDatabaseAfterAKill()
{
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUINTARA_HOME"_s, home.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUINTARA_PROGRAM), {u"--replay"_s, QStringLiteral(QUINTARA_EXAMPLE_MATCH)});
    QVERIFY(program.waitForStarted());

    // Killed in the middle of the second quarter or so.
    const QString journalFile = home.filePath(u"journal-1.qms"_s);
    QElapsedTimer waited;
    waited.start();
    // Polls the journal every 2 ms, for up to 60 seconds, until it holds more than 150 newlines.
    // The loop also ends if the program exits on its own.
    while (waited.elapsed() < 60000 && program.state() == QProcess::Running) {
        QFile journal(journalFile);
        if (journal.open(QIODevice::ReadOnly) && journal.readAll().count('\n') > 150)
            break;
        QTest::qWait(2);
    }
    // If the program had already finished the match, the kill would test nothing, so it must still
    // be running here.
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    QVERIFY(program.waitForFinished());

    QString journal = readFile(journalFile);
    // Cuts everything after the last newline. With no newline at all, lastIndexOf gives -1 and the
    // journal becomes empty.
    journal.truncate(journal.lastIndexOf(u'\n') + 1); // a line the kill cut short was never reported
    const Replayed fromJournal = replayInSandbox(journal);
    QVERIFY2(fromJournal.outcome.succeeded(), qPrintable(refusalsText(fromJournal.outcome)));

    RecordingMessenger quiet;
    // Opens the database the killed program left in the same home directory. Match 1 is the one
    // whose journal is journal-1.qms.
    DataModule killed({home.filePath(QString::fromLatin1(AppPaths::DatabaseFileName)), home.path()});
    QVERIFY(killed.start());
    const QStringList stored = matchTables(killed.db(), 1, false);
    // Every event reported as recorded is in both, in the same order; the
    // database may hold one more, recorded but not yet reported.
    for (const QString &table : {u"DTT:"_s, u"AKCIJE:"_s}) {
        const QStringList inDatabase = stored.filter(table);
        const QStringList inJournal = fromJournal.tables.filter(table);
        QVERIFY2(inJournal.size() > 100, qPrintable(table));
        // The database may be at most one row ahead of the journal, never behind, and the
        // journal's rows must be its leading rows in the same order.
        QVERIFY2(inDatabase.size() - inJournal.size() <= 1, qPrintable(table));
        QCOMPARE(inDatabase.mid(0, inJournal.size()), inJournal);
    }
}

void TestMatchReplay::journalBeginsWithTheFirstRecordedEvent()
{
    // The state a kill leaves after the home starters were recorded and
    // before the away five: events in the database that the journal must hold.
    QString script = SmallHeader;
    // Cutting before "starters A" and appending play makes the replay record only the home five.
    script.truncate(script.indexOf(u"starters A"_s));
    script += u"play\n"_s;
    const Replayed first = replayInSandbox(script);
    QVERIFY2(first.outcome.succeeded(), qPrintable(refusalsText(first.outcome)));
    QCOMPARE(first.tables.filter(u"AKCIJE:"_s).size(), 6); // the start and five starters
    // The home five's events are in the database, so the journal must hold their line to rebuild
    // them.
    QVERIFY2(first.journal.contains(u"starters H 4 5 6 7 8\n"_s), qPrintable(first.journal));

    const Replayed again = replayInSandbox(first.journal);
    QVERIFY2(again.outcome.succeeded(), qPrintable(refusalsText(again.outcome)));
    QCOMPARE(again.tables, first.tables);

    // Both fives: the header is written at the start, each five follows it.
    const Replayed whole = replayInSandbox(SmallHeader);
    // The script keys the fives before play, yet the journal writes play first and then each five
    // as it is recorded. Replaying that order must give the same rows.
    QVERIFY2(whole.journal.contains(u"play\nstarters H 4 5 6 7 8\nstarters A 4 5 6 7 8\nJUMP H\n"_s),
             qPrintable(whole.journal));
    QCOMPARE(replayInSandbox(whole.journal).tables, whole.tables);
}

void TestMatchReplay::headerFailureWithdrawsOnlyItsMatch_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("line");
    // After the league, both clubs and four players were added.
    QTest::newRow("a surname too long") << u"\"Perić\""_s << u"\"%1\""_s.arg(QString(27, u'P')) << 8;
    // After the match was defined and the home five recorded.
    QTest::newRow("an away starter not on the roster") << u"starters A 4 5 6 7 8"_s << u"starters A 4 5 6 7 99"_s
                                                       << 16;
}

// A refused header must remove every row of its match from the listed tables and leave no journal.
// The league and clubs it created stay in the database.
void TestMatchReplay::headerFailureWithdrawsOnlyItsMatch()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, line);
    QString script = SmallHeader;
    script.replace(from, to);
    Sandbox sb;
    auto &db = sb.dm().db();
    // Builds one "TABLE n" string per table, so the counts before and after compare as a single
    // list.
    const auto counts = [&](std::initializer_list<const char *> tables) {
        QStringList rows;
        for (const char *table : tables)
            rows << u"%1 %2"_s.arg(QLatin1String(table))
                        .arg(db.scalar(u"select count(*) from %1"_s.arg(QLatin1String(table))).toInt());
        return rows;
    };
    // This local list of table names hides the file's matchTables helper inside this function.
    const auto matchTables = {"UTAKMICA", "SASTAV", "AKCIJE", "DTT", "DTT_DEL", "INDEKSI", "ISTORIJA_INDEKSI_PM"};
    const QStringList before = counts(matchTables);
    const int leaguesBefore = db.scalar(u"select count(*) from LIGA"_s).toInt();
    const MatchReplay::Outcome outcome = MatchReplay().run(parsed(script));
    QCOMPARE(outcome.refusals.size(), 1);
    QCOMPARE(outcome.refusals[0].line, line);
    // The message must be the program's reason, not an empty text or the bare word "refused".
    QVERIFY2(!outcome.refusals[0].message.isEmpty() && outcome.refusals[0].message != u"refused"_s,
             qPrintable(outcome.refusals[0].message));
    QCOMPARE(outcome.matchId, -1);
    QCOMPARE(counts(matchTables), before);
    QVERIFY(!QFile::exists(sb.file(u"journal-1.qms"_s)));

    // The league and clubs it added stay for the desk that chose them
    // meanwhile: here the whole script, keyed next, finds and uses them.
    const QVariant league = db.scalar(u"select ID_LIGA from LIGA where NAZIV = 'Probe League'"_s);
    QVERIFY(!league.isNull());
    const QVariantList clubs{db.scalar(u"select ID_KLUB from KLUB where NAZIV = 'Home Club' and ID_LIGA = ?"_s, {league}),
                             db.scalar(u"select ID_KLUB from KLUB where NAZIV = 'Away Club' and ID_LIGA = ?"_s, {league})};
    QVERIFY(!clubs[0].isNull() && !clubs[1].isNull());
    // Replaying the whole header afterwards must reuse the league and both clubs. The new match
    // points at the same ids, and LIGA grows by one in all, from the first run.
    const MatchReplay::Outcome other = MatchReplay().run(parsed(SmallHeader));
    QVERIFY2(other.succeeded(), qPrintable(refusalsText(other)));
    QCOMPARE(db.scalar(u"select ID_LIGA from UTAKMICA where ID_UTAKMICA = ?"_s, {other.matchId}), league);
    QCOMPARE(db.scalar(u"select ID_KLUB1 from UTAKMICA where ID_UTAKMICA = ?"_s, {other.matchId}), clubs[0]);
    QCOMPARE(db.scalar(u"select ID_KLUB2 from UTAKMICA where ID_UTAKMICA = ?"_s, {other.matchId}), clubs[1]);
    QCOMPARE(db.scalar(u"select count(*) from LIGA"_s).toInt(), leaguesBefore + 1);
}

void TestMatchReplay::headerRefusalOnTheTerminal()
{
    // A surname of control bytes and a NUL, far longer than a line of the terminal.
    QTemporaryDir home;
    QString script = SmallHeader;
    // The surname is an escape sequence, then 100000 characters of 0x01, a NUL and an "x".
    const QString hostile = u"\x1b[2J"_s + QString(100000, QChar(u'\x01')) + QChar(0) + u"x"_s;
    script.replace(u"\"Perić\""_s, u"\""_s + hostile + u"\""_s);
    QFile file(home.filePath(u"hostile.qms"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUINTARA_HOME"_s, home.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUINTARA_PROGRAM), {u"--replay"_s, file.fileName()});
    QVERIFY(program.waitForFinished(120000));
    const QByteArray out = program.readAllStandardOutput(), err = program.readAllStandardError();
    // A refused replay ends with exit code 1.
    QCOMPARE(program.exitCode(), 1);
    // Nothing of a match that was never set up.
    QVERIFY2(!out.contains("Final score") && !out.contains("Journal"), out.constData());
    // The refusal must start a line of standard error as "file:8: refused: ". The file name is
    // given in the local 8-bit form that QFile::encodeName produces.
    QVERIFY2(err.contains("\n" + QFile::encodeName(file.fileName()) + ":8: refused: "), err.left(300).constData());
    // Standard error must stay under 1000 bytes and hold no control byte other than newline. Bytes
    // of 0x80 and above pass, so UTF-8 text may appear.
    QVERIFY2(err.size() < 1000, err.left(300).constData());
    QVERIFY2(std::all_of(err.begin(), err.end(), [](char c) { return c == '\n' || uchar(c) >= 0x20; }),
             err.left(300).constData());
}

void TestMatchReplay::journalOnAFullDiskRefusesNoStoredEntry()
{
    QTemporaryDir mountPoint;
    // Mounting the 12 MB tmpfs needs root; without it the test is skipped. The scope guard
    // unmounts lazily however the test ends.
    if (QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=12m"_s, u"tmpfs"_s, mountPoint.path()}) != 0)
        QSKIP("a 12 MB tmpfs could not be mounted here (that needs root): the full disk is not tried");
    const auto unmount = qScopeGuard([&] { QProcess::execute(u"umount"_s, {u"-l"_s, mountPoint.path()}); });
    // Kept in an optional so reset() can destroy the sandbox before the filler is removed and the
    // guard unmounts.
    std::optional<Sandbox> sb(std::in_place, true, mountPoint.path());
    sb->dm();
    QString script = SmallHeader;
    for (int i = 0; i < 6; ++i)
        script += u"H 4 4\n"_s;
    // The disk full before the replay: the database takes the match in its
    // free room, the journal can not even be made.
    QFile filler(mountPoint.filePath(u"filler"_s));
    // Unbuffered, so each write reaches the file at once and a short count shows on the very call
    // that hit the limit.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Fills the disk exactly. It writes 64 KiB blocks until one comes up short, then 4 KiB blocks,
    // then single bytes, until not even one byte fits.
    for (const qsizetype size : {64 << 10, 4 << 10, 1}) {
        const QByteArray block(size, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    filler.close();
    const MatchReplay::Outcome outcome = MatchReplay().run(parsed(script));
    QVERIFY(outcome.matchId >= 0);
    for (const auto &refusal : outcome.refusals)
        QVERIFY2(!refusal.message.contains(u"journal"_s), qPrintable(refusal.message));
    // The full disk must be reported as a notice naming the sandbox path. No refusal may blame the
    // journal.
    QVERIFY2(outcome.notices.join(u'\n').contains(u"The disk that holds %1 is full. The match journal"_s.arg(sb->path())),
             qPrintable(outcome.notices.join(u'\n') + u"\nrefused: "_s + refusalsText(outcome)));
    // Every free throw not refused is stored; a strict replay stops at the
    // first refused one, which the full database refused too.
    const int stored = sb->dm().db().scalar(u"select count(*) from AKCIJE where ID_UTAKMICA = ? and SIFRA = 4"_s,
                                            {outcome.matchId}).toInt();
    // Six free throws follow JUMP H and +. If the replay is refused at the fourth one,
    // entriesPlayed is 2 + 4 = 6, and the stored rows of code 4 are 6 − 2 − 1 = 3.
    QCOMPARE(stored, outcome.entriesPlayed - 2 - int(outcome.refusals.size()));
    QVERIFY(stored > 1);
    sb.reset();
    filler.remove();
}

QTEST_MAIN(TestMatchReplay)
#include "test_match_replay.moc"
