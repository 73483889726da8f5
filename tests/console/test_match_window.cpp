// The console window driven through its real widgets, offscreen.
#include "common/MatchState.h"
#include "console/SideStatsModel.h"
#include "console/widgets/BoxScoreGrid.h"
#include "console/widgets/EventsReviewWindow.h"
#include "console/widgets/MatchConsole.h"
#include "console/widgets/Pickers.h"
#include "console/widgets/StatLineGrid.h"
#include "data/ActionCodes.h"
#include "data/FbClient.h"
#include "data/MatchRecord.h"
#include "rules/RulesDesk.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "console/widgets/PlayerTableView.h"
#include "support/ShownCells.h"
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Each test builds its own fixture, so every test starts from a fresh sandbox database and a fresh
// console. No state carries over from one test to the next.
struct WindowFixture
{
    // Members are built in declaration order: the sandbox first, then the desk on its database,
    // then the match the desk creates. The initializer list depends on that order. The match is
    // opened and started before any console exists.
    WindowFixture() : desk(sb.dm().db()), match(desk.createMatch())
    {
        // Starters are in place before the console opens the match.
        desk.openMatch(match);
        desk.startMatch(false);
        // Commits the desk's work while keeping the transaction open, so the console that opens
        // the match next reads the started match with its starters.
        sb.dm().db().commitRetaining();
        window = std::make_unique<MatchConsole>();
        QVERIFY(window->openExistingMatch(match));
        window->show();
        // Key clicks and focus checks need a mapped window, so the constructor waits until the
        // window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Returns the i-th shirt of rules::homeNumbers() in its iteration order. There is no bounds
    // check, so i must be below the roster size; the tests use 0 to 6.
    int home(int i) const { return *std::next(rules::homeNumbers().begin(), i); }
    QString dttText(const QString &column)
    {
        // Reads one column of the newest DTT record of this match, where newest means the highest
        // RBACTION and "rows 1" keeps one row. The column name is spliced into the SQL text; the
        // match is bound as a parameter.
        return sb.dm().db().scalar(u"select %1 from DTT where IDM = ? order by RBACTION desc rows 1"_s.arg(column),
                                   {match}).toString();
    }
    void type(QLineEdit *box, const QString &text)
    {
        // Selecting all first makes the typed text replace whatever is already in the box rather
        // than append to it.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    Sandbox sb;
    rules::Desk desk;
    int match;
    // Held by pointer so it is created only after the match is started. Members are destroyed in
    // reverse order, so the console goes before the desk and the sandbox.
    std::unique_ptr<MatchConsole> window;
};

void showTab(MatchConsole &window, const QString &name)
{
    // Takes the first QTabWidget found and assumes one exists. If no tab has the name, the current
    // tab is left as it is. If several tabs share the name, the last one wins.
    auto *views = window.findChild<QTabWidget *>();
    for (int tab = 0; tab < views->count(); ++tab)
        if (views->tabText(tab) == name)
            views->setCurrentIndex(tab);
}

} // namespace

// Each slot drives the console through its widgets or its public hooks, then checks the shown
// texts, the models and the database.
class TestMatchWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all the slots, so the engine is ready before any fixture opens a database.
    void initTestCase() { TestDatabase::prepareEngine(); }

    void entryIsEnabledForAMatchWithStarters();
    void keyedEventIsRecordedAndShown();
    void keypadPlusChangesTheMinute();
    void courtShowsPlayersOnCourtAndBench();
    void closingAsksFirst();
    void referenceListsOpenWithTablesAndASafetyCopy();
    void timeOutsAndTeamEventsByKey();
    void coachTechnicalByClick();
    void eventsReviewDeletesARecord();
    void attackAndDefenceTypes();
    void everyCorrectionReachesEveryView();
    void columnsNarrowAgainAfterACorrection();
    void newMatchShowsTeamNamesOverItsBoxScores();
    void fitsALaptopScreen();
    void escPutsTheLegendAwayBeforeItAsks();
    void boxScoreMarksPlayersAndShowsTheirFigures();
};

