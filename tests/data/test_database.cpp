// The match database as the program creates and opens it: schema, keys,
// text round trips, the connection's failure paths, the small operations of
// the data module and the event-code table.
#include "common/AppPaths.h"
#include "data/ActionCodes.h"
#include "data/FbClient.h"
#include "data/MatchRecord.h"
#include "data/SchemaInstaller.h"
#include "data/TextColumns.h"
#include "data/WorkingTables.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The schema as a text: columns, indexes, routines, triggers, generators,
// the seed rows and the ledger's rows (not the ledger table itself, which
// the first start makes before any script). Names the engine makes up (RDB$...)
// are left out: a script undone has used some of them up.
QString schemaFingerprint(fb::Connection &db)
{
    // One text per catalogue query, always in the same order, so two fingerprints can be compared
    // whole and a difference shows in the matching line.
    QStringList parts;
    // Each query builds one string per catalogue row inside a sorted derived table and folds the
    // rows with list(..., '|') into a single value. Columns read as relation.field:type:length.
    // Indexes read as relation:name:unique:segments, with an engine-made name blanked so that the
    // index still counts. Triggers starting with CHECK_ and generators starting with RDB$ are left
    // out.
    for (const char *sql : {
             "select list(R, '|') from (select trim(RF.RDB$RELATION_NAME) || '.' || trim(RF.RDB$FIELD_NAME) || ':' || "
             "cast(F.RDB$FIELD_TYPE as varchar(6)) || ':' || cast(coalesce(F.RDB$CHARACTER_LENGTH, 0) as varchar(6)) R "
             "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
             "where coalesce(RF.RDB$SYSTEM_FLAG, 0) = 0 and RF.RDB$RELATION_NAME <> 'SCHEMA_SCRIPTS' order by 1)",
             "select list(R, '|') from (select trim(I.RDB$RELATION_NAME) || ':' || "
             "case when I.RDB$INDEX_NAME starting with 'RDB$' then '' else trim(I.RDB$INDEX_NAME) end || ':' || "
             "cast(coalesce(I.RDB$UNIQUE_FLAG, 0) as varchar(2)) || ':' || cast(I.RDB$SEGMENT_COUNT as varchar(4)) R "
             "from RDB$INDICES I where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0 and I.RDB$RELATION_NAME <> 'SCHEMA_SCRIPTS' "
             "order by 1)",
             "select list(R, '|') from (select trim(RDB$PROCEDURE_NAME) R from RDB$PROCEDURES "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1)",
             "select list(R, '|') from (select trim(RDB$TRIGGER_NAME) R from RDB$TRIGGERS "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$TRIGGER_NAME not starting with 'CHECK_' order by 1)",
             "select list(R, '|') from (select trim(RDB$GENERATOR_NAME) R from RDB$GENERATORS "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$GENERATOR_NAME not starting with 'RDB$' order by 1)"})
        parts << db.scalar(QString::fromLatin1(sql)).toString();
    // Looks the table up in the catalogue with its name bound as a parameter, so a database made
    // before the seed tables exist is fingerprinted without a failing count.
    const auto exists = [&](const QString &table) {
        return db.scalar(u"select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"_s, {table}).toInt() > 0;
    };
    // Only the row count of each seed table enters, not the rows. A missing table adds no line, so
    // a table appearing shows as an extra line.
    for (const QString &table : {u"AKCIJA"_s, u"POZICIJA"_s, u"POLOZAJ"_s})
        if (exists(table))
            parts << table + u" rows "_s + db.scalar(u"select count(*) from "_s + table).toString();
    // The ledger's script names always form the last part. It is empty when the ledger table does
    // not exist yet, as on a file that was only just created.
    parts << (exists(u"SCHEMA_SCRIPTS"_s)
                  ? db.scalar(u"select list(R, '|') from (select trim(NAME) R from SCHEMA_SCRIPTS order by 1)"_s).toString()
                  : QString());
    // Commits the reads, so that each call on a long-lived connection (the observers below keep
    // one open across many calls) starts in a new transaction.
    db.commit();
    // Joined with newlines, so a QCOMPARE failure prints each category on its own line.
    return parts.join(u'\n');
}

// Opens its own attachment with empty credentials, and the attachment lives only for this call.
// The caller must have closed anything that keeps the file from being attached.
QString fingerprintOf(const QString &file)
{
    auto db = fb::Connection::attach(file, {});
    return schemaFingerprint(*db);
}

// Where the test stops the installer, as a kill would.
struct Stopped
{
};

// Makes a database with isql from `script`, in WIN1250.
void makeWithIsql(const QString &file, const QString &script, int dialect)
{
    // Error text is merged into the output so that the failure message below can show what isql
    // said.
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // isql-fb reads the statements from its standard input. -q keeps its banner out of the output.
    isql.start(u"isql-fb"_s, {u"-q"_s});
    QVERIFY(isql.waitForStarted());
    // The dialect is set before create, so the new database takes it. arg(file, script) fills %2
    // and %3 in one pass, so a %-sequence inside the path or the script is not replaced again. For
    // example, dialect 3 and an empty script give only the create, commit and exit.
    isql.write(u"set sql dialect %1;\ncreate database '%2' user SYSDBA password 'x' default character set WIN1250;\n"
               "%3\ncommit;\nexit;\n"_s.arg(dialect).arg(file, script).toUtf8());
    // Closing the input ends isql's reading, so it finishes even if the script never reached exit.
    isql.closeWriteChannel();
    QVERIFY(isql.waitForFinished(60000));
    // Both a zero exit code and an existing file are required. On failure the whole isql output
    // becomes the message.
    QVERIFY2(isql.exitCode() == 0 && QFile::exists(file), isql.readAll().constData());
}

} // namespace

