// A round of the league on one server database: eight desks, each a process
// of its own keying the example match through the console window at a desk's
// pace (an entry every 1-3 s, random, seeded), one `quintara --serve` of the
// whole database, and 400 push clients spread over the eight matches (half on
// the live page's channel as the viewer page reads it, half on the JSON
// feed's), read on a thread of their own. Everything runs on this computer:
// a private Firebird server on a free port, loopback connections.
//
// Prints each desk's entry latency, the time from an entry's commit to the
// push message carrying it reaching each client (median, p99), the clients
// served, and the peak memory (VmHWM) and CPU time of the --serve process.
// Targets: commit to arrival median <= 300 ms and p99 <= 1 s, entry p99 <=
// 16 ms, server memory <= 300 MB.
//
// The commit is stamped at the desk by its journal: the console writes an
// entry's line right after the commit, before it shows the entry, and the
// file's modification time is when (to the kernel's file-time tick, a few ms).
// With it goes the number of the match's event records; a client has the
// event when a message lists that many (`eventCount` of the feed, `br_akc` of
// the page: the match start and the ten starters, then the records). Records
// are counted, not numbered: a record deleted from the event log leaves a
// gap in the numbers. Both sides read the system's real-time clock.
//
//   bench_league [--seconds N | --short] [--desks N] [--clients N]
//       desks key for about N seconds (default 180; --short: 30, a check);
//       fewer desks or clients tell what the round adds to one desk's entries
//   bench_league --desk LOCATION HOME SEED ENTRIES   one desk (run by the above)
#include "BenchSupport.h"
#include "LeagueDatabase.h"
#include "ReplayBench.h"
#include "app/MatchReplay.h"
#include "common/AppPaths.h"
#include "console/widgets/MatchConsole.h"
#include "data/DataModule.h"
#include "data/FbService.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int RoundDesks = 8;
constexpr int RoundClients = 400;
constexpr int DefaultSeconds = 180;
constexpr int ShortSeconds = 30;
// A statistician's pause between entries, uniform between these.
constexpr int ShortestPauseMs = 1000, LongestPauseMs = 3000;
// Desks of a round open their matches within a few seconds, not all in one.
constexpr int DeskStaggerMs = 1500;

// The live page and the feed list the match start and the ten starters before the event records.
constexpr int ListedBeforeTheRecords = 11;

// Microseconds of the real-time clock, the one file times are in.
qint64 now()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// When a file was last written, in the microseconds of now().
qint64 lastWritten(const QString &file)
{
    struct stat info{};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        throw std::runtime_error("no journal at " + file.toStdString());
    return qint64(info.st_mtim.tv_sec) * 1000000 + info.st_mtim.tv_nsec / 1000;
}

// ---- one desk -------------------------------------------------------------

MatchConsole *openConsole()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *console = qobject_cast<MatchConsole *>(w))
            return console;
    return nullptr;
}

