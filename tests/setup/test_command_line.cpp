// The program as a terminal user starts it: its options without a display,
// refusals before any database is made, and a start as a user who is not root.
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Outcome of one run; exitCode stays -1 when the run timed out or ended by a signal, so a test
// expecting 0, 1 or 2 fails on either.
struct Run
{
    int exitCode = -1;
    QByteArray out, err;
};

// How the program is started: which file, by whom, with what more in its environment.
struct Launch
{
    // Defaults to the built program, whose path the build passes in the QUINTARA_PROGRAM macro.
    QString program = QStringLiteral(QUINTARA_PROGRAM);
    // When set, run() starts the program through setpriv as user nobody and group nogroup with
    // supplementary groups cleared, which only works when the test itself runs as root.
    bool asNobody = false;
    // Entries of the form NAME=value; run() splits at the first '=', so "A=b=c" sets A to "b=c".
    QStringList environment;
};

// Runs the program with no display at all, its data directory `home`.
Run run(const QStringList &arguments, const QString &home, const Launch &launch = {})
{
    // Every variable that could point at a display, another database or another engine lock or
    // temp directory is removed, so each run sees only `home`.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "FIREBIRD", "FIREBIRD_LOCK",
                             "FIREBIRD_TMP", "QUINTARA_DATABASE", "QUINTARA_LIVE_DIR"})
        environment.remove(QLatin1String(name));
    environment.insert(u"QUINTARA_HOME"_s, home);
    // HOME is also pointed at `home`, so anything the program or engine puts under the home
    // directory stays inside the temporary directory.
    environment.insert(u"HOME"_s, home);
    // Added after the removals, so a launch can bring back a removed variable such as
    // QT_QPA_PLATFORM.
    for (const QString &pair : launch.environment)
        environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    QProcess program;
    program.setProcessEnvironment(environment);
    // setpriv takes its own flags, then the program path, then the program's arguments.
    if (launch.asNobody)
        program.start(u"setpriv"_s,
                      QStringList{u"--reuid=nobody"_s, u"--regid=nogroup"_s, u"--clear-groups"_s, launch.program} +
                          arguments);
    else
        program.start(launch.program, arguments);
    Run result;
    // Two minutes at most; on timeout the process is killed and reaped so none outlives the test,
    // and the result keeps exit code -1 and empty output.
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return result;
    }
    // A crash counts as -1 rather than whatever exit code QProcess reports for it.
    result.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    result.out = program.readAllStandardOutput();
    result.err = program.readAllStandardError();
    return result;
}

// No byte of the output is a control character other than a line end.
bool printable(const QByteArray &text)
{
    // Every byte at 0x20 or above passes, including each byte of multi-byte UTF-8, while tab and
    // carriage return fail.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '\n' || uchar(c) >= 0x20; });
}

// A directory that `nobody` owns.
bool handOver(const QString &directory)
{
    // Fails when no user named nobody exists or chown is refused, which it is for a caller without
    // the right to give files away.
    const passwd *nobody = getpwnam("nobody");
    return nobody && chown(QFile::encodeName(directory).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

} // namespace

// Each private slot is one test; every test starts the program in a child process and judges it
// only by exit code, output and the files left in its data directory.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void optionsWithoutDisplay_data();
    void optionsWithoutDisplay();
    void unusableDataDirectoryIsOneMessage();
    void emptyDatabaseAndMissingDirectory();
    void startAsAUserWhoIsNotRoot();
    void unopenableDatabaseEndsEveryCommandInWords_data();
    void unopenableDatabaseEndsEveryCommandInWords();
    void terminationEndsTheProgramWhateverBoxIsUp();
    void fullDiskAtStartIsSaidBeforeTheEngineStarts_data();
    void fullDiskAtStartIsSaidBeforeTheEngineStarts();
};

