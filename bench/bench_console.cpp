// Event latency of the console, from a complete entry to the console fully
// updated: the rules engine's check, the event record, plus-minus, the
// box-score rebuild, the event log and the safety copy. A whole generated
// match is keyed in a database holding 1 match and holding 2,000 stored
// matches besides.
#include "BenchSupport.h"
#include "console/MatchSession.h"
#include "data/EmbeddedEngine.h"
#include "data/FbClient.h"
#include "data/DataModule.h"
#include "rules/MatchGenerator.h"
#include "rules/RulesDesk.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Played
{
    std::vector<double> latencies;   // ms per recorded event
    std::vector<double> housekeeping; // ms between events: the safety copy's state changes
    int match = 0;
};

Played playMatch(DataModule &module, quint32 seed)
{
    rules::Desk desk(module.db());
    Played played;
    played.match = desk.createMatch();
    MatchSession session(module);
    session.resetWorkingTables();
    session.openExistingMatch(played.match);
    session.resetShowingState();
    rules::Model model(rules::homeNumbers(), rules::awayNumbers());
    rules::MatchGenerator generator(seed, {});
    while (const auto e = generator.next(model)) {
        QElapsedTimer t;
        t.start();
        const int result = session.record({e->a0, e->a1, e->code, e->a3, 30});
        if (!MatchSession::recorded(e->code, result))
            continue;
        // What the console shows after every event.
        session.boxScore();
        session.eventLogLines();
        session.score();
        played.latencies.push_back(double(t.nsecsElapsed()) / 1e6);
        model.apply(*e);
        // Between two entries the safety copy finishes and the next one starts.
        t.restart();
        module.pollSafetyCopies();
        played.housekeeping.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    module.waitForSafetyCopies();
    return played;
}

} // namespace

int main(int argc, char **argv)
try {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    EmbeddedEngine::prepare(dir.path());
    const QString database = QDir(dir.path()).filePath(QStringLiteral("QNDB.FDB"));
    DataModule module({database, dir.path()});
    if (!module.start() || !module.connected())
        return 1;

    const Played first = playMatch(module, 1);
    reportLatencies("1 match in the database", first.latencies, database);
    reportLatencies("  between entries", first.housekeeping, database);

    QElapsedTimer t;
    t.start();
    storeOtherMatches(module.db(), first.match, 2000);
    std::printf("(stored 2,000 other matches in %.1f s)\n", double(t.elapsed()) / 1000.0);
    const Played second = playMatch(module, 1);
    reportLatencies("2,001 matches in the database", second.latencies, database);
    reportLatencies("  between entries", second.housekeeping, database);
    return 0;
} catch (const std::exception &e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
}