// QtTest runs the private slots in the order they are declared. Each _data slot supplies the rows
// for the test slot of the same name without the suffix.
class TestDatabaseModule : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any other slot, so every test uses the engine set up the same way.
    void initTestCase() { TestDatabase::prepareEngine(); }

    void schemaHasEveryTable();
    void workingTablesBelongToEachConnection();
    void databaseOfEarlierVersionIsBroughtUpToDate();
    void databaseIsDialectOneInWin1250();
    void foreignDatabaseIsRefusedBeforeAnythingIsWritten_data();
    void foreignDatabaseIsRefusedBeforeAnythingIsWritten();
    void creationStoppedAfterAnyStatementKeepsNothingOfItsScript();
    void upgradeStoppedAfterAnyStatementEndsAsAFreshDatabase();
    void newDatabaseIsWholeOnTheDiskBeforeItTakesItsName();
    void textAColumnCanNotHoldIsSaidInWords_data();
    void textAColumnCanNotHoldIsSaidInWords();
    void emptyKeyGetsNewUniqueKey_data();
    void emptyKeyGetsNewUniqueKey();
    void serbianLettersSurviveEveryTextColumn();
    void textOutsideWin1250IsRefusedClearly();
    void picturesRoundTrip();
    void typedValuesAreBoundNotPasted();

    // Start paths: creating, reopening, and each way a start can fail to connect.
    void firstStartCreatesDatabase();
    void secondStartKeepsExistingData();
    void passwordCandidatesAreTriedInOrder();
    void noCandidateWorksGivesOneMessageAndNoTable();
    void notADatabaseIsReportedAndLeftAlone();
    void unwritableDataDirectoryIsReported();
    void anotherProcessReadsWhileProgramHoldsDatabase();
    void unreadableTableStopsOpeningAtIt();

    // Small operations of the data module, each on a sandboxed database.
    void matchStarted_data();
    void matchStarted();
    void jumpBall();
    void refusedSaveIsSaid();
    void lookupAndCalculatedFields();
    void fullName_data();
    void fullName();

    // The event-code table that is read from AKCIJA when the module starts.
    void actionCodesLoadedAtStart();
    void findCode_data();
    void findCode();
    void missingActionCodeStopsStart();

    void scriptSplitting();
};

void TestDatabaseModule::schemaHasEveryTable()
{
    // A Sandbox built without an argument is used here as a started module with its database.
    // Tests that make the file themselves pass false.
    Sandbox sb;
    auto &db = sb.dm().db();
    const QStringList tables = {
        u"LIGA"_s, u"KLUB"_s, u"IGRAC"_s, u"POZICIJA"_s, u"TRENER"_s, u"POLOZAJ"_s, u"SUDIJA"_s,
        u"DELEGAT"_s, u"STATISTICARI"_s, u"UTAKMICA"_s, u"SASTAV"_s, u"AKCIJA"_s, u"AKCIJE"_s, u"DTT"_s,
        u"DTT_DEL"_s, u"INDEKSI"_s, u"ISTORIJA_INDEKSI_PM"_s, u"TEMP"_s, u"STATDOMACI"_s, u"STATGOSTI"_s,
        u"MINUTID"_s, u"MINUTIG"_s, u"PETORKADOM"_s, u"PETORKAGOSTI"_s};
    // Catalogue names are stored in capitals, so each name must be found exactly once as written.
    for (const QString &t : tables)
        QVERIFY2(db.scalar(u"select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"_s, {t}).toInt() == 1,
                 qPrintable(t));
    // Per-match tables are reached through an index that starts with the match.
    for (const auto &[table, column] : {std::pair{u"DTT"_s, u"IDM"_s}, {u"AKCIJE"_s, u"ID_UTAKMICA"_s},
                                        {u"SASTAV"_s, u"ID_UTAKMICA"_s}, {u"INDEKSI"_s, u"IDGAME"_s},
                                        {u"DTT_DEL"_s, u"IDM"_s}, {u"ISTORIJA_INDEKSI_PM"_s, u"IDUTAKMICE"_s}})
        QVERIFY2(db.scalar(u"select count(*) from RDB$INDICES I join RDB$INDEX_SEGMENTS S "
                           "on S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                           "where I.RDB$RELATION_NAME = ? and S.RDB$FIELD_NAME = ? and S.RDB$FIELD_POSITION = 0"_s,
                           {table, column})
                         .toInt() >= 1,
                 qPrintable(table));
}

// Desk-local rows are checked from both sides: the other desk sees none of this desk's rows, and
// this desk's rows keep their own keys.
void TestDatabaseModule::workingTablesBelongToEachConnection()
{
    // Two desks on one database: each connection's working rows are its own,
    // keyed from 1 however many rows the other holds.
    Sandbox sb;
    auto &desk = sb.dm().db();
    // A second attachment with the desk's own credentials stands in for another desk on the same
    // file.
    auto other = fb::Connection::attach(sb.file(AppPaths::DatabaseFileName), desk.credentials());
    for (int shirt : {4, 5, 6})
        desk.execute(u"insert into STATDOMACI (DRES) values (?)"_s, {shirt});
    desk.execute(u"insert into TEMP (VREME, PERIOD, KRAJ) values (7, 2, 0)"_s);
    desk.commit();
    // Zero even though the desk committed: the rows belong to the desk's attachment only.
    QCOMPARE(other->scalar(u"select count(*) from STATDOMACI"_s).toInt(), 0);
    // No TEMP row at all gives an invalid QVariant, not a zero.
    QVERIFY(!other->scalar(u"select VREME from TEMP"_s).isValid());
    other->execute(u"insert into STATDOMACI (DRES) values (9)"_s);
    other->commit();
    // Key 1 although the desk already holds keys 1 to 3. The key counter for these rows is per
    // connection.
    QCOMPARE(other->scalar(u"select ID_STAT from STATDOMACI"_s).toInt(), 1);
    // The other desk's row 9 never reaches this list, and this desk's three rows keep keys 1 to 3.
    QCOMPARE(desk.scalar(u"select list(DRES) from STATDOMACI"_s).toString(), u"4,5,6"_s);
    QCOMPARE(desk.scalar(u"select max(ID_STAT) from STATDOMACI"_s).toInt(), 3);
}

void TestDatabaseModule::databaseOfEarlierVersionIsBroughtUpToDate()
{
    // Made before desks shared a database: the working tables were tables
    // of the whole database (with the routines that use them installed) and
    // plus-minus rows took the highest key plus one.
    Sandbox sb(false);
    // A bare new database, so the installer alone decides what goes into it.
    auto db = fb::Connection::create(sb.file(u"earlier.fdb"_s), {});
    QStringList earlier = SchemaInstaller::scriptNames();
    // Every script whose name starts with 005_ is left out, which gives the schema as it stood
    // before those scripts.
    earlier.removeIf([](const QString &name) { return name.startsWith(u"005_"_s); });
    SchemaInstaller(*db).upgrade(earlier);
    // An explicit key 7, as rows were keyed in that schema. The final insert below checks that
    // keying goes on from it.
    db->execute(u"insert into INDEKSI (IDINDEKS, IDGAME, HG, NODR, VAL) values (7, 1, 1, 4, 2)"_s);
    db->execute(u"insert into STATDOMACI (DRES) values (4)"_s);
    db->commit();

    // Without a list, upgrade works towards the full script list. Afterwards the ledger holds one
    // row per script name.
    SchemaInstaller(*db).upgrade();
    QCOMPARE(db->scalar(u"select count(*) from SCHEMA_SCRIPTS"_s).toInt(), SchemaInstaller::scriptNames().size());
    // Each working table must now be relation type 4 in the catalogue.
    for (const QString &table : {u"TEMP"_s, u"STATDOMACI"_s, u"STATGOSTI"_s, u"MINUTID"_s, u"MINUTIG"_s,
                                 u"PETORKADOM"_s, u"PETORKAGOSTI"_s})
        QVERIFY2(db->scalar(u"select RDB$RELATION_TYPE from RDB$RELATIONS where RDB$RELATION_NAME = ?"_s, {table})
                         .toInt() == 4, // global temporary, rows kept over commits
                 qPrintable(table));
    // The routines are back, every one of them.
    const QString routines = u"select list(trim(RDB$PROCEDURE_NAME)) from "
                             "(select RDB$PROCEDURE_NAME from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                             "order by 1)"_s;
    // A database made by a normal first start is the reference for which routines must exist.
    Sandbox fresh;
    QCOMPARE(db->scalar(routines).toString(), fresh.dm().db().scalar(routines).toString());
    // The routine must run against the rebuilt tables. An error thrown here fails the test.
    db->execute(u"execute procedure RE_OPEN(1)"_s);
    // Plus-minus keys go on above the highest.
    db->execute(u"insert into INDEKSI (IDGAME, HG, NODR, VAL) values (1, 1, 5, 2)"_s);
    // The earlier row had key 7, so the new key is 8: keying continues above the highest existing
    // key instead of restarting from a counter.
    QCOMPARE(db->scalar(u"select max(IDINDEKS) from INDEKSI"_s).toInt(), 8);
}