void TestMatchWindow::entryIsEnabledForAMatchWithStarters()
{
    WindowFixture f;
    QVERIFY(f.window->entryBox(EntryBox::Init)->isEnabled());
    QVERIFY(f.window->entryBox(EntryBox::AwayParameter)->isEnabled());
    QCOMPARE(f.window->windowTitle(), u"Rules match"_s);
    // A started match opens in the first quarter at minute 10.
    QCOMPARE(f.window->shown().period, u"1. Quarter"_s);
    QCOMPARE(f.window->shown().clockMinute, u"Q1 \u00B7 10'"_s);
}

void TestMatchWindow::keyedEventIsRecordedAndShown()
{
    WindowFixture f;
    // Collects every message the console raises during the entry. The check further down expects
    // none.
    RecordingMessenger messages;
    f.type(f.window->entryBox(EntryBox::Init), u"3"_s);
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_Return);
    // Code 3 in the Init box changes the minute, so the clock goes from 10' to 9'.
    QCOMPARE(f.window->shown().clockMinute, u"Q1 \u00B7 9'"_s);

    // "1" jumps to the home player box as soon as the key is released.
    f.type(f.window->entryBox(EntryBox::Init), u"1"_s);
    QVERIFY(f.window->entryBox(EntryBox::HomePlayer)->hasFocus());
    // home(2) is the third home shirt. Return then moves focus on: player, then code, then
    // parameter, and after the parameter back to Init.
    QTest::keyClicks(f.window->entryBox(EntryBox::HomePlayer), QString::number(f.home(2)));
    QTest::keyClick(f.window->entryBox(EntryBox::HomePlayer), Qt::Key_Return);
    QVERIFY(f.window->entryBox(EntryBox::HomeCode)->hasFocus());
    QTest::keyClicks(f.window->entryBox(EntryBox::HomeCode), u"6"_s);
    QTest::keyClick(f.window->entryBox(EntryBox::HomeCode), Qt::Key_Return);
    QVERIFY(f.window->entryBox(EntryBox::HomeParameter)->hasFocus());
    QTest::keyClicks(f.window->entryBox(EntryBox::HomeParameter), u"2"_s);
    QTest::keyClick(f.window->entryBox(EntryBox::HomeParameter), Qt::Key_Return);

    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QVERIFY(f.window->entryBox(EntryBox::Init)->hasFocus());
    QCOMPARE(f.dttText(u"RES"_s), u"6"_s);
    QCOMPARE(f.dttText(u"PAR1"_s), u"2"_s);
    QCOMPARE(f.window->shown().homeScore, u"2"_s);
    // The event log lists the newest entry first. at(0) is the made shot, numbered 2 because the
    // minute change is entry 1, which gives a size of 2.
    QCOMPARE(f.window->shown().eventLog.at(0), u"2. HOME MADE 2P  %1  >>  2"_s.arg(f.home(2)));
    QCOMPARE(f.window->shown().eventLog.size(), 2);
    // The home box score follows at once.
    QCOMPARE(shownTotal(*f.window->boxScoreGrid(1).view, u"PTS"_s), u"2"_s);
}

void TestMatchWindow::keypadPlusChangesTheMinute()
{
    WindowFixture f;
    f.window->entryBox(EntryBox::Init)->setFocus();
    // KeypadModifier is what marks the keypad plus. It changes the minute with no code typed and
    // leaves the Init box empty.
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(f.window->shown().clockMinute, u"Q1 \u00B7 9'"_s);
    QCOMPARE(f.window->entryBox(EntryBox::Init)->text(), QString());
    QCOMPARE(f.window->shown().eventLog.at(0), u"1. TIME CHANGE"_s);
    // A minute change can be taken back with U.
    QVERIFY(f.window->shown().undoOffered);
    // U takes the minute change back: the clock returns to 10', the log empties and undo is no
    // longer offered.
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_U);
    QCOMPARE(f.window->shown().clockMinute, u"Q1 \u00B7 10'"_s);
    QCOMPARE(f.window->shown().eventLog.size(), 0);
    QVERIFY(!f.window->shown().undoOffered);
}

