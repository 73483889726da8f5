// The main window as a statistician meets it, driven offscreen.
#include "common/AppPaths.h"
#include "common/MatchState.h"
#include "data/FbClient.h"
#include "app/MessageBoxes.h"
#include "setup/widgets/AboutDialog.h"
#include "setup/MainActions.h"
#include "setup/widgets/MainWindow.h"
#include "common/VersionInfo.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Runs the data directory and export directory of one test from the sandbox.
struct Environment
{
    // Points the program's data directory at the sandbox. An empty liveDir removes
    // QUINTARA_LIVE_DIR so the export directory takes its default; a non-empty one sends the
    // export there, as exportDirectoryFailureIsReported does with a path that cannot be made.
    explicit Environment(const Sandbox &sb, const QString &liveDir = QString())
    {
        qputenv("QUINTARA_HOME", sb.path().toLocal8Bit());
        if (liveDir.isEmpty())
            qunsetenv("QUINTARA_LIVE_DIR");
        else
            qputenv("QUINTARA_LIVE_DIR", liveDir.toLocal8Bit());
    }
    // Both variables are removed, so the next test starts with neither set, whatever this one
    // chose.
    ~Environment()
    {
        qunsetenv("QUINTARA_HOME");
        qunsetenv("QUINTARA_LIVE_DIR");
    }
};

// Looks only one level deep: each top-level menu bar entry that has a menu, then that menu's
// direct items, compared by exact text including any " ..." ending. Items inside submenus are not
// searched. Returns the first match, or nullptr when no item has that text.
QAction *findAction(QMenuBar *bar, const QString &text)
{
    for (QAction *menu : bar->actions())
        if (menu->menu())
            for (QAction *item : menu->menu()->actions())
                if (item->text() == text)
                    return item;
    return nullptr;
}

// Records the title of every modal window that opens and closes it.
struct ModalWatcher
{
    // Every 20 ms, whatever modal window is active has its title recorded and is then closed. A
    // window that stays up after close() would be recorded again at the next tick.
    ModalWatcher()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                titles << modal->windowTitle();
                modal->close();
            }
        });
        timer.start(20);
    }
    // The watcher owns its timer, so polling stops when the watcher goes out of scope at the end
    // of the test.
    QTimer timer;
    QStringList titles;
};

} // namespace

// Each test builds its own sandbox, environment and window. QTest runs the private slots in the
// order they are declared, with cleanup after each one.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDatabase::prepareEngine(); }
    // Removes the launcher after every test, so a lambda that captured a finished test's locals is
    // never left installed.
    void cleanup() { MainActions::setLauncher(nullptr); }

    void versionTexts_data();
    void versionTexts();
    void captionShowsProgramVersion();
    void adminActionsFollowMarkerFile_data();
    void adminActionsFollowMarkerFile();
    void exportDirectoryIsCreated();
    void exportDirectoryFailureIsReported();
    void menusCarryTheirShortcuts_data();
    void menusCarryTheirShortcuts();
    void openExistingMatchWithoutMatches();
    void referenceBrowserSavesAndCopies();
    void restartStartsTheProgramAgain();
    void aboutShowsTheCaptionsVersion();
    void questionsAnswerNoToAStrayEnter();
    void adviceLeadsANewcomer_data();
    void adviceLeadsANewcomer();
    void withoutDatabaseSaysWhyAndOffersNoLists();
    void escapeClosesWindow();
    void aToolOfAHigherLayerOpensFromTheToolsMenu();
};

void TestMainWindow::versionTexts_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("longText");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("shortText");
    QTest::newRow("6.2.0.0") << u"6.2.0.0"_s << u"v.6.2.0.0"_s << u"v.6.2.0"_s << u"v.6.2"_s;
    QTest::newRow("leading zeros dropped") << u"1.05.3.17"_s << u"v.1.5.3.17"_s << u"v.1.5.3"_s << u"v.1.5"_s;
    QTest::newRow("three parts") << u"1.0.0"_s << QString() << QString() << QString();
    QTest::newRow("not numbers") << u"a.b.c.d"_s << QString() << QString() << QString();
}

void TestMainWindow::versionTexts()
{
    QFETCH(QString, version);
    QFETCH(QString, longText);
    QFETCH(QString, medium);
    QFETCH(QString, shortText);
    const auto texts = readFileVersion(version);
    // An empty expected long text stands for "no result", so it is compared with the optional's
    // presence before any field is read.
    QCOMPARE(texts.has_value(), !longText.isEmpty());
    if (texts) {
        QCOMPARE(texts->longText, longText);
        QCOMPARE(texts->mediumText, medium);
        QCOMPARE(texts->shortText, shortText);
    }
}

