/*
 * Asks for a seconds value from 0 to 59 with a spin box and a slider that follow each other. The
 * confirm variant adds a question and YES/NO buttons, and the plain one a single OK. An event
 * filter on the spin box's line edit lets only digits through that keep the value at two digits
 * and under 60, and makes Enter accept. askSeconds builds the dialog, runs it modally and reads
 * the spin box.
 */
#include "console/widgets/SecondsDialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

SecondsDialog::SecondsDialog(bool confirm, QWidget *parent)
    : QDialog(parent), seSec(new QSpinBox), tbSec(new QSlider(Qt::Horizontal)), yes(new QPushButton)
{
    setWindowTitle(QStringLiteral("SECONDS SETTINGS"));
    auto *layout = new QGridLayout(this);

    seSec->setRange(0, 59);
    seSec->setStyleSheet(QStringLiteral("background: black; color: white; font-size: 20pt"));
    // Keys go to the line edit inside the spin box, so the filter is installed there.
    seSec->findChild<QLineEdit *>()->installEventFilter(this);
    tbSec->setRange(0, 59);
    tbSec->setPageStep(5);
    tbSec->setTickPosition(QSlider::TicksBelow);
    tbSec->setTickInterval(10);
    // The two connections cannot loop, because setValue emits valueChanged only when the value
    // actually changes.
    connect(seSec, &QSpinBox::valueChanged, tbSec, &QSlider::setValue);
    connect(tbSec, &QSlider::valueChanged, seSec, &QSpinBox::setValue);

    layout->addWidget(seSec, 0, 0, 1, 2);
    layout->addWidget(tbSec, 1, 0, 1, 2);
    auto *ticks = new QLabel(QStringLiteral("0        10        20        30        40        50      59"));
    layout->addWidget(ticks, 2, 0, 1, 2);

    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    if (confirm) {
        layout->addWidget(new QLabel(QStringLiteral("ARE YOU SURE TO CHANGE PLAYER?")), 3, 0, 1, 2);
        yes->setText(QStringLiteral("YES"));
        auto *no = new QPushButton(QStringLiteral("NO"));
        connect(no, &QPushButton::clicked, this, &QDialog::reject);
        layout->addWidget(yes, 4, 0);
        layout->addWidget(no, 4, 1);
    } else {
        yes->setText(QStringLiteral("OK"));
        layout->addWidget(yes, 4, 0, 1, 2, Qt::AlignCenter);
    }
    seSec->setFocus();
    // Selecting all lets the first typed digit replace the starting value.
    seSec->selectAll();
}

bool SecondsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only digits and backspace; a third digit or a value of 60 or more is refused.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter accepts directly, so in the confirm variant it counts as YES.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
        const QString typed = key->text();
        // Backspace, Escape and keys with no text, such as the arrows, get the normal handling.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Escape || typed.isEmpty())
            return QDialog::eventFilter(watched, event);
        if (!typed.at(0).isDigit())
            return true;
        auto *edit = seSec->findChild<QLineEdit *>();
        QString next = edit->text();
        // Builds the text as it would be after the key: it replaces the selection, or inserts at
        // the cursor when nothing is selected. Example: "5" plus "9" gives "59" and is let
        // through; "7" plus "7" gives "77", 60 or more, and is refused; a third digit is refused.
        next.replace(edit->selectionStart() < 0 ? edit->cursorPosition() : edit->selectionStart(),
                     edit->selectedText().size(), typed);
        return next.size() > 2 || next.toInt() >= 60;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<int> SecondsDialog::askSeconds(bool confirm, QWidget *parent)
{
    SecondsDialog dialog(confirm, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Without confirmation, the value is answered even when the dialog was closed without OK.
    if (confirm && !accepted)
        return std::nullopt;
    return dialog.seSec->value();
}