void TestMatchWindow::courtShowsPlayersOnCourtAndBench()
{
    WindowFixture f;
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.window->shown().court[0][size_t(i)], QString::number(f.home(i)));
    // Twelve players: five on court, the first seven of the others on the bench.
    QCOMPARE(f.window->shown().bench[0].size(), 7);
    // The bench starts with the sixth roster shirt, home(5), right after the five starters.
    QCOMPARE(f.window->shown().bench[0][0], QString::number(f.home(5)));
    QVERIFY(f.window->session().state().isOnCourt(1, f.home(4)));
    // The statistic lines, once their tab is chosen: every roster player, or
    // with "Actors Only" the five on court.
    StatLineGrid *lines = &f.window->statLineGrid(1);
    // The statistic lines are read lazily. They stay unread while their tab is hidden, and
    // choosing the tab reads them.
    QVERIFY(!f.window->sideStats(1).statLinesRead()); // out of sight, not read yet
    auto *views = f.window->findChild<QTabWidget *>();
    for (int tab = 0; tab < views->count(); ++tab)
        if (views->tabText(tab) == u"Statistic lines"_s)
            views->setCurrentIndex(tab);
    QVERIFY(f.window->sideStats(1).statLinesRead());
    // Twelve roster rows plus one totals row.
    QCOMPARE(lines->view->model()->rowCount(), 12 + 1); // and the totals
    // "Actors Only" narrows the model to the five on court plus totals, without a new tab change.
    lines->actorsOnly->setChecked(true);
    QCOMPARE(lines->view->model()->rowCount(), 5 + 1);
}

void TestMatchWindow::closingAsksFirst()
{
    WindowFixture f;
    RecordingMessenger messages;
    // Queues the reply to the next question. No keeps the window up, and the question text is
    // recorded.
    messages.answer(false);
    f.window->close();
    QVERIFY(f.window->isVisible());
    QCOMPARE(messages.texts(), QStringList{u"Stop working with match ?"_s});
    messages.answer(true);
    f.window->close();
    QVERIFY(!f.window->isVisible());
    // A console closed before the end leaves the match's REZULTAT as "NOT FINISHED".
    QCOMPARE(f.sb.dm().db().scalar(u"select REZULTAT from UTAKMICA where ID_UTAKMICA = ?"_s, {f.match}).toString(),
             u"NOT FINISHED"_s);
}

void TestMatchWindow::referenceListsOpenWithTablesAndASafetyCopy()
{
    WindowFixture f;
    QList<ReferenceList> opened;
    f.window->dialogs().browser = [&](MatchConsole &, ReferenceList list) {
        QVERIFY(f.sb.dm().table(u"tPla"_s).isOpen());
        f.sb.dm().db().execute(u"insert into SUDIJA (PREZIME, IME) values ('Novi', 'Sudija')"_s);
        opened << list;
    };
    f.window->openReferenceList(ReferenceList::Referees);
    QCOMPARE(opened, QList<ReferenceList>{ReferenceList::Referees});
    // The safety copy is made after the browser returns. Waiting for it and then attaching to the
    // backup file shows the referee inserted inside the browser reached the copy.
    f.sb.dm().waitForSafetyCopies();
    auto copy = fb::Connection::attach(f.sb.file(u"BACKUP_QNDB.FDB"_s), {u"SYSDBA"_s, u"x"_s});
    QCOMPARE(copy->scalar(u"select count(*) from SUDIJA where PREZIME = 'Novi'"_s).toInt(), 1);
}

