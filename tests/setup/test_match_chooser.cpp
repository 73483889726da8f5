// The match chooser: newest match first, the search by teams or by league,
// OK on an empty list, and the keys and clicks of the list.
#include "data/FbClient.h"
#include "data/MatchDesk.h"
#include "console/widgets/MatchConsole.h"
#include "setup/widgets/MatchChooserDialog.h"
#include "setup/widgets/WindowDirectory.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using SearchBy = MatchChooser::SearchBy;

// Lets QTest data columns and QFETCH carry MatchChooser::SearchBy, as
// searchWalksTheMatchingMatches_data does.
Q_DECLARE_METATYPE(MatchChooser::SearchBy)

namespace {

// Five matches, identifiers 1 to 5 in the order written:
//   1 Zvezda - Partizan (Jadranska liga)     2 Zvezda - Budućnost (Paraćinska liga)
//   3 Spartak - Zvezda (Jadranska liga)      4 Budućnost - Zvezda (Jadranska liga)
//   5 Budućnost - Zvezda (Paraćinska liga)
void addMatches(fb::Connection &db)
{
    db.execute(u"insert into LIGA (ID_LIGA, NAZIV, LIGTUR) values (1, 'Jadranska liga', 1)"_s);
    db.execute(u"insert into LIGA (ID_LIGA, NAZIV, LIGTUR) values (2, 'Paraćinska liga', 1)"_s);
    // Club keys follow this list: Zvezda 1, Partizan 2, Budućnost 3, Spartak 4.
    const QStringList clubs{u"Zvezda"_s, u"Partizan"_s, u"Budućnost"_s, u"Spartak"_s};
    for (int i = 0; i < clubs.size(); ++i)
        db.execute(u"insert into KLUB (ID_KLUB, NAZIV) values (?, ?)"_s, {i + 1, clubs[i]});
    // Each row is {league, home club, away club}; with the keys above, the third row is Spartak
    // (4) at home to Zvezda (1) in league 1.
    const int matches[][3] = {{1, 1, 2}, {2, 1, 3}, {1, 4, 1}, {1, 3, 1}, {2, 3, 1}};
    // A braced list is evaluated left to right, so ++round runs before round is read again: match
    // n gets caption "Kolo n" and KOLO n, and "Kolo 3" is the title
    // openExistingMatchChoosesThenHandsOver expects for the console of match 3.
    int round = 0;
    for (const auto &m : matches)
        db.execute(u"insert into UTAKMICA (NAZIV, ID_LIGA, ID_KLUB1, ID_KLUB2, KOLO, REZULTAT, DATUMVREME) "
                   "values (?, ?, ?, ?, ?, 'NOT FINISHED', '2025-01-10 18:00')"_s,
                   {u"Kolo %1"_s.arg(++round), m[0], m[1], m[2], round});
}

// Identifier of the row the chooser has selected; the tests compare identifiers, not rows, because
// the rows run newest first.
int currentId(MatchChooser &chooser)
{
    return chooser.fieldValue(chooser.currentRecord(), MatchChooser::ID_UTAKMICA).toInt();
}

} // namespace

class TestMatchChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDatabase::prepareEngine(); }

    void newestMatchIsSelectedFirst();
    void searchWalksTheMatchingMatches_data();
    void searchWalksTheMatchingMatches();
    void okWithoutMatchesWarnsAndStays();
    void aMatchKeyedNowIsInProgress();

    // The window.
    void keysOfTheList_data();
    void keysOfTheList();
    void doubleClickOpensThatPanel();
    void findNextMovesTheSelection();
    void openExistingMatchChoosesThenHandsOver();
};

void TestMatchChooser::newestMatchIsSelectedFirst()
{
    Sandbox sb;
    addMatches(sb.dm().db());
    MatchChooser chooser(sb.dm());
    // Every match here has the same date and time, yet row 0 is match 5 and row 4 is match 1, so
    // among equal times the higher identifier comes first.
    QVERIFY(chooser.load());
    QCOMPARE(chooser.recordCount(), 5);
    QCOMPARE(currentId(chooser), 5);
    QCOMPARE(chooser.fieldValue(0, MatchChooser::DOMACIN).toString(), u"Budućnost"_s);
    QCOMPARE(chooser.fieldValue(0, MatchChooser::LIGA).toString(), u"Paraćinska liga"_s);
    QCOMPARE(chooser.fieldValue(4, MatchChooser::ID_UTAKMICA).toInt(), 1);
    // The field order the search relies on.
    const QStringList names{u"ID_UTAKMICA"_s, u"NAZIV"_s, u"REZULTAT"_s, u"DATUMVREME"_s,
                            u"DOMACIN"_s,     u"GOST"_s,  u"LIGA"_s};
    // Fields are read by index, so the search depends on these seven names keeping their
    // positions.
    for (int f = 0; f < names.size(); ++f)
        QCOMPARE(chooser.fieldName(f), names[f]);
}

