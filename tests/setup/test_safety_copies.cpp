// Safety copies of the database, their retrieval, and the restore from a
// server backup file.
#include "common/AppPaths.h"
#include "data/FbClient.h"
#include "data/BackgroundBackup.h"
#include "data/FbService.h"
#include "data/SafetyCopier.h"
#include "setup/MainActions.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

int refereesIn(const QString &databaseFile)
{
    auto copy = fb::Connection::attach(databaseFile, {u"SYSDBA"_s, u"x"_s});
    return copy->scalar(u"select count(*) from SUDIJA"_s).toInt();
}

void addReferee(DataModule &module, const QString &surname)
{
    module.db().execute(u"insert into SUDIJA (PREZIME, IME) values (?, 'Test')"_s, {surname});
}

} // namespace

class TestSafetyCopies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDatabase::prepareEngine(); }

    void everyThirdCopyRefreshesTheAdditionalCopy();
    void copyIsAConsistentDatabaseWithTheLatestWork();
    void refreshedCopyHoldsItsSource_data();
    void refreshedCopyHoldsItsSource();
    void retrieveWithoutCopyChangesNothing_data();
    void retrieveWithoutCopyChangesNothing();
    void retrieveAskedNoChangesNothing();
    void retrieveReplacesDatabaseAndKeepsDiscarded();
    void retrieveWithDatabaseMissingStillInstallsCopy();
    void workGoesOnWhileACopyIsTaken();
    void backupTimeFormat();
    void serverBackupRestores();
    void failedBackupKeepsTheEarlierOne();
    void failedRestoreLeavesDatabaseAlone();
    void backupStateLeftByAKilledCopyEndsAtStart_data();
    void backupStateLeftByAKilledCopyEndsAtStart();
    void backupStateThatCanNotBeEndedIsSaidWithItsReason();
    void backupStateKeptInTheCatalogueOnlyIsEnded();
    void copyTurnThatCanNotBeTakenIsSaidAndNotWaitedFor_data();
    void copyTurnThatCanNotBeTakenIsSaidAndNotWaitedFor();
    void failedCopyIsSaidOnceAndTriedAgain_data();
    void failedCopyIsSaidOnceAndTriedAgain();
    void copiesFollowEntriesThatComeFast();
    void backgroundWorkGivesWayToKeying();
};

void TestSafetyCopies::everyThirdCopyRefreshesTheAdditionalCopy()
{
    Sandbox sb;
    auto &module = sb.dm();
    const QString backup = sb.file(AppPaths::BackupFileName);
    const QString additional = sb.file(AppPaths::AdditionalBackupFileName);

    for (int call = 1; call <= 6; ++call) {
        addReferee(module, u"R%1"_s.arg(call));
        module.backupDatabaseFile();
        module.waitForSafetyCopies();
        QCOMPARE(refereesIn(backup), call);
        if (call < 3) {
            QVERIFY(!QFile::exists(additional));
        } else {
            // Refreshed on the third and the sixth call only.
            QCOMPARE(refereesIn(additional), call < 6 ? 3 : 6);
        }
        QCOMPARE(module.backupCopyCounter(), call % 3);
    }
}

void TestSafetyCopies::copyIsAConsistentDatabaseWithTheLatestWork()
{
    Sandbox sb;
    auto &module = sb.dm();
    // Uncommitted work of the program's own transaction goes into the copy.
    for (int i = 0; i < 200; ++i)
        addReferee(module, u"Šiškić %1"_s.arg(i));
    module.backupDatabaseFile();
    module.waitForSafetyCopies();
    auto copy = fb::Connection::attach(sb.file(AppPaths::BackupFileName), {u"SYSDBA"_s, u"x"_s});
    QCOMPARE(copy->scalar(u"select count(*) from SUDIJA where PREZIME starting with 'Šiškić'"_s).toInt(), 200);
    // The copy is a whole database: every table reads and the engine's own
    // validation of the header and pages passes.
    QCOMPARE(copy->scalar(u"select count(*) from AKCIJA"_s).toInt(), 27);
    QVERIFY(!QFile::exists(sb.file(AppPaths::BackupFileName) + u".part"_s));
}