void TestMatchWindow::timeOutsAndTeamEventsByKey()
{
    WindowFixture f;
    RecordingMessenger messages;
    // A jump ball starts the play; a time-out waits for the clock to run.
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_F6);
    QCOMPARE(f.dttText(u"RES"_s), u"34"_s);
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_Slash);
    QCOMPARE(messages.texts(), QStringList{u"Before period start you can change lining players only. "
                                            "Type \"+\" or code 3 for minutes change!"_s});
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_Plus, Qt::KeypadModifier);
    // Cleared after the warning so the next comparison sees only the time-out message.
    messages.messages.clear();
    // timeOuts[1] is the away side, with two left before any is taken.
    QCOMPARE(f.window->shown().timeOuts[1], u"T.O. taken 0, left 2"_s);
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_Asterisk);
    // The asterisk is the away time-out. It records RES 20 with HG 2 for the away side and leaves
    // 1 of the half's 2.
    QCOMPARE(messages.texts(), QStringList{u"AWAY Time Out!"_s});
    // Beside the team's name: one left in the first half, the other side's two untouched.
    QCOMPARE(f.window->shown().timeOuts[1], u"T.O. taken 1, left 1"_s);
    QCOMPARE(f.window->shown().timeOuts[0], u"T.O. taken 0, left 2"_s);
    QCOMPARE(f.dttText(u"RES"_s), u"20"_s);
    QCOMPARE(f.dttText(u"HG"_s), u"2"_s);
    QCOMPARE(f.window->entryBox(EntryBox::Init)->text(), QString()); // the character is taken by the console
    QVERIFY(f.window->entryBox(EntryBox::Init)->hasFocus());
    // Possession by key; a jump ball does not move it.
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_A);
    QCOMPARE(jumpBall(f.sb.dm().db(), f.match), 2);
    QVERIFY(f.window->shown().possession[1].startsWith(u"\u25CF"_s));
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_F6);
    QCOMPARE(jumpBall(f.sb.dm().db(), f.match), 2);
}

void TestMatchWindow::coachTechnicalByClick()
{
    WindowFixture f;
    RecordingMessenger messages;
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_Plus, Qt::KeypadModifier);
    // The argument picks the side. Side 2 gives RES 19 with HG 2, and no message appears.
    f.window->coachTechnicalClicked(2);
    QVERIFY(messages.messages.isEmpty());
    QCOMPARE(f.dttText(u"RES"_s), u"19"_s);
    QCOMPARE(f.dttText(u"HG"_s), u"2"_s);
}

void TestMatchWindow::eventsReviewDeletesARecord()
{
    WindowFixture f;
    RecordingMessenger messages;
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_Plus, Qt::KeypadModifier);
    f.window->coachTechnicalClicked(1);
    QCOMPARE(f.window->shown().eventLog.size(), 2);
    // The review opens on the newest record; it is deleted there and the console follows.
    messages.answer(true);
    // The click opens the review as a modal window, and the click blocks in the review's event
    // loop until it closes. This zero-delay timer is queued first, so it runs inside that loop,
    // deletes the newest record (the queued Yes confirms it) and closes the review.
    QTimer::singleShot(0, [] {
        auto *review = qobject_cast<EventsReviewWindow *>(QApplication::activeModalWidget());
        QVERIFY(review);
        review->deleteAction();
        review->close();
    });
    auto *button = f.window->findChild<QPushButton *>(u"btnEditDelete"_s);
    QVERIFY(button);
    button->click();
    QCOMPARE(messages.texts(), QStringList{u"Are you sure to delete action?"_s});
    // Only the minute change is left in the log.
    QCOMPARE(f.window->shown().eventLog.size(), 1);
    QCOMPARE(f.window->shown().eventLog.at(0), u"1. TIME CHANGE"_s);
}

void TestMatchWindow::attackAndDefenceTypes()
{
    WindowFixture f;
    // F sets fast break (choice 2) and Z sets zone defence (choice 1) straight from the Init box.
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_F);
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_Z);
    QCOMPARE(f.window->shown().attackType, u"FAST BREAK"_s);
    QCOMPARE(f.window->shown().defenceType, u"ZONE DEFENSE"_s);
    QCOMPARE(f.window->shown().attackChoice, 2);
    QCOMPARE(f.window->shown().defenceChoice, 1);
    // button(1) looks the button up by its id in the group. Clicking it sets SECOND ATTACK, and
    // the session's attackType follows with 1.
    f.window->findChild<QButtonGroup *>(u"attackTypes"_s)->button(1)->click();
    QCOMPARE(f.window->shown().attackType, u"SECOND ATTACK"_s);
    QCOMPARE(f.window->session().attackType(), 1);
}

