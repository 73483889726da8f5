/*
 * Holds the main window's decisions without its widgets: admin mode from a marker file, retrieval
 * from a safety copy behind a confirmation, advice texts for a missing database or league, and the
 * restart launcher. Problems are shown through showError and showInformation, not thrown to the
 * caller. Tests swap the launcher through setLauncher.
 */
#include "setup/MainActions.h"

#include "common/AppPaths.h"
#include "common/Messenger.h"
#include "data/FbClient.h"
#include "data/DataModule.h"
#include "data/MatchIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace MainActions {

namespace {

bool startDetached(const QString &program) { return QProcess::startDetached(program, {}); }

// A function-local static holds the current launcher, starting as startDetached; setLauncher and
// restartApplication share it.
Launcher &launcher()
{
    static Launcher current = startDetached;
    return current;
}

} // namespace

bool adminMode(const QString &dataDirectory)
{
    return QFileInfo::exists(QDir(dataDirectory).filePath(QString::fromLatin1(AppPaths::AdminMarkerFileName)));
}

bool prepareExportDirectory(const QString &exportDirectory)
{
    // QDir::mkdir makes only the last level, so a missing parent makes it fail and the error is
    // shown.
    if (QFileInfo(exportDirectory).isDir() || QDir().mkdir(exportDirectory))
        return true;
    showError(QStringLiteral("Can not create directory %1 for xml export!").arg(QDir::toNativeSeparators(exportDirectory)));
    return false;
}

QString formatBackupTime(const QDateTime &time)
{
    // The quoted 'at' is literal text, with two spaces on each side of it as the format holds.
    return time.toString(QStringLiteral("dd.MM.yyyy.  'at'  HH:mm:ss"));
}

bool retrieveFromBackup(DataModule &module, bool additional)
{
    module.waitForSafetyCopies(); // the copies asked for so far are the ones offered
    // additional picks which backup file in the data directory is offered; the same flag picks
    // every message below.
    const QString backup = module.dataFile(QString::fromLatin1(additional ? AppPaths::AdditionalBackupFileName
                                                                          : AppPaths::BackupFileName));
    if (!QFileInfo::exists(backup)) {
        showError(additional ? QStringLiteral("Data Base AdditionalBackup does not exists! Retrieve can not be done!")
                             : QStringLiteral("Data Base Backup does not exists! Retrieve can not be done!"));
        return false;
    }
    const QString time = formatBackupTime(QFileInfo(backup).lastModified());
    const QString question =
        additional ? QStringLiteral("Last Additional Backup is created on %1 . Are you sure to Retrieive Data Base "
                                    "from Additional Backup?")
                   : QStringLiteral("Last Backup is created on %1 . Are you sure to Retrieive Data Base from Backup?");
    // Declining returns false before anything is touched. Otherwise retrieveDatabase's answer
    // tells the caller whether the database was replaced.
    if (!askConfirmation(question.arg(time)))
        return false;
    return module.retrieveDatabase(
        backup, additional ? QStringLiteral("Data Base Additional Backup does not exists! Retrieve can not be done!")
                           : QStringLiteral("Data Base Backup does not exists! Retrieve can not be done!"));
}

void restoreFromServerBackup(DataModule &module, const QString &backupFile)
{
    try {
        module.restoreFromServerBackup(backupFile);
        showInformation(QStringLiteral("Finished!"));
    } catch (const std::exception &e) {
        showError(QString::fromUtf8(e.what()));
    }
}

QString leagueAdvice(DataModule &module, const QString &dataDirectory)
{
    if (!module.connected()) {
        // Only the first line of the connection problem is shown, in parentheses. An empty problem
        // leaves out the parentheses.
        const QString why = module.connectionProblem().section(QLatin1Char('\n'), 0, 0);
        return QStringLiteral("No database%1: reference lists and matches wait for one.")
            .arg(why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why));
    }
    try {
        // A database error while looking for leagues gives no advice at all.
        if (anyLeagueStored(module.db()))
            return QString();
    } catch (const fb::Error &) {
        return QString();
    }
    if (adminMode(dataDirectory))
        return QStringLiteral("No league yet: enter one with \"Leagues\", then its clubs with \"Teams\".");
    return QStringLiteral("No league yet: put an empty file %1 in %2 to enter leagues and clubs here, or replay the "
                          "example match (quintara --replay examples/example-match.qms), which brings a league, "
                          "clubs and players.")
        .arg(QString::fromLatin1(AppPaths::AdminMarkerFileName), QDir::toNativeSeparators(dataDirectory));
}

QString startingAdvice(DataModule &module, const QString &dataDirectory)
{
    const QString league = leagueAdvice(module, dataDirectory);
    // Without a connection, or with a local database, the league advice stands alone. A server
    // database puts its note first and then adds any league advice.
    if (!module.connected() || module.isLocalDatabase())
        return league;
    // The desk cannot copy a file that lives on another machine.
    const QString server = QStringLiteral("The database is on a server: its safety copies are the server's "
                                          "business (its own backups), this desk makes none.");
    return league.isEmpty() ? server : server + QLatin1Char(' ') + league;
}

bool hasMatches(DataModule &module)
{
    bool any = false;
    try {
        // A database error counts as no match, so the user sees the same message.
        any = anyMatchStored(module.db());
    } catch (const fb::Error &) {
    }
    if (!any)
        showInformation(QStringLiteral("There is no selected match!"));
    return any;
}

void runReferenceBrowser(DataModule &module, const std::function<void()> &showBrowser)
{
    // Data sets are closed and, while connected, opened again, so the browser sees current rows. A
    // safety copy is requested only when saving succeeds.
    module.closeAllDataSets();
    if (module.connected())
        module.openAllTables();
    showBrowser();
    if (module.saveAllDataSets())
        module.requestSafetyCopy();
}

// An empty function brings back startDetached, so the launcher is never left empty.
void setLauncher(Launcher replacement) { launcher() = replacement ? std::move(replacement) : startDetached; }

bool restartApplication()
{
    return launcher()(QCoreApplication::applicationFilePath());
}

} // namespace MainActions
