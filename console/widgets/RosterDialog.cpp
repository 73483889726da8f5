/*
 * Edits one side's roster for a match: shirt numbers in a three-column table and the coach in a
 * combo box. A RosterEditor holds the rows, the coach list and the chosen coach. showRows copies
 * the rows into the grid, and the itemChanged handler writes each number edit straight back to the
 * editor row. OK stores the coach choice and calls apply: on success the dialog closes with
 * Applied, and on failure the cell of the row apply reports gets focus. Cancel rolls back the
 * retaining transaction and closes with another result.
 */
#include "console/widgets/RosterDialog.h"

#include "data/FbClient.h"
#include "data/DataModule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum Column { Surname, Name, Number };
constexpr int MaxShirtNumber = 100;
} // namespace

RosterDialog::RosterDialog(int matchId, int side, QWidget *parent)
    : QDialog(parent), grid(new QTableWidget), coach(new QComboBox)
{
    // Pending work is committed first, so the rollback on Cancel reaches back only to this point.
    dm()->db().commitRetaining();
    editor_ = std::make_unique<RosterEditor>(dm()->db(), matchId, side);
    setWindowTitle(editor_->caption());

    auto *layout = new QVBoxLayout(this);
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels({QStringLiteral("SURNAME"), QStringLiteral("NAME"), QStringLiteral("No")});
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Names stretch, and the number column takes only the width its contents need.
    grid->horizontalHeader()->setSectionResizeMode(Number, QHeaderView::ResizeToContents);
    layout->addWidget(grid);
    // showRows blocks the grid's signals, so filling the table never runs the number handler
    // below.
    showRows();
    // A number is 0 to 100, or empty for a player who does not play.
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() != Number)
            return;
        bool ok = false;
        const int n = item->text().trimmed().toInt(&ok);
        // Grid row r is editor row r, because showRows fills the grid in editor order.
        auto &row = editor_->rows[item->row()];
        // Text that is not accepted leaves the stored number unchanged and is replaced by it.
        // Example: typing 101 or "abc" over 7 shows 7 again, while " 12 " is stored as 12 and
        // redrawn as "12".
        if (item->text().trimmed().isEmpty())
            row.number.reset();
        else if (ok && n >= 0 && n <= MaxShirtNumber)
            row.number = n;
        const QString shown = row.number ? QString::number(*row.number) : QString();
        if (item->text() != shown) {
            // Blocking signals stops the corrected text from running this handler again.
            QSignalBlocker block(grid);
            item->setText(shown);
        }
    });

    auto *coachRow = new QHBoxLayout;
    coachRow->addWidget(new QLabel(QStringLiteral("COACH")));
    // The empty first entry has invalid data and stands for no coach.
    coach->addItem(QString(), QVariant());
    for (const auto &c : editor_->coaches)
        coach->addItem(c.name, c.id);
    // A coach id that is not in the list gives findData -1, which is clamped to the empty entry.
    coach->setCurrentIndex(editor_->coachId ? std::max(0, coach->findData(*editor_->coachId)) : 0);
    coachRow->addWidget(coach, 1);
    auto *clearCoach = new QPushButton(QStringLiteral("Clear"));
    clearCoach->setToolTip(QStringLiteral("Brisanje"));
    clearCoach->setAutoDefault(false); // Enter confirms the roster, it never clears the coach
    connect(clearCoach, &QPushButton::clicked, this, [this] { coach->setCurrentIndex(0); });
    coachRow->addWidget(clearCoach);
    layout->addLayout(coachRow);

    auto *buttons = new QHBoxLayout;
    auto *clearAll = new QPushButton(QStringLiteral("Clear All Numbers"));
    connect(clearAll, &QPushButton::clicked, this, [this] {
        editor_->clearAllNumbers();
        // The grid is rebuilt from the editor so it shows the cleared numbers.
        showRows();
    });
    auto *ok = new QPushButton(QStringLiteral("OK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    // Only OK is the default button, so Enter confirms the roster from anywhere in the dialog.
    clearAll->setAutoDefault(false);
    cancel->setAutoDefault(false);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &RosterDialog::potvrdiClick);
    connect(cancel, &QPushButton::clicked, this, &RosterDialog::odustaniClick);
    buttons->addWidget(clearAll);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(520, 520);
}

// Rebuilds every item from the editor rows. Surname and name are read-only, so only the number can
// be edited.
void RosterDialog::showRows()
{
    QSignalBlocker block(grid);
    grid->setRowCount(int(editor_->rows.size()));
    for (int r = 0; r < editor_->rows.size(); ++r) {
        const auto &row = editor_->rows[r];
        auto readOnly = [](const QString &text) {
            auto *item = new QTableWidgetItem(text);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        grid->setItem(r, Surname, readOnly(row.surname));
        grid->setItem(r, Name, readOnly(row.firstName));
        grid->setItem(r, Number, new QTableWidgetItem(row.number ? QString::number(*row.number) : QString()));
    }
}

void RosterDialog::potvrdiClick()
{
    const QVariant chosen = coach->currentData();
    // The empty combo entry has invalid data, so it becomes no coach.
    editor_->coachId = chosen.isValid() ? std::optional<int>(chosen.toInt()) : std::nullopt;
    int focusRow = -1;
    if (editor_->apply(&focusRow)) {
        done(Applied);
        return;
    }
    // A failed apply keeps the dialog open; the cell is focused only when apply names a row.
    if (focusRow >= 0) {
        grid->setCurrentCell(focusRow, Number);
        grid->setFocus();
    }
}

void RosterDialog::odustaniClick()
{
    // Undoes the uncommitted database work, then closes with a result that is not Applied.
    dm()->db().rollbackRetaining();
    done(32);
}
