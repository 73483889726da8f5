#pragma once
// Which matches desks key now, as the lists, the export and the web show
// it: a match claimed (MatchDesk, table MATCH_DESKS) by a connection that
// is still alive. A claim left by a desk that was killed is not "keyed
// now"; its match row keeps the marker of a console not closed in order.

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

namespace fb {
class Connection;
}

class MatchClaims
{
public:
    explicit MatchClaims(fb::Connection &db) : db_(db) {}

    // The matches keyed now. Reads the claims, and the engine's list of
    // connections only when the claims differ from the last reading or
    // `recheck` asks for it (monitoring is costly where it is read often).
    QSet<int> keyedNow(bool recheck = false);

private:
    fb::Connection &db_;
    QHash<int, QVariant> claims_; // match -> claiming connection
    QSet<int> keyed_;
    bool read_ = false;
};

// What the lists, the export and its reader say of a match keyed now in
// place of its stored result: "IN PROGRESS 45 : 40", its current score.
// The stored marker a console writes when it opens stays as it is, so that
// a match whose console crashed is still known by it.
inline constexpr char InProgressResultMarker[] = "IN PROGRESS";
QString inProgressResult(int homePoints, int awayPoints);

// One text that names the database the same way from every desk on this
// computer, an embedded file or a server's (its path on the engine's side),
// without telling the path.
QString databaseIdentity(fb::Connection &db);
