// Seeded random keystrokes on the real console window, offscreen. Whatever
// the statistician types, the console must not fall over, the working tables
// must be what RE_OPEN rebuilds from the event table, and the console's event
// records (DTT) must agree with the rules engine's events in force (AKCIJE).
//
// QUINTARA_RANDOM_KEYS_SEED=<n> runs that one seed; QUINTARA_RANDOM_KEYS_TRACE=1
// prints every key as it is sent (the last lines before a crash show the way).
#include "common/MatchState.h"
#include "console/widgets/EventsReviewWindow.h"
#include "console/widgets/MatchConsole.h"
#include "data/BoxScore.h"
#include "data/FbClient.h"
#include "data/PlusMinus.h"
#include "data/WorkingTables.h"
#include "rules/RulesDesk.h"
#include "support/RecordingMessenger.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <deque>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One keystroke to send. The modifiers tell the keypad plus and Enter apart from the main-keyboard
// keys.
struct Key
{
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// QKeySequence names the key alone, so the keypad flag shows only through the "KP" prefix in
// traces and history.
QString keyName(const Key &k)
{
    if (k.modifiers & Qt::KeypadModifier)
        return u"KP"_s + QKeySequence(k.key).toString();
    return QKeySequence(k.key).toString();
}

// The keys a statistician may press anywhere.
const QList<Key> &anyKeys()
{
    // Built once, on the first call. There are 45 keys: ten digits, twelve editing and sign keys,
    // twelve letters and F2 to F12. Escape is not among them; step sends it on its own.
    static const QList<Key> keys = [] {
        QList<Key> k;
        for (int d = Qt::Key_0; d <= Qt::Key_9; ++d)
            k << Key{d};
        k << Key{Qt::Key_Return} << Key{Qt::Key_Enter, Qt::KeypadModifier} << Key{Qt::Key_Up} << Key{Qt::Key_Down}
          << Key{Qt::Key_Tab} << Key{Qt::Key_Backspace} << Key{Qt::Key_Plus, Qt::KeypadModifier} << Key{Qt::Key_Plus}
          << Key{Qt::Key_Slash} << Key{Qt::Key_Asterisk} << Key{Qt::Key_Minus} << Key{Qt::Key_Space};
        for (int l : {Qt::Key_N, Qt::Key_S, Qt::Key_F, Qt::Key_M, Qt::Key_Z, Qt::Key_H, Qt::Key_A, Qt::Key_U,
                      Qt::Key_B, Qt::Key_X, Qt::Key_Q, Qt::Key_E})
            k << Key{l};
        // Relies on Qt's F2 to F12 key values being consecutive.
        for (int f = Qt::Key_F2; f <= Qt::Key_F12; ++f)
            k << Key{f};
        return k;
    }();
    return keys;
}

QMap<int, int> countsByCode(fb::Connection &db, const QString &sql, int match)
{
    QMap<int, int> counts;
    // Runs the query with the match as its only parameter. Column 0 is the code and column 1 its
    // count. No rows give an empty map.
    fb::Query q(db, sql);
    q.exec({match});
    while (q.next())
        counts[q.value(0).toInt()] = q.value(1).toInt();
    return counts;
}

QString countsText(const QMap<int, int> &counts)
{
    QStringList parts;
    // QMap iterates in ascending key order, so {20:1, 6:2} prints as "6:2 20:1". An empty map
    // gives an empty string.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        parts << u"%1:%2"_s.arg(it.key()).arg(it.value());
    return parts.join(u' ');
}

// One seeded run on its own sandbox: it creates and starts a match, sends keys through the
// console, answers modal windows and keeps the tallies the final checks need.
class Run
{
public:
    // Members are set in declaration order, so sb exists before desk is built on its database. An
    // unset or non-numeric trace variable reads as 0.
    Run(quint32 seed, int keyCount) : rng(seed), seed(seed), keyCount(keyCount), desk(sb.dm().db())
    {
        trace = qEnvironmentVariableIntValue("QUINTARA_RANDOM_KEYS_TRACE") != 0;
    }