void TestMatchWindow::everyCorrectionReachesEveryView()
{
    WindowFixture f;
    RecordingMessenger messages;
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_Plus, Qt::KeypadModifier);
    // The event goes through the session directly rather than by keys: home(0) scores a made two.
    QVERIFY(f.window->session().record({1, f.home(0), EvMade2, 2, 0}) == 1);
    showTab(*f.window, u"Statistic lines"_s);
    StatLineGrid *lines = &f.window->statLineGrid(1);
    QCOMPARE(shownCell(*lines->view, 0, u"PTS"_s), u"2"_s);
    QCOMPARE(f.window->shown().homeScore, u"2"_s);

    // The made shot removed from the events in force: the rules engine's
    // statistic lines in sight drop it at once.
    messages.answer(true);
    QCOMPARE(f.window->shown().eventsInForce.at(0).left(4), u"HOME"_s);
    // Removing the event in force changes only the engine side. The statistic lines drop to 0
    // points, but the DTT record stays, so the log still shows entry "2." below.
    f.window->removeEventInForce(0);
    QCOMPARE(shownCell(*lines->view, 0, u"PTS"_s), u"0"_s);
    QCOMPARE(f.window->shown().eventsInForce.size(), 1);

    // The record deleted from the event log: score and box score follow.
    QCOMPARE(f.window->shown().eventLog.at(0).left(2), u"2."_s);
    messages.messages.clear();
    messages.answer(true);
    // Deleting the log line removes the DTT record. The score and the box score total then fall to
    // 0, and the log keeps only the minute change.
    f.window->deleteLogLine(0);
    QCOMPARE(messages.texts().last(), u"Action is deleted!"_s);
    QCOMPARE(f.window->shown().homeScore, u"0"_s);
    QCOMPARE(shownTotal(*f.window->boxScoreGrid(1).view, u"PTS"_s), u"0"_s);
    QCOMPARE(f.window->shown().eventLog.size(), 1);
}

void TestMatchWindow::columnsNarrowAgainAfterACorrection()
{
    WindowFixture f;
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_Plus, Qt::KeypadModifier);
    const PlayerTableView &view = *f.window->boxScoreGrid(1).view;
    int twos = 0;
    // Scans the header for "2P" with no upper bound, so the column must exist.
    while (view.model()->headerData(twos, Qt::Horizontal).toString() != u"2P"_s)
        ++twos;
    for (int shot = 0; shot < 9; ++shot)
        QVERIFY(f.window->session().record({1, f.home(0), EvMade2, 2, 0}) == 1);
    // Width taken with "9/9" in the cell. A tenth shot makes it "10/10" and the column grows.
    const int nineOfNine = view.columnWidth(twos);
    QVERIFY(f.window->session().record({1, f.home(0), EvMade2, 2, 0}) == 1);
    QCOMPARE(shownTotal(view, u"2P"_s), u"10/10"_s);
    QVERIFY(view.columnWidth(twos) > nineOfNine);

    f.window->session().undo();
    QCOMPARE(shownTotal(view, u"2P"_s), u"9/9"_s);
    // After undo the cell reads "9/9" again and the width returns exactly to the nine-shot width,
    // so widths shrink as well as grow.
    QCOMPARE(view.columnWidth(twos), nineOfNine);
}

void TestMatchWindow::newMatchShowsTeamNamesOverItsBoxScores()
{
    // Uses its own sandbox and desk because the fixture starts the match. Here the match is only
    // created and opened as new; the window is not shown.
    Sandbox sb;
    rules::Desk desk(sb.dm().db());
    const int match = desk.createMatch();
    MatchConsole window;
    QVERIFY(window.openNewMatch(match));
    const QString home = window.session().homeName(), away = window.session().awayName();
    QVERIFY(!home.isEmpty() && !away.isEmpty());
    // Each box score caption is the side's label followed by the team name the session read.
    QCOMPARE(window.boxScoreGrid(1).caption->text(), u"HOME STATISTICS "_s + home);
    QCOMPARE(window.boxScoreGrid(2).caption->text(), u"AWAY STATISTICS "_s + away);
}