void TestDatabaseModule::databaseIsDialectOneInWin1250()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // Both values are read from the engine's own tables rather than from anything the program
    // reports.
    QCOMPARE(db.scalar(u"select MON$SQL_DIALECT from MON$DATABASE"_s).toInt(), 1);
    QCOMPARE(db.scalar(u"select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE"_s).toString(), u"WIN1250"_s);
}

void TestDatabaseModule::foreignDatabaseIsRefusedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<QString>("script");
    // A dialect column is needed because a database that is empty but in dialect 3 must still be
    // refused.
    QTest::addColumn<QString>("refusal"); // empty: the database is taken
    QTest::addColumn<int>("dialect");
    // The commit inside the script makes the table exist before the row is inserted into it.
    QTest::newRow("a table with a row") << u"create table CUSTOMERS (ID integer); commit; "
                                           "insert into CUSTOMERS values (1);"_s
                                        << u"it holds 1 table (CUSTOMERS)."_s << 1;
    QTest::newRow("a generator alone") << u"create sequence ORDER_NUMBERS;"_s
                                       << u"it holds 1 other object (routines, generators, triggers)."_s << 1;
    QTest::newRow("nothing, in dialect 3")
        << QString() << u"it is an SQL dialect 3 database, where Quintara's are dialect 1."_s << 3;
    // An administrator may make an empty database on a server for the program.
    QTest::newRow("nothing, in dialect 1") << QString() << QString() << 1;
}

void TestDatabaseModule::foreignDatabaseIsRefusedBeforeAnythingIsWritten()
{
    QFETCH(QString, script);
    QFETCH(QString, refusal);
    QFETCH(int, dialect);
    Sandbox sb(false);
    const QString file = sb.file(AppPaths::DatabaseFileName);
    // The foreign file takes the program's own database file name, so the start below finds it in
    // place of its own.
    makeWithIsql(file, script, dialect);
    // The fingerprint is taken before the start, so the comparison at the end shows that the
    // refusal wrote nothing.
    const QString before = fingerprintOf(file);

    // The recorder is made before the module, so every message of the start is captured.
    RecordingMessenger messages;
    DataModule module(sb.options());
    module.start();
    // An empty refusal marks the accepted case: the start must connect and install every script
    // into the empty database.
    if (refusal.isEmpty()) {
        QVERIFY2(module.connected(), qPrintable(messages.texts().join(u'\n')));
        QCOMPARE(module.db().scalar(u"select count(*) from SCHEMA_SCRIPTS"_s).toInt(),
                 SchemaInstaller::scriptNames().size());
        return;
    }
    QVERIFY(!module.connected());
    // Exactly one message: the refusal is said once, with nothing before or after it.
    QCOMPARE(messages.messages.size(), 1);
    const QString said = messages.texts().first();
    // The message is a fixed prefix naming the file, followed by the row's own reason and the
    // closing sentence. Each part is checked separately, so the wording between them can vary.
    QVERIFY2(said.contains(u"The database %1 is refused: it is not a Quintara database: it has no record of "
                           "Quintara's database scripts (table SCHEMA_SCRIPTS), and "_s.arg(file)) &&
                 said.contains(refusal + u" Nothing was written to it."_s),
             qPrintable(said));
    // Schema, seed rows and ledger all unchanged, since the fingerprint covers all three.
    QCOMPARE(fingerprintOf(file), before);
}

void TestDatabaseModule::creationStoppedAfterAnyStatementKeepsNothingOfItsScript()
{
    // What a kill after a statement leaves is what another connection sees
    // there: the work committed. After every statement of every script it
    // must be the database as the script found it. Each script is also
    // stopped for real after its first statement, then runs whole.
    Sandbox sb(false);
    const QString file = sb.file(u"made.fdb"_s);
    // Created and closed at once, so only the installer and the observer attach to it afterwards.
    fb::Connection::create(file, {}).reset();
    // The observer is a separate attachment, so it sees only work that has been committed, as a
    // kill would leave it.
    auto observer = fb::Connection::attach(file, {});
    const QStringList scripts = SchemaInstaller::scriptNames();
    int looked = 0;
    // Each pass asks for one more script than the pass before, so every script is stopped and
    // watched in turn.
    for (qsizetype script = 0; script < scripts.size(); ++script) {
        const QStringList upToIt = scripts.mid(0, script + 1);
        QString before;
        // Two runs per script. The first is thrown out after its first statement. The second runs
        // whole, with a check after every statement.
        for (const bool stopAtFirst : {true, false}) {
            auto db = fb::Connection::attach(file, {});
            SchemaInstaller installer(*db);
            // The installer calls this with the step's name and the number of statements run so
            // far. A count of 0 comes before the step's first statement, and other steps' calls
            // are ignored.
            installer.afterStatement = [&](const QString &step, int statementsRun) {
                if (step != scripts[script])
                    return;
                // The state is taken at the step's start in both runs, so the full run compares
                // against the state the stopped run left.
                if (statementsRun == 0) {
                    before = schemaFingerprint(*observer);
                    return;
                }
                // A thrown Stopped escapes upgrade at this point, the way a kill would stop it.
                if (stopAtFirst)
                    throw Stopped();
                // The count of checks is tested at the end (more than 100), so a callback that
                // never ran cannot pass quietly.
                ++looked;
                // Mid-script, the observer must see exactly the state before the script: nothing
                // of the script is committed until its end.
                QVERIFY2(schemaFingerprint(*observer) == before,
                         qPrintable(u"%1 after statement %2"_s.arg(step).arg(statementsRun)));
            };
            try {
                installer.upgrade(upToIt);
                // Only the full run may return normally. The stopped run must always leave through
                // the catch.
                QVERIFY(!stopAtFirst);
            } catch (const Stopped &) {
                db.reset(); // killed: the script's work was never committed
                // Even after the stopped attachment is gone, the observer sees the state from
                // before the script.
                QCOMPARE(schemaFingerprint(*observer), before);
            }
        }
        // After the full run, the script's name appears in the fingerprint through the ledger
        // line.
        QVERIFY(schemaFingerprint(*observer).contains(scripts[script]));
    }
    QVERIFY2(looked > 100, qPrintable(QString::number(looked)));
    // The observer is closed before the final comparison, which attaches the file anew.
    observer.reset();
    Sandbox fresh;
    // The fresh module's attachment is released, so its file can be attached for the fingerprint.
    fresh.closeDm();
    // Building one script at a time, with kills in between, must end identical to a normal first
    // start.
    QCOMPARE(fingerprintOf(file), fingerprintOf(fresh.file(AppPaths::DatabaseFileName)));
}