    bool open()
    {
        match = desk.createMatch();
        desk.openMatch(match);
        desk.startMatch(false);
        sb.dm().db().commitRetaining();
        // The baseline of events in force is taken after the start, so the final comparison counts
        // only what the run added.
        baseline = akcijeCounts();
        return openWindow();
    }

    bool openWindow()
    {
        // The old console is destroyed before a new one opens the same match.
        window.reset(); // the old one, closed after the question, first
        window = std::make_unique<MatchConsole>();
        if (!window->openExistingMatch(match))
            return false;
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowExposed(window.get());
    }

    QMap<int, int> akcijeCounts()
    {
        // Counts only events in force (UNDO = 0), per SIFRA code.
        return countsByCode(sb.dm().db(),
                            u"select SIFRA, count(*) from AKCIJE where ID_UTAKMICA = ? and UNDO = 0 group by SIFRA"_s,
                            match);
    }
    QMap<int, int> dttCounts()
    {
        return countsByCode(sb.dm().db(), u"select RES, count(*) from DTT where IDM = ? group by RES"_s, match);
    }

    void note(const QString &what)
    {
        // Only the last 60 entries are kept, so failure texts stay short.
        history.push_back(what);
        if (history.size() > 60)
            history.pop_front();
        if (trace)
            qInfo("key %d: %s", sent, qPrintable(what));
    }

    QString where() const
    {
        QStringList last(history.begin(), history.end());
        return u"seed %1, after %2 keys; last keys (oldest first): %3"_s.arg(seed).arg(sent).arg(last.join(u' '));
    }

    // Answers whatever modal window is up: accept, reject or a random key.
    void answerModal()
    {
        // Runs from a 1 ms timer, so it also fires inside modal event loops. The busy flag stops a
        // nested call while a click or key of this one is still being handled. The console itself
        // is never answered here.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || busy || qobject_cast<MatchConsole *>(modal))
            return;
        busy = true;
        ++modalAnswers;
        auto *dialog = qobject_cast<QDialog *>(modal);
        const QString name = QString::fromLatin1(modal->metaObject()->className()) + u'/' + modal->objectName();
        ++modalKinds[name];
        // pick runs from 0 to 9. For a QDialog: 0–1 accept, 2–3 reject, 4–6 a random button, 7–9 a
        // random key. A window that is not a QDialog gets a button for 0–6 and a key otherwise.
        const int pick = int(rng.bounded(10));
        if (qobject_cast<EventsReviewWindow *>(modal)) {
            // The review only closes here: its corrections change DTT alone.
            note(u"[%1 closed]"_s.arg(name));
            // The review is closed by reject half the time and by Escape otherwise, so no
            // correction is made through it.
            if (pick < 5 && dialog)
                dialog->reject();
            else
                QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
        } else if (pick < 2 && dialog) {
            note(u"[%1 accept]"_s.arg(name));
            dialog->accept();
        } else if (pick < 4 && dialog) {
            note(u"[%1 reject]"_s.arg(name));
            dialog->reject();
        } else if (pick < 7) {
            // A button of the window: HOME/AWAY of the chooser, OK/Cancel elsewhere.
            const auto buttons = modal->findChildren<QPushButton *>();
            if (!buttons.isEmpty()) {
                QPushButton *b = buttons.at(int(rng.bounded(quint32(buttons.size()))));
                note(u"[%1 button %2]"_s.arg(name, b->text()));
                b->click();
            }
        } else {
            static const QList<Key> modalKeys = {Key{Qt::Key_0}, Key{Qt::Key_1}, Key{Qt::Key_3},  Key{Qt::Key_5},
                                                 Key{Qt::Key_9}, Key{Qt::Key_Return}, Key{Qt::Key_Escape},
                                                 Key{Qt::Key_Tab}, Key{Qt::Key_Up}, Key{Qt::Key_Down},
                                                 Key{Qt::Key_Backspace}, Key{Qt::Key_Space}};
            const Key k = modalKeys.at(int(rng.bounded(quint32(modalKeys.size()))));
            // The key goes to the focused widget only if it belongs to the modal. Otherwise it
            // goes to the modal's own focus widget, or else the modal itself.
            QWidget *target = QApplication::focusWidget();
            if (!target || target->window() != modal)
                target = modal->focusWidget() ? modal->focusWidget() : modal;
            note(u"[%1 key %2]"_s.arg(name, keyName(k)));
            QTest::keyClick(target, Qt::Key(k.key), k.modifiers);
        }
        busy = false;
    }

