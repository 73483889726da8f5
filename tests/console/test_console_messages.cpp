// The console's messages as the statistician meets them: short key
// sequences typed into the real entry boxes of the console window, the
// messages shown (word for word) and the box that has the focus afterwards.
#include "common/MatchState.h"
#include "console/widgets/MatchConsole.h"
#include "console/widgets/SecondsDialog.h"
#include "data/FbClient.h"
#include "data/PlusMinus.h"
#include "rules/RulesDesk.h"
#include "support/ConsoleDesk.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Shirt numbers of the seeded rosters (rules::homeNumbers(), awayNumbers()):
// home 4..14 and 100, starters 4 5 6 7 8; away 9..20, starters 9..13.

struct ConsoleWindow : ConsoleDesk
{
    // Maps the short box names used in scripts to the console's entry boxes; an unknown name gives
    // nullptr, which play() turns into a failure naming the token.
    QLineEdit *box(const QString &name) const
    {
        // The table is built on each call from the current window, so it keeps pointing at the
        // right boxes if the window object is replaced.
        const std::pair<const char *, QLineEdit *> boxes[] = {
            {"init", window->entryBox(EntryBox::Init)}, {"hp", window->entryBox(EntryBox::HomePlayer)}, {"hc", window->entryBox(EntryBox::HomeCode)},
            {"hpar", window->entryBox(EntryBox::HomeParameter)}, {"ap", window->entryBox(EntryBox::AwayPlayer)}, {"ac", window->entryBox(EntryBox::AwayCode)},
            {"apar", window->entryBox(EntryBox::AwayParameter)}};
        for (const auto &[n, b] : boxes)
            if (name == QLatin1String(n))
                return b;
        return nullptr;
    }

    // Names the box that holds the console's focus, or "closed" once the window is hidden; the
    // visibility check comes first so a closed console is reported as closed whatever its focus
    // widget is.
    QString focusName() const
    {
        if (!window->isVisible())
            return u"closed"_s;
        for (const QString &name : {u"init"_s, u"hp"_s, u"hc"_s, u"hpar"_s, u"ap"_s, u"ac"_s, u"apar"_s})
            if (window->focusWidget() == box(name)) // also while a dialog just closed keeps it inactive
                return name;
        // "none" means the focus is on some widget other than the seven entry boxes, such as a
        // button.
        return u"none"_s;
    }

    // Keys go to the application's focus widget, which may be a dialog's widget rather than a
    // console box; play() sends every key here.
    static QWidget *focused() { return QApplication::focusWidget(); }

