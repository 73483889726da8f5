#pragma once
#include "data/FbClient.h"

#include <QString>
#include <QStringList>

#include <functional>

// Brings a database up to the schema this program expects. The SQL lives in
// versioned scripts (db/*.sql, built into the program). A script named
// "NNN_name.sql" runs once, in number order; a script named "R_name.sql"
// holds routines written with CREATE OR ALTER and runs again whenever its text
// changes, or after numbered scripts ran (the routines are dropped before
// them). Table SCHEMA_SCRIPTS remembers what ran.
//
// Each script runs whole or not at all: its statements and its row in
// SCHEMA_SCRIPTS go in one transaction, so a program killed midway leaves
// the database as the script found it, and the next start runs it again.
class SchemaInstaller
{
public:
    explicit SchemaInstaller(fb::Connection &connection) : connection_(connection) {}

    // Another program's database: it holds tables or routines but no record
    // of this program's scripts. Nothing is written to it.
    class ForeignDatabase : public fb::Error
    {
    public:
        using fb::Error::Error;
    };

    // Runs every pending script of `scripts` (all built-in ones unless
    // told); throws fb::Error naming the script and statement that failed,
    // ForeignDatabase before anything is written to another program's database.
    void upgrade(const QStringList &scripts = scriptNames());

    // The built-in scripts in the order they run.
    static QStringList scriptNames();
    static QString scriptText(const QString &name);

    // The step that drops the routines before numbered scripts run; each
    // drop is committed on its own (the engine lets a routine that others
    // called go only once their drops are committed).
    static const QString DroppingRoutines;
    // Called with a script's name (or DroppingRoutines) before its first
    // statement (0 run) and after each of its statements, with the number
    // run so far, before the script is committed; a test looks at the
    // database from another connection there, or stops the installer as a
    // kill would.
    std::function<void(const QString &step, int statementsRun)> afterStatement;

private:
    void ensureLedger();
    // What makes a database another program's, in words: without this
    // program's ledger, it holds objects or is not in dialect 1. Empty for a
    // database with the ledger, or an empty dialect-1 one.
    QString foreignContents();
    void dropRoutines();
    bool isPending(const QString &name, const QString &checksum);
    void run(const QString &name, const QString &text, const QString &checksum);

    fb::Connection &connection_;
};