    QWidget *target()
    {
        // Falls back from the application's focus widget to the console's, then to the Init box
        // when it is enabled, else to the console window.
        QWidget *w = QApplication::focusWidget();
        if (!w || !w->isVisible())
            w = window->focusWidget();
        if (!w || !w->isVisible()) {
            window->activateWindow();
            w = window->entryBox(EntryBox::Init)->isEnabled() ? static_cast<QWidget *>(window->entryBox(EntryBox::Init)) : window.get();
        }
        return w;
    }

    // One key to whatever has the focus; false when the run must stop.
    bool send(const Key &k)
    {
        QWidget *w = target();
        ++sent;
        note(u"%1@%2"_s.arg(keyName(k), w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                   : w->objectName()));
        // Escape on the console asks to stop; mostly the answer is No.
        messenger.answers.clear();
        messenger.answer(k.key == Qt::Key_Escape ? rng.bounded(10) == 0 : rng.bounded(2) == 0);
        for (int i = 0; i < 3; ++i)
            messenger.answer(rng.bounded(2) == 0);
        // Counted only when undo is on offer before the key is sent.
        if (k.key == Qt::Key_U && window->shown().undoOffered)
            ++undos;
        QTest::keyClick(w, Qt::Key(k.key), k.modifiers);
        // A hidden console means a close was accepted. The run reopens the match and stops with a
        // failure only if it cannot.
        if (!window->isVisible()) {
            ++reopened;
            note(u"[console closed, reopened]"_s);
            if (!openWindow()) {
                QTest::qFail(qPrintable(u"the match does not open again: "_s + where()), __FILE__, __LINE__);
                return false;
            }
        }
        return true;
    }

    bool typeNumber(int n)
    {
        // Each decimal digit goes as Key_0 plus its value, so 23 is sent as 2 then 3. The first
        // failed send ends it.
        for (QChar c : QString::number(n))
            if (!send(Key{Qt::Key_0 + c.digitValue()}))
                return false;
        return true;
    }

    int rosterNumber(int side)
    {
        const auto &numbers = side == 1 ? rules::homeNumbers() : rules::awayNumbers();
        const int shirt = *std::next(numbers.begin(), int(rng.bounded(quint32(numbers.size()))));
        // A shirt of 100 is typed as 0.
        return shirt == 100 ? 0 : shirt; // "00" is typed as 0 here; an odd number now and then does no harm
    }

    // A double click on one of the newest lines of the event log (its record
    // is deleted) or of the events in force (the engine's event is removed),
    // confirmed. What each took away is added up for the final comparison
    // of the two event tables.
    bool correct()
    {
        // A coin flip picks the list. An empty list leaves nothing to do, and otherwise one of the
        // first three rows is taken.
        const bool inLog = rng.bounded(2) == 0;
        auto *list = window->findChild<QListWidget *>(inLog ? u"eventLog"_s : u"eventsInForce"_s);
        if (list->count() == 0)
            return true;
        QListWidgetItem *item = list->item(int(rng.bounded(quint32(std::min(list->count(), 3)))));
        note(u"[%1 double-clicked: %2]"_s.arg(inLog ? u"event log"_s : u"events in force"_s, item->text()));
        // Counts are taken on the table the chosen list acts on, before and after the double
        // click, which is emitted directly with a Yes queued.
        const QMap<int, int> before = inLog ? dttCounts() : akcijeCounts();
        messenger.answers.clear();
        messenger.answer(true);
        emit list->itemDoubleClicked(item);
        const QMap<int, int> after = inLog ? dttCounts() : akcijeCounts();
        QMap<int, int> &removed = inLog ? removedRecords : removedEvents;
        // after.value gives 0 for a code that vanished. Example: before {6:3}, after {6:2} adds 1
        // to removed[6].
        for (auto it = before.begin(); it != before.end(); ++it)
            if (const int gone = it.value() - after.value(it.key()); gone != 0)
                removed[it.key()] += gone;
        return true;
    }