    // A script of keys, separated by spaces:
    //   @box       click into a box (init, hp, hc, hpar, ap, ac, apar): focus, all selected
    //   <enter> <up> <down> <esc>   that key; <+> the numeric-pad plus
    //   {30}       the seconds dialog that comes next is answered with these digits and Enter
    //   text       typed key by key into the box that has the focus
    // A key token may end in *N for N presses.
    void play(const QString &script)
    {
        // Tokens are split on spaces with empty ones skipped, so extra spaces are harmless; each
        // token is typed into whatever has the focus at that moment, which the console may have
        // moved since the previous token.
        for (const QString &token : script.split(u' ', Qt::SkipEmptyParts)) {
            // The desktop gives the console its activation back once a dialog has closed.
            if (!window->isActiveWindow() && window->isVisible()) {
                // A QVERIFY failing here returns from play() only, not from the test, which is why
                // keyedMessages checks currentTestFailed() right after play().
                window->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(window.get()));
            }
            // Selecting all after focusing makes the next typed text replace whatever the box
            // held, as a click into a box does in these scripts.
            if (token.startsWith(u'@')) {
                QLineEdit *b = box(token.mid(1));
                QVERIFY2(b, qPrintable(token));
                b->setFocus();
                b->selectAll();
                continue;
            }
            if (token.startsWith(u'{')) {
                // Strips the braces: "{30}" has size 4, so mid(1, 2) gives "30". The digits wait
                // until the seconds dialog appears; keyedMessages fails if they are never used.
                pendingSeconds = token.mid(1, token.size() - 2);
                continue;
            }
            if (token.startsWith(u'<')) {
                // For "<+>*11", close is 2, so key is "<+>" and the count is read from position 4,
                // giving 11; without a "*N" suffix the key is pressed once. A token with no '>'
                // gives an empty key and fails as unknown.
                const qsizetype close = token.indexOf(u'>');
                const QString key = token.left(close + 1);
                const int times = close + 1 < token.size() ? token.mid(close + 2).toInt() : 1;
                for (int i = 0; i < times; ++i) {
                    // Focus is checked before every press because a press may open or close a
                    // dialog and leave no widget focused.
                    QVERIFY2(focused(), "no box has the focus");
                    // Enter is sent as Key_Return, the main keyboard's Enter, not the keypad's.
                    if (key == u"<enter>"_s)
                        QTest::keyClick(focused(), Qt::Key_Return);
                    else if (key == u"<up>"_s)
                        QTest::keyClick(focused(), Qt::Key_Up);
                    else if (key == u"<down>"_s)
                        QTest::keyClick(focused(), Qt::Key_Down);
                    else if (key == u"<esc>"_s)
                        QTest::keyClick(focused(), Qt::Key_Escape);
                    else if (key == u"<+>"_s)
                        QTest::keyClick(focused(), Qt::Key_Plus, Qt::KeypadModifier);
                    else
                        QFAIL(qPrintable(u"unknown key "_s + key));
                }
                // Skips the character loop below, which would otherwise type the key token's
                // letters as text.
                continue;
            }
            // Plain text goes one Latin-1 character per key click, with the focus checked again
            // before each one, since a single keystroke can move the focus to another box.
            for (QChar c : token) {
                QVERIFY2(focused(), "no box has the focus");
                QTest::keyClick(focused(), c.toLatin1());
            }
        }
    }
};

// These texts are compared word for word, spelling included, with what RecordingMessenger records,
// so any change to the console's wording has to be made here as well.
const QString NotInteger = u"Data value has to be integer!"_s;
const QString UnknownEvent = u"Error. Unknown event! Press F2 for legend."_s;
const QString PeriodStart =
    u"Before period start you can change lining players only. Type \"+\" or code 3 for minutes change!"_s;
const QString ExitQuestion = u"Are you sure to make Exit Without Change ? "_s;
const QString WrongZone = u"Incorrect zone! Available zones : 1 to 6 (for three points 1,2,3,4,6) !"_s;
const QString AfterEnd = u"Play has ended: nothing more can be keyed. For an over time type \"+\" or code 3 into "
                         "Init field; to finish, close the match (Esc)."_s;
const QString EndNeedsOvertime = u"For any action you must enter over time! Type \"+\" or code 3 into Init field."_s;
// The four messages in their order after 44 minute changes: one every eleven changes, as the
// first-quarter row shows for eleven.
const QStringList FourQuartersEnd = {u"Finish of 1. quarter"_s, u"Finish of 2. quarter"_s, u"Finish of 3. quarter"_s,
                                     u"Finish. For over time type \"+\" or code 3 into Init box!"_s};

} // namespace

class TestConsoleMessages : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all test functions, preparing the engine the console's database uses.
    void initTestCase() { TestDatabase::prepareEngine(); }

    void keyedMessages_data();
    void keyedMessages();
    void exitWithoutChangeLeavesAnEmptyPlace();
};

