// quintara --serve beside another program recording the example match: the
// index lists it as in progress and then final, the viewers get every change
// pushed, the last page is the match's final page and a browser shows the
// index and the match, and the server ends cleanly when asked to.
#include "data/DataModule.h"
#include "data/FbClient.h"
#include "publish/LivePage.h"
#include "support/TestDatabase.h"
#include "ViewerBrowser.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// The body of a GET, empty when there is no answer.
QByteArray body(quint16 port, const QByteArray &path)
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

class TestLiveServe : public QObject
{
    Q_OBJECT

private slots:
    void followsAReplay()
    {
        Sandbox sb;
        sb.closeDm(); // the programs open the database themselves
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QUINTARA_HOME"_s, sb.path());
        environment.insert(u"QUINTARA_LIVE_LISTEN"_s, u"127.0.0.1:0"_s);

        // No match yet: every match is served as soon as there is one.
        QProcess serve;
        serve.setProcessEnvironment(environment);
        serve.start(QStringLiteral(QUINTARA_PROGRAM), {u"--serve"_s});
        QVERIFY(serve.waitForStarted());
        QByteArray said;
        const QRegularExpression listening(u"Serving every match on port (\\d+)"_s);
        QTRY_VERIFY_WITH_TIMEOUT(listening.match(QString::fromUtf8(said += serve.readAllStandardOutput())).hasMatch(),
                                 30000);
        const quint16 port = quint16(listening.match(QString::fromUtf8(said)).captured(1).toUInt());
        QTRY_VERIFY_WITH_TIMEOUT((said += serve.readAllStandardOutput()).contains("Ctrl+C ends."), 5000);
        QVERIFY2(QString::fromUtf8(said).contains(u": open http://127.0.0.1:%1/ in a browser; Ctrl+C ends."_s.arg(port)),
                 said.constData());
        const auto listed = [&] {
            return QJsonDocument::fromJson(body(port, "/matches.json")).object().value(u"matches"_s).toArray();
        };
        QCOMPARE(listed().size(), 0);

        // The desk as a user starts it, with no web settings: a replay leaves the web alone.
        QProcess replay;
        environment.remove(u"QUINTARA_LIVE_LISTEN"_s);
        replay.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        const qint64 replayStarted = clock.elapsed();
        replay.start(QStringLiteral(QUINTARA_PROGRAM), {u"--replay"_s, QStringLiteral(QUINTARA_EXAMPLE_MATCH)});
        QTRY_VERIFY_WITH_TIMEOUT(listed().size() == 1 &&
                                     listed().at(0).toObject().value(u"state"_s).toString() == u"in progress"_s,
                                 30000);
        const int match = listed().at(0).toObject().value(u"id"_s).toInt();
        const QByteArray matchPath = "/match/" + QByteArray::number(match) + '/';

        QTcpSocket viewer;
        viewer.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(viewer.waitForConnected());
        viewer.write("GET " + matchPath + "live HTTP/1.1\r\nHost: localhost\r\n\r\n");
        QByteArray stream;
        QList<qint64> arrivals;
        connect(&viewer, &QTcpSocket::readyRead, this, [&] {
            stream += viewer.readAll();
            while (arrivals.size() < stream.count("\n\n"))
                arrivals << clock.elapsed();
        });

        // The index in a browser shows the match keyed now.
        ViewerBrowser browser;
        const QString problem = browser.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        browser.open(QUrl(u"http://127.0.0.1:%1/"_s.arg(port)));
        const QString row = u"document.getElementById('match-%1')?.textContent ?? ''"_s.arg(match);
        QTRY_VERIFY_WITH_TIMEOUT(browser.evaluate(row).contains(u"in progress"_s), 5000);
        browser.open(QUrl(u"http://127.0.0.1:%1%2"_s.arg(port).arg(QString::fromLatin1(matchPath))));

        QTRY_COMPARE_WITH_TIMEOUT(replay.state(), QProcess::NotRunning, 300000);
        QCOMPARE(replay.exitCode(), 0);
        const qint64 replayEnded = clock.elapsed();

        // The final page reaches the viewer soon after the last entry was committed.
        DataModule &dm = sb.dm();
        const QByteArray final = livePageBytes(LivePageBuilder(dm.db()).build(match));
        QByteArray asEvent;
        for (const QByteArray &line : final.split('\n'))
            if (!line.trimmed().isEmpty())
                asEvent += "data: " + line.trimmed() + '\n';
        QTRY_VERIFY_WITH_TIMEOUT(stream.endsWith(asEvent + '\n'), 5000);
        qInfo("%lld pages pushed during the replay; the final page arrived %lld ms after the replay ended",
              qint64(arrivals.size()), arrivals.last() - replayEnded);
        // The page follows the match while it is keyed, not only at its end.
        QVERIFY(std::count_if(arrivals.begin(), arrivals.end(),
                              [&](qint64 at) { return at > replayStarted && at < replayEnded; }) >= 1);
        QVERIFY(arrivals.last() - replayEnded < 3000);
        // What a person sees: names, final score, the end, a player's points.
        QTRY_COMPARE_WITH_TIMEOUT(browser.facts(), expectedFacts(final, u"Final"_s), 3000);
        qInfo("the browser showed the final page %lld ms after the replay ended", clock.elapsed() - replayEnded);
        // The index says it is over, with its score.
        const QJsonObject line = listed().at(0).toObject();
        QCOMPARE(line.value(u"state"_s).toString(), u"final"_s);
        QCOMPARE(line.value(u"home"_s).toObject().value(u"score"_s).toInt(), pageValue(final, u"d"_s, 11).toInt());
        QCOMPARE(line.value(u"away"_s).toObject().value(u"score"_s).toInt(), pageValue(final, u"g"_s, 11).toInt());

        // Asked to end, it ends normally and says so.
        ::kill(pid_t(serve.processId()), SIGTERM);
        QVERIFY(serve.waitForFinished(30000));
        QCOMPARE(serve.exitStatus(), QProcess::NormalExit);
        QCOMPARE(serve.exitCode(), 0);
        QVERIFY(serve.readAllStandardOutput().endsWith("Stopped serving.\n"));
    }
};

QTEST_GUILESS_MAIN(TestLiveServe)
#include "test_live_serve.moc"