void TestMainWindow::captionShowsProgramVersion()
{
    Sandbox sb(false);
    Environment env(sb);
    RecordingMessenger messages;
    MainWindow window;
    const auto version = readFileVersion(programVersion());
    QVERIFY(version);
    QCOMPARE(window.windowTitle(), u"Quintara (QNT %1)"_s.arg(version->mediumText));
    QCOMPARE(window.Label3->text(), version->mediumText);
    QVERIFY(messages.messages.isEmpty());
}

void TestMainWindow::adminActionsFollowMarkerFile_data()
{
    QTest::addColumn<bool>("marker");
    QTest::newRow("with marker") << true;
    QTest::newRow("without marker") << false;
}

// The mere presence of the marker file decides whether the admin group and the Teams and Leagues
// buttons are visible.
void TestMainWindow::adminActionsFollowMarkerFile()
{
    QFETCH(bool, marker);
    Sandbox sb(false);
    Environment env(sb);
    if (marker) {
        QFile empty(sb.file(AppPaths::AdminMarkerFileName));
        QVERIFY(empty.open(QIODevice::WriteOnly)); // an empty file is enough
    }
    MainWindow window;
    // isVisible() is false for every widget of a window that has not been shown, so show() is
    // needed before comparing with the marker.
    window.show();
    QCOMPARE(window.grpAdminActions->isVisible(), marker);
    QCOMPARE(window.bitBtnTeams->isVisible(), marker);
    QCOMPARE(window.bitBtnLeagues->isVisible(), marker);
    QCOMPARE(window.grpAdminActions->title(), u"Admin Actions"_s);
}

// With no QUINTARA_LIVE_DIR, the export directory is "live" inside the data directory, and
// building the window creates it and turns publishing on.
void TestMainWindow::exportDirectoryIsCreated()
{
    Sandbox sb(false);
    Environment env(sb);
    RecordingMessenger messages;
    MainWindow window;
    QVERIFY(window.consoleServices().match.publishing);
    QCOMPARE(window.consoleServices().match.exportDirectory, sb.file(u"live"_s));
    QVERIFY(QFileInfo(sb.file(u"live"_s)).isDir());
    QVERIFY(messages.messages.isEmpty());
}

