/*
 * Turns command-line arguments into calls on the export, the .qnt reader and the live page
 * builder, printing on out and errors and returning an exit status. A bad argument returns 2
 * before any database work. In the export and live-page commands, the module's own error type is
 * caught first for its reason(), then any std::exception for what(), and both return 1.
 */
#include "publish/ExportCommands.h"

#include "publish/LivePage.h"
#include "publish/MatchExport.h"
#include "publish/QntReader.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

int exportMatchCommand(fb::Connection &db, const QString &matchId, const QString &fileName,
                       const QString &logDirectory, QTextStream &out, QTextStream &errors)
{
    // toInt refuses "7a" and an empty string, so either returns status 2.
    bool isNumber = false;
    const int match = matchId.toInt(&isNumber);
    if (!isNumber || fileName.isEmpty()) {
        errors << "--export needs a match number and a file name, as in --export 7 match.qnt\n";
        return 2;
    }
    try {
        exportMatch(db, match, fileName, logDirectory);
    } catch (const ExportError &e) {
        errors << "export failed: " << e.reason() << '\n';
        return 1;
    } catch (const std::exception &e) { // the database's errors among them
        errors << "export failed: match " << match << ": " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    out << "match " << match << ": " << QDir::toNativeSeparators(fileName) << '\n';
    return 0;
}

int exportAllCommand(fb::Connection &db, const QString &directory, const QString &logDirectory, QTextStream &out,
                     QTextStream &errors)
{
    // A per-file error arrives through the callback and is counted rather than thrown; an error
    // thrown by the run itself ends the command at once.
    int failed = 0;
    try {
        exportAllMatches(db, directory, logDirectory, [&](const ExportedFile &file) {
            if (file.error.isEmpty()) {
                out << "match " << file.match << ": " << QDir::toNativeSeparators(file.fileName) << '\n';
            } else {
                errors << "export failed: " << file.error << '\n';
                ++failed;
            }
        });
    } catch (const ExportError &e) {
        errors << "export failed: " << e.reason() << '\n';
        return 1;
    } catch (const std::exception &e) {
        errors << "export failed: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    // Returns 1 when any file failed, even if others were written.
    return failed == 0 ? 0 : 1;
}

// No argument check is made: an empty or missing name only fails to open, with status 1.
int readQntCommand(const QString &fileName, QTextStream &out, QTextStream &errors)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        errors << QDir::toNativeSeparators(fileName) << ": " << file.errorString() << '\n';
        return 1;
    }
    const auto read = readMatchFile(file);
    // The reader answers either a match or an error, never both.
    if (const auto *error = std::get_if<QntReadError>(&read)) {
        errors << QDir::toNativeSeparators(fileName) << ": " << error->text() << '\n';
        return 1;
    }
    out << qntMatchText(std::get<QntMatch>(read));
    return 0;
}

int livePageCommand(fb::Connection &db, const QString &matchId, const QString &fileName, QTextStream &out,
                    QTextStream &errors)
{
    bool isNumber = false;
    const int match = matchId.toInt(&isNumber);
    if (!isNumber) {
        errors << "--live-page needs a match number, as in --live-page --match 7 --out data.htm\n";
        return 2;
    }
    try {
        const QByteArray page = livePageBytes(LivePageBuilder(db).build(match));
        if (fileName.isEmpty()) {
            // out may share stdout with the page, so its buffered text is flushed first to keep it
            // ahead of the page bytes.
            out.flush();
            QFile standardOutput;
            // A failed open or a short write throws a LivePageError, which the handler below
            // reports like any other live-page failure.
            if (!standardOutput.open(stdout, QIODevice::WriteOnly) || standardOutput.write(page) != page.size())
                throw LivePageError(QStringLiteral("cannot write the page: %1").arg(standardOutput.errorString()));
        } else {
            writeLivePage(fileName, page);
            out << "match " << match << ": " << QDir::toNativeSeparators(fileName) << '\n';
        }
    } catch (const LivePageError &e) {
        errors << "live page failed: match " << match << ": " << e.reason() << '\n';
        return 1;
    } catch (const std::exception &e) { // the database's errors among them
        errors << "live page failed: match " << match << ": " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}