void TestSafetyCopies::refreshedCopyHoldsItsSource_data()
{
    QTest::addColumn<QByteArray>("copy");  // the target before, "-" for none
    QTest::addColumn<QByteArray>("spare"); // "-" for none
    QTest::addColumn<bool>("swapLeftOver");
    const QByteArray older = QByteArray(3 << 20, 'a') + QByteArray(5000, 'b');
    const QByteArray old = QByteArray(1 << 20, 'a') + QByteArray(8192, 'c') + QByteArray(2 << 20, 'a') + "tail";
    QTest::newRow("first copy") << QByteArray("-") << QByteArray("-") << false;
    QTest::newRow("copies before") << old << older << false;
    QTest::newRow("no spare") << old << QByteArray("-") << false;
    // A spare spoilt by a copy that failed, or longer than the file.
    QTest::newRow("spare of other bytes") << old << QByteArray(5 << 20, 'z') << false;
    QTest::newRow("swap that did not end") << old << older << true;
}

void TestSafetyCopies::refreshedCopyHoldsItsSource()
{
    QFETCH(QByteArray, copy);
    QFETCH(QByteArray, spare);
    QFETCH(bool, swapLeftOver);
    QTemporaryDir dir;
    const auto write = [](const QString &name, const QByteArray &bytes) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    const auto read = [](const QString &name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("-");
    };
    const QString source = dir.filePath(u"source"_s), target = dir.filePath(u"copy"_s);
    // Blocks changed at the start, in the middle and across the end of a slice.
    QByteArray now = QByteArray(3 << 20, 'a') + "new tail";
    now[10] = 'x';
    now[(1 << 20) + 100] = 'y';
    now[(2 << 20) - 1] = 'w';
    write(source, now);
    if (copy != "-")
        write(target, copy);
    if (spare != "-")
        write(spareCopyName(target), spare);
    if (swapLeftOver)
        QVERIFY(QFile::link(target, target + u".previous"_s));

    int prepared = 0;
    refreshCopy(source, target, [&](const QString &part) {
        ++prepared;
        QCOMPARE(read(part), now);
    });
    QCOMPARE(prepared, 1);
    QCOMPARE(read(target), now);
    // The copy it replaced is the spare for the next one.
    QCOMPARE(read(spareCopyName(target)), copy);
    QVERIFY(!QFile::exists(target + u".previous"_s));

    // A copy failing on the way leaves the target as it was.
    write(source, QByteArray(1 << 20, 'q'));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             refreshCopy(source, target, [](const QString &) { throw std::runtime_error("no"); }));
    QCOMPARE(read(target), now);
}

void TestSafetyCopies::retrieveWithoutCopyChangesNothing_data()
{
    QTest::addColumn<bool>("additional");
    QTest::addColumn<QString>("message");
    QTest::newRow("backup") << false << u"Data Base Backup does not exists! Retrieve can not be done!"_s;
    QTest::newRow("additional") << true << u"Data Base AdditionalBackup does not exists! Retrieve can not be done!"_s;
}

void TestSafetyCopies::retrieveWithoutCopyChangesNothing()
{
    QFETCH(bool, additional);
    QFETCH(QString, message);
    Sandbox sb;
    auto &module = sb.dm();
    RecordingMessenger messages;
    QVERIFY(!MainActions::retrieveFromBackup(module, additional));
    QCOMPARE(messages.texts(), QStringList{message});
    QVERIFY(module.connected());
    QVERIFY(!QFile::exists(sb.file(AppPaths::DiscardedFileName)));
}

void TestSafetyCopies::retrieveAskedNoChangesNothing()
{
    Sandbox sb;
    auto &module = sb.dm();
    module.backupDatabaseFile();
    module.waitForSafetyCopies();
    RecordingMessenger messages;
    messages.answer(false);
    QVERIFY(!MainActions::retrieveFromBackup(module, false));
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].first, Messenger::Kind::Confirmation);
    const QString time = MainActions::formatBackupTime(QFileInfo(sb.file(AppPaths::BackupFileName)).lastModified());
    QCOMPARE(messages.texts()[0],
             u"Last Backup is created on %1 . Are you sure to Retrieive Data Base from Backup?"_s.arg(time));
    QVERIFY(module.connected());
    QVERIFY(!QFile::exists(sb.file(AppPaths::DiscardedFileName)));
}

