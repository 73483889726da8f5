#include "publish/LiveServer.h"

#include "common/Transliterate.h"
#include "publish/AtomicFile.h"
#include "publish/LiveFeed.h"

#include <QAbstractHttpServer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files the process keeps open beside the web's connections: the engine's,
// the program's own, a report being written.
constexpr rlim_t FilesBesideConnections = 256;

// Every connection is a file descriptor. At the limit accept() fails and
// Qt's server stops accepting for good, so the soft limit is raised to hold
// the cap (as far as the hard limit lets) and the cap kept below it.
int capWithinFileLimit()
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return LiveServer::MaxConnections;
    const rlim_t wanted = LiveServer::MaxConnections + FilesBesideConnections;
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < wanted) {
        files.rlim_cur = files.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, files.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur == RLIM_INFINITY || files.rlim_cur >= wanted)
        return LiveServer::MaxConnections;
    return int(std::max<rlim_t>(files.rlim_cur, 2 * FilesBesideConnections) - FilesBesideConnections);
}

} // namespace

int LiveServer::connectionCap()
{
    static const int cap = capWithinFileLimit();
    return cap;
}

std::optional<LiveListenAddress> parseLiveListen(const QString &value)
{
    const QString text = value.trimmed();
    if (text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool portOk = false;
    const uint port = text.mid(colon + 1).toUInt(&portOk);
    LiveListenAddress where{QHostAddress(host), quint16(port)};
    if (colon < 0 || where.address.isNull() || !portOk || port > 65535)
        throw std::invalid_argument(
            QStringLiteral("QUINTARA_LIVE_LISTEN is \"%1\", not ADDRESS:PORT or off").arg(value).toStdString());
    return where;
}

std::optional<LiveListenAddress> liveListenFromEnvironment(bool servingByDefault)
{
    const QString value = qEnvironmentVariable("QUINTARA_LIVE_LISTEN");
    if (value.isEmpty())
        return servingByDefault ? std::optional(LiveListenAddress{QHostAddress(QHostAddress::LocalHost), LiveDefaultPort})
                                : std::nullopt;
    return parseLiveListen(value);
}

QByteArray liveViewerPage()
{
    QFile file(QStringLiteral(":/live/index.html"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QString writeLiveViewer(const QString &directory)
{
    return saveAtomically(QDir(directory).filePath(QLatin1String(LiveViewerFileName)), liveViewerPage());
}

namespace {

QByteArray resource(const QString &name)
{
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// An answer before it becomes bytes: what caches in front may do with it.
struct Reply
{
    int status = 404;
    QByteArray type = "text/plain; charset=utf-8";
    QByteArray body = "Not found\n";
    int maxAge = -1; // -1: no cache keeps it
    QByteArray extraHeaders;
};

Reply text(int status, const QByteArray &body) { return {status, "text/plain; charset=utf-8", body, -1, {}}; }
Reply notFound() { return {}; }
Reply found(const QByteArray &type, const QByteArray &body, int maxAge) { return {200, type, body, maxAge, {}}; }

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

// A strong validator of the bytes: the same body, the same tag.
QByteArray entityTag(const QByteArray &body)
{
    return '"' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(20) + '"';
}

bool tagMatches(const QByteArray &ifNoneMatch, const QByteArray &tag)
{
    for (const QByteArray &candidate : ifNoneMatch.split(',')) {
        QByteArray t = candidate.trimmed();
        if (t.startsWith("W/"))
            t = t.mid(2);
        if (t == tag || t == "*")
            return true;
    }
    return false;
}

QByteArray head(int status, const QByteArray &type, qsizetype length, const QByteArray &cache, const QByteArray &extra)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    if (!type.isEmpty())
        head += "Content-Type: " + type + "\r\n";
    head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    // A browser takes every answer for what it says it is.
    head += "Cache-Control: " + cache + "\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n";
    return head + extra + "\r\n";
}

QByteArray response(const Reply &reply, bool withBody, const QByteArray &ifNoneMatch = {})
{
    if (reply.status != 200 || reply.maxAge < 0)
        return head(reply.status, reply.type, reply.body.size(), "no-store", reply.extraHeaders) +
               (withBody ? reply.body : QByteArray());
    const QByteArray tag = entityTag(reply.body);
    const QByteArray cache = "public, max-age=" + QByteArray::number(reply.maxAge);
    const QByteArray extra = "ETag: " + tag + "\r\n" + reply.extraHeaders;
    if (!ifNoneMatch.isEmpty() && tagMatches(ifNoneMatch, tag))
        return head(304, {}, 0, cache, extra);
    return head(200, reply.type, reply.body.size(), cache, extra) + (withBody ? reply.body : QByteArray());
}

// Answers a socket that may still be sending, and lets it finish: the
// answer's bytes go out, our side of the connection is shut, and what the
// client still sends is read and dropped until it closes. Closing a socket
// with unread bytes would reset the connection and lose the answer.
void answerAndDrain(QTcpSocket *socket, const QByteArray &answer)
{
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    const auto shutWhenSent = [socket] {
        if (socket->bytesToWrite() == 0)
            ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, shutWhenSent);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(LiveServer::RequestTimeoutMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->readAll();
    socket->write(answer);
}

// Accepts connections up to the cap and watches each until it has
// completed its request: a request larger than the limit gets 431, one
// that is not complete in time is dropped, and at the cap the oldest
// connection still sending its request makes room for the new one.
class BoundedTcpServer final : public QTcpServer
{
public:
    explicit BoundedTcpServer(QObject *parent) : QTcpServer(parent)
    {
        // Memory of many closed connections goes back to the system.
        trim_.setSingleShot(true);
        trim_.setInterval(1000);
        connect(&trim_, &QTimer::timeout, this, [] { malloc_trim(0); });
    }

    // The request of `socket` is complete: it is answered, or a viewer.
    void completed(QTcpSocket *socket) { pending_.removeOne(socket); }

protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        if (open_.size() >= cap_ && !pending_.isEmpty()) {
            QTcpSocket *oldest = pending_.takeFirst();
            open_.remove(oldest);
            oldest->abort();
        }
        if (open_.size() >= cap_) {
            answerAndDrain(socket, response(text(503, "Too many viewers\n"), true));
            return;
        }
        open_.insert(socket);
        connect(socket, &QObject::destroyed, this, [this, socket] {
            open_.remove(socket);
            pending_.removeOne(socket);
            trim_.start();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        pending_.append(socket);
        auto received = std::make_shared<qint64>(0);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            *received += socket->bytesAvailable();
            if (*received <= LiveServer::MaxRequestBytes)
                return;
            completed(socket);
            answerAndDrain(socket, response(text(431, "Request too large\n"), true));
        });
        // A socket still ours then has neither become a viewer nor taken its
        // answer: a viewer's socket belongs to the web server.
        QTimer::singleShot(LiveServer::RequestTimeoutMs, socket, [this, socket] {
            if (socket->parent() == this)
                socket->abort();
        });
        addPendingConnection(socket);
    }

private:
    const int cap_ = LiveServer::connectionCap();
    QSet<QTcpSocket *> open_;
    QList<QTcpSocket *> pending_; // oldest first
    QTimer trim_;
};

// The first value of a page line ("<DIV id=d>NAME;..."), percent-decoded as the page's readers do.
QString firstPageValue(const QByteArray &page, const QByteArray &id)
{
    const QByteArray start = "<DIV id=" + id + '>';
    const qsizetype at = page.indexOf(start);
    if (at < 0)
        return {};
    const qsizetype from = at + start.size();
    const qsizetype end = page.indexOf(';', from);
    return end < 0 ? QString() : QUrl::fromPercentEncoding(page.mid(from, end - from));
}

// "/match/ID" and what follows it; nothing for any other path, or an ID
// that is not a number of a match (signs, leading zeros, too many digits).
std::optional<std::pair<int, QString>> matchPath(const QString &path)
{
    static const QRegularExpression form(QStringLiteral("^/match/([1-9][0-9]{0,8})(/.*)?$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(path);
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair{m.captured(1).toInt(), m.captured(2)};
}

// One served match.
struct ServedMatch
{
    struct Viewer
    {
        QTcpSocket *socket;
        bool json;
    };
    QByteArray page, feed;
    QJsonObject summary;
    QString home, away;
    bool finished = false;
    QList<Viewer> viewers;
};

// Server-sent events: a page goes out whole, one "data:" field per line,
// and the browser joins them again with line feeds; a feed is one line.
QByteArray serverSentEvent(const QByteArray &data)
{
    QByteArray event;
    for (const QByteArray &line : data.split('\n'))
        if (const QByteArray text = line.trimmed(); !text.isEmpty())
            event += "data: " + text + '\n';
    return event + '\n';
}

} // namespace

// The server itself, living on the server's thread.
class LiveHttpServer final : public QAbstractHttpServer
{
public:
    LiveHttpServer(const QString &directory, LiveServer::Scope scope)
        : directory_(directory), scope_(scope), viewer_(liveViewerPage()),
          index_(resource(QStringLiteral(":/live/league.html")))
    {
    }

    QString listen(const LiveListenAddress &where, quint16 *port)
    {
        tcp_ = new BoundedTcpServer(this);
        if (!tcp_->listen(where.address, where.port)) {
            const QString reason = tcp_->errorString();
            delete tcp_;
            tcp_ = nullptr;
            return reason;
        }
        bind(tcp_);
        *port = tcp_->serverPort();
        return {};
    }

    void setDatabase(const QString &identity)
    {
        database_ = identity;
        matchList_.clear();
    }
    void addRoute(const QString &prefix, LiveRoute route) { routes_.emplace_back(prefix, std::move(route)); }

    void publish(const LiveMatchState &state, const QByteArray &page)
    {
        if (scope_ == LiveServer::Scope::OneMatch)
            home_ = state.match;
        ServedMatch &m = matches_[state.match];
        const LiveFeed feed(page, state);
        QByteArray feedBytes = liveJsonBytes(feed.document());
        if (page == m.page && feedBytes == m.feed)
            return;
        m.page = page;
        m.feed = std::move(feedBytes);
        m.summary = feed.summary();
        m.finished = feed.finished();
        m.home = firstPageValue(page, "d");
        m.away = firstPageValue(page, "g");
        matchList_.clear();
        const QByteArray pageEvent = serverSentEvent(m.page), feedEvent = serverSentEvent(m.feed);
        for (const ServedMatch::Viewer &viewer : std::as_const(m.viewers))
            send(viewer.socket, viewer.json ? feedEvent : pageEvent);
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        tcp_->completed(socket);
        const bool get = request.method() == QHttpServerRequest::Method::Get;
        const QString path = request.url().path(QUrl::FullyDecoded);
        if (get && (path == QLatin1String("/live") || path.endsWith(QLatin1String("/live")))) {
            if (const std::optional<int> match = liveMatch(path); match && matches_.contains(*match)) {
                watch(socket, *match, QUrlQuery(request.url()).queryItemValue(QStringLiteral("format")) ==
                                          QLatin1String("json"));
                return true;
            }
        }
        socket->write(answer(request));
        socket->disconnectFromHost();
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *socket) override
    {
        socket->write(response(notFound(), true));
        socket->disconnectFromHost();
    }

private:
    // The match of a push channel's path.
    std::optional<int> liveMatch(const QString &path) const
    {
        if (path == QLatin1String("/live"))
            return home_ > 0 ? std::optional(home_) : std::nullopt;
        if (const auto at = matchPath(path); at && at->second == QLatin1String("/live"))
            return at->first;
        return std::nullopt;
    }

    // The push channel: the answer's head, the page there is, and every new page as it comes.
    void watch(QTcpSocket *socket, int match, bool json)
    {
        // Ours now: the request timer lets it be.
        socket->setParent(this);
        // "X-Accel-Buffering: no" tells a reverse proxy in front to pass every event on at once.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-store\r\n"
                      "X-Accel-Buffering: no\r\nX-Content-Type-Options: nosniff\r\n\r\n");
        ServedMatch &m = matches_[match];
        m.viewers.append({socket, json});
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, match] {
            auto &viewers = matches_[match].viewers;
            viewers.removeIf([socket](const ServedMatch::Viewer &v) { return v.socket == socket; });
            socket->deleteLater();
        });
        send(socket, serverSentEvent(json ? m.feed : m.page));
    }

    static void send(QTcpSocket *viewer, const QByteArray &event)
    {
        if (viewer->bytesToWrite() > LiveServer::MaxUnsentBytes) {
            viewer->abort();
            return;
        }
        viewer->write(event);
    }

    QByteArray answer(const QHttpServerRequest &request)
    {
        const auto method = request.method();
        if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) {
            Reply refusal = text(405, "Only GET and HEAD\n");
            refusal.extraHeaders = "Allow: GET, HEAD\r\n";
            return response(refusal, true);
        }
        const bool withBody = method == QHttpServerRequest::Method::Get;
        return response(route(request.url().path(QUrl::FullyDecoded), QUrlQuery(request.url())), withBody,
                        request.value("If-None-Match"));
    }

    // Only names from fixed lists are served, compared fully decoded: "..",
    // "%2e%2e", backslashes and absolute paths match none of them, and a
    // match is named by its number alone.
    Reply route(const QString &path, const QUrlQuery &query)
    {
        for (const auto &[prefix, handler] : routes_)
            if (path == prefix || path.startsWith(prefix + QLatin1Char('/'))) {
                const LiveAnswer a = handler(path.mid(prefix.size()), query);
                const int maxAge = a.lasting ? LiveServer::FinishedMaxAgeSeconds : LiveServer::LiveMaxAgeSeconds;
                return {a.status, a.type, a.body, a.status == 200 ? maxAge : -1, {}};
            }
        if (path == QLatin1String("/matches.json"))
            return found("application/json", matchList(), LiveServer::LiveMaxAgeSeconds);
        if (const auto at = matchPath(path)) {
            const auto [match, rest] = *at;
            if (!matches_.contains(match))
                return notFound();
            if (rest.isEmpty()) {
                Reply moved = text(301, "Moved\n");
                moved.extraHeaders = "Location: /match/" + QByteArray::number(match) + "/\r\n";
                return moved;
            }
            return matchFile(match, rest.mid(1), query);
        }
        const bool top = path == QLatin1String("/") || path == QLatin1String("/index.html");
        if (scope_ == LiveServer::Scope::OneMatch) {
            if (home_ > 0 && path.startsWith(QLatin1Char('/')))
                return matchFile(home_, path.mid(1), query);
            // Before the console's first page.
            if (top)
                return found("text/html; charset=utf-8", viewer_, LiveServer::PageMaxAgeSeconds);
            return path == QLatin1String("/data.htm") ? text(503, "No page yet\n") : notFound();
        }
        if (top)
            return found("text/html; charset=utf-8", index_, LiveServer::PageMaxAgeSeconds);
        return notFound();
    }

    // A file of a match, by its name.
    Reply matchFile(int match, const QString &name, const QUrlQuery &query) const
    {
        const auto served = matches_.find(match);
        if (served == matches_.end())
            return notFound();
        const ServedMatch &m = served->second;
        const int maxAge = m.finished ? LiveServer::FinishedMaxAgeSeconds : LiveServer::LiveMaxAgeSeconds;
        if (name.isEmpty() || name == QLatin1String(LiveViewerFileName))
            return found("text/html; charset=utf-8", viewer_, LiveServer::PageMaxAgeSeconds);
        if (name == QLatin1String("data.htm"))
            return m.page.isEmpty() ? text(503, "No page yet\n") : found("text/html; charset=utf-8", m.page, maxAge);
        if (name == QLatin1String("data.json"))
            return feed(m, query, maxAge);
        if (name == QLatin1String("live"))
            return {200, "text/event-stream", {}, -1, {}};
        return picture(match, m, name);
    }

    static Reply feed(const ServedMatch &m, const QUrlQuery &query, int maxAge)
    {
        if (m.feed.isEmpty())
            return text(503, "No page yet\n");
        if (!query.hasQueryItem(QStringLiteral("since")))
            return found("application/json", m.feed, maxAge);
        bool isNumber = false;
        const int since = query.queryItemValue(QStringLiteral("since")).toInt(&isNumber);
        if (!isNumber || since < 0)
            return text(400, "since is the number of an event\n");
        // Asked seldom beside the whole feed: read again from its bytes rather than kept for every match.
        const QJsonObject part = liveFeedSince(QJsonDocument::fromJson(m.feed).object(), since);
        return found("application/json", liveJsonBytes(part), maxAge);
    }

    // A period picture the program wrote for the match: its name as the
    // console makes it ("ID_HOME_VS_AWAY_Period_N.jpeg", the names in plain
    // letters), a regular file in the export directory with no other name
    // (a hard link could be any file), opened without following a link.
    Reply picture(int match, const ServedMatch &m, const QString &name) const
    {
        const QString stem = QStringLiteral("%1_%2_VS_%3_Period_").arg(match).arg(transliterate(m.home),
                                                                                 transliterate(m.away));
        static const QRegularExpression number(QStringLiteral("^[0-9]{1,2}\\.jpeg$"));
        if (m.home.isEmpty() || !name.startsWith(stem) || name.contains(QLatin1Char('/')) ||
            !number.match(name.mid(stem.size())).hasMatch())
            return notFound();
        const int fd = ::open(QFile::encodeName(QDir(directory_).filePath(name)).constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return notFound();
        QFile file;
        struct stat info{};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
            !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return notFound();
        }
        return found("image/jpeg", file.readAll(), LiveServer::FinishedMaxAgeSeconds);
    }

    // The index: the matches keyed now first, then the others newest first.
    QByteArray matchList()
    {
        if (!matchList_.isEmpty())
            return matchList_;
        QList<QJsonObject> lines;
        for (const auto &[match, m] : matches_)
            if (!m.summary.isEmpty())
                lines << m.summary;
        const auto when = [](const QJsonObject &line) {
            return line.value(QLatin1String("date")).toString() + line.value(QLatin1String("time")).toString();
        };
        std::sort(lines.begin(), lines.end(), [&](const QJsonObject &a, const QJsonObject &b) {
            const bool aNow = a.value(QLatin1String("keyedNow")).toBool(), bNow = b.value(QLatin1String("keyedNow")).toBool();
            if (aNow != bNow)
                return aNow;
            if (when(a) != when(b))
                return when(a) > when(b);
            return a.value(QLatin1String("id")).toInt() > b.value(QLatin1String("id")).toInt();
        });
        QJsonArray list;
        for (const QJsonObject &line : lines)
            list.append(line);
        matchList_ = liveJsonBytes({{"format", LiveFeedFormat}, {"database", database_}, {"matches", list}});
        return matchList_;
    }

    QString directory_;
    LiveServer::Scope scope_;
    BoundedTcpServer *tcp_ = nullptr;
    QByteArray viewer_, index_;
    QString database_;
    std::map<int, ServedMatch> matches_;
    int home_ = 0;
    QByteArray matchList_; // built when asked after a change
    std::vector<std::pair<QString, LiveRoute>> routes_;
};

LiveServer::LiveServer(const QString &directory, Scope scope, QObject *parent)
    : QObject(parent), thread_(new QThread(this)), server_(nullptr)
{
    thread_->setObjectName(QStringLiteral("live web server"));
    auto *anchor = new QObject;
    anchor->moveToThread(thread_);
    connect(thread_, &QThread::finished, anchor, &QObject::deleteLater);
    thread_->start();
    // The server and its sockets are made on its thread and live there.
    QMetaObject::invokeMethod(
        anchor,
        [this, anchor, directory, scope] {
            server_ = new LiveHttpServer(directory, scope);
            server_->setParent(anchor);
        },
        Qt::BlockingQueuedConnection);
}

LiveServer::~LiveServer()
{
    thread_->quit();
    thread_->wait();
}

QString LiveServer::listen(const LiveListenAddress &where)
{
    QString problem;
    QMetaObject::invokeMethod(
        server_, [&] { problem = server_->listen(where, &port_); }, Qt::BlockingQueuedConnection);
    return problem;
}

void LiveServer::setDatabase(const QString &identity)
{
    QMetaObject::invokeMethod(server_, [server = server_, identity] { server->setDatabase(identity); },
                              Qt::QueuedConnection);
}

void LiveServer::addRoute(const QString &prefix, LiveRoute route)
{
    QMetaObject::invokeMethod(
        server_, [&] { server_->addRoute(prefix, std::move(route)); }, Qt::BlockingQueuedConnection);
}

void LiveServer::publish(const LiveMatchState &state, const QByteArray &page)
{
    QMetaObject::invokeMethod(
        server_, [server = server_, state, page] { server->publish(state, page); }, Qt::QueuedConnection);
}

namespace {

// "http://127.0.0.1:8077/": where a browser on this computer finds the server.
QString address(const LiveListenAddress &where, quint16 port)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    const bool everywhere = where.address == QHostAddress::Any || where.address == QHostAddress::AnyIPv6 ||
                            where.address == QHostAddress::AnyIPv4;
    url.setHost(everywhere ? QHostInfo::localHostName() : where.address.toString());
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    return url.toString();
}

// Asks the program on a taken port for its list of matches, and says what
// that means for this desk's match: there already, or not on the web.
void sayWhoHasThePort(const LiveListenAddress &where, const QString &database, std::function<int()> match,
                      std::function<void(const QString &)> say, QObject *parent)
{
    const QString base = address(where, where.port);
    auto *web = new QNetworkAccessManager(parent);
    QNetworkRequest request(QUrl(base + QStringLiteral("matches.json")));
    request.setTransferTimeout(3000);
    QNetworkReply *reply = web->get(request);
    QObject::connect(reply, &QNetworkReply::finished, web, [=] {
        const QJsonObject list = QJsonDocument::fromJson(reply->readAll()).object();
        const bool quintara = reply->error() == QNetworkReply::NoError && list.value(QLatin1String("format")).toInt() > 0;
        const bool ours = quintara && !database.isEmpty() && list.value(QLatin1String("database")).toString() == database;
        bool listed = false;
        for (const QJsonValue &line : list.value(QLatin1String("matches")).toArray())
            listed = listed || (match() > 0 && line.toObject().value(QLatin1String("id")).toInt() == match());
        const QString taken = QStringLiteral("%1:%2").arg(where.address.toString()).arg(where.port);
        if (listed && ours)
            say(QStringLiteral("On the web at %1match/%2/ (served by another Quintara on this database)")
                    .arg(base)
                    .arg(match()));
        else if (ours)
            say(QStringLiteral("Not on the web: %1 is taken by another desk; quintara --serve puts every match of "
                               "this database on one address")
                    .arg(taken));
        else
            say(QStringLiteral("Not on the web: %1 is taken by another program; QUINTARA_LIVE_LISTEN=ADDRESS:PORT "
                               "chooses another place")
                    .arg(taken));
        reply->deleteLater();
        web->deleteLater();
    });
}

} // namespace

LiveServer *startLiveServer(const QString &directory, const QString &database, bool servingByDefault,
                            std::function<int()> match, std::function<void(const QString &)> say, QObject *parent)
{
    std::optional<LiveListenAddress> where;
    try {
        where = liveListenFromEnvironment(servingByDefault);
    } catch (const std::invalid_argument &e) {
        say(QStringLiteral("Not on the web: %1").arg(QString::fromUtf8(e.what())));
        return nullptr;
    }
    if (!where)
        return nullptr;
    auto *server = new LiveServer(directory, LiveServer::Scope::OneMatch, parent);
    server->setDatabase(database);
    if (const QString problem = server->listen(*where); !problem.isEmpty()) {
        delete server;
        sayWhoHasThePort(*where, database, std::move(match), std::move(say), parent);
        return nullptr;
    }
    // Beside a live page only: a served match has none of its own.
    const QString problem = QDir(directory).exists() ? writeLiveViewer(directory) : QString();
    say(QStringLiteral("On the web at %1").arg(address(*where, server->port())) +
        (problem.isEmpty() ? QString() : QStringLiteral(" (the viewer page is not written beside the live page: %1)").arg(problem)));
    return server;
}
