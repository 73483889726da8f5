// The console's keys and mouse shortcuts: every key of the window passes the
// entry grammar first; clicks on the court picture fill the same boxes.
#include "console/widgets/MatchConsole.h"

#include "common/AppPaths.h"
#include "common/MatchState.h"
#include "common/Messenger.h"
#include "console/widgets/EventsReviewWindow.h"
#include "console/widgets/BoxScoreGrid.h"
#include "console/widgets/Pickers.h"
#include "console/widgets/StatLineGrid.h"
#include "console/widgets/SecondsDialog.h"
#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/StatLines.h"
#include "data/DataModule.h"

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "HOME" or "AWAY" for a team event keyed without a side; 0 when closed.
int chooseSide(QWidget *parent, const QString &caption)
{
    // Blocks until a button or the close box ends it; chosen stays 0 if no button was pressed, and
    // teamEvent ignores side 0.
    QDialog chooser(parent);
    chooser.setObjectName(QStringLiteral("TfrmNobodysOD"));
    chooser.setWindowTitle(caption);
    auto *row = new QHBoxLayout(&chooser);
    int chosen = 0;
    for (int side = 1; side <= 2; ++side) {
        auto *button = new QPushButton(side == 1 ? QStringLiteral("HOME") : QStringLiteral("AWAY"));
        button->setMinimumSize(120, 48);
        // Capturing chosen and chooser by reference holds because exec returns before either goes
        // out of scope.
        QObject::connect(button, &QPushButton::clicked, &chooser, [&chosen, &chooser, side] {
            chosen = side;
            chooser.accept();
        });
        row->addWidget(button);
    }
    chooser.exec();
    return chosen;
}

} // namespace

// Indexes the seven boxes by the EntryBox value.
QLineEdit *MatchConsole::entryBox(EntryBox box) const { return boxes_[size_t(box)]; }

// Any widget that is not an entry box maps to Init, so callers that must tell a box apart check
// membership first, as eventFilter does.
EntryBox MatchConsole::boxOf(QObject *widget) const
{
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i] == widget)
            return EntryBox(i);
    return EntryBox::Init;
}

// The grammar holds the texts and the focus; the boxes only mirror them.
void MatchConsole::syncFromGrammar()
{
    for (size_t i = 0; i < boxes_.size(); ++i) {
        const QString text = grammar_.text(EntryBox(i));
        // A box whose text already matches is left alone, so its cursor and selection stay where
        // the user left them.
        if (boxes_[i]->text() != text)
            boxes_[i]->setText(text);
    }
    QLineEdit *focused = entryBox(grammar_.focus());
    // When entry is disabled the focus is not moved at all.
    if (focused->isEnabled()) {
        focused->setFocus();
        if (grammar_.selected())
            focused->selectAll();
    }
}

// Only the text "2" in the Init box means away; anything else, empty included, means home.
int MatchConsole::sideOfInit() const { return grammar_.text(EntryBox::Init) == QLatin1String("2") ? 2 : 1; }

// Does what the statistician would: puts the focus on the box, types the text there, presses
// Enter, then redraws the boxes.
void MatchConsole::pressEnter(EntryBox box, const QString &text)
{
    grammar_.focus(box);
    grammar_.edit(box, text);
    grammar_.enter();
    syncFromGrammar();
}

void MatchConsole::shotLabelClicked(int code, const QPoint &where)
{
    const int side = sideOfInit();
    const EntryBox codeBox = side == 2 ? EntryBox::AwayCode : EntryBox::HomeCode;
    // A click counts only while the grammar waits for the code of the side named in Init;
    // otherwise it is ignored.
    if (grammar_.focus() != codeBox)
        return;
    pressEnter(codeBox, QString::number(code));
    // The one-point codes EvMade1 and EvMiss1 take no zone; every other shot code goes on to ask
    // for one.
    const bool needsZone = code != EvMade1 && code != EvMiss1;
    if (!needsZone)
        return;
    // The grammar raises this flag when it refused the code; it is cleared here and no zone is
    // asked.
    if (grammar_.EntryRefused) {
        grammar_.EntryRefused = false;
        return;
    }
    // The picker opens at the click point moved by (209, 30) and mapped to the screen; with no
    // picker the zone is 0 and nothing more is entered. For example, with "2" in Init and zone 3
    // picked, "3" is entered in the away parameter box.
    const int zone = services_.pickers.zone ? services_.pickers.zone->pick(mapToGlobal(where + QPoint(209, 30))) : 0;
    if (zone > 0)
        pressEnter(side == 2 ? EntryBox::AwayParameter : EntryBox::HomeParameter, QString::number(zone));
}