void TestSafetyCopies::retrieveReplacesDatabaseAndKeepsDiscarded()
{
    Sandbox sb;
    auto &module = sb.dm();
    addReferee(module, u"Before"_s);
    for (int i = 0; i < 3; ++i)
        module.backupDatabaseFile(); // the additional copy now holds one referee
    module.waitForSafetyCopies();
    addReferee(module, u"After"_s);
    module.db().commitRetaining();

    RecordingMessenger messages;
    messages.answer(true);
    QVERIFY(MainActions::retrieveFromBackup(module, true));
    QVERIFY(messages.texts()[0].startsWith(u"Last Additional Backup is created on "_s));
    QCOMPARE(messages.texts()[1], u"Data Base is Retrieved SUCCESSFULLY. Application will shut down. "
                                  "Please start application again and continue."_s);
    QVERIFY(module.connected());
    QCOMPARE(module.db().scalar(u"select count(*) from SUDIJA"_s).toInt(), 1);
    sb.closeDm();
    QCOMPARE(refereesIn(sb.file(AppPaths::DiscardedFileName)), 2);
}

void TestSafetyCopies::retrieveWithDatabaseMissingStillInstallsCopy()
{
    Sandbox sb;
    addReferee(sb.dm(), u"Saved"_s);
    sb.dm().backupDatabaseFile();
    sb.closeDm(); // closing waits for the copy
    QVERIFY(QFile::remove(sb.file(AppPaths::DatabaseFileName)));

    RecordingMessenger messages;
    DataModule module(sb.options());
    // Without the database the program would make a new one; retrieval must
    // install the copy instead, so nothing is created first here.
    QVERIFY(module.retrieveDatabase(sb.file(AppPaths::BackupFileName), u"missing"_s));
    QVERIFY(!QFile::exists(sb.file(AppPaths::DiscardedFileName)));
    QCOMPARE(module.db().scalar(u"select count(*) from SUDIJA where PREZIME = 'Saved'"_s).toInt(), 1);
}

void TestSafetyCopies::workGoesOnWhileACopyIsTaken()
{
    Sandbox sb;
    auto &module = sb.dm();
    // A database large enough that its copy takes a while.
    module.db().execute(u"insert into KLUB (NAZIV, AMBLEM) values ('Big', ?)"_s, {QByteArray(40 << 20, 'x')});
    addReferee(module, u"First"_s);
    module.backupDatabaseFile();
    // Changes during the copy go on, and reach the database but not this copy...
    for (int i = 0; i < 20; ++i)
        addReferee(module, u"During %1"_s.arg(i));
    module.backupDatabaseFile();
    module.waitForSafetyCopies();
    // ...while the copy asked for after them holds them all.
    QCOMPARE(refereesIn(sb.file(AppPaths::BackupFileName)), 21);
    QCOMPARE(module.db().scalar(u"select MON$BACKUP_STATE from MON$DATABASE"_s).toInt(), 0);
    QCOMPARE(module.db().scalar(u"select count(*) from SUDIJA"_s).toInt(), 21);
}

void TestSafetyCopies::backupTimeFormat()
{
    QCOMPARE(MainActions::formatBackupTime(QDateTime(QDate(2026, 12, 8), QTime(21, 35, 16))),
             u"08.12.2026.  at  21:35:16"_s);
    QCOMPARE(MainActions::formatBackupTime(QDateTime(QDate(2027, 1, 2), QTime(8, 5, 6))),
             u"02.01.2027.  at  08:05:06"_s);
}

void TestSafetyCopies::serverBackupRestores()
{
    Sandbox sb;
    auto &module = sb.dm();
    addReferee(module, u"Đorđević"_s);
    module.db().commitRetaining();
    const QString backupFile = sb.file(u"bkp_proba.gbk"_s);
    // Taken in the background while the program holds its own connection.
    BackgroundBackup backup;
    backup.start(module.options().databaseLocation, backupFile, module.db().credentials());
    backup.wait();
    QCOMPARE(backup.takeOutcome(), std::optional<QString>(QString()));
    QCOMPARE(backup.takeOutcome(), std::nullopt); // told once
    QVERIFY(QFileInfo(backupFile).size() > 0);
    QVERIFY(!QFile::exists(backupFile + u".part"_s));
    addReferee(module, u"Later"_s);
    module.db().commitRetaining();

    RecordingMessenger messages;
    MainActions::restoreFromServerBackup(module, backupFile);
    QCOMPARE(messages.texts(), QStringList{u"Finished!"_s});
    QVERIFY(module.connected());
    QCOMPARE(module.db().scalar(u"select list(PREZIME) from SUDIJA"_s).toString(), u"Đorđević"_s);
    QCOMPARE(module.db().scalar(u"select MON$SQL_DIALECT from MON$DATABASE"_s).toInt(), 1);
    QVERIFY(QFile::exists(sb.file(AppPaths::DiscardedFileName)));
}

