/*
 * Starts the program with QUINTARA_HOME set to `home` on top of the system environment, waits for
 * it, and returns its exit code, raw standard output and UTF-8 decoded standard error.
 */
#include "support/ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QtGlobal>

ProgramRun runProgram(const QString &program, const QString &home, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUINTARA_HOME"), home);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A run longer than two minutes stops the whole test process.
    if (!process.waitForFinished(120000))
        qFatal("the program did not end");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}
