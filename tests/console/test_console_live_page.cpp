// The console's live page: written when the console is shown and within a
// second after every change, built beside the console rather than in it;
// served on the web while the console is open.
#include "common/AppPaths.h"
#include "data/ActionCodes.h"
#include "data/MatchClaims.h"
#include "publish/LivePageWriter.h"
#include "publish/LiveServer.h"
#include "support/ConsoleDesk.h"
#include "support/RecordingMessenger.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestConsoleLivePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDatabase::prepareEngine(); }
    void cleanup()
    {
        qunsetenv("QUINTARA_LIVE_DIR");
        qunsetenv("QUINTARA_LIVE_LISTEN");
    }
    void writtenWhenShownAndAfterEveryEntry();
    void servedOnTheWebWhileOpen();
    void aPortInUseIsSaidOnce_data();
    void aPortInUseIsSaidOnce();
    void aReplayBesideAnOpenConsole();
};

namespace {

// The number of events the page lists, from its br_akc line.
int pageEvents(const QString &file)
{
    QFile page(file);
    if (!page.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : page.readAll().split('\n'))
        if (line.startsWith("<DIV id=br_akc>"))
            return line.mid(15, line.indexOf('<', 15) - 15).toInt();
    return -1;
}

} // namespace

void TestConsoleLivePage::writtenWhenShownAndAfterEveryEntry()
{
    QTemporaryDir live;
    qputenv("QUINTARA_LIVE_DIR", live.path().toLocal8Bit());
    ConsoleDesk c(ConsoleDesk::publishing());
    QVERIFY(c.opened);
    const QString file = QDir(live.path()).filePath(u"data.htm"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), 1000);
    auto *writer = c.window->findChild<LivePageWriter *>();
    QVERIFY(writer);
    QSignalSpy written(writer, &LivePageWriter::pageWritten);

    MatchSession &session = c.window->session();
    const auto minuteChange = [&] {
        QVERIFY(MatchSession::recorded(EvMinuteChange, session.record({3, 0, EvMinuteChange, 0, 0})));
    };
    // Each entry is on the page within a second; the entry itself returns
    // before any page is built, even with a build asked for at once.
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(LivePageWriter::SoonMs + 200); // no write pending
        const int before = pageEvents(file);
        const qsizetype writes = written.size();
        minuteChange();
        writer->write();
        QCOMPARE(written.size(), writes);
        QTRY_VERIFY_WITH_TIMEOUT(pageEvents(file) > before, 1000);
    }
    for (int i = 0; i < 8; ++i)
        minuteChange();
    QVERIFY(QFile::remove(file));
    minuteChange(); // the first quarter is over
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), 1000);
    QFile page(file);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = page.readAll().split('\n');
    QVERIFY2(lines.value(2).startsWith("<DIV id=d>"), lines.value(2).constData());
    QCOMPARE(lines.value(2).split(';').value(1), QByteArray("0")); // the first quarter's points are written
    QCOMPARE(c.unexpected, QStringList());
}

namespace {

// The body of a GET, empty when there is no answer.
QByteArray fetch(quint16 port, const QByteArray &path)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000))
        return {};
    socket.write("GET " + path + " HTTP/1.1\r\nHost: localhost\r\n\r\n");
    QByteArray all;
    while (socket.waitForReadyRead(3000))
        all += socket.readAll();
    return all.mid(all.indexOf("\r\n\r\n") + 4);
}

} // namespace

