// Several desks keying at once into one database: 1, 2 and 4 desks, each a
// process of its own replaying the example match key by key through the
// console window, into one embedded file and into one database on a private
// Firebird server (scripts/fbserver.sh, on a free port). Prints each desk's
// per-entry median, 99th percentile and maximum.
//
//   bench_desks                      all of it
//   bench_desks --desk LOCATION DIR  one desk (run by the above)
#include "BenchSupport.h"
#include "LeagueDatabase.h"
#include "ReplayBench.h"
#include "data/DataModule.h"
#include "data/EmbeddedEngine.h"
#include "data/FbService.h"
#include "app/MatchReplay.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// One desk: the example match keyed into the database at `location`; the
// figures go to standard output.
int keyOneMatch(int argc, char **argv)
{
    const QString location = QString::fromLocal8Bit(argv[2]), home = QString::fromLocal8Bit(argv[3]);
    // A shared file's engine locks live beside it, as the program keeps them.
    if (!location.contains(QLatin1Char(':')))
        EmbeddedEngine::prepare(QFileInfo(location).absolutePath());
    const ReplayBench bench(argc, argv);
    DataModule module({location, home});
    if (!module.start() || !module.connected())
        throw std::runtime_error("the database did not open");
    std::vector<double> latencies;
    MatchReplay replay;
    replay.entryPlayed = [&](const ScriptEntry &, qint64 nanoseconds) { latencies.push_back(double(nanoseconds) / 1e6); };
    if (!replay.run(bench.example()).succeeded())
        throw std::runtime_error("the example match was refused");
    // The private server's file is on this machine too.
    reportLatencies("  desk", latencies, location.section(QLatin1Char(':'), -1));
    return 0;
}

// `desks` desks at once into `location`; their figures printed as they come.
void keyAtOnce(const QString &location, int desks, const QString &program)
{
    std::vector<std::unique_ptr<QProcess>> running;
    std::vector<std::unique_ptr<QTemporaryDir>> homes;
    for (int i = 0; i < desks; ++i) {
        homes.push_back(std::make_unique<QTemporaryDir>());
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environmentOfItsOwn());
        process->start(program, {QStringLiteral("--desk"), location, homes.back()->path()});
        running.push_back(std::move(process));
    }
    for (int i = 0; i < desks; ++i) {
        QProcess &desk = *running[size_t(i)];
        if (!desk.waitForFinished(600000) || desk.exitCode() != 0)
            throw std::runtime_error("a desk failed: " + desk.readAllStandardError().toStdString());
        const QString figures = QString::fromUtf8(desk.readAllStandardOutput()).trimmed();
        std::printf("  %d desk%s, desk %d: %s\n", desks, desks == 1 ? "" : "s", i + 1,
                    qPrintable(figures.section(QLatin1Char('\n'), 0, 0).simplified()));
    }
}

int all(int argc, char **argv)
{
    const QString program = QString::fromLocal8Bit(argv[0]);
    QTemporaryDir work;
    const ReplayBench bench(argc, argv);
    const QString backup = leagueBackup(bench, work.path());
    const fb::Credentials local{QStringLiteral("SYSDBA"), DataModule::PasswordCandidates.first()};
    const PrivateFirebirdServer server(QDir(work.path()).filePath(QStringLiteral("server")));
    for (int desks : {1, 2, 4}) {
        const QString file = QDir(work.path()).filePath(QStringLiteral("embedded-%1/QNDB.FDB").arg(desks));
        QDir().mkpath(QFileInfo(file).absolutePath());
        fb::Service::restore(backup, file, local);
        std::printf("one embedded file:\n");
        keyAtOnce(file, desks, program);
        const QString onServer = server.location(QStringLiteral("desks-%1.fdb").arg(desks));
        fb::Service::restore(backup, onServer, local);
        std::printf("one server database:\n");
        keyAtOnce(onServer, desks, program);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
try {
    if (argc == 4 && qstrcmp(argv[1], "--desk") == 0)
        return keyOneMatch(argc, argv);
    return all(argc, argv);
} catch (const std::exception &e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
}
