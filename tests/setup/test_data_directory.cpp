// One data directory and the programs on it: a first start killed at any
// moment, two first starts at once, and two consoles on one database.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// The program with its data directory `home`, offscreen.
void prepare(QProcess &program, const QString &home)
{
    // Starts from the caller's environment but strips display and engine variables, so the program
    // finds no display, no outside Firebird settings and no chosen database, and works only from
    // what it makes under `home`.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "FIREBIRD", "FIREBIRD_LOCK", "FIREBIRD_TMP",
                             "QUINTARA_DATABASE", "QUINTARA_LIVE_DIR"})
        environment.remove(QLatin1String(name));
    // The offscreen platform lets the main window be shown although no display is left.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"QUINTARA_HOME"_s, home);
    // HOME points at the same directory, so anything kept under the user's home also stays inside
    // the temporary directory.
    environment.insert(u"HOME"_s, home);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home);
}

// What one finished run left; exitCode stays -1 on a timeout, a crash or a kill, which makes
// started() fail.
struct Run
{
    int exitCode = -1;
    QString out, err;
};

Run finish(QProcess &program)
{
    Run result;
    // Waits up to three minutes; on a timeout it kills the program and waits again so no process
    // outlives the test, and returns -1 with empty output.
    if (!program.waitForFinished(180000)) {
        program.kill();
        program.waitForFinished();
        return result;
    }
    // A run ended by a signal counts as -1 whatever exit code Qt reports.
    result.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    result.out = QString::fromUtf8(program.readAllStandardOutput());
    result.err = QString::fromUtf8(program.readAllStandardError());
    return result;
}

// Runs the program to its end with data directory `home` and returns what it printed.
Run run(const QStringList &arguments, const QString &home)
{
    QProcess program;
    prepare(program, home);
    program.start(QStringLiteral(QUINTARA_PROGRAM), arguments);
    return finish(program);
}

// A start of the program that shows its main window and ends.
const QStringList Start{u"--startup-time"_s};

// A start counts only when the program ends with 0 and printed that the main window was shown.
bool started(const Run &r) { return r.exitCode == 0 && r.out.contains(u"main window shown"_s); }

} // namespace

class TestDataDirectory : public QObject
{
    Q_OBJECT

private slots:
    void firstStartKilledLeavesAUsableDirectory_data();
    void firstStartKilledLeavesAUsableDirectory();
    void killRightAfterTheNewDatabaseTakesItsName_data();
    void killRightAfterTheNewDatabaseTakesItsName();
    void twoFirstStartsAtOnce();
    void desksKeyTwoMatchesAtOnce();
};

void TestDataDirectory::firstStartKilledLeavesAUsableDirectory_data()
{
    // Delays in milliseconds, counted from the start, at which SIGKILL cuts the first start.
    QTest::addColumn<int>("killAfterMs");
    // The first start makes the engine's directory, then the database and
    // its schema, in about a second.
    for (int ms : {30, 120, 250, 400, 550, 700, 850, 1000, 1300})
        QTest::addRow("%d ms", ms) << ms;
}

void TestDataDirectory::firstStartKilledLeavesAUsableDirectory()
{
    QFETCH(int, killAfterMs);
    QTemporaryDir home;
    {
        QProcess first;
        prepare(first, home.path());
        first.start(QStringLiteral(QUINTARA_PROGRAM), Start);
        QVERIFY(first.waitForStarted());
        QThread::msleep(killAfterMs);
        ::kill(pid_t(first.processId()), SIGKILL);
        first.waitForFinished();
    }
    // A second start in the same directory must recover from whatever the first one left.
    const Run next = run(Start, home.path());
    QVERIFY2(started(next), qPrintable(next.out + next.err));
    // Nothing half-made is left under a temporary name either.
    const QStringList left = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : left)
        QVERIFY2(!name.endsWith(u".creating"_s) && !name.endsWith(u".new"_s) && !name.endsWith(u".part"_s),
                 qPrintable(left.join(u' ')));
    // The engine's directory must be complete afterwards, checked through its international
    // library.
    QVERIFY(QFile::exists(home.filePath(u".firebird/intl/libfbintl.so"_s)));
}

void TestDataDirectory::killRightAfterTheNewDatabaseTakesItsName_data()
{
    QTest::addColumn<int>("killAfterMs"); // after QNDB.FDB appears
    for (int ms : {0, 120, 300})
        QTest::addRow("%d ms", ms) << ms;
}

