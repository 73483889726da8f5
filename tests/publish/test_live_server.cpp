// The match on the web: what the server answers to good and bad requests,
// its limits, and the push of every new page to the viewers.
#include "publish/LiveServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Two teams with the letters the picture names carry.
const QByteArray Page = "<DIV id=ver>6.1</DIV>\r\n<DIV id=d>Home Town;;</DIV>\r\n<DIV id=g>Away%3BSide;;</DIV>\r\n";

// Parsed reply of ask(). The status stays 0 in three cases: the connection failed, the bytes do
// not begin with "HTTP/1.1 ", or no blank line ends the head. A test that expects a real status
// then fails on the comparison.
struct Answer
{
    int status = 0; // 0: the connection closed without an answer
    QByteArray head, body;
};

// Sends raw bytes and reads until the server closes the connection.
Answer ask(quint16 port, const QByteArray &request)
{
    // A fresh socket for each call, so no connection state carries over from one request to the
    // next.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // If no connection is made within 3 s, the default Answer comes back with status 0.
    if (!socket.waitForConnected(3000))
        return {};
    socket.write(request);
    QByteArray all;
    QElapsedTimer t;
    t.start();
    // Reads until the server closes the connection, or for at most 5 s. Each call therefore relies
    // on the server closing after its answer; a connection kept open would make every call wait
    // the full 5 s.
    while (socket.state() == QAbstractSocket::ConnectedState && t.elapsed() < 5000) {
        socket.waitForReadyRead(200);
        all += socket.readAll();
    }
    // Picks up bytes still buffered when the state turned unconnected between two reads.
    all += socket.readAll();
    Answer answer;
    // The first blank line separates the head from the body; bytes after it belong to the body,
    // even when they contain further blank lines.
    const qsizetype split = all.indexOf("\r\n\r\n");
    if (!all.startsWith("HTTP/1.1 ") || split < 0)
        return answer;
    // The three digits after "HTTP/1.1 ": for "HTTP/1.1 404 Not Found", mid(9, 3) is "404" and the
    // status is 404.
    answer.status = all.mid(9, 3).toInt();
    // The head excludes the "\r\n\r\n", and the body starts the 4 bytes after it.
    answer.head = all.left(split);
    answer.body = all.mid(split + 4);
    return answer;
}

// Builds a raw request line, a Host header, the extra headers (each must end in "\r\n"), then the
// ending blank line. For example, get("/x", "HEAD") gives "HEAD /x HTTP/1.1\r\nHost:
// localhost\r\n\r\n". The target is sent exactly as given, so encoded and malformed paths reach
// the server unchanged.
QByteArray get(const QByteArray &target, const QByteArray &method = "GET", const QByteArray &headers = {})
{
    return method + ' ' + target + " HTTP/1.1\r\nHost: localhost\r\n" + headers + "\r\n";
}

} // namespace

// One server, on an OS-chosen loopback port, serves live_ for every slot. Qt Test runs private
// slots in declaration order, so beforeAnyPage publishes the page that the later slots expect to
// be served.
class TestLiveServer : public QObject
{
    Q_OBJECT

