// The league's pages: the season as JSON and as escaped HTML pages, the
// same served by a real `quintara --serve` beside the matches, and the
// server's pages built again only when a league's matches changed.
#include "data/FbClient.h"
#include "season/HandSeason.h"
#include "season/LeaguePages.h"
#include "season/LeagueServer.h"
#include "publish/LiveServer.h"
#include "season/Season.h"
#include "support/TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;
using namespace hand_season;

namespace {

// status stays 0 when the connection fails, which no served page returns.
struct Reply
{
    int status = 0;
    QByteArray body;
};

Reply get(quint16 port, const QByteArray &path)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // An empty Reply when nothing listens within three seconds.
    if (!socket.waitForConnected(3000))
        return {};
    // Connection: close makes the server end the reply, so reading stops once no more data arrives
    // within three seconds.
    socket.write("GET " + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    QByteArray all;
    while (socket.waitForReadyRead(3000))
        all += socket.readAll();
    // In "HTTP/1.1 200 OK" the status digits are bytes 9 to 11; the body follows the first blank
    // line.
    const int status = all.mid(9, 3).toInt();
    return {status, all.mid(all.indexOf("\r\n\r\n") + 4)};
}

} // namespace

class TestLeaguePages : public QObject
{
    Q_OBJECT

private slots:
    // One sandbox and season serve the first three tests, which QTest runs in declaration order.
    // servedBesideTheMatches closes its data module, so the last test builds its own.
    void initTestCase()
    {
        TestDatabase::prepareEngine();
        sb = std::make_unique<Sandbox>();
        store(sb->dm().db());
    }

    void jsonHoldsTheSeason()
    {
        // Seven matches count: round 8 is in progress and match 9 belongs to league 2.
        const Season season = Season::read(sb->dm().db(), {.league = LeagueId});
        const QJsonObject root = QJsonDocument::fromJson(seasonJson(season)).object();
        QCOMPARE(root.value(u"league"_s).toString(), u"Liga Test"_s);
        QCOMPARE(root.value(u"matches_counted"_s).toInt(), 7);
        const QJsonArray standings = root.value(u"standings"_s).toArray();
        QCOMPARE(standings.size(), 3);
        QCOMPARE(standings[1].toObject().value(u"club"_s).toString(), u"Club A"_s);
        // Club A is second on the head-to-head rule even though Club B has the better difference.
        QCOMPARE(standings[1].toObject().value(u"tie_rule"_s).toString(), u"games between the tied clubs"_s);
        QCOMPARE(root.value(u"players"_s).toArray().size(), 5);
        QCOMPARE(root.value(u"left_out"_s).toArray()[0].toObject().value(u"match"_s).toInt(), InProgressMatch);
    }

    void pagesEscapeTheirTexts()
    {
        const Season season = Season::read(sb->dm().db(), {.league = LeagueId});
        const QString players = QString::fromUtf8(leaguePageHtml(season, LeaguePage::Players));
        // The quotes of the mover's surname must be escaped as &quot; and never appear raw.
        QVERIFY(players.contains(u"Šarić, &quot;Đole&quot; Čedomir"_s));
        QVERIFY(!players.contains(u"\"Đole\""_s));
        QVERIFY(QString::fromUtf8(leaguePageHtml(season, LeaguePage::Standings)).contains(u"in progress"_s));
        QVERIFY(QString::fromUtf8(leaguePageHtml(season, LeaguePage::Leaders)).contains(u"Points per game"_s));
    }

    void servedBesideTheMatches()
    {
        sb->closeDm(); // the program opens the database itself
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Port 0 lets the system pick a free port, which the program prints and the regular
        // expression reads back from its output within 30 seconds.
        environment.insert(u"QUINTARA_HOME"_s, sb->path());
        environment.insert(u"QUINTARA_LIVE_LISTEN"_s, u"127.0.0.1:0"_s);
        QProcess serve;
        serve.setProcessEnvironment(environment);
        serve.start(QStringLiteral(QUINTARA_PROGRAM), {u"--serve"_s});
        QVERIFY(serve.waitForStarted());
        QByteArray said;
        const QRegularExpression listening(u"Serving every match on port (\\d+)"_s);
        QTRY_VERIFY_WITH_TIMEOUT(listening.match(QString::fromUtf8(said += serve.readAllStandardOutput())).hasMatch(),
                                 30000);
        const quint16 port = quint16(listening.match(QString::fromUtf8(said)).captured(1).toUInt());

        // Polled, since the league pages may not be ready when the port is first announced.
        QTRY_COMPARE_WITH_TIMEOUT(get(port, "/league/1/").status, 200, 10000);
        QVERIFY(get(port, "/league/1/").body.contains("<td>Club C</td>"));
        QVERIFY(get(port, "/league/1/players").body.contains("Babić Boris"));
        QVERIFY(get(port, "/league/1/leaders").body.contains("Points per game"));
        const QJsonObject json = QJsonDocument::fromJson(get(port, "/league/1/season.json").body).object();
        QCOMPARE(json.value(u"standings"_s).toArray()[0].toObject().value(u"club"_s).toString(), u"Club C"_s);
        QCOMPARE(get(port, "/league/1").status, 200); // leads on to /league/1/
        // An unknown league, a leading zero, a dot segment and an unknown page must all give 404.
        for (const QByteArray &path : {QByteArray("/league/77/"), QByteArray("/league/01/"),
                                       QByteArray("/league/1/../1/"), QByteArray("/league/1/other")})
            QCOMPARE(get(port, path).status, 404);
        // The matches are still there.
        QCOMPARE(get(port, "/matches.json").status, 200);
        ::kill(pid_t(serve.processId()), SIGTERM);
        // The program is stopped with SIGTERM and must still exit with code 0.
        QVERIFY(serve.waitForFinished(30000));
        QCOMPARE(serve.exitCode(), 0);
    }

    void builtAgainOnlyWhenMatchesChange()
    {
        // A separate sandbox is needed because the shared one was closed in
        // servedBesideTheMatches.
        Sandbox own;
        store(own.dm().db());
        fb::Connection &db = own.dm().db();
        LeagueSeasonServer pages;
        pages.matchesChanged(db, {});
        // Both leagues 1 and 2 are built on the first call, even with no changed match given.
        QCOMPARE(pages.builds(), 2); // both leagues at the first look
        QCOMPARE(pages.answer(u"/1/"_s).status, 200);
        pages.matchesChanged(db, {});
        QCOMPARE(pages.builds(), 2); // nothing changed: nothing built
        addBasketToRoundOne(db);
        pages.matchesChanged(db, {1});
        // Within RebuildMs of the last build the change waits for the next look after it.
        QCOMPARE(pages.builds(), 2);
        // After the RebuildMs wait, a call with no changes still builds league 1, whose change was
        // left pending, and leaves league 2 alone.
        QTest::qWait(LeagueSeasonServer::RebuildMs + 100);
        pages.matchesChanged(db, {});
        QCOMPARE(pages.builds(), 3); // league 1 alone
        const QJsonObject json = QJsonDocument::fromJson(pages.answer(u"/1/season.json"_s).body).object();
        // Club A's points for were 7 + 6 + 7 + 4 = 24 over rounds 1, 3, 4 and 6. The added basket
        // makes 26, and A stays second.
        QCOMPARE(json.value(u"standings"_s).toArray()[1].toObject().value(u"points_for"_s).toInt(), 26);
    }

private:
    std::unique_ptr<Sandbox> sb;
};

QTEST_MAIN(TestLeaguePages)
#include "test_league_pages.moc"