// A match a live desk keys is in progress in the list, whatever its row's
// marker says; a match left by a console that was not closed in order keeps
// its marker.
void TestMatchChooser::aMatchKeyedNowIsInProgress()
{
    Sandbox sb;
    fb::Connection &db = sb.dm().db();
    addMatches(db);
    // Matches 2 and 3 get the marker of a console that was not closed in order.
    db.execute(u"update UTAKMICA set REZULTAT = 'CLOSED INCORRECTLY' where ID_UTAKMICA in (2, 3)"_s);
    // Committed before the second attachment is made, so that it sees the changed markers.
    db.commit();
    // A second attachment to the same database file plays the live desk of another program; its
    // claim of match 2 is what the chooser must show.
    const auto otherDesk = fb::Connection::attach(sb.options().databaseLocation, db.credentials());
    MatchDesk desk(*otherDesk);
    QVERIFY(desk.claim(2));
    MatchChooser chooser(sb.dm());
    QVERIFY(chooser.load());
    const auto result = [&](int match) {
        // With five matches listed newest first, match m sits at row 5 - m: match 2 at row 3 and
        // match 3 at row 2.
        return chooser.fieldValue(chooser.recordCount() - match, MatchChooser::REZULTAT).toString();
    };
    // Claimed, so it is shown in progress with a 0 : 0 score despite its stored marker.
    QCOMPARE(result(2), u"IN PROGRESS 0 : 0"_s);
    // Not claimed, so the stored marker is shown as it is.
    QCOMPARE(result(3), u"CLOSED INCORRECTLY"_s);
    QCOMPARE(result(1), u"NOT FINISHED"_s);
}

void TestMatchChooser::searchWalksTheMatchingMatches_data()
{
    QTest::addColumn<SearchBy>("by");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("visited"); // the selected match after each of three searches
    // From match 5 the search goes down the list: Spartak - Zvezda (3) holds "par" in Spartak,
    // then Zvezda - Partizan (1), then it wraps back to 3.
    QTest::newRow("teams, home or away, wrapping") << SearchBy::Teams << u"par"_s << QList<int>{3, 1, 3};
    // Only the league name Paraćinska holds "ćin", so no team matches and the selection stays on
    // 5.
    QTest::newRow("teams ignore the league") << SearchBy::Teams << u"ĆIN"_s << QList<int>{5, 5, 5};
    // Case is ignored for Ć as well; the search starts below the current row, so match 5, which
    // matches, is reached only after wrapping: 4, 2, 5.
    QTest::newRow("Serbian letters") << SearchBy::Teams << u"BUDUĆ"_s << QList<int>{4, 2, 5};
    // Mixed case still finds Spartak; with a single match the wrap brings the search back to match
    // 3 itself.
    QTest::newRow("one matching match stays") << SearchBy::Teams << u"SpArT"_s << QList<int>{3, 3, 3};
    // "par" now matches only the league Paraćinska liga, matches 2 and 5, so the selection
    // alternates between them; Partizan in match 1 is not looked at.
    QTest::newRow("league ignores the clubs") << SearchBy::League << u"par"_s << QList<int>{2, 5, 2};
    QTest::newRow("empty text") << SearchBy::Teams << QString() << QList<int>{5, 5, 5};
}

void TestMatchChooser::searchWalksTheMatchingMatches()
{
    QFETCH(SearchBy, by);
    QFETCH(QString, text);
    QFETCH(QList<int>, visited);
    Sandbox sb;
    addMatches(sb.dm().db());
    RecordingMessenger messages;
    MatchChooser chooser(sb.dm());
    QVERIFY(chooser.load());
    QList<int> seen;
    // Each call searches onward from the previous result, so three calls show both the order and
    // the wrapping.
    for (int i = 0; i < 3; ++i) {
        chooser.search(text, by);
        seen << currentId(chooser);
    }
    QCOMPARE(seen, visited);
    QVERIFY(messages.messages.isEmpty()); // a search that finds nothing says nothing
}

void TestMatchChooser::okWithoutMatchesWarnsAndStays()
{
    Sandbox sb;
    RecordingMessenger messages;
    MatchChooserDialog dialog(sb.dm());
    dialog.show();
    // No matches were added, so the list is empty when Otvori is clicked.
    QTest::mouseClick(dialog.Otvori, Qt::LeftButton);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].first, Messenger::Kind::Warning);
    QCOMPARE(messages.messages[0].second, u"There is no match to open!"_s);
    QVERIFY(dialog.isVisible());
    // -1 is the identifier the dialog gives when nothing was opened, as in the Esc row of
    // keysOfTheList.
    QCOMPARE(dialog.matchId(), -1);
}

void TestMatchChooser::keysOfTheList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result"); // 0: the chooser stays open
    QTest::addColumn<QString>("search");
    QTest::newRow("Enter opens") << int(Qt::Key_Return) << QString() << int(MatchChooser::Open) << QString();
    QTest::newRow("Space opens") << int(Qt::Key_Space) << u" "_s << int(MatchChooser::Open) << QString();
    // 32 is the result the dialog ends with on cancel.
    QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << QString() << 32 << QString();
    // Key_unknown carries the letter through its text only; the search box receives it
    // upper-cased, Ž.
    QTest::newRow("a letter starts a search") << int(Qt::Key_unknown) << u"ž"_s << 0 << u"Ž"_s;
    QTest::newRow("a digit starts a search") << int(Qt::Key_3) << u"3"_s << 0 << u"3"_s;
}

