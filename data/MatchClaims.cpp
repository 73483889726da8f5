/*
 * Finds the matches whose claim row belongs to a connection the engine still lists, and caches
 * that set with the claims it came from. It also hashes the database's engine-side name and
 * formats an in-progress score.
 */
#include "data/MatchClaims.h"

#include "data/FbClient.h"

#include <QCryptographicHash>

QSet<int> MatchClaims::keyedNow(bool recheck)
{
    QHash<int, QVariant> claims;
    fb::Query rows(db_, QStringLiteral("select ID_UTAKMICA, ATTACHMENT from MATCH_DESKS"));
    rows.exec();
    while (rows.next())
        claims.insert(rows.value(0).toInt(), rows.value(1));
    rows.close();
    // The cached set answers only when a reading exists, no recheck is asked, and every match maps
    // to the same connection as before.
    if (read_ && !recheck && claims == claims_)
        return keyed_;
    claims_ = claims;
    read_ = true;
    keyed_.clear();
    if (claims.isEmpty())
        return keyed_;
    // A monitoring snapshot lasts as long as its transaction: a fresh one sees the connections alive now.
    db_.commit();
    QSet<qint64> alive;
    fb::Query connections(db_, QStringLiteral("select MON$ATTACHMENT_ID from MON$ATTACHMENTS"));
    connections.exec();
    while (connections.next())
        alive.insert(connections.value(0).toLongLong());
    connections.close();
    // Ends the transaction that holds the snapshot, so no later read reuses it.
    db_.commit();
    for (auto claim = claims.cbegin(); claim != claims.cend(); ++claim)
        if (alive.contains(claim.value().toLongLong()))
            keyed_.insert(claim.key());
    return keyed_;
}

QString databaseIdentity(fb::Connection &db)
{
    const QByteArray name =
        db.scalar(QStringLiteral("select rdb$get_context('SYSTEM', 'DB_NAME') from RDB$DATABASE")).toString().toUtf8();
    // The text is the first 24 hex digits of the SHA-256 of the UTF-8 name.
    return QString::fromLatin1(QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(24));
}

QString inProgressResult(int homePoints, int awayPoints)
{
    return QStringLiteral("%1 %2 : %3").arg(QLatin1String(InProgressResultMarker)).arg(homePoints).arg(awayPoints);
}
