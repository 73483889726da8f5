#include "publish/ServeCommand.h"

#include "data/FbClient.h"
#include "data/MatchClaims.h"
#include "data/MatchIndex.h"
#include "publish/LivePage.h"
#include "publish/LiveServer.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QUrl>
#include <QElapsedTimer>
#include <QHash>
#include <QTextStream>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// The address a browser opens: the listening address, or this machine's
// name when the server listens on every address.
QString viewerUrl(const QHostAddress &address, quint16 port)
{
    const bool everyAddress = address == QHostAddress(QHostAddress::Any) ||
                              address == QHostAddress(QHostAddress::AnyIPv4) ||
                              address == QHostAddress(QHostAddress::AnyIPv6);
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(everyAddress ? QHostInfo::localHostName() : address.toString());
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    return url.toString();
}

// The one reader of the database, however many viewers there are. Every
// look reads the claims of the desks and the markers of the matches keyed
// now (and of those that stopped being keyed), and builds the page of a
// match only when its marker or its state changed. New matches are found
// by their numbers; every match is looked at again once a minute (a
// correction made where no desk claims the match), and the matches keyed
// now are built again every 15 seconds, as a console does, for what their
// markers do not show (names, colours).
class DatabaseFollower
{
public:
    static constexpr int SweepMs = 60000;
    static constexpr int RefreshMs = 15000;
    // The engine's list of connections, read when the claims change and this often besides.
    static constexpr int AliveCheckMs = 30000;

    DatabaseFollower(fb::Connection &db, LiveServer &server, int only) : db_(db), server_(server), only_(only)
    {
        sinceSweep_.start();
        sinceRefresh_.start();
        sinceAliveCheck_.start();
    }

    void look()
    {
        const bool sweep = first_ || sinceSweep_.hasExpired(SweepMs);
        const bool refresh = sinceRefresh_.hasExpired(RefreshMs);
        const bool recheck = sinceAliveCheck_.hasExpired(AliveCheckMs);
        if (recheck)
            sinceAliveCheck_.restart();
        const QSet<int> keyed = claims_.keyedNow(recheck);
        QSet<int> looked;
        if (only_ > 0) {
            looked.insert(only_);
        } else {
            for (int match : storedMatchesAfter(db_, newest_)) {
                looked.insert(match);
                newest_ = match;
            }
            looked += keyed;
            looked += keyed_ - keyed; // a desk let go: its last state
            looked += retry_;
        }
        keyed_ = keyed;
        QHash<int, QList<QVariant>> markers;
        if (sweep && only_ == 0) {
            markers = eventMarkers(db_, 0);
            for (auto m = seen_.cbegin(); m != seen_.cend(); ++m)
                looked.insert(m.key());
        } else {
            for (int match : std::as_const(looked))
                markers.insert(match, eventMarkers(db_, match).value(match));
        }
        for (int match : std::as_const(looked)) {
            QList<QVariant> marker = markers.value(match);
            marker << keyed.contains(match);
            const bool again = refresh && keyed.contains(match);
            if (marker == seen_.value(match) && !again)
                continue;
            try {
                server_.publish({match, keyed.contains(match)}, livePageBytes(LivePageBuilder(db_).build(match)));
                seen_.insert(match, marker);
                changed_.insert(match);
                retry_.remove(match);
            } catch (const LivePageError &) {
                seen_.remove(match); // deleted meanwhile
                retry_.remove(match);
            } catch (const fb::Error &) {
                // Read while a desk was setting it up: the next look builds it.
                retry_.insert(match);
                throw;
            }
        }
        first_ = false;
        if (sweep)
            sinceSweep_.restart();
        if (refresh)
            sinceRefresh_.restart();
        // Each look is a fresh view of what the statisticians have committed.
        db_.commit();
    }

    // The matches published since the last call.
    QSet<int> takeChanged() { return std::exchange(changed_, {}); }

private:
    fb::Connection &db_;
    LiveServer &server_;
    int only_;
    QSet<int> changed_;
    MatchClaims claims_{db_};
    QHash<int, QList<QVariant>> seen_;
    QSet<int> keyed_;
    QSet<int> retry_; // a build failed: looked at again
    int newest_ = 0;
    bool first_ = true;
    QElapsedTimer sinceSweep_, sinceRefresh_, sinceAliveCheck_;
};

} // namespace

int serveCommand(fb::Connection &db, const QString &matchId, const QString &directory, QTextStream &out,
                 QTextStream &errors, ServeExtension *extension)
{
    const bool every = matchId.isEmpty();
    bool isNumber = true;
    const int chosen = every ? 0 : matchId.toInt(&isNumber);
    if (!isNumber || (!every && chosen < 1)) {
        errors << QStringLiteral("--serve: the match number is \"%1\"\n").arg(matchId);
        return 2;
    }
    if (!every) {
        try {
            LivePageBuilder(db).build(chosen); // an unknown match ends here
        } catch (const std::exception &e) {
            errors << "--serve: match " << chosen << ": " << QString::fromUtf8(e.what()) << '\n';
            return 1;
        }
    }
    // The web is this command's whole work: it serves by default, and a place it cannot take ends it.
    std::optional<LiveListenAddress> where;
    try {
        where = liveListenFromEnvironment(true);
    } catch (const std::invalid_argument &e) {
        errors << "--serve: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    if (!where) {
        errors << "--serve: QUINTARA_LIVE_LISTEN is off\n";
        return 1;
    }
    LiveServer server(directory, every ? LiveServer::Scope::Database : LiveServer::Scope::OneMatch);
    if (extension)
        extension->addRoutes(server);
    try {
        server.setDatabase(databaseIdentity(db));
        db.commit();
    } catch (const std::exception &e) {
        errors << "--serve: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    if (const QString problem = server.listen(*where); !problem.isEmpty()) {
        errors << QStringLiteral("--serve: nothing can listen on %1:%2 (%3); QUINTARA_LIVE_LISTEN=ADDRESS:PORT "
                                 "chooses another place\n")
                      .arg(where->address.toString())
                      .arg(where->port)
                      .arg(problem);
        return 1;
    }
    out << "Serving " << (every ? QStringLiteral("every match") : QStringLiteral("match %1").arg(chosen))
        << " on port " << server.port() << ": open " << viewerUrl(where->address, server.port())
        << " in a browser; Ctrl+C ends.\n";
    out.flush();

    DatabaseFollower follower(db, server, chosen);
    bool failing = false;
    const auto follow = [&] {
        try {
            follower.look();
            if (extension) {
                extension->matchesChanged(db, follower.takeChanged());
                db.commit();
            }
            failing = false;
        } catch (const std::exception &e) {
            // Said once; the next look tries again.
            if (db.inTransaction())
                db.rollback();
            if (!failing)
                errors << "--serve: " << QString::fromUtf8(e.what()) << '\n';
            errors.flush();
            failing = true;
        }
    };
    follow();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, follow);
    look.start(ServeLookMs);
    QCoreApplication::exec();
    out << "Stopped serving.\n";
    return 0;
}