void TestSafetyCopies::failedBackupKeepsTheEarlierOne()
{
    Sandbox sb;
    auto &module = sb.dm();
    const QString backupFile = sb.file(u"bkp_proba.gbk"_s);
    QFile earlier(backupFile);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("the earlier backup");
    earlier.close();
    // A database the engine cannot open: the backup fails on its thread.
    BackgroundBackup backup;
    backup.start(sb.file(u"no-such.fdb"_s), backupFile, module.db().credentials());
    backup.wait();
    const std::optional<QString> outcome = backup.takeOutcome();
    QVERIFY(outcome && !outcome->isEmpty());
    QFile kept(backupFile);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the earlier backup"));
    QVERIFY(!QFile::exists(backupFile + u".part"_s));
}

void TestSafetyCopies::failedRestoreLeavesDatabaseAlone()
{
    Sandbox sb;
    auto &module = sb.dm();
    addReferee(module, u"Kept"_s);
    module.db().commitRetaining();
    const QString notABackup = sb.file(u"broken.gbk"_s);
    QFile f(notABackup);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a backup");
    f.close();

    RecordingMessenger messages;
    MainActions::restoreFromServerBackup(module, notABackup);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].first, Messenger::Kind::Error);
    QVERIFY(module.connected());
    QCOMPARE(module.db().scalar(u"select count(*) from SUDIJA where PREZIME = 'Kept'"_s).toInt(), 1);
    QVERIFY(!QFile::exists(sb.file(AppPaths::DiscardedFileName)));
}

namespace {

// As a connection of its own sees it.
int backupState(DataModule &module)
{
    auto other = fb::Connection::attach(module.options().databaseLocation, module.db().credentials());
    return other->scalar(u"select MON$BACKUP_STATE from MON$DATABASE"_s).toInt();
}

} // namespace

void TestSafetyCopies::backupStateLeftByAKilledCopyEndsAtStart_data()
{
    QTest::addColumn<bool>("endedInTheCatalogueOnly");
    QTest::newRow("killed between the begin and the end") << false;
    // Killed while the begin or the end was committed: the header page says
    // the backup state, the engine's catalogue says none.
    QTest::newRow("killed while the state changed") << true;
}

void TestSafetyCopies::backupStateLeftByAKilledCopyEndsAtStart()
{
    QFETCH(bool, endedInTheCatalogueOnly);
    Sandbox sb;
    const QString database = sb.file(AppPaths::DatabaseFileName);
    const QString delta = database + u".delta"_s;
    // What a copy killed between its start and its end leaves: the database
    // in its backup state, changes going to the delta file.
    sb.dm().db().executeDefinition(u"alter database begin backup"_s);
    QVERIFY(BackupStateSwitch::inCatalogue(sb.dm().db()));
    addReferee(sb.dm(), u"In the delta"_s);
    sb.closeDm();
    QVERIFY(QFile::exists(delta));
    if (endedInTheCatalogueOnly) {
        // The header page as the backup state left it (its size at offset 16)
        // is put back after the state ended, with the delta file of then.
        QFile file(database);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray start = file.peek(18);
        const QByteArray header = file.read(uchar(start[16]) | uchar(start[17]) << 8);
        file.close();
        QFile::remove(delta + u".kept"_s);
        QVERIFY(QFile::copy(delta, delta + u".kept"_s));
        sb.dm(); // its start ends the state
        sb.closeDm();
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(header), header.size());
        file.close();
        QVERIFY(QFile::rename(delta + u".kept"_s, delta));
        QCOMPARE(BackupStateSwitch::fromHeader(database), 1);
    }

    RecordingMessenger messages;
    DataModule &module = sb.dm();
    QCOMPARE(backupState(module), 0);
    QVERIFY(!BackupStateSwitch::inCatalogue(module.db()));
    QVERIFY(!QFile::exists(delta));
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(refereesIn(database), 1);
    module.backupDatabaseFile();
    module.waitForSafetyCopies();
    QCOMPARE(refereesIn(sb.file(AppPaths::BackupFileName)), 1);
}