void TestDatabaseModule::upgradeStoppedAfterAnyStatementEndsAsAFreshDatabase()
{
    // A database of the version before the last script: the upgrade drops
    // the routines (one commit each), runs the last script and installs the
    // routines again. After any statement of that, the work committed lets
    // the next start finish the upgrade; stopped for real among the drops
    // and in the routines, the next start does.
    Sandbox sb(false);
    const QString previous = sb.file(u"previous.fdb"_s);
    const QStringList scripts = SchemaInstaller::scriptNames();
    // Only names beginning with digits and an underscore count as numbered scripts, and the last
    // of them is the one to upgrade through. Names containing R_ are handled separately below as
    // routine scripts.
    const QString last = scripts.filter(QRegularExpression(u"^\\d+_"_s)).last();
    {
        auto db = fb::Connection::create(previous, {});
        QStringList earlier = scripts;
        earlier.removeAll(last);
        SchemaInstaller(*db).upgrade(earlier);
    }
    Sandbox fresh;
    fresh.closeDm();
    // The target of every scenario: the fingerprint of a database made fresh with all scripts.
    const QString expected = fingerprintOf(fresh.file(AppPaths::DatabaseFileName));
    const QString file = sb.file(u"upgraded.fdb"_s);
    // Each call attaches anew and runs a full upgrade. A thrown Stopped is swallowed, so the run
    // ends as if killed at that point.
    const auto upgrade = [&](const std::function<void(const QString &, int)> &afterStatement) {
        auto db = fb::Connection::attach(file, {});
        SchemaInstaller installer(*db);
        installer.afterStatement = afterStatement;
        try {
            installer.upgrade();
        } catch (const Stopped &) {
        }
    };
    // Every scenario starts from an identical copy of the pre-upgrade database.
    const auto restart = [&] {
        QFile::remove(file);
        QVERIFY(QFile::copy(previous, file));
    };

    restart();
    {
        auto observer = fb::Connection::attach(file, {});
        // Reads the ledger and commits, so the next call sees the installer's later commits.
        const auto ledger = [&] {
            const QString names = observer->scalar(u"select list(trim(NAME)) from SCHEMA_SCRIPTS"_s).toString();
            observer->commit();
            return names;
        };
        QStringList steps;
        QString before;
        // Records each step as it begins, giving the order the installer runs the steps in.
        upgrade([&](const QString &step, int statementsRun) {
            if (statementsRun == 0) {
                steps << step;
                before = schemaFingerprint(*observer);
                return;
            }
            // Dropping routines commits one drop at a time, so the schema may change here. Only
            // the ledger is checked at this step.
            if (step == SchemaInstaller::DroppingRoutines) {
                // Routines gone one by one: the ledger no longer names them,
                // nor the last script, so the next start runs both.
                QVERIFY(!ledger().contains(u"R_"_s) && !ledger().contains(last));
                return;
            }
            // Every other step must stay invisible until it ends.
            QVERIFY2(schemaFingerprint(*observer) == before,
                     qPrintable(u"%1 after statement %2"_s.arg(step).arg(statementsRun)));
        });
        // The order must be: the drops, then the last numbered script, then the routine scripts in
        // their list order.
        QCOMPARE(steps, (QStringList{SchemaInstaller::DroppingRoutines, last} + scripts.filter(u"R_"_s)));
    }
    // An upgrade run without stops must equal a fresh database.
    QCOMPARE(fingerprintOf(file), expected);

    // Two kills are tried: among the drops, and inside the first routine script, each after its
    // third statement.
    for (const QString &stopIn : {SchemaInstaller::DroppingRoutines, scripts.filter(u"R_"_s).first()}) {
        restart();
        upgrade([&](const QString &step, int statementsRun) {
            if (step == stopIn && statementsRun == 3)
                throw Stopped();
        });
        // An empty callback acts as the next normal start, which must finish the interrupted
        // upgrade.
        upgrade({});
        QVERIFY2(fingerprintOf(file) == expected, qPrintable(stopIn));
    }
}

void TestDatabaseModule::newDatabaseIsWholeOnTheDiskBeforeItTakesItsName()
{
    Sandbox sb(false);
    {
        // The scope closes the module, so the checks below see the file as it is left on disk.
        DataModule module(sb.options());
        QVERIFY(module.start());
    }
    const QString file = sb.file(AppPaths::DatabaseFileName);
    // The flag is read from the database file's header, not from a live attachment.
    QVERIFY(fb::headerFlags(file) & fb::HeaderForcedWrites);
    // The engine's own check of every page and index finds nothing.
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    // -v -full asks gfix to validate every page and index of the file.
    gfix.start(u"gfix"_s, {u"-user"_s, u"SYSDBA"_s, u"-v"_s, u"-full"_s, file});
    QVERIFY(gfix.waitForFinished(60000));
    const QByteArray said = gfix.readAll();
    // Success requires exit code 0 and no output at all, since any finding is printed.
    QVERIFY2(gfix.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());
}

void TestDatabaseModule::textAColumnCanNotHoldIsSaidInWords_data()
{
    // Rows give the text, the column's length and the expected refusal. An empty refusal means the
    // text fits.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("fits") << u"Đorđević Čedomir"_s << 26 << QString();
    // The limit is counted in letters: 26 ž fit although they take 52 bytes in UTF-8.
    QTest::newRow("fits to the letter") << QString(26, u'ž') << 26 << QString();
    // 27 letters against a limit of 26: the refusal names both numbers.
    QTest::newRow("one letter too many") << QString(27, u'ž') << 26 << u"is 27 letters long; it holds at most 26"_s;
    // Each letter outside the code page is named once, separated by commas, with plural wording.
    QTest::newRow("a letter outside the code page")
        << u"Jovanović 日本"_s << 26
        << u"can not hold the letters 日, 本: the database keeps its text in Windows-1250 (WIN1250), "
           "which has no such letters"_s;
    // A letter repeated four times is still named only once, and the wording turns singular.
    QTest::newRow("letters outside, repeated") << u"ıııı"_s << 26
                                               << u"can not hold the letter ı: the database keeps its text in "
                                                  "Windows-1250 (WIN1250), which has no such letter"_s;
}