    // A few keys: biased towards complete entries in the entry boxes.
    bool step()
    {
        QWidget *w = target();
        // r runs from 0 to 99. 0 is Escape. 1 opens the review one time in four and otherwise
        // falls through to a random key. 2 is a correction. 3–24, or a disabled Init box, is a
        // random key. The rest feeds the box in focus.
        const int r = int(rng.bounded(100));
        if (r < 1)
            return send(Key{Qt::Key_Escape});
        if (r < 2 && rng.bounded(4) == 0) {
            // "EVENTS REVIEW" now and then; the review is only looked at and closed.
            auto *review = window->findChild<QPushButton *>(u"btnEditDelete"_s);
            note(u"[EVENTS REVIEW clicked]"_s);
            if (review)
                review->click();
            // A missing review button stops the run.
            return review != nullptr;
        }
        if (r == 2)
            return correct();
        if (r < 25 || !window->entryBox(EntryBox::Init)->isEnabled()) {
            const auto &keys = anyKeys();
            return send(keys.at(int(rng.bounded(quint32(keys.size())))));
        }
        if (w == window->entryBox(EntryBox::Init)) {
            // In Init, 25–39 is the keypad plus minute change and 40–99 picks box 1 or 2.
            if (r < 40)
                return send(Key{Qt::Key_Plus, Qt::KeypadModifier});
            return send(Key{rng.bounded(2) == 0 ? Qt::Key_1 : Qt::Key_2});
        }
        // Side 2 for any away box, side 1 otherwise.
        const int side = (w == window->entryBox(EntryBox::AwayPlayer) || w == window->entryBox(EntryBox::AwayCode) || w == window->entryBox(EntryBox::AwayParameter)) ? 2 : 1;
        if (w == window->entryBox(EntryBox::HomePlayer) || w == window->entryBox(EntryBox::AwayPlayer))
            return typeNumber(rosterNumber(side)) && send(Key{Qt::Key_Return});
        if (w == window->entryBox(EntryBox::HomeCode) || w == window->entryBox(EntryBox::AwayCode)) {
            // Twenty entries with 18 listed three times, so code 18 comes up with a weight of 3 in
            // 20.
            static const QList<int> codes = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 18, 18, 19, 20, 21};
            return typeNumber(codes.at(int(rng.bounded(quint32(codes.size()))))) && send(Key{Qt::Key_Return});
        }
        if (w == window->entryBox(EntryBox::HomeParameter) || w == window->entryBox(EntryBox::AwayParameter)) {
            // Half the time a shirt of the same side, otherwise 1 to 5; the upper bound of bounded
            // is exclusive.
            const int value = rng.bounded(2) == 0 ? rosterNumber(side) : int(rng.bounded(1, 6));
            return typeNumber(value) && send(Key{Qt::Key_Return});
        }
        const auto &keys = anyKeys();
        return send(keys.at(int(rng.bounded(quint32(keys.size())))));
    }

    QRandomGenerator rng;
    quint32 seed;
    int keyCount;
    bool trace = false;
    Sandbox sb;
    rules::Desk desk;
    RecordingMessenger messenger;
    int match = 0;
    std::unique_ptr<MatchConsole> window;
    // Events in force per code right after the start, subtracted in the final comparison.
    QMap<int, int> baseline;
    // By code, the records deleted from the event log and the events removed
    // from the events in force, each alone.
    QMap<int, int> removedRecords, removedEvents;
    std::deque<QString> history;
    // sent counts keys sent, reopened counts reopened consoles, modalAnswers counts answerModal
    // calls and undos counts U keys sent while undo was offered.
    int sent = 0, reopened = 0, modalAnswers = 0, undos = 0;
    QMap<QString, int> modalKinds;
    bool busy = false;
};

