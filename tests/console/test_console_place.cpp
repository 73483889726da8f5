// The console's place on a real X screen with a window manager (run by
// scripts/window-manager-screen.sh at a laptop's and a desktop's size): it
// opens filling the free screen with its title bar on the screen, and opens
// the next time where the user left it.
#include "support/ConsoleDesk.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestConsolePlace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fillsTheScreenThenKeepsTheUsersPlace();

private:
    QTemporaryDir home_;
};

void TestConsolePlace::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("the window manager's placing needs an X screen (scripts/window-manager-screen.sh)");
    qputenv("QUINTARA_HOME", home_.path().toLocal8Bit());
    TestDatabase::prepareEngine();
}

// The window manager answers in its own time, which a loaded machine makes long.
constexpr int WindowManagerMs = 20000;

void TestConsolePlace::fillsTheScreenThenKeepsTheUsersPlace()
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    ConsoleDesk c; // shown where Qt puts a new window
    QVERIFY(c.opened);
    c.window->hide();

    // The first time: maximised, the whole frame on the screen.
    c.window->placeOnScreen();
    c.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(c.window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(c.window->windowState() & Qt::WindowMaximized, WindowManagerMs);
    QTRY_COMPARE_WITH_TIMEOUT(c.window->frameGeometry(), free, WindowManagerMs);
    QTRY_VERIFY_WITH_TIMEOUT(c.window->geometry().top() > free.top(), WindowManagerMs); // the title bar above the client area, on the screen

    // The user makes it smaller and moves it; that is where it opens next.
    c.window->showNormal();
    // As small as the console goes on a laptop, a little away from the corner.
    const QSize smaller = QSize(free.width() * 3 / 4, free.height() * 3 / 4).expandedTo(c.window->minimumSizeHint());
    const QRect chosen(free.topLeft() + QPoint(20, 30), smaller);
    c.window->setGeometry(chosen);
    QTRY_COMPARE_WITH_TIMEOUT(c.window->geometry(), chosen, WindowManagerMs);
    c.window->rememberPlace();
    c.window->hide();
    MatchConsole next;
    QVERIFY(next.openExistingMatch(c.match));
    next.placeOnScreen();
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QTRY_COMPARE_WITH_TIMEOUT(next.geometry(), chosen, WindowManagerMs);
    QVERIFY(!(next.windowState() & Qt::WindowMaximized));
}

QTEST_MAIN(TestConsolePlace)
#include "test_console_place.moc"