// "blocker" is a plain file, so "blocker/live" cannot be created under it. The window then turns
// publishing off and reports exactly one message naming that path.
void TestMainWindow::exportDirectoryFailureIsReported()
{
    Sandbox sb(false);
    QFile blocker(sb.file(u"blocker"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString live = sb.file(u"blocker/live"_s);
    Environment env(sb, live);
    RecordingMessenger messages;
    MainWindow window;
    QVERIFY(!window.consoleServices().match.publishing);
    QCOMPARE(messages.texts(), QStringList{u"Can not create directory %1 for xml export!"_s.arg(live)});
}

// A row with an empty QKeySequence checks that the item has no shortcut at all. Exit is bound to
// Escape.
void TestMainWindow::menusCarryTheirShortcuts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("new match") << u"Create New Match"_s << QKeySequence(u"Ctrl+N"_s);
    QTest::newRow("open match") << u"Open Existing Match"_s << QKeySequence(u"Ctrl+O"_s);
    QTest::newRow("players") << u"Players"_s << QKeySequence(u"Ctrl+P"_s);
    QTest::newRow("coaches") << u"Coaches"_s << QKeySequence(u"Ctrl+S"_s);
    QTest::newRow("referees") << u"Referees"_s << QKeySequence(u"Ctrl+R"_s);
    QTest::newRow("delegates") << u"Delegates"_s << QKeySequence(u"Ctrl+D"_s);
    QTest::newRow("statists") << u"Statists"_s << QKeySequence(u"Ctrl+I"_s);
    QTest::newRow("positions") << u"Player Positions"_s << QKeySequence();
    QTest::newRow("roles") << u"Coach Roles"_s << QKeySequence();
    QTest::newRow("exit") << u"Exit"_s << QKeySequence(Qt::Key_Escape);
    QTest::newRow("export") << u"Export Match ..."_s << QKeySequence();
    QTest::newRow("retrieve") << u"RETRIEVE Data Base from BACKUP"_s << QKeySequence();
    QTest::newRow("retrieve additional") << u"RETRIEVE Data Base from Additional BACKUP"_s << QKeySequence();
    QTest::newRow("restore") << u"Backup RESTORE!"_s << QKeySequence();
    QTest::newRow("about") << u"About ..."_s << QKeySequence();
}

void TestMainWindow::menusCarryTheirShortcuts()
{
    QFETCH(QString, item);
    QFETCH(QKeySequence, keys);
    Sandbox sb(false);
    Environment env(sb);
    MainWindow window;
    QAction *action = findAction(window.menuBar(), item);
    QVERIFY2(action, qPrintable(item));
    QCOMPARE(action->shortcut(), keys);
}

void TestMainWindow::openExistingMatchWithoutMatches()
{
    // The default sandbox and sb.dm() give a started data module whose database holds no match,
    // before the window is built.
    Sandbox sb;
    Environment env(sb);
    sb.dm();
    MainWindow window;
    bool restarted = false;
    // The assignment also serves as the return value, so a launch would both count as successful
    // and be recorded.
    MainActions::setLauncher([&](const QString &) { return restarted = true; });
    RecordingMessenger messages;
    ModalWatcher watcher;
    // With no match stored, the only outcome is the message: no chooser or console opens, and no
    // restart is attempted.
    window.openExistingMatch();
    QCOMPARE(messages.texts(), QStringList{u"There is no selected match!"_s});
    QVERIFY(watcher.titles.isEmpty()); // no chooser, no console
    QVERIFY(!restarted);
}

void TestMainWindow::referenceBrowserSavesAndCopies()
{
    Sandbox sb;
    Environment env(sb);
    auto &module = sb.dm();
    bool shown = false;
    // The callback runs where the browser would be shown, while the tPla table is open. The row is
    // inserted inside it, so the save and the copy that follow runReferenceBrowser must include
    // it.
    MainActions::runReferenceBrowser(module, [&] {
        shown = true;
        QVERIFY(module.table(u"tPla"_s).isOpen());
        module.db().execute(u"insert into SUDIJA (PREZIME, IME) values ('Novi', 'Sudija')"_s);
    });
    QVERIFY(shown);
    // The backup is read only after this call returns, so the count reflects the copy made after
    // the browser.
    module.waitForSafetyCopies();
    // Saved and copied: the safety copy already holds the new row.
    auto copy = fb::Connection::attach(sb.file(AppPaths::BackupFileName), {u"SYSDBA"_s, u"x"_s});
    QCOMPARE(copy->scalar(u"select count(*) from SUDIJA"_s).toInt(), 1);
}

void TestMainWindow::restartStartsTheProgramAgain()
{
    QString started;
    MainActions::setLauncher([&](const QString &program) {
        started = program;
        return true;
    });
    // With the launcher replaced, restartApplication hands it the program's own path and returns
    // the launcher's answer.
    QVERIFY(MainActions::restartApplication());
    QCOMPARE(started, QCoreApplication::applicationFilePath());
}

void TestMainWindow::aboutShowsTheCaptionsVersion()
{
    Sandbox sb(false);
    Environment env(sb);
    RecordingMessenger messages;
    MainWindow window;
    AboutDialog about(&window);
    about.show();
    // One form of the version everywhere.
    QCOMPARE(about.Version->text(), readFileVersion(programVersion())->mediumText);
    QCOMPARE(window.Label3->text(), about.Version->text());
    QVERIFY(window.windowTitle().endsWith(about.Version->text() + u")"_s));
}

void TestMainWindow::questionsAnswerNoToAStrayEnter()
{
    // The real question box: Enter takes its default button.
    MessageBoxMessenger boxes;
    // Installs the real message boxes in place of a recorder for this test only; install(nullptr)
    // removes them again afterwards.
    Messenger::install(&boxes);
    QPushButton *defaultButton = nullptr;
    // The zero-delay timer fires once askConfirmation's box is running its own event loop. It
    // checks that No is the default and presses Return, which must therefore answer no.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        defaultButton = box->defaultButton();
        QCOMPARE(defaultButton, box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Return);
    });
    const bool yes = askConfirmation(u"Stop working with match ?"_s);
    Messenger::install(nullptr);
    QVERIFY(defaultButton);
    QVERIFY(!yes);
}

void TestMainWindow::escapeClosesWindow()
{
    Sandbox sb(false);
    Environment env(sb);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window may close only once the event is processed, so the check polls with QTRY_VERIFY.
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_VERIFY(!window.isVisible());
}