// Each row gives the arguments, the expected exit code, phrases that must all appear, and which
// stream holds them; the rows expect 0 for help and version, 1 for a bad option, and 2 for no
// display or an unreadable script.
void TestCommandLine::optionsWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("saying"); // on standard output, then on standard error
    QTest::addColumn<bool>("onStandardError");
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0
                            << QStringList{u"--replay"_s, u"QUINTARA_HOME"_s, u"QUINTARA_LIVE_DIR"_s,
                                           u"QUINTARA_DATABASE"_s, u"data directory"_s, u"QNDB.FDB"_s}
                            << false;
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << QStringList{u"Quintara v."_s} << false;
    QTest::newRow("unknown option") << QStringList{u"--colour"_s} << 1 << QStringList{u"Unknown option 'colour'"_s}
                                    << true;
    QTest::newRow("--lenient alone") << QStringList{u"--lenient"_s} << 1
                                     << QStringList{u"--lenient goes with --replay"_s} << true;
    // With no option the program would start its console, and run() has removed every display
    // variable.
    QTest::newRow("no option, no display")
        << QStringList{} << 2
        << QStringList{u"the console needs a display"_s, u"--replay, --export, --export-all, --read-qnt, --live-page, "
                                                          "--report, --serve, --csv, --help, --version"_s}
        << true;
    QTest::newRow("--match alone") << QStringList{u"--match"_s, u"1"_s} << 2
                                   << QStringList{u"--match goes with --live-page, --report <name>, --csv <name> or --serve."_s}
                                   << true;
    // Script names are relative and resolve in the temporary home, because the test makes it the
    // current directory before the run.
    QTest::newRow("missing script") << QStringList{u"--replay"_s, u"no-such-match.qms"_s} << 2
                                    << QStringList{u"no-such-match.qms: No such file or directory"_s} << true;
    QTest::newRow("a directory for a script") << QStringList{u"--replay"_s, u"."_s} << 2 << QStringList{u".:"_s}
                                              << true;
    QTest::newRow("a binary file for a script")
        << QStringList{u"--replay"_s, u"binary.qms"_s} << 2
        << QStringList{u"binary.qms:1: unknown header line \"\\x7fELF\\x02\\x1b[2J\\x00\\ufffd"_s, u"..."_s} << true;
}

void TestCommandLine::optionsWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, saying);
    QFETCH(bool, onStandardError);
    // A fresh directory per row, so no row sees a database or engine files another row left.
    QTemporaryDir home;
    QFile binary(home.filePath(u"binary.qms"_s));
    QVERIFY(binary.open(QIODevice::WriteOnly));
    binary.write(QByteArray("\x7f" "ELF\x02\x1b[2J\x00\xff", 11) + QByteArray(300, '\x01'));
    binary.close();
    // The child inherits this working directory, so "binary.qms" and "." name things inside home.
    QDir::setCurrent(home.path());

    const Run r = run(arguments, home.path());
    QCOMPARE(r.exitCode, exitCode);
    // Only the chosen stream is searched for the phrases; the other stream is checked only for
    // being printable.
    const QString said = QString::fromUtf8(onStandardError ? r.err : r.out);
    for (const QString &words : saying)
        QVERIFY2(said.contains(words), qPrintable(said));
    // Both streams must be printable, even in the row whose message quotes the binary file.
    QVERIFY2(printable(r.err) && printable(r.out), r.err.constData());
    // Nothing was made for a run that stopped at its options.
    QVERIFY(!QFile::exists(home.filePath(u"QNDB.FDB"_s)));
    QVERIFY(!QFile::exists(home.filePath(u".firebird"_s)));
}

