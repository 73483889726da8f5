// The saved quarters window: the match's pictures listed each time it is
// shown, a double-click handing the picture to the desktop, and the
// console's View menu showing it with the open match's pictures.
#include "common/AppPaths.h"
#include "common/Transliterate.h"
#include "publish/widgets/SavedQuartersWindow.h"
#include "support/ConsoleDesk.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// The public open() slot stands in for the desktop: while it is registered as the file URL
// handler, opened files are recorded in opened instead of being launched.
class TestSavedQuarters : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl &url) { opened << url; }

private slots:
    void initTestCase() { TestDatabase::prepareEngine(); }
    void listedWhenShownAndOpenedOnDoubleClick();
    void consoleShowsTheOpenMatchsPictures();

private:
    QList<QUrl> opened;
};

void TestSavedQuarters::listedWhenShownAndOpenedOnDoubleClick()
{
    QTemporaryDir directory;
    // Creates an empty file of the given name. The QVERIFY inside returns only from the lambda.
    const auto picture = [&](const QString &name) {
        QFile file(directory.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    };
    SavedQuartersWindow window(directory.path());
    QCOMPARE(window.windowTitle(), u"Saved Quarters"_s);
    // The team names carry diacritics, but the picture files use the ASCII forms ("Čakovec" as
    // "Cakovec"), and the window must still list them.
    window.setTeams(u"Dubrava Čakovec"_s, u"Posavina Brčko"_s);
    // No picture yet: the window says why the list is empty.
    window.show();
    QCOMPARE(window.llistBoxFiles->count(), 0);
    QVERIFY(window.emptyNote->isVisible());
    QVERIFY(window.emptyNote->text().contains(u"TIME"_s));
    // The list is read again each time the window is shown, so a file added while it is hidden
    // appears on the next show.
    window.hide();
    picture(u"3_Dubrava Cakovec_VS_Posavina Brcko_Period_1.jpeg"_s);
    window.show();
    QCOMPARE(window.llistBoxFiles->count(), 1);
    QVERIFY(!window.emptyNote->isVisible());

    window.hide(); // a picture saved meanwhile is there the next time
    picture(u"3_Dubrava Cakovec_VS_Posavina Brcko_Period_2.jpeg"_s);
    window.show();
    QCOMPARE(window.llistBoxFiles->count(), 2);

    // Routes file URLs to open() for this one double-click, then removes the route so later code
    // is unaffected.
    QDesktopServices::setUrlHandler(u"file"_s, this, "open");
    QListWidgetItem *second = window.llistBoxFiles->item(1);
    // Emitting the signal directly stands in for a real double-click on the second item.
    emit window.llistBoxFiles->itemDoubleClicked(second);
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(directory.filePath(second->text()))});
}

void TestSavedQuarters::consoleShowsTheOpenMatchsPictures()
{
    QTemporaryDir live;
    // Points the console's live directory at the temporary one for this slot only.
    qputenv("QUINTARA_LIVE_DIR", live.path().toLocal8Bit());
    ConsoleDesk c;
    QVERIFY(c.opened);
    const MatchSession &session = c.window->session();
    // The name the console writes for period 1: match number, home, "_VS_", away, with both names
    // transliterated.
    const QString name = u"%1_%2_VS_%3_Period_1.jpeg"_s.arg(session.matchId())
                             .arg(transliterate(session.homeName()), transliterate(session.awayName()));
    QFile picture(QDir(live.path()).filePath(name));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    c.window->openSavedQuarters();
    auto *window = c.window->findChild<SavedQuartersWindow *>();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->llistBoxFiles->count(), 1);
    QCOMPARE(window->llistBoxFiles->item(0)->text(), name);
    qunsetenv("QUINTARA_LIVE_DIR");
}

QTEST_MAIN(TestSavedQuarters)
#include "test_saved_quarters.moc"