// Keys the first ENTRIES entries of the example match with a pause of 1-3 s
// after each. Prints "match ID" once the match is open, and at the end a
// "stamp ID RECORDS MICROSECONDS" line for every entry that added an event
// record (the match's records then, its journal line's time), then its
// latency figures.
int keyAtDeskPace(int argc, char **argv)
{
    const QString location = QString::fromLocal8Bit(argv[2]), home = QString::fromLocal8Bit(argv[3]);
    const auto seed = std::mt19937::result_type(QByteArray(argv[4]).toUInt());
    const qsizetype entries = QByteArray(argv[5]).toInt();
    const ReplayBench bench(argc, argv);
    DataModule module({location, home});
    if (!module.start() || !module.connected())
        throw std::runtime_error("the database did not open");
    MatchScript script = bench.example();
    script.entries = script.entries.mid(0, entries);

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pauseMs(ShortestPauseMs, LongestPauseMs);
    std::vector<double> latencies;
    std::vector<std::pair<int, qint64>> stamps; // event records, the journal line's time
    MatchSession *session = nullptr;
    QString journal;
    int records = 0;
    // Read in the statistician's pause, after the entry's time was taken.
    const auto recordsNow = [&] {
        return module.db().scalar(QStringLiteral("select count(*) from DTT where IDM = ?"), {session->matchId()}).toInt();
    };
    // The desk writes its live page and takes its opening backup as a console
    // does (QUINTARA_LIVE_DIR names its own directory); the league's --serve
    // is the web, so the desk keeps out of it.
    MatchReplay replay(false, {.exportDirectory = AppPaths::exportDirectory(),
                               .publishing = QDir().mkpath(AppPaths::exportDirectory()),
                               .servingByDefault = false});
    replay.entryPlayed = [&](const ScriptEntry &, qint64 nanoseconds) {
        latencies.push_back(double(nanoseconds) / 1e6);
        if (!session) {
            MatchConsole *console = openConsole();
            if (!console)
                throw std::runtime_error("no console");
            session = &console->session();
            journal = session->journal().fileName(session->matchId());
            records = recordsNow();
            std::printf("match %d\n", session->matchId());
            std::fflush(stdout);
        }
        // An undo takes a record back: the next entry's record is counted again.
        const int now = recordsNow();
        if (now > records)
            stamps.emplace_back(now, lastWritten(journal));
        records = now;
        // The statistician's pause: the console's timers (the live page) run meanwhile.
        QEventLoop pause;
        QTimer::singleShot(pauseMs(random), &pause, &QEventLoop::quit);
        pause.exec();
    };
    const MatchReplay::Outcome outcome = replay.run(script);
    if (!outcome.succeeded())
        throw std::runtime_error("the example match was refused: " +
                                 (outcome.refusals.isEmpty() ? QString() : outcome.refusals.first().message).toStdString());
    for (const auto &[counted, at] : stamps)
        std::printf("stamp %d %d %lld\n", outcome.matchId, counted, at);
    // The private server's file is on this computer too.
    reportLatencies("entry", latencies, location.section(QLatin1Char(':'), -1));
    return 0;
}

// ---- the push clients -----------------------------------------------------

// The number of events a pushed message carries: the feed's "eventCount",
// the page's "br_akc" line; -1 when it holds neither.
int EventCount(const QByteArray &message, bool json)
{
    const QByteArray key = json ? QByteArrayLiteral("\"eventCount\":") : QByteArrayLiteral("id=br_akc>");
    qsizetype at = message.indexOf(key);
    if (at < 0)
        return -1;
    at += key.size();
    while (at < message.size() && message.at(at) == ' ')
        ++at;
    int count = 0;
    bool any = false;
    for (; at < message.size() && message.at(at) >= '0' && message.at(at) <= '9'; ++at, any = true)
        count = count * 10 + (message.at(at) - '0');
    return any ? count : -1;
}

// Push clients on the --serve process's channels, living on a thread of
// their own as viewers elsewhere would. Each notes when it was served its
// first message and when each later one arrived, with its event count.
class PushClients : public QObject
{
public:
    struct Client
    {
        int match = 0;
        bool json = false;
        int status = 0;       // of the answer's head; 0 before it
        qint64 ready = -1;    // the first message: from here on it follows the match
        bool dropped = false; // closed by the server after it was served
        int attempts = 0;
        QByteArray unread;
        std::vector<std::pair<qint64, int>> messages; // arrival, event count
    };

    explicit PushClients(quint16 port) : port_(port) {}

    void open(int match, int count)
    {
        for (int i = 0; i < count; ++i) {
            clients_.push_back({});
            clients_.back().match = match;
            clients_.back().json = i % 2 == 1;
            connectClient(&clients_.back());
        }
    }

    void closeAll()
    {
        closing_ = true;
        for (QTcpSocket *socket : findChildren<QTcpSocket *>()) {
            socket->disconnect();
            delete socket;
        }
    }

    // Read once the clients' thread has ended.
    const std::deque<Client> &clients() const { return clients_; }

private:
    static constexpr int MaxAttempts = 120;
    static constexpr int RetryMs = 250;