// Where two box scores differ ("home #7 column 3: 2 against 1"), empty when alike.
QString boxScoreDifference(const BoxScoreSet &counted, const BoxScoreSet &built)
{
    for (int side : {1, 2}) {
        // a comes from the session and b from the database.
        const BoxSide &a = counted.side(side), &b = built.side(side);
        if (a.players.size() != b.players.size())
            return u"side %1 has %2 rows against %3"_s.arg(side).arg(a.players.size()).arg(b.players.size());
        // Row r equal to the player count stands for the totals row. The first differing column is
        // reported by row and column index.
        for (size_t r = 0; r <= a.players.size(); ++r) {
            const BoxRow &x = r < a.players.size() ? a.players[r] : a.totals;
            const BoxRow &y = r < b.players.size() ? b.players[r] : b.totals;
            for (size_t c = 0; c < x.columns.size(); ++c)
                if (x.columns[c] != y.columns[c])
                    return u"side %1 row %2 column %3: %4 against %5"_s.arg(side).arg(r).arg(c).arg(x.columns[c])
                        .arg(y.columns[c]);
        }
    }
    return {};
}

} // namespace

class TestRandomKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDatabase::prepareEngine(); }

    void randomKeysKeepTheTablesConsistent_data();
    void randomKeysKeepTheTablesConsistent();
};

