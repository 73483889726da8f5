/*
 * Applies the SQL scripts built into the program's resources to a Firebird connection and records
 * each in table SCHEMA_SCRIPTS with a SHA-1 checksum of its text. upgrade first refuses a database
 * that has no such table yet holds objects or is not dialect 1, then creates the table and walks
 * the scripts in order, running the pending ones. Before the first numbered script that runs,
 * dropRoutines removes every user procedure and the ledger rows of the R_ scripts, so the routine
 * scripts run again afterwards. run commits each script's statements together with its ledger row,
 * or rolls them back and rethrows.
 */
#include "data/SchemaInstaller.h"

#include "data/FbClient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

const QString ScriptFolder = QStringLiteral(":/db");

// The prefix alone decides: "R_stats.sql" runs whenever needed, any other name (say
// "001_init.sql") only once.
bool isRepeatable(const QString &name) { return name.startsWith(QLatin1String("R_")); }

} // namespace

const QString SchemaInstaller::DroppingRoutines = QStringLiteral("dropping the routines");

QStringList SchemaInstaller::scriptNames()
{
    QStringList once, repeatable;
    // Sorted by name, so "001_a.sql" runs before "002_b.sql" and the R_ scripts keep their own
    // name order after them.
    for (const QString &name : QDir(ScriptFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        (isRepeatable(name) ? repeatable : once) << name;
    // Routines come after the tables they use.
    return once + repeatable;
}

QString SchemaInstaller::scriptText(const QString &name)
{
    QFile file(ScriptFolder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("Missing database script %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

void SchemaInstaller::upgrade(const QStringList &scripts)
{
    if (const QString contents = foreignContents(); !contents.isEmpty())
        throw ForeignDatabase(QStringLiteral("it is not a Quintara database: it has no record of Quintara's "
                                             "database scripts (table SCHEMA_SCRIPTS), and %1. Nothing was "
                                             "written to it.")
                                  .arg(contents));
    ensureLedger();
    // A numbered script may drop or remake tables that routines use, which
    // the engine refuses while the routines exist: they go before the first
    // numbered script that runs and are installed again after the last.
    bool tablesChanged = false;
    for (const QString &name : scripts) {
        const QString text = scriptText(name);
        // Forty hex digits, the width of the CHECKSUM column.
        const QString checksum =
            QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
        const bool repeatable = isRepeatable(name);
        // Example: with 001 and 002 recorded and R_a unchanged, nothing runs; if 002 is new,
        // routines are dropped at 002 and R_a runs afterwards though its text did not change.
        if (!isPending(name, checksum) && !(repeatable && tablesChanged))
            continue;
        // Only the first pending numbered script triggers the drop; tablesChanged then stays true
        // for the rest of the list.
        if (!repeatable && !tablesChanged) {
            dropRoutines();
            tablesChanged = true;
        }
        run(name, text, checksum);
    }
}

void SchemaInstaller::dropRoutines()
{
    // First the ledger forgets the routines: a program killed among the
    // drops installs them all again at its next start.
    connection_.execute(QStringLiteral("delete from SCHEMA_SCRIPTS where NAME starting with 'R_'"));
    // The delete is committed on its own before any drop, so it survives a failure among the
    // drops.
    connection_.commit();
    if (afterStatement)
        afterStatement(DroppingRoutines, 0);
    // Callers before the procedures they call: each round drops those that
    // no other procedure depends on.
    const QString free = QStringLiteral(
        "select trim(P.RDB$PROCEDURE_NAME) from RDB$PROCEDURES P "
        "where coalesce(P.RDB$SYSTEM_FLAG, 0) = 0 and P.RDB$PACKAGE_NAME is null and not exists ("
        "select 1 from RDB$DEPENDENCIES D where D.RDB$DEPENDED_ON_NAME = P.RDB$PROCEDURE_NAME "
        "and D.RDB$DEPENDED_ON_TYPE = 5 and D.RDB$DEPENDENT_NAME <> P.RDB$PROCEDURE_NAME)");
    int dropped = 0;
    // Each round frees the procedures that the last round's drops were the only callers of: if A
    // calls B, round one drops A and round two drops B; the loop ends on a round that finds none.
    for (;;) {
        QStringList names;
        {
            fb::Query rows(connection_, free);
            rows.exec();
            while (rows.next())
                names << rows.value(0).toString();
        }
        if (names.isEmpty())
            break;
        for (const QString &name : names) {
            connection_.executeDefinition(QStringLiteral("drop procedure %1").arg(name));
            if (afterStatement)
                afterStatement(DroppingRoutines, ++dropped);
        }
    }
    // Whatever the rounds could not reach is counted here, and the upgrade stops before any table
    // is touched.
    const int left = connection_.scalar(QStringLiteral(
        "select count(*) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0")).toInt();
    if (left > 0)
        throw fb::Error(QStringLiteral("%1 database procedures could not be dropped before the tables change")
                            .arg(left));
}

QString SchemaInstaller::foreignContents()
{
    const bool hasLedger = connection_.scalar(QStringLiteral(
        "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'SCHEMA_SCRIPTS'")).toInt() > 0;
    // A database with the ledger counts as this program's with no further check, not even of its
    // dialect.
    if (hasLedger)
        return QString();
    // The objects a user or another program makes; the engine's own carry a
    // system flag.
    int tableCount = 0;
    QString tableNames;
    {
        // list() joins the names into one string, split again below to show a few.
        fb::Query tables(connection_, QStringLiteral("select count(*), list(trim(RDB$RELATION_NAME), ', ') "
                                                     "from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        tables.exec();
        if (tables.next()) {
            tableCount = tables.value(0).toInt();
            tableNames = tables.value(1).toString();
        }
    }
    const int others = connection_.scalar(QStringLiteral(
        "select (select count(*) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0) + "
        "(select count(*) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0) + "
        "(select count(*) from RDB$FUNCTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0) + "
        "(select count(*) from RDB$EXCEPTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0) + "
        "(select count(*) from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0) "
        "from RDB$DATABASE")).toInt();
    // Read only: the transaction ends with nothing written.
    connection_.rollback();
    QStringList held;
    // The scripts are written for dialect 1; in a dialect 3 database some of them fail midway.
    if (const int dialect = connection_.databaseDialect(); dialect != 1)
        held << QStringLiteral("it is an SQL dialect %1 database, where Quintara's are dialect 1").arg(dialect);
    // At most five names are shown: seven tables read "it holds 7 tables (A, B, C, D, E, ...)".
    if (tableCount > 0) {
        QStringList names = tableNames.split(QStringLiteral(", "));
        const bool more = names.size() > 5;
        names = names.mid(0, 5);
        held << QStringLiteral("it holds %1 %2 (%3%4)")
                    .arg(tableCount)
                    .arg(tableCount == 1 ? QStringLiteral("table") : QStringLiteral("tables"))
                    .arg(names.join(QStringLiteral(", ")), more ? QStringLiteral(", ...") : QString());
    }
    if (others > 0)
        held << QStringLiteral("it holds %1 other %2 (routines, generators, triggers)")
                    .arg(others)
                    .arg(others == 1 ? QStringLiteral("object") : QStringLiteral("objects"));
    // Empty when no reason was found, so an empty dialect-1 database is taken as new.
    return held.join(QStringLiteral(" and "));
}

void SchemaInstaller::ensureLedger()
{
    const bool exists = connection_.scalar(QStringLiteral(
        "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'SCHEMA_SCRIPTS'")).toInt() > 0;
    if (!exists)
        connection_.executeDefinition(QStringLiteral(
            "create table SCHEMA_SCRIPTS (NAME varchar(60) not null primary key, "
            "CHECKSUM varchar(40) not null, APPLIED timestamp)"));
}

bool SchemaInstaller::isPending(const QString &name, const QString &checksum)
{
    const QVariant stored =
        connection_.scalar(QStringLiteral("select CHECKSUM from SCHEMA_SCRIPTS where NAME = ?"), {name});
    // No row means the script never ran; a numbered script with a row is never run again, even if
    // its text changed.
    if (!stored.isValid())
        return true;
    return isRepeatable(name) && stored.toString() != checksum;
}

void SchemaInstaller::run(const QString &name, const QString &text, const QString &checksum)
{
    // One transaction for the script and its ledger row (measured: the
    // engine takes tables, indexes, triggers and routines made earlier in
    // the same transaction; only rows for a table made in it are refused).
    connection_.commit();
    int statementsRun = 0;
    if (afterStatement)
        afterStatement(name, 0);
    try {
        for (const QString &statement : fb::splitScript(text)) {
            try {
                connection_.executeInTransaction(statement);
            } catch (const fb::Error &e) {
                // Keeps the engine's gds code and shows at most 300 characters of the failing
                // statement.
                throw fb::Error(QStringLiteral("Database script %1 failed: %2\nin: %3")
                                    .arg(name, e.text(), statement.left(300)),
                                e.gdsCode());
            }
            if (afterStatement)
                afterStatement(name, ++statementsRun);
        }
        // Matching on NAME replaces the row of a routine script that runs again.
        connection_.execute(QStringLiteral("update or insert into SCHEMA_SCRIPTS (NAME, CHECKSUM, APPLIED) "
                                           "values (?, ?, current_timestamp) matching (NAME)"),
                            {name, checksum});
        connection_.commit();
    } catch (const fb::Error &) {
        // A failing rollback is ignored so that the script's own error is the one rethrown.
        try {
            connection_.rollback();
        } catch (const fb::Error &) {
        }
        throw;
    }
}