// Where a widget lies in the window, and whether it is there to be seen.
QString outside(const QWidget &window, const QWidget *w)
{
    // The widget's origin is mapped into window coordinates, so nested widgets are measured
    // against the window's own rectangle.
    const QRect where(w->mapTo(&window, QPoint(0, 0)), w->size());
    // Visibility is checked first. An empty string means the widget is visible and lies wholly
    // inside the window.
    if (!w->isVisible())
        return u"%1 is hidden"_s.arg(w->objectName());
    if (!window.rect().contains(where))
        return u"%1 at %2,%3 %4x%5 is not inside %6x%7"_s.arg(w->objectName())
            .arg(where.x()).arg(where.y()).arg(where.width()).arg(where.height())
            .arg(window.width()).arg(window.height());
    return QString();
}

void TestMatchWindow::fitsALaptopScreen()
{
    // A 1366x768 screen less its task bar.
    WindowFixture f;
    f.window->resize(1366, 728);
    // The short wait lets layouts settle after the resize. The size check then shows the window
    // accepts 1366x728.
    QTest::qWait(50);
    QCOMPARE(f.window->size(), QSize(1366, 728));
    QList<QWidget *> parts;
    for (EntryBox box : {EntryBox::Init, EntryBox::HomePlayer, EntryBox::HomeCode, EntryBox::HomeParameter,
                         EntryBox::AwayPlayer, EntryBox::AwayCode, EntryBox::AwayParameter})
        parts << f.window->entryBox(box);
    // Seven entry boxes, the event log and the time panel, then both box score views below.
    // findChild yields null for a missing name, and the loop fails on that.
    parts << f.window->findChild<QWidget *>(u"eventLog"_s) << f.window->findChild<QWidget *>(u"TimePanel"_s);
    for (int side : {1, 2})
        parts << f.window->boxScoreGrid(side).view;
    for (QWidget *part : parts) {
        QVERIFY(part);
        const QString problem = outside(*f.window, part);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // Every player of both sides and the totals, every column, without scrolling.
    for (int side : {1, 2}) {
        PlayerTableView *view = f.window->boxScoreGrid(side).view;
        QCOMPARE(view->model()->rowCount(), 12 + 1);
        const QRect seen = view->viewport()->rect();
        for (int row = 0; row < view->model()->rowCount(); ++row)
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                // Hidden columns are skipped because they take no room in the viewport.
                if (view->isColumnHidden(column))
                    continue;
                // visualRect is in viewport coordinates, so it is compared with the viewport's own
                // rect. Any cell outside it would need scrolling.
                const QRect cell = view->visualRect(view->model()->index(row, column));
                const QString header = view->model()->headerData(column, Qt::Horizontal).toString();
                QVERIFY2(seen.contains(cell), qPrintable(u"row %1, column %2 is cut"_s.arg(row).arg(header)));
            }
    }
}

void TestMatchWindow::escPutsTheLegendAwayBeforeItAsks()
{
    WindowFixture f;
    RecordingMessenger messages;
    QLineEdit *init = f.window->entryBox(EntryBox::Init);
    // F2 shows the legend. The first Esc goes to whatever has the focus then and only hides the
    // legend, with no question asked.
    QTest::keyClick(init, Qt::Key_F2);
    auto *legend = f.window->findChild<EventLegend *>();
    QVERIFY(legend && legend->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!legend->isVisible());
    QVERIFY(f.window->isVisible());
    QCOMPARE(messages.texts(), QStringList());
    // The next Esc asks, and No keeps the match open.
    messages.answer(false);
    // With the legend gone, Esc reaches the console and asks to stop. No keeps it open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(messages.texts(), QStringList{u"Stop working with match ?"_s});
    QVERIFY(f.window->isVisible());
}