void TestSafetyCopies::backupStateThatCanNotBeEndedIsSaidWithItsReason()
{
    // An engine that refuses every change of the state: the end and the
    // begin again are each tried once, and the last refusal is the reason.
    QStringList tried;
    const BackupStateSwitch refusing{[&](const QString &statement) {
                                         tried << statement;
                                         throw fb::Error(u"refused: "_s + statement);
                                     },
                                     [] { return 1; }};
    QCOMPARE(refusing.settle(), u"refused: alter database begin backup"_s);
    QCOMPARE(tried, QStringList({u"alter database end backup"_s, u"alter database begin backup"_s}));
    // Ended without a refusal, yet the header still says the state.
    const BackupStateSwitch stuck{[](const QString &) {}, [] { return 1; }};
    QCOMPARE(stuck.settle(), u"the database is still in its backup state"_s);
}

void TestSafetyCopies::backupStateKeptInTheCatalogueOnlyIsEnded()
{
    // A copy killed while its end merged the delta file: the next
    // attachment finishes the merge and the header says normal, but the
    // catalogue's row stays and every begin is refused. The end removes it.
    QStringList tried;
    bool inCatalogue = true;
    const BackupStateSwitch split{[&](const QString &statement) {
                                      tried << statement;
                                      inCatalogue = inCatalogue && statement != u"alter database end backup"_s;
                                  },
                                  [] { return 0; }, [&] { return inCatalogue; }};
    QCOMPARE(split.settle(), QString());
    QCOMPARE(tried, QStringList({u"alter database end backup"_s}));
    // Normal in both: nothing to do.
    tried.clear();
    QCOMPARE(split.settle(), QString());
    QCOMPARE(tried, QStringList());
}

void TestSafetyCopies::copyTurnThatCanNotBeTakenIsSaidAndNotWaitedFor_data()
{
    QTest::addColumn<bool>("fullDisk"); // else a directory stands where the lock file goes
    QTest::addColumn<QString>("reason");
    QTest::newRow("a directory in its place") << false << u"QNDB.FDB.copy.lock is in the way: it is a directory"_s;
    QTest::newRow("a full disk") << true << u"QNDB.FDB.copy.lock can not be made: No space left on device"_s;
}

void TestSafetyCopies::copyTurnThatCanNotBeTakenIsSaidAndNotWaitedFor()
{
    QFETCH(bool, fullDisk);
    QFETCH(QString, reason);
    QTemporaryDir mountPoint;
    std::optional<Sandbox> sandbox;
    if (fullDisk) {
        if (QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=8m"_s, u"tmpfs"_s, mountPoint.path()}) != 0)
            QSKIP("an 8 MB tmpfs could not be mounted here (that needs root): the full disk is not tried");
    }
    const auto unmount = qScopeGuard([&] {
        sandbox.reset();
        if (fullDisk)
            QProcess::execute(u"umount"_s, {u"-l"_s, mountPoint.path()});
    });
    sandbox.emplace(true, fullDisk ? mountPoint.path() : QString());
    Sandbox &sb = *sandbox;
    auto &module = sb.dm();
    addReferee(module, u"First"_s);
    module.db().commitRetaining();
    if (fullDisk) {
        QFile filler(mountPoint.filePath(u"filler"_s));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        for (const qsizetype size : {64 << 10, 4 << 10, 1}) {
            const QByteArray block(size, 'x');
            while (filler.write(block) == block.size()) {
            }
        }
    } else {
        QVERIFY(QDir().mkpath(sb.file(u"QNDB.FDB.copy.lock"_s)));
    }

    RecordingMessenger messages;
    QElapsedTimer waited;
    waited.start();
    module.backupDatabaseFile();
    module.waitForSafetyCopies();
    module.backupDatabaseFile(); // the next entry's copy is not waited for either
    module.waitForSafetyCopies();
    QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(!QFile::exists(sb.file(AppPaths::BackupFileName)));
    // Said once, with the reason, in words.
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].first, Messenger::Kind::Warning);
    const QString said = messages.texts()[0];
    QVERIFY2(said.contains(u"The safety copy %1 could not be written: the turn of the desks to copy can not be taken: "_s
                               .arg(sb.file(AppPaths::BackupFileName))) &&
                 said.contains(reason),
             qPrintable(said));
    QCOMPARE(said.startsWith(u"The disk that holds %1 is full. "_s.arg(sb.path())), fullDisk);
    // The program's end does not wait for it.
    waited.restart();
    sb.closeDm();
    QVERIFY(waited.elapsed() < 5000);
}