void MatchConsole::eventLabelClicked(int code, const QPoint &where)
{
    const int side = sideOfInit();
    const EntryBox codeBox = side == 2 ? EntryBox::AwayCode : EntryBox::HomeCode;
    if (grammar_.focus() != codeBox)
        return;
    pressEnter(codeBox, QString::number(code));
    // The turnover type is asked only if the grammar accepted the code, that is, moved its focus
    // off the code box.
    if (code == EvTurnover && grammar_.focus() != codeBox) {
        const int type = services_.pickers.turnover ? services_.pickers.turnover->pick(mapToGlobal(where + QPoint(209, 30))) : 0;
        if (type > 0)
            pressEnter(side == 2 ? EntryBox::AwayParameter : EntryBox::HomeParameter, QString::number(type));
    }
}

void MatchConsole::courtMarkerClicked(int side, int index)
{
    const QString number = (side == 1 ? homeCourt_ : awayCourt_)[size_t(index)]->text();
    // A marker of the other side names the opponent of a foul or block.
    const EntryBox otherParameter = side == 1 ? EntryBox::AwayParameter : EntryBox::HomeParameter;
    // While the grammar waits for the other side's parameter, the marker's number is entered there
    // and no new entry starts.
    if (grammar_.focus() == otherParameter) {
        pressEnter(otherParameter, number);
        return;
    }
    // Otherwise a new entry starts: the side goes into Init, then the marker's number into the
    // player box; a "?" marker leaves the player box as it is but Enter is still pressed.
    pressEnter(EntryBox::Init, QString::number(side));
    const EntryBox player = side == 1 ? EntryBox::HomePlayer : EntryBox::AwayPlayer;
    grammar_.focus(player);
    if (number != QLatin1String("?"))
        grammar_.edit(player, number);
    grammar_.enter();
    syncFromGrammar();
}

void MatchConsole::benchMarkerClicked(int side, int index)
{
    const QString number = (side == 1 ? homeBench_ : awayBench_)[size_t(index)]->text();
    // Entered as a click on the player-change label; the point is unused because that function
    // asks a picker only for a turnover.
    eventLabelClicked(EvPlayerChange, QPoint());
    const EntryBox parameter = side == 1 ? EntryBox::HomeParameter : EntryBox::AwayParameter;
    // Only when the grammar accepted the change and waits for its parameter: the code box is set
    // to the change code and the bench number is entered as the parameter.
    if (grammar_.focus() == parameter) {
        grammar_.edit(side == 1 ? EntryBox::HomeCode : EntryBox::AwayCode, QString::number(EvPlayerChange));
        pressEnter(parameter, number);
    }
}

void MatchConsole::timeOut(int side)
{
    grammar_.timeOut(side);
    syncFromGrammar();
}

void MatchConsole::teamEvent(int side, int code)
{
    // Side 0 comes from a side chooser closed without a choice; nothing is entered.
    if (side < 1)
        return;
    grammar_.teamEvent(side, code);
    syncFromGrammar();
}

void MatchConsole::coachTechnicalClicked(int side)
{
    // A technical foul to the coach is keyed with any player of the side on court.
    const auto &court = side == 1 ? homeCourt_ : awayCourt_;
    pressEnter(EntryBox::Init, QString::number(side));
    // The number on the side's first court marker stands for the player.
    pressEnter(side == 1 ? EntryBox::HomePlayer : EntryBox::AwayPlayer, court[0]->text());
    pressEnter(side == 1 ? EntryBox::HomeCode : EntryBox::AwayCode, QString::number(EvTechnicalCoach));
}

void MatchConsole::timePanelClicked()
{
    grammar_.focus(EntryBox::Init);
    grammar_.minuteChange();
    syncFromGrammar();
    // A quarter has just ended when the next one waits at its start.
    const MatchClock clock = session_.clock();
    // Either the match has ended, or the clock stands at QuarterMinutes of a period from 2 to
    // RegularPeriods, which happens just after the previous quarter ended.
    if (clock.ended() || (clock.period > 1 && clock.period <= RegularPeriods && clock.minute == QuarterMinutes))
        savePeriodSnapshot();
}