void TestCommandLine::unusableDataDirectoryIsOneMessage()
{
    // A data directory under a file cannot be made, for root as for anyone.
    QTemporaryDir top;
    // An empty regular file, so that "file/data" below it can never be created.
    QFile file(top.filePath(u"file"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString home = top.filePath(u"file/data"_s);
    const Run r = run({u"--replay"_s, QStringLiteral(QUINTARA_EXAMPLE_MATCH)}, home);
    QCOMPARE(r.exitCode, 1);
    const QStringList lines = QString::fromUtf8(r.err).split(u'\n', Qt::SkipEmptyParts);
    // Exactly one line carries "error:", and the first line of standard error must name the path
    // and say it cannot be made.
    QCOMPARE(lines.filter(u"error:"_s).size(), 1);
    QVERIFY2(lines.first().contains(home) && lines.first().contains(u"cannot be made"_s), r.err.constData());
}

void TestCommandLine::emptyDatabaseAndMissingDirectory()
{
    QTemporaryDir home;
    const QString missing = home.filePath(u"missing/dir"_s);
    // A first start in an empty home, so the program makes its database before it reaches the
    // export.
    const Run exported = run({u"--export-all"_s, missing}, home.path());
    QCOMPARE(exported.exitCode, 1);
    // After the note of the database made at this first start.
    QVERIFY2(QString::fromUtf8(exported.err)
                 .endsWith(u"\nexport failed: the directory %1 does not exist\n"_s.arg(QDir::toNativeSeparators(missing))),
             exported.err.constData());
    // The program must report the directory missing, not create it.
    QVERIFY(!QFile::exists(missing));
    // This second run reuses the database the first run made, so there is no note about making one
    // and standard error is exactly the one failure line.
    const Run report = run({u"--report"_s, u"basic"_s, u"--pdf"_s, home.filePath(u"basic.pdf"_s)}, home.path());
    QCOMPARE(report.exitCode, 1);
    QCOMPARE(QString::fromUtf8(report.err), u"report failed: the database holds no match\n"_s);
}

void TestCommandLine::unopenableDatabaseEndsEveryCommandInWords_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::addColumn<QStringList>("arguments");
    // The template database from TestDatabase supplies a real database file to cut short.
    QFile made(QDir(TestDatabase::templateDirectory()).filePath(u"QNDB.FDB"_s));
    QVERIFY(made.open(QIODevice::ReadOnly));
    // 64 << 10 is 65536 bytes, filled as 16384 32-bit words; the fixed seed 7 gives the same bytes
    // on every run.
    QByteArray random(64 << 10, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
    const std::pair<const char *, QByteArray> files[] = {
        {"random bytes", random}, {"zero bytes", QByteArray()}, {"a database cut short", made.read(100000)}};
    const std::pair<const char *, QStringList> commands[] = {
        {"--replay", {u"--replay"_s, QStringLiteral(QUINTARA_EXAMPLE_MATCH)}},
        {"--report", {u"--report"_s, u"basic"_s}},
        {"--export", {u"--export"_s, u"1"_s, u"match.qnt"_s}},
        {"--live-page", {u"--live-page"_s, u"--match"_s, u"1"_s}}};
    // Three files times four commands give twelve rows, named like "zero bytes, --report".
    for (const auto &[fileName, bytes] : files)
        for (const auto &[commandName, arguments] : commands)
            QTest::addRow("%s, %s", fileName, commandName) << bytes << arguments;
}

void TestCommandLine::unopenableDatabaseEndsEveryCommandInWords()
{
    QFETCH(QByteArray, database);
    QFETCH(QStringList, arguments);
    QTemporaryDir home;
    QFile file(home.filePath(u"QNDB.FDB"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(database);
    file.close();
    // --export writes "match.qnt" relative to the working directory, which is thus the temporary
    // home.
    QDir::setCurrent(home.path());
    const Run r = run(arguments, home.path());
    QCOMPARE(r.exitCode, 1);
    // The message must name the database by its full path under home.
    QVERIFY2(r.err.contains(home.filePath(u"QNDB.FDB is not a valid database"_s).toUtf8()), r.err.constData());
    // "terminate called" is what the C++ runtime prints when an exception escapes, so its absence
    // means the failure was handled in words.
    QVERIFY2(!r.err.contains("terminate called"), r.err.constData());
    // Left as it was.
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must be byte for byte as written; the program must not repair or replace it.
    QCOMPARE(file.readAll(), database);
}

void TestCommandLine::terminationEndsTheProgramWhateverBoxIsUp()
{
    // A damaged database: the start shows a message box and waits for it.
    QTemporaryDir home;
    QFile file(home.filePath(u"QNDB.FDB"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 8192 'x' bytes: a file present under the database name but not a database.
    file.write(QByteArray(8192, 'x'));
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "FIREBIRD", "FIREBIRD_LOCK", "FIREBIRD_TMP",
                             "QUINTARA_DATABASE", "QUINTARA_LIVE_DIR"})
        environment.remove(QLatin1String(name));
    // Unlike run(), the offscreen platform is set so the window system starts without a display
    // and the message box can come up.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"QUINTARA_HOME"_s, home.path());
    environment.insert(u"HOME"_s, home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUINTARA_PROGRAM), QStringList{});
    QVERIFY(program.waitForStarted());
    // Up, and waiting for its box: it does not end by itself.
    QVERIFY(!program.waitForFinished(3000));
    QElapsedTimer ending;
    ending.start();
    ::kill(pid_t(program.processId()), SIGTERM);
    // Up to 15 seconds; if it is still running it is killed so nothing is left behind, and the
    // test then fails.
    const bool ended = program.waitForFinished(15000);
    if (!ended)
        program.kill();
    QVERIFY2(ended, "SIGTERM did not end the program");
    // A normal exit with code 0 means the program handled SIGTERM and ended itself; death by the
    // signal would be a crash exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    qInfo("ended %lld ms after SIGTERM", ending.elapsed());
}

void TestCommandLine::fullDiskAtStartIsSaidBeforeTheEngineStarts_data()
{
    // Passed to the script as $4, the number of KiB freed after the disk is filled.
    QTest::addColumn<int>("leftKb"); // room left on the disk
    QTest::addColumn<QString>("saying");
    // No lock file can be made.
    QTest::newRow("full to the last block") << 0 << u"The disk that holds %1 is full. "_s;
    // Lock files can be made, but the engine would die growing them.
    QTest::newRow("a megabyte left") << 1024 << u"The disk that holds %1/.firebird/lock is full: "_s;
}

void TestCommandLine::fullDiskAtStartIsSaidBeforeTheEngineStarts()
{
    QFETCH(int, leftKb);
    QFETCH(QString, saying);
    // A data directory used before, with its database on a small filesystem
    // filled to its last block, in a mount namespace of its own that ends
    // with the shell.
    QTemporaryDir top;
    const QString home = top.filePath(u"disk"_s);
    QVERIFY(QDir().mkpath(home));
    // Arguments are $1 home, $2 template database, $3 program, $4 KiB to free; a 12 MB tmpfs goes
    // over home, a first --report list run uses the directory once, dd with 4 KiB then 1-byte
    // blocks fills every block, and truncating the first filler by $4 KiB frees that room ("-0K"
    // frees nothing).
    const QString script =
        u"mount -t tmpfs -o size=12m tmpfs \"$1\" || exit 97; cp \"$2\" \"$1/QNDB.FDB\" || exit 98; "
        "QUINTARA_HOME=\"$1\" HOME=\"$1\" \"$3\" --report list >/dev/null 2>&1; "
        "dd if=/dev/zero of=\"$1/filler\" bs=4k 2>/dev/null; dd if=/dev/zero of=\"$1/filler2\" bs=1 2>/dev/null; "
        "truncate -s -$4K \"$1/filler\"; QUINTARA_HOME=\"$1\" HOME=\"$1\" \"$3\" --report basic; echo \"status $?\""_s;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "FIREBIRD", "FIREBIRD_LOCK", "FIREBIRD_TMP",
                             "QUINTARA_DATABASE", "QUINTARA_LIVE_DIR"})
        environment.remove(QLatin1String(name));
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(top.path());
    // As root a new mount namespace suffices; otherwise -r maps the user to root in a new user
    // namespace so the mount is allowed.
    const QStringList namespaceFlags = geteuid() == 0 ? QStringList{u"-m"_s} : QStringList{u"-r"_s, u"-m"_s};
    // The "sh" after the script becomes $0, so home, the template, the program and leftKb are $1
    // to $4.
    shell.start(u"unshare"_s, namespaceFlags + QStringList{u"sh"_s, u"-c"_s, script, u"sh"_s, home,
                                                             QDir(TestDatabase::templateDirectory()).filePath(u"QNDB.FDB"_s),
                                                             QStringLiteral(QUINTARA_PROGRAM), QString::number(leftKb)});
    QVERIFY(shell.waitForFinished(120000));
    const QString out = QString::fromUtf8(shell.readAllStandardOutput());
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    // Exit 97 means the mount failed, and an "unshare:" message means no namespace could be made;
    // either way the test is skipped, not failed.
    if (shell.exitCode() == 97 || err.contains(u"unshare:"_s))
        QSKIP("this machine lets no test mount a small filesystem");
    // The script ends with echo, so 0 here also rules out exit 98 from a failed copy.
    QCOMPARE(shell.exitCode(), 0);
    // Said, and ended, where the engine died of SIGBUS (status 135).
    QVERIFY2(out.contains(u"status 1"_s), qPrintable(out + err));
    QVERIFY2(err.contains(saying.arg(home)), qPrintable(err));
}

void TestCommandLine::startAsAUserWhoIsNotRoot()
{
    // setpriv can change to user nobody only when started by root.
    if (geteuid() != 0)
        QSKIP("runs the program as nobody, which needs root to start it");
    QTemporaryDir top;
    // Owner rwx and others r-x with no group bits: nobody, with groups cleared, can enter top only
    // through the "other" bits.
    QVERIFY(QFile::setPermissions(top.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    const QString home = top.filePath(u"home"_s);
    QVERIFY(QDir().mkpath(home));
    // home becomes nobody's, so the program run as nobody can make its database and engine files
    // there.
    QVERIFY(handOver(home));
    // The build may lie where nobody may not look: the program and a script go beside the data.
    const Launch nobody{top.filePath(u"quintara"_s), true, {u"QT_QPA_PLATFORM=offscreen"_s}};
    const QString script = top.filePath(u"match.qms"_s);
    QVERIFY(QFile::copy(QStringLiteral(QUINTARA_PROGRAM), nobody.program));
    QVERIFY(QFile::copy(QStringLiteral(QUINTARA_EXAMPLE_MATCH), script));
    // The copies belong to root, so read and execute for others are added for nobody to use them.
    for (const QString &file : {nobody.program, script})
        QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadOther | QFile::ExeOther));

    // A first start: the database is made, and every engine file stays in the data directory.
    const Run first = run({u"--startup-time"_s}, home, nobody);
    QVERIFY2(first.exitCode == 0, first.err.constData());
    QVERIFY(first.out.contains("main window shown after"));
    QVERIFY(QFile::exists(home + u"/QNDB.FDB"_s));
    // The lock directory must hold at least one file and the engine's tmp directory must exist,
    // both under home.
    QVERIFY(!QDir(home + u"/.firebird/lock"_s).entryList(QDir::Files).isEmpty());
    QVERIFY(QFileInfo(home + u"/.firebird/tmp"_s).isDir());
    // A second start opens the same database.
    const Run second = run({u"--startup-time"_s}, home, nobody);
    QVERIFY2(second.exitCode == 0, second.err.constData());

    // A data directory the user may not write to: one message, naming it and why.
    const QString foreign = top.filePath(u"foreign"_s);
    QVERIFY(QDir().mkpath(foreign));
    const Run refused = run({u"--replay"_s, script}, foreign, nobody);
    QCOMPARE(refused.exitCode, 1);
    const QStringList lines = QString::fromUtf8(refused.err).split(u'\n', Qt::SkipEmptyParts).filter(u"error:"_s);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(foreign) && lines.first().contains(u"Permission denied"_s),
             refused.err.constData());
    // The refusal came before any engine directory was made.
    QVERIFY(!QFile::exists(foreign + u"/.firebird"_s));
}

// The test process itself runs without a GUI application; only the child program may need a
// display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