void TestDatabaseModule::textAColumnCanNotHoldIsSaidInWords()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, refusal);
    // The whole refusal text is compared, so a change in wording fails here.
    QCOMPARE(textColumnRefusal(text, limit), refusal);
}

void TestDatabaseModule::emptyKeyGetsNewUniqueKey_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("table");
    // In each row the ? takes the counter 1 to 3, so the rows differ in their other columns and
    // only the key is left to the database.
    QTest::newRow("league") << u"insert into LIGA (NAZIV, LIGTUR) values ('L' || ?, 1)"_s << u"ID_LIGA"_s << u"LIGA"_s;
    QTest::newRow("club") << u"insert into KLUB (NAZIV) values ('K' || ?)"_s << u"ID_KLUB"_s << u"KLUB"_s;
    QTest::newRow("player") << u"insert into IGRAC (PREZIME, IME) values ('P' || ?, 'I')"_s << u"ID_IGRAC"_s
                            << u"IGRAC"_s;
    QTest::newRow("referee") << u"insert into SUDIJA (PREZIME, IME) values ('S' || ?, 'I')"_s << u"ID_SUDIJA"_s
                             << u"SUDIJA"_s;
    QTest::newRow("match") << u"insert into UTAKMICA (ID_LIGA, ID_KLUB1, ID_KLUB2) values (1, 1, ?)"_s
                           << u"ID_UTAKMICA"_s << u"UTAKMICA"_s;
    QTest::newRow("roster") << u"insert into SASTAV (ID_IGRAC, DOMGOST, DRES) values (1, 1, ?)"_s << u"ID_SASTAV"_s
                            << u"SASTAV"_s;
    QTest::newRow("events") << u"insert into AKCIJE (ID_UTAKMICA, A0, A1, SIFRA, A3, A4, UNDO) values (1, 1, ?, 4, 0, 1, 0)"_s
                            << u"ID_AKCIJE"_s << u"AKCIJE"_s;
    QTest::newRow("home line") << u"insert into STATDOMACI (DRES) values (?)"_s << u"ID_STAT"_s << u"STATDOMACI"_s;
    QTest::newRow("away minute") << u"insert into MINUTIG (DRES, VREME) values (?, 1)"_s << u"ID_STAT"_s
                                 << u"MINUTIG"_s;
    QTest::newRow("on court") << u"insert into PETORKADOM (DRES, VREME) values (?, 0)"_s << u"ID_PETORKA"_s
                              << u"PETORKADOM"_s;
    QTest::newRow("plus-minus") << u"insert into INDEKSI (IDGAME, HG, NODR, VAL) values (1, 1, ?, 2)"_s
                                << u"IDINDEKS"_s << u"INDEKSI"_s;
    QTest::newRow("plus-minus history")
        << u"insert into ISTORIJA_INDEKSI_PM (IDUTAKMICE, RBAKCIJE, HG, VRBODA) values (1, ?, 1, 2)"_s
        << u"IDZAPISA"_s << u"ISTORIJA_INDEKSI_PM"_s;
}

// The key column is left out of every insert, so the database must supply it.
void TestDatabaseModule::emptyKeyGetsNewUniqueKey()
{
    QFETCH(QString, insert);
    QFETCH(QString, key);
    QFETCH(QString, table);
    Sandbox sb;
    auto &db = sb.dm().db();
    for (int i = 1; i <= 3; ++i)
        db.execute(insert, {i});
    // Distinct keys equal the row count: three rows must get three different keys.
    QCOMPARE(db.scalar(u"select count(distinct %1) from %2"_s.arg(key, table)).toInt(),
             db.scalar(u"select count(*) from %1"_s.arg(table)).toInt());
    // No key may be left null.
    QVERIFY(db.scalar(u"select count(*) from %1 where %2 is null"_s.arg(table, key)).toInt() == 0);
}

void TestDatabaseModule::serbianLettersSurviveEveryTextColumn()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // Serbian capitals and small letters, plus an apostrophe that would end an SQL string literal
    // if it were not bound.
    const QString letters = u"ČĆĐŠŽčćđšž O'Neal"_s;

    // Every text column of every table of the program, read from the catalogue.
    fb::Query columns(db, u"select trim(RF.RDB$RELATION_NAME), trim(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH "
                          "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                          "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and F.RDB$FIELD_TYPE in (14, 37) "
                          "and RF.RDB$RELATION_NAME <> 'SCHEMA_SCRIPTS'"_s);
    columns.exec();
    int checked = 0;
    while (columns.next()) {
        const QString table = columns.value(0).toString();
        const QString column = columns.value(1).toString();
        // The text is cut to the column length so it always fits. For example, a length of 5 gives
        // "ČĆĐŠŽ", and a length over 16 gives the whole string.
        const QString text = letters.left(columns.value(2).toInt());
        // A scratch row with the required columns filled, then the text written and read back.
        fb::Query required(db, u"select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE from RDB$RELATION_FIELDS RF "
                               "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                               "where RF.RDB$RELATION_NAME = ? and RF.RDB$NULL_FLAG = 1"_s);
        required.exec({table});
        QStringList names{column};
        QVariantList values{text};
        while (required.next()) {
            // The column under test already carries the letters, so it is not filled a second
            // time.
            if (required.value(0).toString() == column)
                continue;
            names << required.value(0).toString();
            // Distinct values, so keys and unique names never clash between rows.
            const bool isText = QList<int>{14, 37}.contains(required.value(1).toInt());
            // The values depend on the count of columns checked so far, so for example the fourth
            // column gets "x3" or 5003, unique across all rows.
            values << (isText ? QVariant(u"x%1"_s.arg(checked)) : QVariant(5000 + checked));
        }
        // For names [A, B] the statement becomes "insert into T (A,B) values (?,?)", with every
        // value bound.
        db.execute(u"insert into %1 (%2) values (%3)"_s.arg(table, names.join(u','),
                                                            QStringList(names.size(), u"?"_s).join(u',')),
                   values);
        // The row is found by the text itself, so the text must be stored and compared exactly.
        QCOMPARE(db.scalar(u"select %1 from %2 where %1 = ?"_s.arg(column, table), {text}).toString(), text);
        ++checked;
    }
    // More than 30 columns must have been checked, so an empty catalogue result cannot pass.
    QVERIFY(checked > 30);
}