bool MatchConsole::formKey(QKeyEvent *key)
{
    // Returns true when the key was used here. Keys listed here never reach an entry box, letters
    // included.
    switch (key->key()) {
    case Qt::Key_F2:
        showLegend();
        return true;
    // Each of these asks HOME or AWAY first; closing the chooser gives side 0, which teamEvent
    // ignores.
    case Qt::Key_F3: teamEvent(chooseSide(this, QStringLiteral("TEAM OFFENCE")), EvTeamOffence); return true;
    case Qt::Key_F4: teamEvent(chooseSide(this, QStringLiteral("TEAM DEFENCE")), EvTeamDefence); return true;
    case Qt::Key_F5: teamEvent(chooseSide(this, QStringLiteral("TEAM TURNOVER")), EvTeamTurnover); return true;
    case Qt::Key_F6: teamEvent(1, EvJumpBall); return true;
    case Qt::Key_F7: teamEvent(2, EvJumpBall); return true;
    case Qt::Key_U:
        // "U" is used up even when no undo is offered.
        if (undoButton_->isVisible())
            undo();
        return true;
    case Qt::Key_Slash: timeOut(1); return true;
    case Qt::Key_Asterisk: timeOut(2); return true;
    case Qt::Key_F8: openLineUp(1); return true;
    case Qt::Key_F9: openLineUp(2); return true;
    case Qt::Key_F10: openRoster(1); return true;
    case Qt::Key_F11: openRoster(2); return true;
    case Qt::Key_F12: openDefinition(); return true;
    // The attack and defence keys leave the switch so their new choice is shown below; the
    // possession keys return without that.
    case Qt::Key_N: session_.setAttackType(0); break;
    case Qt::Key_S: session_.setAttackType(1); break;
    case Qt::Key_F: session_.setAttackType(2); break;
    case Qt::Key_M: session_.setDefenceType(0); break;
    case Qt::Key_Z: session_.setDefenceType(1); break;
    case Qt::Key_H:
    case Qt::Key_A:
        session_.setPossession(key->key() == Qt::Key_H ? 1 : 2);
        return true;
    default:
        return false;
    }
    showTypes();
    return true;
}

bool MatchConsole::eventFilter(QObject *watched, QEvent *event)
{
    // Counted before the window check below, so presses in any window opened from the console
    // count as activity too.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
        dm()->activity().touch(); // in the console or any window opened from it
    auto *widget = qobject_cast<QWidget *>(watched);
    // Events of widgets outside the console, or while it is hidden, get the usual handling.
    if (!widget || (widget != this && !isAncestorOf(widget)) || !isVisible())
        return QDialog::eventFilter(watched, event);

    if (event->type() == QEvent::FocusIn) {
        const auto it = std::find(boxes_.begin(), boxes_.end(), widget);
        // A box that gets the focus by mouse or Tab moves the grammar's focus too; false lets the
        // box still take the focus.
        if (it != boxes_.end() && grammar_.focus() != boxOf(widget)) {
            grammar_.focus(boxOf(widget));
            syncFromGrammar();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);

    auto *key = static_cast<QKeyEvent *>(event);
    const bool isBox = std::find(boxes_.begin(), boxes_.end(), widget) != boxes_.end();
    if (event->type() == QEvent::KeyRelease) {
        if (isBox && boxOf(widget) == EntryBox::Init) {
            const bool digit = key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9;
            // A release in the Init box gives the grammar the digit released, or -1 for any other
            // key.
            grammar_.keyReleased(digit ? key->key() - Qt::Key_0 : -1);
            syncFromGrammar();
        }
        return false;
    }
    // Key presses with Ctrl or Alt go on unhandled.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // The legend leaves the focus in the console: Esc puts the legend away
    // before it may ask to close the match.
    if (key->key() == Qt::Key_Escape && legend_ && legend_->isVisible()) {
        legend_->hide();
        return true;
    }
    // Read before formKey, since only a keypad plus acts as the grammar's plus.
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    if (formKey(key))
        return true;
    if (!isBox)
        return false;
    const EntryBox box = boxOf(widget);
    // When the grammar does not use Escape in this box, the key falls through to the default case
    // and goes on unhandled.
    if (key->key() == Qt::Key_Escape && grammar_.escape(box)) {
        syncFromGrammar();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString typed = enter ? QStringLiteral("\n") : key->text();
    // Enter or a printable character may be refused by the grammar after the end; the key is then
    // swallowed and the boxes redrawn.
    if ((enter || (!typed.isEmpty() && typed.at(0).isPrint())) && grammar_.refusedAfterEnd(box, typed)) {
        syncFromGrammar();
        return true;
    }
    // Every key in a code box is reported to the grammar before its own handling.
    if (box == EntryBox::HomeCode || box == EntryBox::AwayCode)
        grammar_.codeKeyPressed();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        grammar_.enter();
        break;
    case Qt::Key_Up:
        grammar_.up();
        break;
    case Qt::Key_Down:
        grammar_.down();
        break;
    case Qt::Key_Plus:
        // A plus from the main keyboard is typed into the box as usual.
        if (!keypad)
            return false;
        grammar_.numPlus();
        break;
    default:
        // Any other key, digits included, goes on to the box as typed text.
        return false;
    }
    syncFromGrammar();
    return true;
}