void TestConsoleLivePage::servedOnTheWebWhileOpen()
{
    QTemporaryDir live;
    qputenv("QUINTARA_LIVE_DIR", live.path().toLocal8Bit());
    qputenv("QUINTARA_LIVE_LISTEN", "127.0.0.1:0");
    RecordingMessenger messages;
    ConsoleDesk c(ConsoleDesk::publishing());
    QVERIFY(c.opened);
    auto *server = c.window->findChild<LiveServer *>();
    QVERIFY(server);
    QCOMPARE(c.window->shown().webStatus, u"On the web at http://127.0.0.1:%1/"_s.arg(server->port()));
    QFile viewer(QDir(live.path()).filePath(QLatin1String(LiveViewerFileName)));
    QVERIFY(viewer.open(QIODevice::ReadOnly));
    QCOMPARE(viewer.readAll(), liveViewerPage());

    QVERIFY(MatchSession::recorded(EvMinuteChange, c.window->session().record({3, 0, EvMinuteChange, 0, 0})));
    const auto written = [&] {
        QFile page(QDir(live.path()).filePath(u"data.htm"_s));
        return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
    };
    // The page served is the page written, after the change, at the top and under the match's number.
    QTRY_VERIFY_WITH_TIMEOUT(written().contains("<DIV id=sifra>1;2;2;2;2;2;2;2;2;2;2;3;"), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(fetch(server->port(), "/data.htm"), written(), 2000);
    QCOMPARE(fetch(server->port(), "/match/" + QByteArray::number(c.match) + "/data.htm"), written());
    QVERIFY(fetch(server->port(), "/matches.json").contains("\"id\":" + QByteArray::number(c.match) + ','));
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(c.unexpected, QStringList());
}

void TestConsoleLivePage::aPortInUseIsSaidOnce_data()
{
    QTest::addColumn<QString>("holder"); // who holds the port
    QTest::addColumn<QString>("said");   // the status line, %1 the port, %2 the match
    QTest::newRow("another program") << u"program"_s
                                     << u"Not on the web: 127.0.0.1:%1 is taken by another program; "
                                        "QUINTARA_LIVE_LISTEN=ADDRESS:PORT chooses another place"_s;
    QTest::newRow("a Quintara serving this database")
        << u"this database"_s
        << u"On the web at http://127.0.0.1:%1/match/%2/ (served by another Quintara on this database)"_s;
    QTest::newRow("another desk on this database")
        << u"another desk"_s
        << u"Not on the web: 127.0.0.1:%1 is taken by another desk; quintara --serve puts every match of this "
           "database on one address"_s;
    QTest::newRow("a Quintara of another database")
        << u"other database"_s
        << u"Not on the web: 127.0.0.1:%1 is taken by another program; QUINTARA_LIVE_LISTEN=ADDRESS:PORT chooses "
           "another place"_s;
}

void TestConsoleLivePage::aPortInUseIsSaidOnce()
{
    QFETCH(QString, holder);
    QFETCH(QString, said);
    QTemporaryDir live;
    qputenv("QUINTARA_LIVE_DIR", live.path().toLocal8Bit());
    RecordingMessenger messages;
    ConsoleDesk c(ConsoleDesk::publishing());
    QVERIFY(c.opened);
    const int match = c.window->session().matchId();
    // The port's holder is there before a second console of this match opens.
    QTcpServer program;
    LiveServer quintara(live.path(), LiveServer::Scope::Database);
    quint16 port = 0;
    if (holder == u"program"_s) {
        QVERIFY(program.listen(QHostAddress::LocalHost));
        port = program.serverPort();
    } else {
        QCOMPARE(quintara.listen({QHostAddress(QHostAddress::LocalHost), 0}), QString());
        port = quintara.port();
        quintara.setDatabase(holder == u"other database"_s ? u"elsewhere"_s : databaseIdentity(c.sb.dm().db()));
        quintara.publish({holder == u"another desk"_s ? match + 1 : match, true}, "<DIV id=ver>6.1</DIV>");
    }
    c.window.reset();
    qputenv("QUINTARA_LIVE_LISTEN", "127.0.0.1:" + QByteArray::number(port));
    c.window = std::make_unique<MatchConsole>(nullptr, ConsoleDesk::publishing());
    QVERIFY(c.window->openExistingMatch(match));
    QVERIFY(!c.window->findChild<LiveServer *>());
    QTRY_COMPARE_WITH_TIMEOUT(c.window->shown().webStatus, said.arg(port).arg(match), 5000);
    // Said in the status line alone: no message, and the console works on with its page written.
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(MatchSession::recorded(EvMinuteChange, c.window->session().record({3, 0, EvMinuteChange, 0, 0})));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(live.path()).filePath(u"data.htm"_s)), 2000);
    QCOMPARE(messages.texts(), QStringList());
}

// A console open with the default settings (on the web at 127.0.0.1:8077,
// or saying why not) and a replay of another match into the same database
// beside it, as a user starts it: the replay keys its match through.
void TestConsoleLivePage::aReplayBesideAnOpenConsole()
{
    QTemporaryDir live;
    qputenv("QUINTARA_LIVE_DIR", live.path().toLocal8Bit());
    RecordingMessenger messages;
    ConsoleDesk c(ConsoleDesk::publishing());
    QVERIFY(c.opened);
    QVERIFY(!c.window->shown().webStatus.isEmpty());
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUINTARA_HOME"_s, home.path());
    environment.insert(u"QUINTARA_DATABASE"_s, c.sb.options().databaseLocation);
    environment.remove(u"QUINTARA_LIVE_LISTEN"_s);
    environment.remove(u"QUINTARA_LIVE_DIR"_s);
    QProcess replay;
    replay.setProcessEnvironment(environment);
    replay.start(QStringLiteral(QUINTARA_PROGRAM), {u"--replay"_s, QStringLiteral(QUINTARA_EXAMPLE_MATCH)});
    // The console's event loop runs while the replay keys.
    QTRY_COMPARE_WITH_TIMEOUT(replay.state(), QProcess::NotRunning, 300000);
    QCOMPARE(replay.exitStatus(), QProcess::NormalExit);
    QVERIFY2(replay.exitCode() == 0, replay.readAllStandardError().constData());
    QVERIFY(replay.readAllStandardOutput().contains("Final score"));
    QCOMPARE(messages.texts(), QStringList());
}

QTEST_MAIN(TestConsoleLivePage)
#include "test_console_live_page.moc"
