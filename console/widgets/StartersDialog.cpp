/*
 * Lets the user mark one side's players as starters or as the line-up. StartersEditor holds the
 * rows and their marks. A double-click, or Return, Enter or Space on the current row, calls toggle
 * and then showMarks redraws the mark column. OK passes the hooks given at construction to apply:
 * success closes with Applied, and failure returns focus to the first row. Cancel closes with
 * another result.
 */
#include "console/widgets/StartersDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

StartersDialog::StartersDialog(MatchSession &session, int side, const StartersEditor::Hooks &hooks, QWidget *parent)
    : QDialog(parent), grid(new QTableWidget), editor_(session, side), hooks_(hooks)
{
    setWindowTitle(editor_.caption());
    auto *layout = new QVBoxLayout(this);
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels({QStringLiteral("IS STARTER"), QStringLiteral("No"), QStringLiteral("SURNAME"),
                                     QStringLiteral("NAME")});
    // The table is read-only; the mark is changed only through toggle.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Grid rows follow editor rows in order, so a grid row number is also the editor index.
    grid->setRowCount(int(editor_.rows.size()));
    for (int r = 0; r < editor_.rows.size(); ++r) {
        const auto &row = editor_.rows[r];
        grid->setItem(r, 1, new QTableWidgetItem(QString::number(row.number)));
        grid->setItem(r, 2, new QTableWidgetItem(row.surname));
        grid->setItem(r, 3, new QTableWidgetItem(row.firstName));
    }
    showMarks();
    grid->setCurrentCell(0, 0);
    // The filter takes Return, Enter and Space before the table's own key handling.
    grid->installEventFilter(this);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        editor_.toggle(row);
        showMarks();
    });
    layout->addWidget(grid);

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &StartersDialog::potvrdiClick);
    connect(cancel, &QPushButton::clicked, this, [this] { done(32); });
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(480, 480);
}

// Every mark item in column 0 is replaced on each call; setItem deletes the item it replaces. A
// marked row shows a large red "*".
void StartersDialog::showMarks()
{
    for (int r = 0; r < editor_.rows.size(); ++r) {
        auto *mark = new QTableWidgetItem(editor_.rows[r].marked ? QStringLiteral("*") : QString());
        mark->setForeground(Qt::red);
        mark->setBackground(QColor(255, 255, 225));
        mark->setTextAlignment(Qt::AlignCenter);
        QFont big = mark->font();
        big.setPointSize(16);
        big.setBold(true);
        mark->setFont(big);
        grid->setItem(r, 0, mark);
    }
}

bool StartersDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            editor_.toggle(grid->currentRow());
            showMarks();
            // Returning true keeps the table from also handling the key.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void StartersDialog::potvrdiClick()
{
    if (editor_.apply(hooks_)) {
        done(Applied);
        return;
    }
    // After a failed apply the dialog stays open with the first row current and focused.
    grid->setCurrentCell(0, 0);
    grid->setFocus();
}