    void connectClient(Client *client)
    {
        ++client->attempts;
        client->status = 0;
        client->unread.clear();
        auto *socket = new QTcpSocket(this);
        connect(socket, &QTcpSocket::connected, socket, [socket, client] {
            socket->write("GET /match/" + QByteArray::number(client->match) + "/live" +
                          (client->json ? "?format=json" : "") + " HTTP/1.1\r\nHost: localhost\r\n\r\n");
        });
        connect(socket, &QTcpSocket::readyRead, socket, [socket, client] { read(socket, client); });
        connect(socket, &QTcpSocket::stateChanged, this, [this, socket, client](QAbstractSocket::SocketState state) {
            if (state != QAbstractSocket::UnconnectedState)
                return;
            socket->deleteLater();
            if (client->ready >= 0)
                client->dropped = true;
            // Not served yet (the server has not read the new match) or the
            // connection failed: again, a moment later. Refused (503): not.
            else if (client->status != 503 && client->attempts < MaxAttempts)
                QTimer::singleShot(RetryMs, this, [this, client] {
                    if (!closing_)
                        connectClient(client);
                });
        });
        socket->connectToHost(QHostAddress::LocalHost, port_);
    }

    static void read(QTcpSocket *socket, Client *client)
    {
        const qint64 now = ::now();
        client->unread += socket->readAll();
        if (client->status == 0) {
            const qsizetype headEnd = client->unread.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            client->status = client->unread.mid(9, 3).toInt(); // "HTTP/1.1 200 OK"
            client->unread.remove(0, headEnd + 4);
        }
        if (client->status != 200) {
            client->unread.clear();
            return;
        }
        for (qsizetype end; (end = client->unread.indexOf("\n\n")) >= 0;) {
            const int count = EventCount(client->unread.left(end), client->json);
            client->unread.remove(0, end + 2);
            if (client->ready < 0)
                client->ready = now;
            client->messages.emplace_back(now, count);
        }
    }

    quint16 port_;
    bool closing_ = false;
    std::deque<Client> clients_; // their addresses stay put as more are added
};

// ---- the round ------------------------------------------------------------

struct Stamp
{
    int match = 0, records = 0;
    qint64 at = 0;
};

double percentile(const std::vector<double> &sorted, double q)
{
    return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))];
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// A field of /proc/PID/status ("VmHWM") in MB.
double statusMegabytes(qint64 pid, const char *field)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    file.open(QIODevice::ReadOnly);
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(QByteArray(field) + ':'))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// User and system CPU time of a process, in seconds.
double cpuSeconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    file.open(QIODevice::ReadOnly);
    const QByteArray stat = file.readAll();
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Runs the event loop until `done` says so or `timeoutMs` passed; answers `done()`.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(50);
    limit.start(timeoutMs);
    if (!done())
        loop.exec();
    return done();
}

// `quintara --serve` of the whole database on a free loopback port; answers the port.
quint16 startServe(QProcess &serve, const QString &database, const QString &home)
{
    QProcessEnvironment environment = environmentOfItsOwn();
    environment.insert(QStringLiteral("QUINTARA_DATABASE"), database);
    environment.insert(QStringLiteral("QUINTARA_HOME"), home);
    environment.insert(QStringLiteral("QUINTARA_LIVE_LISTEN"), QStringLiteral("127.0.0.1:0"));
    serve.setProcessEnvironment(environment);
    serve.start(QStringLiteral(QUINTARA_PROGRAM), {QStringLiteral("--serve")});
    const QRegularExpression listening(QStringLiteral("Serving every match on port (\\d+)"));
    QByteArray said;
    while (serve.waitForReadyRead(60000)) {
        said += serve.readAllStandardOutput();
        if (const auto m = listening.match(QString::fromUtf8(said)); m.hasMatch())
            return quint16(m.captured(1).toUInt());
    }
    throw std::runtime_error("--serve did not start: " + serve.readAllStandardError().toStdString());
}

// Each entry's commit to its arrival at every client of its match that was
// following the match by then; answers the delays in ms (sorted), the first
// arrival per entry (sorted), and the deliveries that never came.
struct Deliveries
{
    std::vector<double> all, first;
    size_t missing = 0;
};
Deliveries deliver(const std::vector<Stamp> &stamps, const std::deque<PushClients::Client> &clients)
{
    Deliveries d;
    for (const Stamp &stamp : stamps) {
        double first = -1;
        for (const PushClients::Client &client : clients) {
            if (client.match != stamp.match || client.ready < 0 || client.ready > stamp.at)
                continue;
            auto m = std::lower_bound(client.messages.begin(), client.messages.end(), std::pair(stamp.at, -1));
            while (m != client.messages.end() && m->second < ListedBeforeTheRecords + stamp.records)
                ++m;
            if (m == client.messages.end()) {
                ++d.missing;
                continue;
            }
            const double delay = double(m->first - stamp.at) / 1000.0;
            d.all.push_back(delay);
            first = first < 0 ? delay : std::min(first, delay);
        }
        if (first >= 0)
            d.first.push_back(first);
    }
    std::sort(d.all.begin(), d.all.end());
    std::sort(d.first.begin(), d.first.end());
    return d;
}

