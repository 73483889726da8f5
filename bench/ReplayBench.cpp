/*
 * Sets up the benchmark's offscreen application, its example script and its temporary data
 * directory, and starts data modules on the database there. Members are built in declaration
 * order: app_, then example_, then directory_. The platform variable is therefore set before
 * QApplication is constructed, and an unreadable script throws before the directory exists.
 */
#include "ReplayBench.h"

#include "data/DataModule.h"
#include "data/EmbeddedEngine.h"
#include "app/MatchReplay.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

// Returning argc lets this run inside the initializer list, ahead of app_'s constructor. A
// platform that is already set is left as it is.
int &offscreen(int &argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

MatchScript readExample()
{
    QFile file(QStringLiteral(QUINTARA_EXAMPLE_MATCH));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no example match");
    const auto parsed = parseMatchScript(QString::fromUtf8(file.readAll()));
    // A parse error throws without its line or reason.
    if (!std::holds_alternative<MatchScript>(parsed))
        throw std::runtime_error("the example match does not read");
    return std::get<MatchScript>(parsed);
}

} // namespace

ReplayBench::ReplayBench(int &argc, char **argv) : app_(offscreen(argc), argv), example_(readExample())
{
    // The engine's settings sit in the temporary directory before any module opens a database.
    EmbeddedEngine::prepare(directory_.path());
}

QString ReplayBench::database() const { return QDir(directory_.path()).filePath(QStringLiteral("QNDB.FDB")); }

std::unique_ptr<DataModule> ReplayBench::startModule() const
{
    auto module = std::make_unique<DataModule>(DataModule::Options{database(), directory_.path()});
    // A failed start or a missing connection throws, and the module is destroyed with the
    // unique_ptr.
    if (!module->start() || !module->connected())
        throw std::runtime_error("the database did not open");
    return module;
}

int ReplayBench::replayExample() const
{
    const MatchReplay::Outcome outcome = MatchReplay().run(example_);
    if (!outcome.succeeded())
        throw std::runtime_error("the example match was refused");
    return outcome.matchId;
}
