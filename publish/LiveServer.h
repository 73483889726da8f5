#pragma once
// The matches on the web: a small read-only web server for viewers in the
// hall, at home, and for scoreboards and league sites. Per match it serves
// the viewer page, the live page (the very bytes last written), its JSON
// feed, the period pictures the program wrote for it, and a push channel
// that sends every new page (or feed) as a server-sent event:
//
//   /match/ID/            the viewer        /match/ID/data.htm   the live page
//   /match/ID/data.json   the feed          /match/ID/live       the push channel
//   /match/ID/NAME.jpeg   a period picture  /matches.json        the index
//
// A server of one match (a console's, or --serve --match ID) answers "/"
// with that match's viewer and its files at the top level as well; a
// server of the whole database answers "/" with the index of its matches.
// More pages plug in under a path prefix of their own (addRoute).
//
// It runs on a thread of its own, so fifty viewers cost the statistician's
// keys nothing, and it never builds a page: whoever writes the page hands
// the bytes to publish(). Every connection is bounded (request size, time to
// send a request, unsent bytes of a slow reader, the number of connections),
// so a stalled or hostile client cannot hold up the others. Every answer
// carries an ETag and a Cache-Control fit for a reverse proxy in front.

#include "publish/LiveFeed.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

class QThread;
class LiveHttpServer;

// Where the server listens: QUINTARA_LIVE_LISTEN as "ADDRESS:PORT" (an IPv6
// address in brackets; port 0 takes any free port) or "off"; 127.0.0.1:8077
// when it is not set, for the programs that serve by default.
struct LiveListenAddress
{
    QHostAddress address;
    quint16 port = 0;
};
inline constexpr quint16 LiveDefaultPort = 8077;
// Nothing for "off"; raises std::invalid_argument with the reason for a value that is no address.
std::optional<LiveListenAddress> parseLiveListen(const QString &value);
// Where QUINTARA_LIVE_LISTEN says; without it the default place, or nowhere
// for a program that serves only when asked (a console serves its match by
// default; a replay does not, unless asked).
std::optional<LiveListenAddress> liveListenFromEnvironment(bool servingByDefault);

// The viewer page's file name, beside data.htm in the export directory, so
// that any static web server of that directory shows the match as well.
inline constexpr char LiveViewerFileName[] = "index.html";
// The viewer page as the program carries it.
QByteArray liveViewerPage();

// An answer of a route added to the server.
struct LiveAnswer
{
    int status = 404;
    QByteArray type;
    QByteArray body;
    // A finished thing may be kept long by caches in front, live data a moment.
    bool lasting = false;
};
// Answers the path below its prefix ("" for the prefix itself); runs on the server's thread.
using LiveRoute = std::function<LiveAnswer(const QString &rest, const QUrlQuery &query)>;

class LiveServer final : public QObject
{
    Q_OBJECT

public:
    // Every viewer on a push channel holds a connection for as long as it
    // watches: a league's round has hundreds.
    static constexpr int MaxConnections = 1024;
    // The cap in force: MaxConnections, or fewer where the process may not
    // open that many files (the limit is raised as far as the system lets).
    static int connectionCap();
    static constexpr int MaxRequestBytes = 8 * 1024;
    static constexpr int RequestTimeoutMs = 10000;
    // A viewer that reads slower than the pages come is let go.
    static constexpr qint64 MaxUnsentBytes = 2 * 1024 * 1024;
    // What caches may keep: live data a second, a finished match an hour,
    // the viewer and index pages (which read the data themselves) a minute.
    static constexpr int LiveMaxAgeSeconds = 1;
    static constexpr int FinishedMaxAgeSeconds = 3600;
    static constexpr int PageMaxAgeSeconds = 60;

    enum class Scope { OneMatch, Database };

    // `directory` is the export directory: the period pictures are served from it.
    explicit LiveServer(const QString &directory, Scope scope = Scope::OneMatch, QObject *parent = nullptr);
    ~LiveServer() override;

    // Starts listening; answers an empty text, or why the server is not
    // listening, in one line naming the address.
    QString listen(const LiveListenAddress &where);
    quint16 port() const { return port_; }

    // Names the database in /matches.json, so that another desk can tell
    // that this server shows its matches (DatabaseIdentity).
    void setDatabase(const QString &identity);
    // Serves `path` and every path below it with `route`; set before listen().
    void addRoute(const QString &prefix, LiveRoute route);

    // The newest live page of a match: served from now on and pushed to its
    // viewers. A server of one match serves the match it was last given.
    void publish(const LiveMatchState &state, const QByteArray &page);

private:
    QThread *thread_;
    LiveHttpServer *server_; // lives on thread_
    quint16 port_ = 0;
};

// Writes the viewer page beside the live page; answers why it failed, empty when written.
QString writeLiveViewer(const QString &directory);

// The web server of a console: listening where QUINTARA_LIVE_LISTEN says,
// with the viewer page written beside the live page. Nothing when it is off
// or cannot listen. `say` gets one line for the console's status line: the
// address of the match on the web, or why it is not there. When the port is
// taken by a Quintara that serves this database (`database`), the match is
// there already, and `say` gives its address there. `match` answers the
// console's match when that is known.
LiveServer *startLiveServer(const QString &directory, const QString &database, bool servingByDefault,
                            std::function<int()> match, std::function<void(const QString &)> say, QObject *parent);