void TestDatabaseModule::textOutsideWin1250IsRefusedClearly()
{
    Sandbox sb;
    try {
        // The key is explicit, so the only thing that can fail is the text.
        sb.dm().db().execute(u"insert into POZICIJA (ID_POZ, POZICIJA) values (99, ?)"_s, {u"日本"_s});
        QFAIL("a letter outside the code page was stored");
    } catch (const fb::Error &e) {
        // Only the engine's transliteration error is accepted, not just any error.
        QVERIFY2(e.text().contains(u"transliterate"_s, Qt::CaseInsensitive), qPrintable(e.text()));
    }
}

void TestDatabaseModule::picturesRoundTrip()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // 100000 bytes of i*7 truncated to a byte. 7 shares no factor with 256, so each run of 256
    // bytes holds every byte value, zero included. For example, i = 37 gives 259, which is stored
    // as 3.
    QByteArray picture(100000, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    db.execute(u"insert into LIGA (ID_LIGA, NAZIV, LIGTUR, LOGO) values (5, 'Liga', 1, ?)"_s, {picture});
    // The blob must come back byte for byte.
    QCOMPARE(db.scalar(u"select LOGO from LIGA where ID_LIGA = 5"_s).toByteArray(), picture);
}

void TestDatabaseModule::typedValuesAreBoundNotPasted()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // A quote and a comment marker: if the text were pasted into the SQL, it would end the literal
    // and add a statement.
    const QString hostile = u"x'; delete from AKCIJA;--"_s;
    db.execute(u"insert into SUDIJA (PREZIME, IME) values (?, ?)"_s, {hostile, u"Đorđe"_s});
    QCOMPARE(db.scalar(u"select IME from SUDIJA where PREZIME = ?"_s, {hostile}).toString(), u"Đorđe"_s);
    // AKCIJA still holds its seed rows, so no delete ran.
    QVERIFY(db.scalar(u"select count(*) from AKCIJA"_s).toInt() > 0);
}

void TestDatabaseModule::firstStartCreatesDatabase()
{
    RecordingMessenger messages;
    Sandbox sb(false);
    // The start must begin with no database file.
    QVERIFY(!QFile::exists(sb.file(AppPaths::DatabaseFileName)));
    DataModule module(sb.options());
    QVERIFY(module.start());
    QVERIFY(module.connected());
    // A first start shows no message, only notes.
    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
    // The second or more it takes is not a blank wait: a note says what is made, then goes.
    QCOMPARE(messages.notes, (QStringList{u"Creating the database %1 ..."_s.arg(QDir::toNativeSeparators(
                                              sb.file(AppPaths::DatabaseFileName))),
                                          QString()}));
    QVERIFY(QFile::exists(sb.file(AppPaths::DatabaseFileName)));
    // The seed script fills AKCIJA with 27 rows.
    QCOMPARE(module.db().scalar(u"select count(*) from AKCIJA"_s).toInt(), 27);
    QCOMPARE(module.db().scalar(u"select count(*) from SCHEMA_SCRIPTS"_s).toInt(), SchemaInstaller::scriptNames().size());
}

void TestDatabaseModule::secondStartKeepsExistingData()
{
    Sandbox sb;
    sb.dm().db().execute(u"insert into SUDIJA (PREZIME, IME) values ('Šiškić', 'Ivan')"_s);
    // The module is closed, so the new one below starts on the same file as a second start.
    sb.closeDm();
    RecordingMessenger messages;
    DataModule again(sb.options());
    QVERIFY(again.start());
    QCOMPARE(again.db().scalar(u"select count(*) from SUDIJA where PREZIME = 'Šiškić'"_s).toInt(), 1);
    QVERIFY(messages.messages.isEmpty());
    QVERIFY(messages.notes.isEmpty()); // nothing to wait for
}

void TestDatabaseModule::passwordCandidatesAreTriedInOrder()
{
    QStringList tried;
    // Candidates are passed in order. The search stops at the first one the callback accepts and
    // returns it.
    const auto found = DataModule::tryPasswordCandidates([&](const QString &password) {
        tried << password;
        return password == u"pakupa"_s;
    });
    QCOMPARE(found.value_or(QString()), u"pakupa"_s);
    // The third candidate is accepted, and no candidate after it is tried.
    QCOMPARE(tried, (QStringList{u"tolvaring"_s, u"ruvo"_s, u"pakupa"_s}));

    tried.clear();
    // When none is accepted, the result is empty and every candidate has been tried in list order.
    QVERIFY(!DataModule::tryPasswordCandidates([&](const QString &p) { tried << p; return false; }));
    QCOMPARE(tried, DataModule::PasswordCandidates);
}

void TestDatabaseModule::noCandidateWorksGivesOneMessageAndNoTable()
{
    RecordingMessenger messages;
    Sandbox sb(false);
    // A server location where no server listens refuses every candidate.
    DataModule module({u"127.0.0.1/1:/nowhere/QNDB.FDB"_s, sb.path()});
    // start returns true, but the module is neither connected nor holding an open table.
    // connectionFailed() tells this case apart.
    QVERIFY(module.start());
    QVERIFY(!module.connected());
    QVERIFY(module.connectionFailed());
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.texts().first().startsWith(u"Problems with connection to database!"_s));
    // Every table object must remain closed after the failed connection.
    for (const auto &t : module.tables())
        QVERIFY2(!t.isOpen(), qPrintable(t.name()));
}