void TestConsoleMessages::keyedMessages_data()
{
    QTest::addColumn<QString>("keys");
    // The yes/no replies, queued in order, for the questions the keys should raise; every one must
    // be used.
    QTest::addColumn<QList<bool>>("answers");
    // Every message shown, in order; an empty list means the keys must raise none.
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focus");
    // The newest line of the event log afterwards; empty: not looked at.
    QTest::addColumn<QString>("logLine");

    // No questions expected, so any question the keys raise is a failure.
    const QList<bool> none;
    // "<+> " starts the clock: only substitutions may be keyed before that.
    QTest::newRow("nothing wrong: a made free throw")
        << u"@init <+> 1 4 <enter> 4 <enter>"_s << none << QStringList() << u"init"_s << u"2. HOME MADE 1P  4"_s;
    // Code 3 without "+" still changes the minute; the log line shows it as the first event.
    QTest::newRow("code 3 and Enter changes the minute")
        << u"@init 3 <enter>"_s << none << QStringList() << u"init"_s << u"1. TIME CHANGE"_s;

    // Any text goes into the boxes; on Enter it has to be a number.
    QTest::newRow("letter in the init box") << u"@init x <enter>"_s << none << QStringList{NotInteger} << u"init"_s
                                            << QString();
    QTest::newRow("letter in the player box")
        << u"@init 1 x <enter>"_s << none << QStringList{NotInteger} << u"hp"_s << QString();
    QTest::newRow("letter in the code box")
        << u"@init <+> 1 4 <enter> x <enter>"_s << none << QStringList{NotInteger} << u"hc"_s << QString();
    QTest::newRow("letter in the parameter box")
        << u"@init <+> 1 4 <enter> 8 <enter> x <enter>"_s << none << QStringList{NotInteger} << u"hpar"_s
        << QString();

    // The player boxes.
    QTest::newRow("home number on no roster")
        << u"@init 1 77 <enter>"_s << none << QStringList{u"There is no player with No 77"_s} << u"hp"_s << QString();
    QTest::newRow("away number on no roster")
        << u"@init 2 77 <enter>"_s << none << QStringList{u"There is no player with No 77"_s} << u"ap"_s << QString();
    QTest::newRow("home player on the bench")
        << u"@init 1 9 <enter>"_s << none << QStringList{u"Player with No 9 is not playing at present!"_s} << u"hp"_s
        << QString();
    QTest::newRow("away player on the bench")
        << u"@init 2 14 <enter>"_s << none << QStringList{u"Player No 14 is not playing at present"_s} << u"ap"_s
        << QString();

    // The code boxes.
    QTest::newRow("21 alone is no code")
        << u"@init <+> 1 4 <enter> 21 <enter>"_s << none << QStringList{UnknownEvent} << u"hc"_s << QString();
    QTest::newRow("team offence is no code of the box")
        << u"@init <+> 2 9 <enter> 31 <enter>"_s << none << QStringList{UnknownEvent} << u"ac"_s << QString();
    QTest::newRow("zero is no code")
        << u"@init <+> 1 4 <enter> 0 <enter>"_s << none << QStringList{UnknownEvent} << u"hc"_s << QString();
    QTest::newRow("a shot before the clock runs")
        << u"@init 1 4 <enter> 6 <enter>"_s << none << QStringList{PeriodStart} << u"hc"_s << QString();
    QTest::newRow("a rebound before the clock runs, away")
        << u"@init 2 9 <enter> 10 <enter>"_s << none << QStringList{PeriodStart} << u"ac"_s << QString();
    QTest::newRow("parameter to a code without one")
        << u"@init <+> 1 4 <enter> 10 <down> 3 <enter>"_s << none
        << QStringList{u"Event or action is not created correctly!"_s} << u"hpar"_s << QString();

    // Exit without change: typed 210, asked twice for home and once for away.
    QTest::newRow("home exit, yes and yes")
        << u"@init <+> 1 4 <enter> 210 <enter>"_s << QList<bool>{true, true} << QStringList{ExitQuestion, ExitQuestion}
        << u"init"_s << u"2. HOME EXIT WITHOUT CHANGES  4"_s;
    // After yes then no the exit is not recorded: the log still ends with the time change and the
    // focus stays in the code box.
    QTest::newRow("home exit, yes and no")
        << u"@init <+> 1 4 <enter> 210 <enter>"_s << QList<bool>{true, false}
        << QStringList{ExitQuestion, ExitQuestion} << u"hc"_s << u"1. TIME CHANGE"_s;
    QTest::newRow("home exit, no")
        << u"@init <+> 1 4 <enter> 210 <enter>"_s << QList<bool>{false} << QStringList{ExitQuestion} << u"hc"_s
        << u"1. TIME CHANGE"_s;
    QTest::newRow("away exit, yes")
        << u"@init <+> 2 9 <enter> 210 <enter>"_s << QList<bool>{true} << QStringList{ExitQuestion} << u"init"_s
        << u"2. AWAY EXIT WITHOUT CHANGES  9"_s;

    // Refusals of the rules engine, keyed in the parameter box.
    QTest::newRow("three-pointer from zone 5")
        << u"@init <+> 1 4 <enter> 8 <enter> 5 <enter>"_s << none << QStringList{WrongZone} << u"hpar"_s
        << u"1. TIME CHANGE"_s;
    QTest::newRow("two-pointer from zone 7")
        << u"@init <+> 1 4 <enter> 6 <enter> 7 <enter>"_s << none << QStringList{WrongZone} << u"hpar"_s
        << u"1. TIME CHANGE"_s;
    QTest::newRow("missed two from zone 0")
        << u"@init <+> 1 4 <enter> 7 <enter> 0 <enter>"_s << none << QStringList{WrongZone} << u"hpar"_s
        << u"1. TIME CHANGE"_s;
    QTest::newRow("turnover of type 14")
        << u"@init <+> 1 4 <enter> 14 <enter> 14 <enter>"_s << none
        << QStringList{u"Incorrect data! Available values 1,2,3,4 to 13 !"_s} << u"hpar"_s << u"1. TIME CHANGE"_s;
    QTest::newRow("foul on an opponent on the bench")
        << u"@init <+> 1 4 <enter> 15 <enter> 14 <enter>"_s << none
        << QStringList{u"Player No 14 is not playing at present!"_s} << u"hpar"_s << u"1. TIME CHANGE"_s;
    QTest::newRow("foul on a number on no roster")
        << u"@init <+> 2 9 <enter> 15 <enter> 77 <enter>"_s << none
        << QStringList{u"There is no player with No 77!!!"_s} << u"apar"_s << u"1. TIME CHANGE"_s;
    QTest::newRow("foul on a team-mate only number")
        << u"@init <+> 1 4 <enter> 15 <enter> 5 <enter>"_s << none
        << QStringList{u"There is no player with No 5!!!"_s} << u"hpar"_s << u"1. TIME CHANGE"_s;
    QTest::newRow("a foul that is accepted")
        << u"@init <+> 1 4 <enter> 15 <enter> 9 <enter>"_s << none << QStringList() << u"init"_s
        << u"2. HOME PERSONAL FAULT  4  >>  9"_s;
    // Code 18 opens the seconds dialog, answered with 0, before the incoming player's number 5 is
    // keyed; 5 is a home starter, so the number is refused.
    QTest::newRow("bringing in a player already on court")
        << u"@init 1 4 <enter> 18 <enter> {0} 5 <enter>"_s << none << QStringList{u"Player is playing allready!"_s}
        << u"hpar"_s << QString();

    // The clock.
    QTest::newRow("eleven minute changes end the first quarter")
        << u"@init <+>*11"_s << none << QStringList{u"Finish of 1. quarter"_s} << u"init"_s
        << u"11. TIME CHANGE"_s;
    // 44 changes are four quarters of eleven, so all four end-of-period messages appear.
    QTest::newRow("44 minute changes end play")
        << u"@init <+>*44"_s << none << FourQuartersEnd << u"init"_s << u"44. TIME CHANGE"_s;
    QTest::newRow("a home entry after the end")
        << u"@init <+>*44 @init 1"_s << none << (FourQuartersEnd + QStringList{AfterEnd}) << u"init"_s << QString();
    // Once play has ended, every further key of the entry yields a single message, not one per
    // key, and nothing new is logged.
    QTest::newRow("a whole entry after the end is refused in one message")
        << u"@init <+>*44 @init 1 4 <enter> 6 <enter> 2 <enter> 2 7"_s << none
        << (FourQuartersEnd + QStringList{AfterEnd}) << u"init"_s << u"44. TIME CHANGE"_s;
    QTest::newRow("a box clicked, then keys typed after the end")
        << u"@init <+>*44 @hc 1 4"_s << none << (FourQuartersEnd + QStringList{EndNeedsOvertime}) << u"init"_s
        << QString();
    // After the end, code 3 in the init box starts over time without the after-end message, and
    // the log counts on to 45.
    QTest::newRow("an over time keyed after the end")
        << u"@init <+>*44 @init 3 <enter>"_s << none << FourQuartersEnd << u"init"_s << u"45. TIME CHANGE"_s;
    QTest::newRow("an away box clicked after the end")
        << u"@init <+>*44 @ac"_s << none << (FourQuartersEnd + QStringList{EndNeedsOvertime}) << u"init"_s
        << QString();

    // Closing the console.
    QTest::newRow("Esc, and no to stopping")
        << u"@init <esc>"_s << QList<bool>{false} << QStringList{u"Stop working with match ?"_s} << u"init"_s
        << QString();
    // Esc in a box that holds text only clears it; the focus stays in the player box the typing
    // had reached.
    QTest::newRow("Esc in a box with text clears it and asks nothing")
        << u"@init <+> 1 4 <esc>"_s << none << QStringList() << u"hp"_s << QString();
    QTest::newRow("a second Esc asks")
        << u"@init <+> 1 4 <esc> <esc>"_s << QList<bool>{false} << QStringList{u"Stop working with match ?"_s}
        << u"hp"_s << QString();
    QTest::newRow("Esc, and yes to stopping")
        << u"@hp <esc>"_s << QList<bool>{true} << QStringList{u"Stop working with match ?"_s} << u"closed"_s
        << QString();
}