    QTemporaryDir outside_;
    // The export directory the server serves. outside_ holds the file that a symbolic link inside
    // it points to.
    QTemporaryDir live_;
    // Owned by the test object and destroyed with it, which ends the listening.
    std::unique_ptr<LiveServer> server_;
    quint16 port_ = 0;
    // The bytes of the period 1 picture, expected back unchanged as its body.
    QByteArray picture_ = "\xFF\xD8 period picture";

private slots:
    // Fills the export directory with one real picture and with traps under picture-like names: a
    // symbolic link out, a hard link to the journal, and copies with a dot or an "x" before the
    // name. Only then does the server start.
    void initTestCase()
    {
        const QDir dir(live_.path());
        // The name carries a space and a semicolon; requests spell the space as %20.
        QFile picture(dir.filePath(u"4_Home Town_VS_Away;Side_Period_1.jpeg"_s));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(picture_);
        picture.close();
        QFile secret(QDir(outside_.path()).filePath(u"secret.jpeg"_s));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("secret");
        secret.close();
        // A picture name that leads out of the export directory.
        QVERIFY(QFile::link(secret.fileName(), dir.filePath(u"4_Home Town_VS_Away;Side_Period_2.jpeg"_s)));
        // A hard link under a picture's name: the file could be any file of the directory.
        QFile journal(dir.filePath(u"journal-4.qms"_s));
        // Both the open and a non-empty write must succeed before the link is made.
        QVERIFY(journal.open(QIODevice::WriteOnly) && journal.write("journal") > 0);
        journal.close();
        // POSIX link() makes a second name for the same file and returns 0 on success, so this
        // test builds only where unistd.h exists.
        QCOMPARE(::link(QFile::encodeName(journal.fileName()).constData(),
                        QFile::encodeName(dir.filePath(u"4_Home Town_VS_Away;Side_Period_3.jpeg"_s)).constData()),
                 0);
        // Names that hold both clubs' names but are not the program's.
        for (const QString &name : {u".4_Home Town_VS_Away;Side_Period_1.jpeg"_s, u"x4_Home Town_VS_Away;Side_Period_1.jpeg"_s})
            QVERIFY(QFile::copy(dir.filePath(u"4_Home Town_VS_Away;Side_Period_1.jpeg"_s), dir.filePath(name)));

        // listen() answers an empty string on success and a message otherwise (portInUse shows one
        // containing "in use"). Port 0 lets the OS pick a free port, which port() reports.
        server_ = std::make_unique<LiveServer>(live_.path());
        QCOMPARE(server_->listen({QHostAddress(QHostAddress::LocalHost), 0}), QString());
        port_ = server_->port();
        QVERIFY(port_ > 0);
    }

    // Until something is published the page is answered 503. QTRY_COMPARE then retries the
    // request, so the test does not depend on the page being served at the instant publish()
    // returns.
    void beforeAnyPage()
    {
        QCOMPARE(ask(port_, get("/data.htm")).status, 503);
        // The 4 matches the number at the start of the picture names and the /match/4/ paths
        // below.
        server_->publish({4, true}, Page);
        QTRY_COMPARE(ask(port_, get("/data.htm")).status, 200);
    }

    // Each row is a raw request with its expected status and body. Every refused path must give
    // the same 404 text as a plain missing file.
    void requests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // what the body is, or empty for no body