void TestMatchChooser::keysOfTheList()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, search);
    Sandbox sb;
    addMatches(sb.dm().db());
    MatchChooserDialog dialog(sb.dm());
    dialog.show();
    // Waits until the window is active so that the key below reaches the list, which holds the
    // focus on opening.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.matches);
    // Row 1 is match 4 in the newest-first order, so a key that opens must end with matchId 4.
    dialog.matches->setCurrentIndex(dialog.matches->model()->index(1, 0));
    QTest::sendKeyEvent(QTest::Click, dialog.matches, Qt::Key(key), text, Qt::NoModifier);
    if (result) {
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
        QCOMPARE(dialog.matchId(), result == MatchChooser::Open ? 4 : -1);
        return;
    }
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.edSearch->text(), search);
    // The typed character starts the search box, with the cursor after it, and the focus moves
    // there so typing goes on in the box.
    QCOMPARE(dialog.edSearch->cursorPosition(), 1);
    QCOMPARE(QApplication::focusWidget(), dialog.edSearch);
}

void TestMatchChooser::doubleClickOpensThatPanel()
{
    Sandbox sb;
    addMatches(sb.dm().db());
    MatchChooserDialog dialog(sb.dm());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Row 2 holds match 3, the identifier expected below.
    const QRect panel = dialog.matches->visualRect(dialog.matches->model()->index(2, 0));
    // Anywhere on the panel: here near its lower right corner, on the round.
    const QPoint where = panel.bottomRight() - QPoint(15, 10);
    // The first click selects the panel; the double click then opens it.
    QTest::mouseClick(dialog.matches->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(dialog.matches->viewport(), Qt::LeftButton, {}, where);
    QCOMPARE(dialog.result(), MatchChooser::Open);
    QCOMPARE(dialog.matchId(), 3);
}

void TestMatchChooser::findNextMovesTheSelection()
{
    Sandbox sb;
    addMatches(sb.dm().db());
    MatchChooserDialog dialog(sb.dm());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Choosing to search by league also moves the focus to the search box.
    dialog.rgFind->button(int(SearchBy::League))->click();
    QCOMPARE(QApplication::focusWidget(), dialog.edSearch);
    QTest::keyClicks(dialog.edSearch, u"par"_s);
    QTest::keyClick(dialog.edSearch, Qt::Key_Return);
    QVERIFY(dialog.isVisible()); // Enter in the search box searches, it does not open
    // From match 5 at row 0, the next Paraćinska match is match 2 at row 3.
    QCOMPARE(dialog.matches->currentIndex().row(), 3);
    QTest::mouseClick(dialog.btnBrowse, Qt::LeftButton);
    // btnBrowse repeats the search from row 3; with no Paraćinska match below it, the search wraps
    // to match 5 at row 0.
    QCOMPARE(dialog.matches->currentIndex().row(), 0);
    QTest::mouseClick(dialog.Otvori, Qt::LeftButton);
    QCOMPARE(dialog.result(), MatchChooser::Open);
    QCOMPARE(dialog.matchId(), 5);
}

void TestMatchChooser::openExistingMatchChoosesThenHandsOver()
{
    Sandbox sb;
    addMatches(sb.dm().db());
    QStringList opened;
    int chosen = -1;
    RecordingMessenger messages;
    messages.answer(true); // "Stop working with match ?"
    // Polled every 10 ms, this timer answers each modal window once: a title equal to the last one
    // handled means that window was already dealt with.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || (!opened.isEmpty() && opened.last() == modal->windowTitle()))
            return;
        opened << modal->windowTitle();
        if (auto *chooser = qobject_cast<MatchChooserDialog *>(modal)) {
            // Row 2 holds match 3, whose console is then titled with its caption, Kolo 3.
            chooser->chooser().moveTo(2);
            chooser->otvoriClick();
            chosen = chooser->matchId();
        } else if (qobject_cast<MatchConsole *>(modal)) {
            modal->close();
        }
    });
    answer.start(10);
    QVERIFY(runExistingMatch(nullptr, {})); // the console ran: the program starts anew next
    QCOMPARE(opened, (QStringList{u"Match List"_s, u"Kolo 3"_s}));
    QCOMPARE(chosen, 3);
    // The console was closed in order, so match 3 keeps the marker it had instead of CLOSED
    // INCORRECTLY.
    QCOMPARE(sb.dm().db().scalar(u"select REZULTAT from UTAKMICA where ID_UTAKMICA = 3"_s).toString(),
             u"NOT FINISHED"_s);
}

QTEST_MAIN(TestMatchChooser)
#include "test_match_chooser.moc"
