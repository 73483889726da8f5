/*
 * Runs one server backup at a time on a std::async worker thread. The backup is written under the
 * target name plus ".part" and renamed over the target only after fb::Service::backup returns.
 * takeOutcome checks the future without blocking and hands its result over once.
 */
#include "data/BackgroundBackup.h"

#include "data/FbService.h"

#include <QFile>

void BackgroundBackup::start(const QString &databaseLocation, const QString &backupFile,
                             const fb::Credentials &credentials, std::function<void()> beforeEachPiece)
{
    // Waiting first keeps two backups from writing the same .part file at once.
    wait();
    outcome_.reset();
    running_ = std::async(std::launch::async, [=]() -> QString {
        const QString part = backupFile + QStringLiteral(".part");
        try {
            QFile::remove(part);
            fb::Service::backup(databaseLocation, part, credentials, beforeEachPiece);
        } catch (const fb::Error &e) {
            QFile::remove(part);
            return e.text();
        }
        // The old file is removed first because QFile::rename does not overwrite an existing file.
        QFile::remove(backupFile);
        if (!QFile::rename(part, backupFile))
            return QStringLiteral("cannot replace %1").arg(backupFile);
        return QString();
    });
}

std::optional<QString> BackgroundBackup::takeOutcome()
{
    if (running_.valid() && running_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        outcome_ = running_.get();
    return std::exchange(outcome_, std::nullopt);
}

void BackgroundBackup::wait()
{
    if (running_.valid())
        running_.wait();
}