        // The same bytes are expected from "/", "/index.html" and "/match/4/".
        const QByteArray viewer = liveViewerPage();
        QVERIFY(viewer.contains("<html"));
        QTest::newRow("viewer") << get("/") << 200 << viewer;
        QTest::newRow("viewer by name") << get("/index.html") << 200 << viewer;
        QTest::newRow("page, the bytes written") << get("/data.htm") << 200 << Page;
        // HEAD gives no body; requests() checks separately that Content-Length still equals the
        // page's size.
        QTest::newRow("page, head only") << get("/data.htm", "HEAD") << 200 << QByteArray();
        QTest::newRow("picture") << get("/4_Home%20Town_VS_Away;Side_Period_1.jpeg") << 200 << picture_;
        // Only HEAD is asked here: a GET on /live stays open as a stream (see push), and ask()
        // would wait out its 5 s.
        QTest::newRow("push channel, head only") << get("/live", "HEAD") << 200 << QByteArray();
        // A Content-Length is sent with POST and PUT, so their requests, body included, are
        // complete when the 405 comes.
        QTest::newRow("POST") << get("/data.htm", "POST", "Content-Length: 0\r\n") << 405 << "Only GET and HEAD\n"_ba;
        QTest::newRow("PUT") << get("/data.htm", "PUT", "Content-Length: 2\r\n") + "xx" << 405 << "Only GET and HEAD\n"_ba;
        QTest::newRow("DELETE") << get("/data.htm", "DELETE") << 405 << "Only GET and HEAD\n"_ba;
        QTest::newRow("OPTIONS") << get("/", "OPTIONS") << 405 << "Only GET and HEAD\n"_ba;
        const QByteArray notFound = "Not found\n";
        // Rows from here to the journal all try to reach a file other than the published ones.
        QTest::newRow("dot dot") << get("/../data.htm") << 404 << notFound;
        QTest::newRow("dot dot to the system") << get("/../../../../etc/passwd") << 404 << notFound;
        QTest::newRow("encoded dot dot") << get("/%2e%2e/%2e%2e/etc/passwd") << 404 << notFound;
        QTest::newRow("encoded slash") << get("/..%2f..%2fetc%2fpasswd") << 404 << notFound;
        QTest::newRow("absolute path") << get("/etc/passwd") << 404 << notFound;
        QTest::newRow("absolute form") << get("http://localhost/etc/passwd") << 404 << notFound;
        QTest::newRow("drive path") << get("/C:/Windows/win.ini") << 404 << notFound;
        QTest::newRow("backslashes") << get("/..\\..\\etc\\passwd") << 404 << notFound;
        QTest::newRow("encoded backslash") << get("/%5c..%5cdata.htm") << 404 << notFound;
        // The name is a valid picture name, but the file behind it lies outside the directory.
        QTest::newRow("symbolic link out") << get("/4_Home%20Town_VS_Away;Side_Period_2.jpeg") << 404 << notFound;
        QTest::newRow("picture of another match") << get("/4_Other_VS_Away;Side_Period_1.jpeg") << 404 << notFound;
        // The name is a valid picture name, but the content is the journal's.
        QTest::newRow("hard link") << get("/4_Home%20Town_VS_Away;Side_Period_3.jpeg") << 404 << notFound;
        QTest::newRow("hidden file") << get("/.4_Home%20Town_VS_Away;Side_Period_1.jpeg") << 404 << notFound;
        QTest::newRow("name not made by the program") << get("/x4_Home%20Town_VS_Away;Side_Period_1.jpeg") << 404 << notFound;
        QTest::newRow("the journal") << get("/journal-4.qms") << 404 << notFound;
        // The same files under the match's number.
        QTest::newRow("match: viewer") << get("/match/4/") << 200 << viewer;
        QTest::newRow("match: page") << get("/match/4/data.htm") << 200 << Page;
        QTest::newRow("match: picture") << get("/match/4/4_Home%20Town_VS_Away;Side_Period_1.jpeg") << 200 << picture_;
        // Without the trailing slash, the match's page is answered with a 301 redirect and not
        // served.
        QTest::newRow("match: without its slash") << get("/match/4") << 301 << "Moved\n"_ba;
        QTest::newRow("match: hard link") << get("/match/4/4_Home%20Town_VS_Away;Side_Period_3.jpeg") << 404 << notFound;
        // Only match 4 is published, and only its plain decimal spelling is accepted.
        QTest::newRow("match: unknown") << get("/match/5/data.htm") << 404 << notFound;
        QTest::newRow("match: no number") << get("/match/abc/data.htm") << 404 << notFound;
        QTest::newRow("match: absent") << get("/match//data.htm") << 404 << notFound;
        QTest::newRow("match: negative") << get("/match/-4/data.htm") << 404 << notFound;
        QTest::newRow("match: leading zero") << get("/match/04/data.htm") << 404 << notFound;
        QTest::newRow("match: huge") << get("/match/99999999999999999999/data.htm") << 404 << notFound;
        // 4294967300 is 2^32 + 4, which would read as 4 if the number were cut to 32 bits.
        QTest::newRow("match: beyond int") << get("/match/4294967300/data.htm") << 404 << notFound;
        QTest::newRow("match: sign") << get("/match/+4/data.htm") << 404 << notFound;
        QTest::newRow("match: SQL") << get("/match/4%20or%201=1/data.htm") << 404 << notFound;
        QTest::newRow("match: dot dot") << get("/match/4/../../etc/passwd") << 404 << notFound;
        QTest::newRow("match: encoded dot dot") << get("/match/4/%2e%2e/%2e%2e/etc/passwd") << 404 << notFound;
        QTest::newRow("match: encoded slash") << get("/match/4%2f..%2f..%2fetc%2fpasswd") << 404 << notFound;
        QTest::newRow("match: backslashes") << get("/match/4/..\\..\\data.htm") << 404 << notFound;
        // Both "x" and "-1" are refused with 400, so since must be a non-negative number.
        QTest::newRow("match: since not a number") << get("/match/4/data.json?since=x") << 400
                                                   << "since is the number of an event\n"_ba;
        QTest::newRow("match: since negative") << get("/match/4/data.json?since=-1") << 400
                                               << "since is the number of an event\n"_ba;
        QTest::newRow("index of one match: POST") << get("/matches.json", "POST", "Content-Length: 0\r\n") << 405
                                                  << "Only GET and HEAD\n"_ba;
        QTest::newRow("other file") << get("/data.htm.tmp") << 404 << notFound;
        const QByteArray tooLarge = "Request too large\n";
        // A request line longer than MaxRequestBytes gives 431 with its own body text.
        QTest::newRow("long request line") << get("/" + QByteArray(LiveServer::MaxRequestBytes, 'a')) << 431 << tooLarge;
        QTest::newRow("long header") << get("/", "GET", "X-Big: " + QByteArray(LiveServer::MaxRequestBytes, 'b') + "\r\n")
                                     << 431 << tooLarge;
        // Sent whole before the answer is read: the answer is not lost to a reset.
        QTest::newRow("a megabyte") << get("/", "GET", "X-Big: " + QByteArray(1024 * 1024, 'b') + "\r\n") << 431
                                    << tooLarge;
    }

    // Sends one row's request and compares status and body. The head check applies only to the
    // "page, head only" row, the one request beginning "HEAD /data.htm".
    void requests()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const Answer answer = ask(port_, request);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.body, body);
        if (request.startsWith("HEAD /data.htm"))
            QVERIFY(answer.head.contains("Content-Length: " + QByteArray::number(Page.size())));
    }

    // Sockets that never finish a request, or never read their answer, hold
    // nobody up and are let go.
    void stalledClients()
    {
        // half sends a head with no ending blank line. deaf sends a full request but, with a
        // 1-byte read buffer, does not take its answer in.
        QTcpSocket half, deaf;
        half.connectToHost(QHostAddress::LocalHost, port_);
        deaf.connectToHost(QHostAddress::LocalHost, port_);
        QVERIFY(half.waitForConnected() && deaf.waitForConnected());
        half.write("GET /data.htm HTTP/1.1\r\nHost: x\r\n");
        deaf.setReadBufferSize(1);
        deaf.write(get("/"));
        QElapsedTimer t;
        t.start();
        // A third client is still answered within 1 s while the other two hang.
        QCOMPARE(ask(port_, get("/data.htm")).status, 200);
        QVERIFY2(t.elapsed() < 1000, qPrintable(u"answered after %1 ms"_s.arg(t.elapsed())));
        // The server must close the unfinished request within RequestTimeoutMs, plus 3 s of slack.
        QTRY_COMPARE_WITH_TIMEOUT(half.state(), QAbstractSocket::UnconnectedState, LiveServer::RequestTimeoutMs + 3000);
    }

    // At the cap the oldest connection that has not sent its request makes
    // room; with every connection a viewer, the next is refused with a word,
    // also when it sent its request before reading.
    void connectionCap()
    {
        // Fills the cap with connections that never send a request.
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < LiveServer::connectionCap(); ++i) {
            idle.push_back(std::make_unique<QTcpSocket>());
            idle.back()->connectToHost(QHostAddress::LocalHost, port_);
            QVERIFY(idle.back()->waitForConnected());
        }
        QElapsedTimer t;
        t.start();
        // One more client is still answered quickly: the cap makes room instead of refusing.
        QCOMPARE(ask(port_, get("/data.htm")).status, 200);
        QVERIFY2(t.elapsed() < 1000, qPrintable(u"answered after %1 ms"_s.arg(t.elapsed())));
        // The room comes from the oldest idle connection, the first one opened.
        QTRY_COMPARE(idle.front()->state(), QAbstractSocket::UnconnectedState);
        // Destroying the sockets closes them, which frees the cap for the viewers below.
        idle.clear();
        for (int i = 0; i < LiveServer::connectionCap(); ++i) {
            idle.push_back(std::make_unique<QTcpSocket>());
            idle.back()->connectToHost(QHostAddress::LocalHost, port_);
            QVERIFY(idle.back()->waitForConnected());
            // Sent now, not when the loop ends: a request not complete in time is dropped.
            idle.back()->write(get("/live"));
            QVERIFY(idle.back()->waitForBytesWritten());
        }
        // Every one of them a viewer now: it has its first page.
        for (auto &viewer : idle)
            QTRY_VERIFY(viewer->bytesAvailable() > 0 || viewer->waitForReadyRead(100));
        // With every slot held by a viewer, a new client gets 503 instead of waiting.
        QCOMPARE(ask(port_, get("/data.htm")).status, 503);
        idle.clear();
        // Closing the viewers frees their slots; the request is retried until it is served again.
        QTRY_COMPARE(ask(port_, get("/data.htm")).status, 200);
    }

    void push()
    {
        QTcpSocket viewer;
        viewer.connectToHost(QHostAddress::LocalHost, port_);
        QVERIFY(viewer.waitForConnected());
        viewer.write(get("/live"));
        QByteArray stream;
        // Counts events as "\n\n" pairs in all bytes read so far. The HTTP head ends "\r\n\r\n",
        // which contains no "\n\n", so only events are counted.
        const auto events = [&] {
            stream += viewer.readAll();
            return stream.count("\n\n");
        };
        // The head and the page there is come at once, every new page as it is published.
        QTRY_COMPARE(events(), 1);
        QVERIFY(stream.startsWith("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n"));
        // Each CRLF-ended line of the page becomes one "data: " line ending in "\n"; an extra "\n"
        // closes the event.
        const QByteArray asEvent = "data: <DIV id=ver>6.1</DIV>\ndata: <DIV id=d>Home Town;;</DIV>\n"
                                   "data: <DIV id=g>Away%3BSide;;</DIV>\n\n";
        QVERIFY(stream.endsWith(asEvent));
        server_->publish({4, true}, Page + "<DIV id=br_akc>11</DIV>\r\n");
        QTRY_COMPARE(events(), 2);
        // chopped(1) removes the closing "\n", so the new page line follows the old lines and then
        // its own blank line.
        QVERIFY(stream.endsWith(asEvent.chopped(1) + "data: <DIV id=br_akc>11</DIV>\n\n"));
        // A viewer is not let go by the request timer.
        QTest::qWait(LiveServer::RequestTimeoutMs + 500);
        QCOMPARE(viewer.state(), QAbstractSocket::ConnectedState);
        // After the wait, a third publish still reaches the same connection.
        server_->publish({4, true}, Page);
        QTRY_COMPARE(events(), 3);
    }

    // Rows map a setting's text to "off", "bad", or "address port" as parsed.
    void listenSettings_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("address"); // "off", "bad", or the address and port
        QTest::newRow("off") << u"off"_s << u"off"_s;
        // "off" is matched in any case.
        QTest::newRow("OFF") << u"OFF"_s << u"off"_s;
        QTest::newRow("all addresses") << u"0.0.0.0:8080"_s << u"0.0.0.0 8080"_s;
        QTest::newRow("IPv6") << u"[::1]:9000"_s << u"::1 9000"_s;
        QTest::newRow("no port") << u"127.0.0.1"_s << u"bad"_s;
        QTest::newRow("port too big") << u"127.0.0.1:70000"_s << u"bad"_s;
        QTest::newRow("host name") << u"example:80"_s << u"bad"_s;
    }

    void listenSettings()
    {
        QFETCH(QString, value);
        QFETCH(QString, address);
        try {
            const auto where = parseLiveListen(value);
            // An empty result means the server is off; a value is rendered as its address, a space
            // and its port.
            QCOMPARE(where ? where->address.toString() + ' ' + QString::number(where->port) : u"off"_s, address);
        } catch (const std::invalid_argument &e) {
            QCOMPARE(u"bad"_s, address);
            // A refused value comes back as std::invalid_argument whose message quotes that value.
            QVERIFY(QString::fromUtf8(e.what()).contains(value));
        }
    }

    void portInUse()
    {
        // A second server on the port the first one already holds; it is destroyed at the end of
        // the slot.
        LiveServer second(live_.path());
        const QString problem = second.listen({QHostAddress(QHostAddress::LocalHost), port_});
        QVERIFY2(problem.contains(u"in use"_s), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(TestLiveServer)
#include "test_live_server.moc"