void TestMatchWindow::boxScoreMarksPlayersAndShowsTheirFigures()
{
    WindowFixture f;
    RecordingMessenger messages;
    // The keypad plus plays the first minute, which is why the on-court players show MIN 1 below.
    QTest::keyClick(f.window->entryBox(EntryBox::Init), Qt::Key_Plus, Qt::KeypadModifier);
    const int shooter = f.home(0), fouler = f.home(1);
    QCOMPARE(f.window->session().record({1, shooter, EvMade2, 2, 0}), 1);
    for (int foul = 0; foul < 5; ++foul) {
        // A Yes is queued before each foul for any question that entry raises.
        messages.answer(true);
        QCOMPARE(f.window->session().record({1, fouler, EvPersonalFoul, *rules::awayNumbers().begin(), 0}), 1);
    }
    PlayerTableView &view = *f.window->boxScoreGrid(1).view;
    const QAbstractItemModel &model = *view.model();
    // Every player is in sight, in shirt-number order, with his name.
    QCOMPARE(model.rowCount(), 12 + 1);
    int previous = -1;
    for (int row = 0; row < 12; ++row) {
        const QString number = shownCell(view, row, u"No"_s);
        // "00" is stored as 100, so mapping it to 100 keeps strict ascending order with 00 last.
        const int shirt = number == u"00"_s ? 100 : number.toInt(); // 00 is stored as 100
        QVERIFY2(shirt > previous, qPrintable(u"%1 after %2"_s.arg(shirt).arg(previous)));
        previous = shirt;
        QVERIFY(!shownCell(view, row, u"Player"_s).isEmpty());
    }
    // Compares against the plain number, so a shirt shown as "00" (stored as 100) is not found and
    // gives -1.
    auto rowOf = [&](int shirt) {
        for (int row = 0; row < 12; ++row)
            if (shownCell(view, row, u"No"_s) == QString::number(shirt))
                return row;
        return -1;
    };
    const int shooterRow = rowOf(shooter), foulerRow = rowOf(fouler), benchRow = rowOf(f.home(6));
    QCOMPARE(shownCell(view, shooterRow, u"PTS"_s), u"2"_s);
    QCOMPARE(shownCell(view, shooterRow, u"2P"_s), u"1/1"_s);
    // The shooter was on court when the two points went in, so his balance is +2.
    QCOMPARE(shownCell(view, shooterRow, u"+/-"_s), u"+2"_s);
    QCOMPARE(shownCell(view, foulerRow, u"PF"_s), u"5"_s);
    // One minute played: the five on court have it, the bench nothing.
    QCOMPARE(shownCell(view, shooterRow, u"MIN"_s), u"1"_s);
    QCOMPARE(shownCell(view, benchRow, u"MIN"_s), u"0"_s);
    // Five on court for one minute each gives a total of 5.
    QCOMPARE(shownTotal(view, u"MIN"_s), u"5"_s);
    // Starters with "*", the players on court, the fouled-out player.
    QVERIFY(shownCell(view, shooterRow, u"Player"_s).startsWith(u'*'));
    QVERIFY(!shownCell(view, benchRow, u"Player"_s).startsWith(u'*'));
    // The roles are read on column 0 of each row: on court for a starter, not for the bench shirt
    // home(6).
    QVERIFY(model.index(shooterRow, 0).data(SideStatsModel::OnCourtRole).toBool());
    QVERIFY(!model.index(benchRow, 0).data(SideStatsModel::OnCourtRole).toBool());
    QVERIFY(model.index(foulerRow, 0).data(SideStatsModel::FouledOutRole).toBool());
    QVERIFY(!model.index(shooterRow, 0).data(SideStatsModel::FouledOutRole).toBool());
    QCOMPARE(shownTotal(view, u"PTS"_s), u"2"_s);
    QCOMPARE(shownTotal(view, u"PF"_s), u"5"_s);
    // The court marker of the fouler shows his fouls and turns red.
    for (size_t i = 0; i < 5; ++i) {
        // court[0] holds the five home court slots. Only the fouler's slot shows 5 fouls and the
        // fouled-out flag; the other four show 0.
        const bool isFouler = f.window->shown().court[0][i] == QString::number(fouler);
        QCOMPARE(f.window->shown().courtFouls[0][i], isFouler ? u"5"_s : u"0"_s);
        QCOMPARE(f.window->shown().fouledOut[0][qsizetype(i)], isFouler);
    }
    // "Actors Only" keeps the five on court and the totals.
    f.window->boxScoreGrid(1).actorsOnly->setChecked(true);
    // Only the five on court and the totals row remain.
    QCOMPARE(model.rowCount(), 5 + 1);
}

// Creates the application and runs every slot. The moc include follows because Q_OBJECT sits in
// this source file.
QTEST_MAIN(TestMatchWindow)
#include "test_match_window.moc"