void TestRandomKeys::randomKeysKeepTheTablesConsistent_data()
{
    QTest::addColumn<quint32>("seed");
    bool fixed = false;
    // The flag is set only when the variable is present and parses as a number.
    const quint32 chosen = quint32(qEnvironmentVariableIntValue("QUINTARA_RANDOM_KEYS_SEED", &fixed));
    if (fixed) {
        QTest::addRow("seed %u", chosen) << chosen;
        return;
    }
    // Without the variable, three fixed seeds run as separate rows.
    for (quint32 seed : {20240611u, 7u, 1999u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestRandomKeys::randomKeysKeepTheTablesConsistent()
{
    QFETCH(quint32, seed);
    // step may send several keys, so the run can pass 4000 keys by a few.
    Run run(seed, 4000);
    QVERIFY(run.open());
    qInfo("seed %u", seed);

    QTimer watcher;
    watcher.setInterval(1);
    // The watcher answers modal windows while a click or key blocks in their loops.
    QObject::connect(&watcher, &QTimer::timeout, [&run] { run.answerModal(); });
    watcher.start();
    for (int steps = 1; run.sent < run.keyCount; ++steps) {
        if (!run.step())
            return;
        // What the session keeps from entry to entry (the box score counted
        // on top, the plus-minus, the clock) stays what the database says,
        // through corrections too.
        if (steps % 40 == 0 && run.window) {
            auto &db = run.sb.dm().db();
            MatchSession &session = run.window->session();
            BoxScoreSet built = BoxScoreBuilder(db).build(run.match);
            for (int side : {1, 2})
                built.markOnCourt(side, session.state().onCourt(side));
            const QString difference = boxScoreDifference(session.boxScore(), built);
            QVERIFY2(difference.isEmpty(), qPrintable(difference + u"; "_s + run.where()));
            std::array<QHash<int, int>, 2> balances;
            for (const auto &[key, balance] : PlusMinus(db).balances(run.match))
                balances[size_t(key.first - 1)].insert(key.second, balance);
            QVERIFY2(session.plusMinusBalances() == balances, qPrintable(u"plus-minus; "_s + run.where()));
            const MatchClock kept = session.clock(), read = WorkingTables(db).clock();
            QVERIFY2(kept.minute == read.minute && kept.period == read.period && kept.endFlag == read.endFlag,
                     qPrintable(u"clock; "_s + run.where()));
            const auto numbers = WorkingTables(db).numbers();
            for (int side : {1, 2})
                for (int shirt = 0; shirt <= 100; ++shirt) {
                    const auto &read = numbers[size_t(side - 1)];
                    // Expected 0 for a shirt without lines, 1 on court and 2 on the bench, checked
                    // for shirts 0 to 100 on both sides.
                    const int expected = !read.withLines.contains(shirt) ? 0 : read.onCourt.contains(shirt) ? 1 : 2;
                    QVERIFY2(session.isTeam(side, shirt) == expected,
                             qPrintable(u"side %1 #%2 on court or on the bench; "_s.arg(side).arg(shirt) + run.where()));
                }
        }
    }
    // Stopped before the final checks, so no modal answer interferes with them.
    watcher.stop();

    // Nothing the statistician typed may end in a database failure.
    for (const auto &m : run.messenger.messages) {
        QVERIFY2(!m.second.startsWith(u"The event was not recorded"_s) &&
                     !m.second.startsWith(u"The event was not taken back"_s) && !m.second.startsWith(u"FATAL"_s),
                 qPrintable(m.second + u"; "_s + run.where()));
    }

    auto &db = run.sb.dm().db();
    const int recorded = db.scalar(u"select count(*) from DTT where IDM = ?"_s, {run.match}).toInt();
    const rules::Desk::Clock clock = run.desk.clock();
    qInfo("seed %u: %d keys, %d DTT records (%s), clock at minute %d of period %d, %d modal answers, "
          "console reopened %d times, %lld messages",
          seed, run.sent, recorded, qPrintable(countsText(run.dttCounts())), clock.vreme, clock.period,
          run.modalAnswers, run.reopened, qlonglong(run.messenger.messages.size()));
    QStringList modals;
    for (auto it = run.modalKinds.begin(); it != run.modalKinds.end(); ++it)
        modals << u"%1 %2"_s.arg(it.key()).arg(it.value());
    qInfo("seed %u: %d undo keys with the Undo button up; modal windows answered: %s", seed, run.undos,
          qPrintable(modals.join(u", "_s)));
    qInfo("seed %u: records deleted from the log %s, events removed from those in force %s", seed,
          qPrintable(countsText(run.removedRecords)), qPrintable(countsText(run.removedEvents)));
    // More than 20 records shows that the keys really moved the match.
    QVERIFY2(recorded > 20, qPrintable(u"the match hardly moved: "_s + run.where()));

    // RE_OPEN rebuilds the very same working tables from the events in force.
    const QString before = run.desk.dump();
    // The dump is taken before and after RE_OPEN. Any change is reported with its first
    // difference.
    run.desk.reOpen();
    const QString rebuilt = run.desk.dump();
    QVERIFY2(before == rebuilt, qPrintable(u"RE_OPEN differs: "_s + rules::firstDifference(before, rebuilt) +
                                           u"; "_s + run.where()));

    // Each event the console recorded since the start is in force in AKCIJE,
    // and no other, but for the corrections that took it out of one table only.
    QMap<int, int> akcije = run.akcijeCounts();
    // Current events in force less the baseline, plus those removed in corrections. DTT gets its
    // deleted records back. Example: code 6 in force 5, baseline 0, removed 1 gives 6; DTT 4 with
    // 2 deleted also gives 6.
    for (auto it = run.baseline.begin(); it != run.baseline.end(); ++it)
        akcije[it.key()] -= it.value();
    for (auto it = run.removedEvents.begin(); it != run.removedEvents.end(); ++it)
        akcije[it.key()] += it.value();
    // Zero entries are dropped, so a code that cancelled out does not make the maps unequal.
    akcije.removeIf([](auto it) { return it.value() == 0; });
    QMap<int, int> dtt = run.dttCounts();
    for (auto it = run.removedRecords.begin(); it != run.removedRecords.end(); ++it)
        dtt[it.key()] += it.value();
    dtt.removeIf([](auto it) { return it.value() == 0; });
    QVERIFY2(akcije == dtt, qPrintable(u"AKCIJE in force (new since the start) %1, DTT %2; "_s.arg(
                                           countsText(akcije), countsText(dtt)) +
                                       run.where()));
}

// Creates the application and runs the data-driven slot once per seed row.
QTEST_MAIN(TestRandomKeys)
#include "test_random_keys.moc"