void TestDatabaseModule::notADatabaseIsReportedAndLeftAlone()
{
    RecordingMessenger messages;
    Sandbox sb(false);
    // Plain text written where the database file belongs.
    const QByteArray garbage = "this is not a database\n";
    QFile file(sb.file(AppPaths::DatabaseFileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(garbage);
    file.close();

    DataModule module(sb.options());
    QVERIFY(module.start());
    QVERIFY(!module.connected());
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.texts().first().startsWith(u"Problems with connection to database!"_s));
    // The message names the file, so the user knows which one was refused.
    QVERIFY2(messages.texts().first().contains(sb.file(AppPaths::DatabaseFileName)), qPrintable(messages.texts().first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is unchanged byte for byte: nothing replaced or repaired it.
    QCOMPARE(file.readAll(), garbage);
}

void TestDatabaseModule::unwritableDataDirectoryIsReported()
{
    RecordingMessenger messages;
    Sandbox sb(false);
    // A data directory below a plain file can never be written, not even by root.
    QFile blocker(sb.file(u"blocker"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path goes through a regular file, so no directory can be made there.
    const QString dataDir = sb.file(u"blocker/data"_s);
    DataModule module({dataDir + u"/QNDB.FDB"_s, dataDir});
    QVERIFY(module.start());
    QVERIFY(!module.connected());
    QCOMPARE(messages.messages.size(), 1);
    // The message names the data directory that could not be made.
    QVERIFY2(messages.texts().first().contains(dataDir), qPrintable(messages.texts().first()));
}

void TestDatabaseModule::anotherProcessReadsWhileProgramHoldsDatabase()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    db.execute(u"insert into SUDIJA (PREZIME, IME) values ('Held', 'Open')"_s);
    // commitRetaining makes the row visible to other attachments while the program keeps its
    // transaction.
    db.commitRetaining();

    // isql-fb inherits the engine settings of this process (shared mode, same lock directory).
    QProcess isql;
    // Opens the program's database file in a separate process while the program still holds it.
    isql.start(u"isql-fb"_s, {u"-user"_s, u"SYSDBA"_s, u"-password"_s, u"x"_s, u"-q"_s,
                              sb.file(AppPaths::DatabaseFileName)});
    QVERIFY(isql.waitForStarted());
    // The count is prefixed with count= so it can be found in the output whatever header isql
    // prints.
    isql.write("select 'count=' || count(*) from SUDIJA where PREZIME = 'Held';\n");
    isql.closeWriteChannel();
    QVERIFY(isql.waitForFinished(30000));
    // Both channels are read, so an error from isql shows in the failure message.
    const QString output = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    QVERIFY2(output.contains(u"count=1"_s), qPrintable(output));
    // The program's own connection still works afterwards.
    QCOMPARE(db.scalar(u"select count(*) from SUDIJA"_s).toInt(), 1);
}

void TestDatabaseModule::unreadableTableStopsOpeningAtIt()
{
    Sandbox sb;
    sb.dm().closeAllDataSets(); // open table objects hold the table
    // The table is dropped while the module stays attached. A definition statement goes through
    // executeDefinition.
    sb.dm().db().executeDefinition(u"drop table DELEGAT"_s);
    sb.closeDm();
    RecordingMessenger messages;
    DataModule module(sb.options());
    QVERIFY(module.start());
    // tRef and tTra open; tDel (the third table object) fails and nothing after it opens.
    QCOMPARE(messages.texts(), QStringList{u"Problem with Open Table (table index 2)!"_s});
    // The tables before the failed one stay open.
    QVERIFY(module.tables()[0].isOpen());
    QVERIFY(module.tables()[1].isOpen());
    for (size_t i = 2; i < module.tables().size(); ++i)
        QVERIFY2(!module.tables()[i].isOpen(), qPrintable(module.tables()[i].name()));
}

void TestDatabaseModule::matchStarted_data()
{
    // In these rows, only period 1 with the clock still at the period length of 10 counts as not
    // started. Any later period counts as started, whatever the clock shows.
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("started");
    QTest::newRow("first minute of the match") << 10 << 1 << false;
    QTest::newRow("clock running") << 9 << 1 << true;
    QTest::newRow("second quarter not yet running") << 10 << 2 << true;
    QTest::newRow("overtime") << 5 << 5 << true;
}

void TestDatabaseModule::matchStarted()
{
    QFETCH(int, minute);
    QFETCH(int, period);
    QFETCH(bool, started);
    Sandbox sb;
    auto &module = sb.dm();
    WorkingTables tables(module.db());
    // With no TEMP row, started() is false.
    QVERIFY(!tables.clock().started()); // no clock row yet
    module.db().execute(u"insert into TEMP (VREME, PERIOD, KRAJ, PERIOD_NO, PERIOD_TIME, EXTRA_TIME, A4) "
                        "values (?, ?, 0, 4, 10, 5, 0)"_s,
                        {minute, period});
    // clock() is asked again after the insert and sees the new row.
    QCOMPARE(tables.clock().started(), started);
}

void TestDatabaseModule::jumpBall()
{
    Sandbox sb;
    auto &db = sb.dm().db();
    // Qualified with :: to call the free function, not this slot of the same name. A missing match
    // gives -1.
    QCOMPARE(::jumpBall(db, 77), -1); // no such match
    db.execute(u"insert into UTAKMICA (ID_UTAKMICA, ID_LIGA, ID_KLUB1, ID_KLUB2) values (77, 1, 1, 2)"_s);
    // A match whose jump ball is not set also gives -1, the same as no match.
    QCOMPARE(::jumpBall(db, 77), -1); // not set yet
    setJumpBall(db, 77, Side::away());
    // away gives 2 and home gives 1. Setting again overwrites the earlier side.
    QCOMPARE(::jumpBall(db, 77), 2);
    setJumpBall(db, 77, Side::home());
    QCOMPARE(::jumpBall(db, 77), 1);
}

void TestDatabaseModule::refusedSaveIsSaid()
{
    RecordingMessenger messages;
    Sandbox sb;
    auto &module = sb.dm();
    // With nothing pending, the save succeeds and says nothing.
    QVERIFY(module.saveAllDataSets());
    QVERIFY(messages.messages.isEmpty());
    // Another desk's administrator ends this desk's attachment: its commit is refused.
    module.db().execute(u"insert into LIGA (NAZIV, LIGTUR) values ('Nowhere', 1)"_s);
    // The module's own attachment id, read through its own connection.
    const QVariant attachment = module.db().scalar(u"select current_connection from RDB$DATABASE"_s);
    auto other = fb::Connection::attach(sb.file(AppPaths::DatabaseFileName), module.db().credentials());
    // Deleting the row from the monitoring table ends that attachment from outside.
    other->execute(u"delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?"_s, {attachment});
    other->commit();
    // The save fails and says so once, with the engine's reason after the fixed text.
    QVERIFY(!module.saveAllDataSets());
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY2(messages.texts().first().contains(u"The changes could not be saved: "_s),
             qPrintable(messages.texts().first()));
}

void TestDatabaseModule::lookupAndCalculatedFields()
{
    Sandbox sb;
    auto &module = sb.dm();
    auto &db = module.db();
    // League 3, clubs 10 and 11, a player of club 10, a coach of club 11, and match 10 against 11.
    // The lookups below must resolve each of them.
    db.execute(u"insert into LIGA (ID_LIGA, NAZIV, LIGTUR) values (3, 'Prva liga', 1)"_s);
    db.execute(u"insert into KLUB (ID_KLUB, NAZIV, ID_LIGA) values (10, 'Crvena zvezda', 3)"_s);
    db.execute(u"insert into KLUB (ID_KLUB, NAZIV, ID_LIGA) values (11, 'Partizan', 3)"_s);
    db.execute(u"insert into IGRAC (ID_IGRAC, PREZIME, IME, ID_KLUB, ID_POZ) values (1, 'Đorđević', 'Aleksandar', 10, 1)"_s);
    db.execute(u"insert into TRENER (ID_TRENER, PREZIME, ID_KLUB, ID_POL) values (1, 'Obradović', 11, 1)"_s);
    db.execute(u"insert into UTAKMICA (ID_UTAKMICA, ID_LIGA, ID_KLUB1, ID_KLUB2) values (1, 3, 10, 11)"_s);

    // value(0) gives an empty row if the table returns none, so a missing row fails the comparison
    // instead of crashing.
    const auto player = module.table(u"tPla"_s).rows(db).value(0);
    QCOMPARE(player.value(u"TEAMNAME"_s).toString(), u"Crvena zvezda"_s);
    // The position name is compared with the seed table's own text, so the seed wording is not
    // fixed here.
    QCOMPARE(player.value(u"POSNAME"_s).toString(),
             db.scalar(u"select POZICIJA from POZICIJA where ID_POZ = 1"_s).toString());
    const auto coach = module.table(u"tTra"_s).rows(db).value(0);
    QCOMPARE(coach.value(u"TEAMNAME"_s).toString(), u"Partizan"_s);
    // The coach has a surname only, so FullName is just the surname, as fullName() gives.
    QCOMPARE(coach.value(u"FullName"_s).toString(), u"Obradović"_s);
    QVERIFY(!coach.value(u"POSNAME"_s).toString().isEmpty());
    const auto clubs = module.table(u"tTea"_s).rows(db);
    // Both clubs are listed, each with its league name looked up.
    QCOMPARE(clubs.size(), 2);
    QCOMPARE(clubs.value(0).value(u"LEANAME"_s).toString(), u"Prva liga"_s);
    const auto match = module.table(u"tMatch"_s).rows(db).value(0);
    // Club and league names are resolved from the match's three ids.
    QCOMPARE(match.value(u"KLUB1"_s).toString(), u"Crvena zvezda"_s);
    QCOMPARE(match.value(u"KLUB2"_s).toString(), u"Partizan"_s);
    QCOMPARE(match.value(u"LIGA"_s).toString(), u"Prva liga"_s);
}

void TestDatabaseModule::fullName_data()
{
    // QVariant columns, so a null name (invalid QVariant) can be tested next to text.
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("last");
    QTest::addColumn<QString>("full");
    QTest::newRow("both") << QVariant(u"Dušan"_s) << QVariant(u"Ivković"_s) << u"Dušan Ivković"_s;
    QTest::newRow("surname only") << QVariant() << QVariant(u"Ivković"_s) << u"Ivković"_s;
    QTest::newRow("first name only") << QVariant(u"Dušan"_s) << QVariant() << u"Dušan"_s;
    // Two null names give an empty string, not a space.
    QTest::newRow("neither") << QVariant() << QVariant() << QString();
}

void TestDatabaseModule::fullName()
{
    QFETCH(QVariant, first);
    QFETCH(QVariant, last);
    QFETCH(QString, full);
    // The free function is called; one space appears only when both names are present.
    QCOMPARE(::fullName(first, last), full);
}

void TestDatabaseModule::actionCodesLoadedAtStart()
{
    Sandbox sb;
    const ActionCodes &codes = sb.dm().actionCodes();
    // Slots 0 to 22 hold a code equal to their own number.
    for (int slot = 0; slot <= 22; ++slot)
        QCOMPARE(codes.codeAt(slot), slot);
    // The remaining slots up to SlotCount hold 0.
    for (int slot = 23; slot < ActionCodes::SlotCount; ++slot)
        QCOMPARE(codes.codeAt(slot), 0);
    // Slot 27 gives -1.
    QCOMPARE(codes.codeAt(27), -1);
    // needsParameter is true only for the slots listed, and false for every other slot.
    for (int slot = 0; slot < ActionCodes::SlotCount; ++slot)
        QCOMPARE(codes.needsParameter(slot), QList<int>({6, 7, 8, 9, 14, 15, 17, 18}).contains(slot));
}

void TestDatabaseModule::findCode_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("found");
    QTest::newRow("made two") << 6 << true;
    QTest::newRow("exit without changes") << 21 << true;
    QTest::newRow("match finish") << 22 << true;
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("minute change is not a code-box code") << 3 << false;
    QTest::newRow("team offence") << 31 << false;
    QTest::newRow("unknown") << 99 << false;
}

void TestDatabaseModule::findCode()
{
    QFETCH(int, typed);
    QFETCH(bool, found);
    Sandbox sb;
    // slot is passed by reference and may be rewritten by findCode.
    int slot = typed;
    QCOMPARE(sb.dm().actionCodes().findCode(slot), found);
    // Whether found or not, the slot keeps the number that was typed.
    QCOMPARE(slot, typed); // codes sit in the slot of the same number
}

void TestDatabaseModule::missingActionCodeStopsStart()
{
    Sandbox sb;
    // One seed code is removed and the module closed, so the next start reads the table without
    // that code.
    sb.dm().db().execute(u"delete from AKCIJA where SIFRA = 32"_s);
    sb.closeDm();
    RecordingMessenger messages;
    DataModule module(sb.options());
    // Unlike a connection failure, start returns false here, and the message is exactly one line.
    QVERIFY(!module.start());
    QCOMPARE(messages.texts(), QStringList{u"Error in Actions Data in DataBase!!!"_s});
}

void TestDatabaseModule::scriptSplitting()
{
    // The script contains terminators inside a line comment, a block comment and both kinds of
    // quotes, and a body that uses ';' under the ^ terminator.
    const QString script = u"-- a comment; with a terminator\n"
                           "create table A (X integer);\n"
                           "insert into A values (1); /* ; */ insert into B values ('x;y', \"q;\");\n"
                           "set term ^ ;\n"
                           "create trigger T for A before insert as begin new.X = 1; end^\n"
                           "SET TERM ; ^\n"
                           "commit_like_statement;"_s;
    const QStringList statements = fb::splitScript(script);
    // Five statements: the two set term lines and the comments produce none of their own.
    QCOMPARE(statements.size(), 5);
    QCOMPARE(statements[0], u"create table A (X integer)"_s);
    // The semicolons inside the quotes stay in place, and the block comment before the statement
    // is not part of it.
    QCOMPARE(statements[2], u"insert into B values ('x;y', \"q;\")"_s);
    // The ';' inside the body is kept because ^ is the terminator at that point. The ^ itself is
    // removed.
    QCOMPARE(statements[3], u"create trigger T for A before insert as begin new.X = 1; end"_s);
    // After set term switches back, ';' ends statements again.
    QCOMPARE(statements[4], u"commit_like_statement"_s);
}

// Builds main on a QCoreApplication, with no GUI, and runs every slot.
QTEST_GUILESS_MAIN(TestDatabaseModule)
#include "test_database.moc"