void TestDataDirectory::killRightAfterTheNewDatabaseTakesItsName()
{
    QFETCH(int, killAfterMs);
    QTemporaryDir home;
    const QString database = home.filePath(u"QNDB.FDB"_s);
    {
        QProcess first;
        prepare(first, home.path());
        first.start(QStringLiteral(QUINTARA_PROGRAM), Start);
        QVERIFY(first.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // Polls until the database file appears, 60 seconds pass, or the program ends by itself;
        // with a delay of 0 the kill lands as soon as the name is seen.
        while (!QFile::exists(database) && waited.elapsed() < 60000 && first.state() == QProcess::Running)
            QThread::usleep(200);
        QThread::msleep(killAfterMs);
        ::kill(pid_t(first.processId()), SIGKILL);
        first.waitForFinished();
    }
    QVERIFY(QFile::exists(database));
    // The engine's own check of every page and index, with the program's engine settings.
    QProcess gfix;
    // gfix gets the same engine directory and lock directory as the program, so it reads the file
    // with the program's engine settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"FIREBIRD"_s, home.filePath(u".firebird"_s));
    environment.insert(u"FIREBIRD_LOCK"_s, home.filePath(u".firebird/lock"_s));
    gfix.setProcessEnvironment(environment);
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(u"gfix"_s, {u"-user"_s, u"SYSDBA"_s, u"-v"_s, u"-full"_s, database});
    QVERIFY(gfix.waitForFinished(60000));
    const QByteArray said = gfix.readAll();
    // Any word from gfix fails the check: it must end with 0 and print nothing.
    QVERIFY2(gfix.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());
    const Run next = run(Start, home.path());
    QVERIFY2(started(next), qPrintable(next.out + next.err));
}

void TestDataDirectory::twoFirstStartsAtOnce()
{
    QTemporaryDir home;
    QProcess one, other;
    prepare(one, home.path());
    prepare(other, home.path());
    // Both are started before either is awaited, so their first starts race on the empty
    // directory.
    one.start(QStringLiteral(QUINTARA_PROGRAM), Start);
    other.start(QStringLiteral(QUINTARA_PROGRAM), Start);
    const Run first = finish(one), second = finish(other);
    QVERIFY2(started(first), qPrintable(first.out + first.err));
    QVERIFY2(started(second), qPrintable(second.out + second.err));
}

void TestDataDirectory::desksKeyTwoMatchesAtOnce()
{
    QTemporaryDir home;
    const QString example = QStringLiteral(QUINTARA_EXAMPLE_MATCH);
    // One plain start first creates the database that both consoles then share.
    QVERIFY(started(run(Start, home.path())));
    // A first console keys the example match for some seconds.
    QProcess keying;
    prepare(keying, home.path());
    keying.start(QStringLiteral(QUINTARA_PROGRAM), {u"--replay"_s, example});
    QElapsedTimer waited;
    waited.start();
    // The first console's journal appearing shows it is keying; qWait keeps events flowing while
    // waiting.
    while (!QFile::exists(home.filePath(u"journal-1.qms"_s)) && waited.elapsed() < 60000)
        QTest::qWait(20);
    // It must still be running, so the second replay overlaps it.
    QCOMPARE(keying.state(), QProcess::Running);

    // A second console keys a match of its own meanwhile, and tools that
    // only read go on beside both.
    const Run second = run({u"--replay"_s, example}, home.path());
    // The example match must end with the score 76 : 73 in the second console too.
    QVERIFY2(second.exitCode == 0 && second.out.contains(u" 76 : 73 "_s), qPrintable(second.err));
    // A read-only page for match 1 is made while the first console still keys.
    const Run page = run({u"--live-page"_s, u"--match"_s, u"1"_s}, home.path());
    QVERIFY2(page.exitCode == 0 && !page.out.isEmpty(), qPrintable(page.err));
    // The first console then has two minutes to end with 0 and the same score.
    QVERIFY(keying.waitForFinished(120000));
    QCOMPARE(keying.exitCode(), 0);
    QVERIFY(QString::fromUtf8(keying.readAllStandardOutput()).contains(u" 76 : 73 "_s));
}

QTEST_GUILESS_MAIN(TestDataDirectory)
#include "test_data_directory.moc"
