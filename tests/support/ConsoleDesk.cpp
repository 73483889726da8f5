/*
 * Drives the match console as a statistician keys it. The constructor creates and starts a match
 * through the rules desk and commits that work before the console opens it. It then shows the
 * MatchConsole window and starts a 10 ms timer that answers any modal dialog the console raises.
 * entry keys one event through type and press, which send keys to whatever widget has the focus;
 * the watcher uses up a prepared pendingSeconds when the seconds dialog appears.
 */
#include "support/ConsoleDesk.h"

#include "common/AppPaths.h"
#include "console/widgets/SecondsDialog.h"
#include "data/FbClient.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

ConsoleDesk::ConsoleDesk(ConsoleServices services) : desk(sb.dm().db()), match(desk.createMatch())
{
    desk.openMatch(match);
    desk.startMatch(false);
    sb.dm().db().commitRetaining();
    window = std::make_unique<MatchConsole>(nullptr, std::move(services));
    // On failure the constructor returns with opened still false and no modal watcher running.
    if (!window->openExistingMatch(match))
        return;
    window->show();
    window->activateWindow();
    opened = QTest::qWaitForWindowActive(window.get());
    QObject::connect(&modalWatch_, &QTimer::timeout, [this] { answerModal(); });
    modalWatch_.start(10);
}

ConsoleServices ConsoleDesk::publishing()
{
    ConsoleServices services;
    services.match.exportDirectory = AppPaths::exportDirectory();
    services.match.publishing = true;
    return services;
}

void ConsoleDesk::answerModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    // handling_ stops a timer tick that arrives while a dialog is still being answered from
    // starting a second answer.
    if (!modal || handling_)
        return;
    handling_ = true;
    if (auto *seconds = qobject_cast<SecondsDialog *>(modal)) {
        if (!pendingSeconds) {
            unexpected << QStringLiteral("seconds dialog");
            seconds->reject();
        } else {
            // selectAll makes the typed digits replace the value the spin box shows rather than
            // add to it.
            auto *edit = seconds->seSec->findChild<QLineEdit *>();
            edit->selectAll();
            for (QChar c : *pendingSeconds)
                QTest::keyClick(edit, c.toLatin1());
            // Cleared before Return, so a later seconds dialog is refused unless new digits are
            // prepared.
            pendingSeconds.reset();
            QTest::keyClick(edit, Qt::Key_Return);
        }
    } else if (!answerOther || !answerOther(modal)) {
        unexpected << QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    }
    handling_ = false;
}

void ConsoleDesk::activate()
{
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
}

void ConsoleDesk::press(int key, Qt::KeyboardModifiers modifiers)
{
    QVERIFY2(QApplication::focusWidget(), "no box has the focus");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

void ConsoleDesk::type(const QString &text)
{
    // The focus is checked before every key because the boxes move it on as they fill.
    for (QChar c : text) {
        QVERIFY2(QApplication::focusWidget(), "no box has the focus");
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
}

void ConsoleDesk::entry(int side, int player, int code, int parameter, const QString &seconds)
{
    activate();
    window->entryBox(EntryBox::Init)->setFocus();
    window->entryBox(EntryBox::Init)->selectAll();
    type(QString::number(side));
    type(QString::number(player));
    press(Qt::Key_Return);
    type(QString::number(code));
    press(Qt::Key_Return);
    // With parameter 0 or less the parameter box and its Enter are skipped and seconds are not
    // armed; entry(1, 7, 31) keys "1", "7", Enter, "31", Enter.
    if (parameter > 0) {
        if (!seconds.isEmpty())
            pendingSeconds = seconds;
        type(QString::number(parameter));
        press(Qt::Key_Return);
    }
}