struct Options
{
    int seconds = DefaultSeconds;
    int desks = RoundDesks;
    int clients = RoundClients;
};

int round(int argc, char **argv, const Options &options)
{
    const int seconds = options.seconds, deskCount = options.desks, clientCount = options.clients;
    const QString program = QString::fromLocal8Bit(argv[0]);
    const ReplayBench bench(argc, argv);
    QTemporaryDir work;
    const QString loadBefore = loadAverage();
    const QString backup = leagueBackup(bench, work.path());
    const PrivateFirebirdServer server(QDir(work.path()).filePath(QStringLiteral("server")));
    const QString database = server.location(QStringLiteral("league.fdb"));
    fb::Service::restore(backup, database, {QStringLiteral("SYSDBA"), DataModule::PasswordCandidates.first()});

    QProcess serve;
    const QString serveHome = QDir(work.path()).filePath(QStringLiteral("serve"));
    QDir().mkpath(serveHome);
    const quint16 port = startServe(serve, database, serveHome);

    QThread clientThread;
    PushClients clients(port);
    clients.moveToThread(&clientThread);
    clientThread.start();

    // At 2 s an entry on average.
    const int entries = std::max(12, seconds * 2000 / (ShortestPauseMs + LongestPauseMs));
    std::printf("%d desks keying %d entries each at an entry every %d-%d s into one server database, "
                "one --serve, %d push clients (load average before: %s)\n",
                deskCount, entries, ShortestPauseMs / 1000, LongestPauseMs / 1000, clientCount, qPrintable(loadBefore));
    std::fflush(stdout);
    struct Desk
    {
        QProcess process;
        QByteArray said;
        bool announced = false;
        bool ended = false;
    };
    std::vector<std::unique_ptr<Desk>> desks;
    for (int i = 0; i < deskCount; ++i) {
        auto desk = std::make_unique<Desk>();
        const QString home = QDir(work.path()).filePath(QStringLiteral("desk-%1").arg(i + 1));
        QDir().mkpath(home);
        QProcessEnvironment environment = environmentOfItsOwn();
        environment.insert(QStringLiteral("QUINTARA_HOME"), home);
        environment.insert(QStringLiteral("QUINTARA_LIVE_DIR"), QDir(home).filePath(QStringLiteral("live")));
        desk->process.setProcessEnvironment(environment);
        // Its clients as soon as its match is open.
        QObject::connect(&desk->process, &QProcess::readyReadStandardOutput, &desk->process,
                         [d = desk.get(), &clients, perMatch = clientCount / deskCount] {
            d->said += d->process.readAllStandardOutput();
            static const QRegularExpression opened(QStringLiteral("^match (\\d+)$"),
                                                   QRegularExpression::MultilineOption);
            if (const auto m = opened.match(QString::fromUtf8(d->said)); !d->announced && m.hasMatch()) {
                d->announced = true;
                const int match = m.captured(1).toInt();
                QMetaObject::invokeMethod(&clients, [&clients, match, perMatch] { clients.open(match, perMatch); });
            }
        });
        QObject::connect(&desk->process, &QProcess::finished, &desk->process, [d = desk.get()] { d->ended = true; });
        QObject::connect(&desk->process, &QProcess::errorOccurred, &desk->process, [d = desk.get()](QProcess::ProcessError e) {
            d->ended = d->ended || e == QProcess::FailedToStart;
        });
        QTimer::singleShot(i * DeskStaggerMs, &desk->process, [d = desk.get(), program, database, home, i, entries] {
            d->process.start(program, {QStringLiteral("--desk"), database, home, QString::number(20261212 + i),
                                       QString::number(entries)});
        });
        desks.push_back(std::move(desk));
    }
    const int allowedMs = deskCount * DeskStaggerMs + entries * LongestPauseMs + 300000;
    if (!waitFor([&] { return std::all_of(desks.begin(), desks.end(), [](const auto &d) { return d->ended; }); },
                 allowedMs))
        throw std::runtime_error("the desks did not end in time");
    // The last pages reach the clients.
    waitFor([] { return false; }, 3000);
    const double peakMemory = statusMegabytes(serve.processId(), "VmHWM");
    const double serveCpu = cpuSeconds(serve.processId());
    const QString loadAfter = loadAverage();
    QMetaObject::invokeMethod(&clients, [&clients] { clients.closeAll(); }, Qt::BlockingQueuedConnection);
    clientThread.quit();
    clientThread.wait();
    ::kill(pid_t(serve.processId()), SIGTERM);
    serve.waitForFinished(30000);

    std::vector<Stamp> stamps;
    std::vector<double> allEntries;
    for (size_t i = 0; i < desks.size(); ++i) {
        Desk &d = *desks[i];
        d.said += d.process.readAllStandardOutput();
        if (d.process.exitStatus() != QProcess::NormalExit || d.process.exitCode() != 0)
            throw std::runtime_error("a desk failed: " + d.process.readAllStandardError().toStdString());
        for (const QByteArray &line : d.said.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) == "stamp")
                stamps.push_back({words.value(1).toInt(), words.value(2).toInt(), words.value(3).toLongLong()});
            else if (words.value(0) == "entry")
                std::printf("  desk %zu: %s\n", i + 1, line.simplified().constData());
        }
    }
    std::printf("  --serve: peak memory (VmHWM) %.1f MB, CPU %.1f s\n", peakMemory, serveCpu);
    std::printf("  load average after: %s\n", qPrintable(loadAfter));
    if (const QByteArray errors = serve.readAllStandardError(); !errors.isEmpty())
        std::printf("  --serve said: %s\n", errors.simplified().constData());
    if (clientCount < deskCount)
        return 0;
    const Deliveries delivered = deliver(stamps, clients.clients());
    if (delivered.all.empty())
        throw std::runtime_error("no entry reached a client");
    int followed = 0, refused = 0, dropped = 0;
    size_t messages = 0;
    for (const PushClients::Client &c : clients.clients()) {
        followed += c.ready >= 0;
        refused += c.status == 503;
        dropped += c.dropped;
        messages += c.messages.size();
    }
    std::printf("  push clients: %d followed their match, %d refused (503), %d dropped by the server; "
                "%zu messages received\n",
                followed, refused, dropped, messages);
    std::printf("  commit to arrival, each entry at each client: %zu arrivals, median %.1f ms, p99 %.1f ms, "
                "max %.1f ms; %zu never arrived\n",
                delivered.all.size(), percentile(delivered.all, 0.5), percentile(delivered.all, 0.99),
                delivered.all.back(), delivered.missing);
    std::printf("  commit to arrival, each entry at its first client: %zu entries, median %.1f ms, p99 %.1f ms, "
                "max %.1f ms\n",
                delivered.first.size(), percentile(delivered.first, 0.5), percentile(delivered.first, 0.99),
                delivered.first.back());
    return 0;
}

Options parse(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        bool number = false;
        const int value = arguments.value(i + 1).toInt(&number);
        if (a == QLatin1String("--short")) {
            options.seconds = ShortSeconds;
            continue;
        }
        if (!number || value < (a == QLatin1String("--clients") ? 0 : 1))
            throw std::invalid_argument("usage: bench_league [--seconds N | --short] [--desks N] [--clients N]");
        if (a == QLatin1String("--seconds"))
            options.seconds = value;
        else if (a == QLatin1String("--desks"))
            options.desks = value;
        else if (a == QLatin1String("--clients"))
            options.clients = value;
        else
            throw std::invalid_argument("usage: bench_league [--seconds N | --short] [--desks N] [--clients N]");
        ++i;
    }
    return options;
}

} // namespace

int main(int argc, char **argv)
try {
    if (argc == 6 && qstrcmp(argv[1], "--desk") == 0)
        return keyAtDeskPace(argc, argv);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return round(argc, argv, parse(arguments));
} catch (const std::exception &e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
}