// Replies are queued before the keys are played, because the questions come up while the keys are
// being played.
void TestConsoleMessages::keyedMessages()
{
    QFETCH(QString, keys);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QString, focus);
    QFETCH(QString, logLine);

    ConsoleWindow console;
    QVERIFY(console.opened);
    RecordingMessenger recorded;
    for (bool yes : answers)
        recorded.answer(yes);
    console.play(keys);
    // Returns here when a check inside play() failed, so the later comparisons do not report
    // follow-on errors.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(recorded.texts(), messages);
    // A reply left over means the console asked fewer questions than the row expected.
    QVERIFY2(recorded.answers.isEmpty(), "a prepared answer was not asked for");
    QVERIFY2(!console.pendingSeconds, "the seconds dialog did not come");
    QCOMPARE(console.focusName(), focus);
    QCOMPARE(console.unexpected, QStringList());
    // eventLog.at(0) is the newest line; rows with an empty logLine leave the log unchecked.
    if (!logLine.isEmpty())
        QCOMPARE(console.window->shown().eventLog.at(0), logLine);
}

// Two yes answers take home player 4 off the court without a substitute, leaving four players and
// an empty place.
void TestConsoleMessages::exitWithoutChangeLeavesAnEmptyPlace()
{
    ConsoleWindow console;
    QVERIFY(console.opened);
    RecordingMessenger recorded;
    recorded.answer(true);
    recorded.answer(true);
    console.play(u"@init <+> 1 4 <enter> 210 <enter>"_s);
    QCOMPARE(recorded.texts(), (QStringList{ExitQuestion, ExitQuestion}));
    // The court keeps the order of the remaining starters 5, 6, 7, 8; the shown court marks the
    // empty fifth place with "?".
    QCOMPARE(console.desk.court(1), (std::vector<int>{5, 6, 7, 8}));
    QCOMPARE(console.window->shown().court[0], (QStringList{u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"?"_s}));

    // A basket afterwards is shared by the four on court only.
    console.play(u"@init 1 5 <enter> 6 <enter> 1 <enter>"_s);
    // The basket raises no message, so the recorded texts are still the two exit questions.
    QCOMPARE(recorded.texts().size(), 2);
    QCOMPARE(console.window->shown().homeScore, u"2"_s);
    PlusMinus plusMinus(console.sb.dm().db());
    const MatchState &state = console.window->session().state();
    const auto balance = [&](int shirt) {
        // The plus-minus of a home shirt, looked up by its roster position in the current match
        // state.
        return plusMinus.plusMinusValue(console.match, Side::home(), state.rosterPosition(1, shirt), shirt);
    };
    // 5 scored and was on court, so the basket's 2 points count for him; 4 had left before it, so
    // he stays at 0.
    QCOMPARE(balance(5), 2);
    QCOMPARE(balance(4), 0);
    // 8 is on court with the scorer and gets the 2 points once, not once per teammate.
    QCOMPARE(balance(8), 2); // counted once
}

QTEST_MAIN(TestConsoleMessages)
#include "test_console_messages.moc"
