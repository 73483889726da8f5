/*
 * Provides a Firebird server of the benchmark's own, driven through a shell script, along with a
 * backup of a league database and a clean environment for child processes. The server object takes
 * a free loopback port and starts the script on it, retrying on failure, and stops the server when
 * it is destroyed. leagueBackup fills a seed database through one replay, closes it, and backs it
 * up.
 */
#include "LeagueDatabase.h"

#include "ReplayBench.h"
#include "data/DataModule.h"
#include "data/EmbeddedEngine.h"
#include "data/FbService.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>

#include <cstdio>
#include <stdexcept>

namespace {

QString runServerScript(const QStringList &arguments)
{
    QProcess script;
    script.start(QStringLiteral(QUINTARA_SOURCE_DIR "/scripts/fbserver.sh"), arguments);
    // A run that takes longer than 60 seconds or exits nonzero throws with the script's error
    // output. Otherwise the script's standard output is returned.
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        throw std::runtime_error("fbserver.sh " + arguments.join(QLatin1Char(' ')).toStdString() + " failed: " +
                                 script.readAllStandardError().toStdString());
    return QString::fromUtf8(script.readAllStandardOutput());
}

// A loopback port nobody listens on now.
quint16 freePort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a port. The probe stops listening when it goes out of scope,
    // so the port is only known to be free at that moment.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port: " + probe.errorString().toStdString());
    return probe.serverPort();
}

} // namespace

PrivateFirebirdServer::PrivateFirebirdServer(const QString &directory) : directory_(directory)
{
    // The port may be taken between the look and the start: a few tries.
    for (int attempt = 1;; ++attempt) {
        // Each try takes a fresh port.
        port_ = freePort();
        try {
            runServerScript({QStringLiteral("start"), directory_, QString::number(port_),
                             DataModule::PasswordCandidates.first()});
            return;
        } catch (const std::runtime_error &) {
            // A failed start is followed by a stop before the next try. On the third failure the
            // start's error is rethrown, unless the stop throws its own error first.
            runServerScript({QStringLiteral("stop"), directory_});
            if (attempt == 3)
                throw;
        }
    }
}

PrivateFirebirdServer::~PrivateFirebirdServer()
{
    // A failing stop is only printed, so the destructor never lets an exception out.
    try {
        runServerScript({QStringLiteral("stop"), directory_});
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

QString PrivateFirebirdServer::location(const QString &fileName) const
{
    // With port 3051 and fileName desks-1.fdb, the result is "localhost/3051:" followed by the
    // directory's path to desks-1.fdb.
    return QStringLiteral("localhost/%1:%2").arg(port_).arg(path(fileName));
}

QString PrivateFirebirdServer::path(const QString &fileName) const { return QDir(directory_).filePath(fileName); }

QString leagueBackup(const ReplayBench &bench, const QString &directory)
{
    const QString seed = QDir(directory).filePath(QStringLiteral("seed/QNDB.FDB"));
    const QString seedDirectory = QFileInfo(seed).absolutePath();
    QDir().mkpath(seedDirectory);
    // The engine's settings go beside the seed file before the module opens it.
    EmbeddedEngine::prepare(seedDirectory);
    {
        DataModule module({seed, seedDirectory});
        if (!module.start() || !module.connected())
            throw std::runtime_error("the seed database did not open");
        bench.replayExample();
    }
    const QString backup = QDir(directory).filePath(QStringLiteral("seed.gbk"));
    fb::Service::backup(seed, backup, {QStringLiteral("SYSDBA"), DataModule::PasswordCandidates.first()});
    return backup;
}

QProcessEnvironment environmentOfItsOwn()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"FIREBIRD", "FIREBIRD_LOCK", "FIREBIRD_TMP"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}
