#include "common/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// QLockFile keeps no system reason when it cannot write its file: a small
// file written beside it gives the reason (a full disk, no permission).
QString writingReason(const QString &fileName)
{
    QFile probe(fileName + QStringLiteral(".probe"));
    QString reason;
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || probe.write(QByteArray(64, '\n')) != 64)
        reason = probe.errorString();
    probe.close();
    probe.remove();
    return reason.isEmpty() ? QStringLiteral("its file can not be written") : reason;
}

} // namespace

QString lockRefusal(const QLockFile &lock, const QString &fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    switch (lock.error()) {
    case QLockFile::NoError:
        return QString();
    case QLockFile::LockFailedError: {
        // Held, unless what stands under the name is no file at all.
        const QFileInfo held(fileName);
        if (!held.exists() || held.isFile())
            return QString();
        return QStringLiteral("%1 is in the way: it is %2, not a lock file")
            .arg(shown, held.isDir() ? QStringLiteral("a directory") : QStringLiteral("a special file"));
    }
    case QLockFile::PermissionError:
        return QStringLiteral("%1 can not be made: permission denied").arg(shown);
    case QLockFile::UnknownError:
        break;
    }
    return QStringLiteral("%1 can not be made: %2").arg(shown, writingReason(fileName));
}

QString takeLock(QLockFile &lock, const QString &fileName, int patienceMs)
{
    // A lock that can not be made is said at once, not after the patience.
    if (lock.tryLock(0))
        return QString();
    if (const QString refusal = lockRefusal(lock, fileName); !refusal.isEmpty())
        return refusal;
    if (lock.tryLock(patienceMs))
        return QString();
    qint64 pid = 0;
    QString host, application;
    lock.getLockInfo(&pid, &host, &application);
    return QStringLiteral("%1 is held by process %2 for more than %3 s")
        .arg(QDir::toNativeSeparators(fileName))
        .arg(pid)
        .arg(patienceMs / 1000);
}
