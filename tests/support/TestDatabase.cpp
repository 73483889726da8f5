/*
 * Sets up test sandboxes: the template directory comes from QUINTARA_TEST_TEMPLATE_DIR or a fixed
 * temp subdirectory, and the engine is pointed there before any database work. Each Sandbox then
 * copies the template database into its own temporary directory and opens a DataModule on it only
 * when first asked.
 */
#include "support/TestDatabase.h"

#include "common/AppPaths.h"
#include "data/EmbeddedEngine.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace TestDatabase {

QString templateDirectory()
{
    const QString dir = qEnvironmentVariable("QUINTARA_TEST_TEMPLATE_DIR");
    return dir.isEmpty() ? QDir::temp().filePath(QStringLiteral("quintara-test-template")) : dir;
}

void prepareEngine()
{
    QDir().mkpath(templateDirectory());
    const QString problem = EmbeddedEngine::prepare(templateDirectory());
    if (!problem.isEmpty())
        qFatal("%s", qPrintable(problem));
}

} // namespace TestDatabase

Sandbox::Sandbox(bool withDatabase, const QString &parent)
    : dir_(parent.isEmpty() ? QDir::temp().filePath(QStringLiteral("sandbox-XXXXXX"))
                            : QDir(parent).filePath(QStringLiteral("sandbox-XXXXXX")))
{
    TestDatabase::prepareEngine();
    if (withDatabase) {
        const QString source = QDir(TestDatabase::templateDirectory()).filePath(AppPaths::DatabaseFileName);
        // The copy fails when no template has been made, and the test cannot go on without one.
        if (!QFile::copy(source, file(AppPaths::DatabaseFileName)))
            qFatal("No template database at %s: run the make_test_template test first", qPrintable(source));
    }
}

// Ends the data module before the temporary directory and its database file are removed.
Sandbox::~Sandbox() { dm_.reset(); }

QString Sandbox::file(const QString &name) const { return QDir(dir_.path()).filePath(name); }

DataModule::Options Sandbox::options() const
{
    return {file(AppPaths::DatabaseFileName), dir_.path()};
}

DataModule &Sandbox::dm()
{
    // Made on the first call and reused after it; after closeDm the next call opens a new one.
    if (!dm_) {
        dm_ = std::make_unique<DataModule>(options());
        if (!dm_->start() || !dm_->connected())
            qFatal("The sandbox database did not open");
    }
    return *dm_;
}