void TestSafetyCopies::failedCopyIsSaidOnceAndTriedAgain_data()
{
    QTest::addColumn<bool>("stuckInBackupState");
    QTest::addColumn<QString>("reason");
    // The copy's spare taken by a directory: the copy cannot be written.
    QTest::newRow("copy cannot be written") << false << u"BACKUP_QNDB.FDB.spare"_s;
    // Switched into the backup state behind the copier's back, as a merge
    // that failed on a full disk leaves it.
    QTest::newRow("left in the backup state") << true << u"backup"_s;
}

void TestSafetyCopies::failedCopyIsSaidOnceAndTriedAgain()
{
    QFETCH(bool, stuckInBackupState);
    QFETCH(QString, reason);
    Sandbox sb;
    auto &module = sb.dm();
    const QString backup = sb.file(AppPaths::BackupFileName);
    const QString blocker = spareCopyName(backup);
    QVERIFY(QDir().mkpath(blocker));
    if (stuckInBackupState)
        module.db().executeDefinition(u"alter database begin backup"_s);

    RecordingMessenger messages;
    addReferee(module, u"First"_s);
    module.backupDatabaseFile();
    module.waitForSafetyCopies();
    QVERIFY(!QFile::exists(backup));
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].first, Messenger::Kind::Warning);
    QVERIFY2(messages.texts()[0].contains(reason, Qt::CaseInsensitive), qPrintable(messages.texts()[0]));
    QCOMPARE(backupState(module), 0);

    // Tried again by itself; the failure is not said again.
    QTest::qWait(2500);
    QVERIFY(!QFile::exists(backup) || !stuckInBackupState);
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(QDir(blocker).removeRecursively());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(backup), 6000);
    module.waitForSafetyCopies();
    QCOMPARE(refereesIn(backup), 1);
    QCOMPARE(backupState(module), 0);
}

void TestSafetyCopies::copiesFollowEntriesThatComeFast()
{
    Sandbox sb;
    auto &module = sb.dm();
    const QString backup = sb.file(AppPaths::BackupFileName);
    // Entries every 20 ms, faster than the copies are looked after: within
    // 5 s of an entry a copy holds it, however many follow.
    QElapsedTimer keying;
    keying.start();
    int entries = 0;
    while (keying.elapsed() < 7000) {
        addReferee(module, u"R%1"_s.arg(++entries));
        module.backupDatabaseFile();
        QTest::qWait(20);
    }
    QVERIFY2(QFile::exists(backup), "no copy while entries came");
    module.waitForSafetyCopies(); // the copy under way would write the file read next
    QVERIFY(refereesIn(backup) >= entries * 2 / 7);
}

void TestSafetyCopies::backgroundWorkGivesWayToKeying()
{
    Sandbox sb;
    auto &module = sb.dm();
    addReferee(module, u"First"_s);
    QTimer keys; // a statistician who keys without a pause
    connect(&keys, &QTimer::timeout, [&] { module.activity().touch(); });
    keys.start(50);
    module.activity().touch();

    const QString backupFile = sb.file(u"bkp_proba.gbk"_s);
    BackgroundBackup openingBackup;
    openingBackup.start(module.options().databaseLocation, backupFile, module.db().credentials(),
                        [&activity = module.activity()] { activity.waitForQuiet(); });
    module.backupDatabaseFile();
    QTest::qWait(1000);
    QVERIFY(openingBackup.running());
    QCOMPARE(openingBackup.takeOutcome(), std::nullopt);
    QVERIFY(!QFile::exists(backupFile));
    QVERIFY(!QFile::exists(sb.file(AppPaths::BackupFileName)));

    keys.stop(); // a pause: both are written
    openingBackup.wait();
    QCOMPARE(openingBackup.takeOutcome(), std::optional<QString>(QString()));
    QVERIFY(QFileInfo(backupFile).size() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(sb.file(AppPaths::BackupFileName)), 5000);
    module.waitForSafetyCopies();
    QCOMPARE(refereesIn(sb.file(AppPaths::BackupFileName)), 1);

    // Keying that never pauses holds a safety copy back for a while only.
    // The copy is read between copies: the next one writes its file again.
    keys.start();
    addReferee(module, u"Second"_s);
    module.backupDatabaseFile();
    QTRY_COMPARE_WITH_TIMEOUT((module.waitForSafetyCopies(), refereesIn(sb.file(AppPaths::BackupFileName))), 2,
                              20000);
}

QTEST_GUILESS_MAIN(TestSafetyCopies)
#include "test_safety_copies.moc"