void TestMainWindow::adviceLeadsANewcomer_data()
{
    QTest::addColumn<bool>("marker");
    QTest::addColumn<bool>("league");
    QTest::addColumn<QStringList>("saying");
    // Fresh database: the advice names the missing league, the marker file, the --replay option
    // and the data directory. Marker without a league: it points to the Leagues and Teams buttons.
    // A league present: no advice is shown.
    QTest::newRow("fresh database") << false << false
                                    << QStringList{u"No league yet"_s, u"qntlea.txt"_s, u"--replay"_s};
    QTest::newRow("marker, no league") << true << false << QStringList{u"\"Leagues\""_s, u"\"Teams\""_s};
    QTest::newRow("a league") << false << true << QStringList();
}

void TestMainWindow::adviceLeadsANewcomer()
{
    QFETCH(bool, marker);
    QFETCH(bool, league);
    QFETCH(QStringList, saying);
    Sandbox sb;
    Environment env(sb);
    if (marker) {
        // The file is left empty; only its existence matters.
        QFile file(sb.file(u"qntlea.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    DataModule &module = sb.dm();
    // The league is inserted straight into the database before the window is built.
    if (league)
        module.db().execute(u"insert into LIGA (NAZIV, OZNAKA, LIGTUR) values (?, ?, ?)"_s, {u"Liga"_s, u"L"_s, 1});
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.lbAdvice->isVisible(), !saying.isEmpty());
    for (const QString &words : saying)
        QVERIFY2(window.lbAdvice->text().contains(words), qPrintable(window.lbAdvice->text()));
    if (!marker && !league)
        QVERIFY(window.lbAdvice->text().contains(QDir::toNativeSeparators(sb.path())));
}

void TestMainWindow::withoutDatabaseSaysWhyAndOffersNoLists()
{
    Sandbox sb(false);
    Environment env(sb);
    RecordingMessenger messages;
    // A database on a server that is not there.
    DataModule module({u"127.0.0.1/1:/nowhere/QNDB.FDB"_s, sb.path()});
    // start() succeeds even when the connection fails; only connected() reports the failure.
    QVERIFY(module.start());
    QVERIFY(!module.connected());
    MainWindow window;
    // The tool is added before show(), and its action is expected to be disabled along with the
    // lists, while About and Backup RESTORE stay available.
    window.addTool(u"Season ..."_s, [](QWidget *) {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.lbAdvice->isVisible());
    QVERIFY2(window.lbAdvice->text().startsWith(u"No database ("_s), qPrintable(window.lbAdvice->text()));
    QVERIFY(!findAction(window.menuBar(), u"Season ..."_s)->isEnabled());
    QVERIFY(window.lbAdvice->text().contains(u"/nowhere/QNDB.FDB"_s));
    // The three action groups are found by object name, and each one is disabled.
    for (const char *name : {"grpQNTActions", "grpAdminActions", "grpMatchActions"})
        QVERIFY(!window.findChild<QGroupBox *>(QLatin1String(name))->isEnabled());
    QVERIFY(!findAction(window.menuBar(), u"Players"_s)->isEnabled());
    QVERIFY(findAction(window.menuBar(), u"About ..."_s)->isEnabled());
    QVERIFY(findAction(window.menuBar(), u"Backup RESTORE!"_s)->isEnabled());
}

// The program adds the windows of higher layers (the season's) beside the export window.
void TestMainWindow::aToolOfAHigherLayerOpensFromTheToolsMenu()
{
    // addTool places its action directly after "Export Match ..." in the same menu, and triggering
    // it calls the callback with the window as owner.
    Sandbox sb(false);
    Environment env(sb);
    MainWindow window;
    QWidget *openedBy = nullptr;
    window.addTool(u"Season ..."_s, [&](QWidget *owner) { openedBy = owner; });
    QAction *tool = findAction(window.menuBar(), u"Season ..."_s);
    QVERIFY(tool);
    // The first associated object is taken as the menu that holds the action. With none, the list
    // is empty and both indexOf calls give -1, so the comparison fails.
    const QList<QAction *> tools = tool->associatedObjects().isEmpty()
                                       ? QList<QAction *>{}
                                       : qobject_cast<QMenu *>(tool->associatedObjects().first())->actions();
    QCOMPARE(tools.indexOf(tool), tools.indexOf(findAction(window.menuBar(), u"Export Match ..."_s)) + 1);
    tool->trigger();
    QCOMPARE(openedBy, &window);
}

// QTEST_MAIN builds the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
