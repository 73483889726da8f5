/*
 * Builds the Actions List dialog and passes its choices to ActionsReview. On Apply, the filter
 * panel becomes an ActionsFilter; the grid and the four navigation buttons move the review's
 * current row; the edit boxes and buttons update or delete that row. After each accepted change,
 * the grid is rebuilt from review_.rows() and the current row's values fill the edit boxes. The
 * showing_ flag keeps the grid's own cell-change signal from feeding back into the review while
 * the window moves the selection itself. A key filter on the four edit boxes turns Enter into a
 * step to the next box.
 */
#include "console/widgets/EventsReviewWindow.h"

#include "console/widgets/Pickers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QComboBox *combo(const QStringList &items, QWidget *parent)
{
    // The box shows the items in order, so its current index is the item's position in the list;
    // currentFilter passes those indices on.
    auto *box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

QButtonGroup *radioGroup(const QString &title, const QStringList &items, QBoxLayout *into, QWidget *parent)
{
    // Each button's id is its position in items, and checkedId() and button(id) work with that id;
    // the first button starts checked, so items must not be empty.
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    auto *group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    group->button(0)->setChecked(true);
    into->addWidget(box);
    return group;
}

QLineEdit *box(int length, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    // The length caps the characters typed, and the fixed width keeps the short code boxes narrow
    // in one row.
    edit->setMaxLength(length);
    edit->setMaximumWidth(48);
    return edit;
}

} // namespace

EventsReviewWindow::EventsReviewWindow(fb::Connection &db, int ReviewMatchId, QWidget *parent)
    : QDialog(parent), review_(db, ReviewMatchId)
{
    setWindowTitle(QStringLiteral("Actions List"));
    auto *main = new QVBoxLayout(this);

    auto *filterBox = new QGroupBox(QStringLiteral(" Filter Options "), this);
    auto *filter = new QGridLayout(filterBox);
    edDRES = new QLineEdit(filterBox);
    cbRES = combo(ActionsReview::actionTypeItems(), filterBox);
    cbP = combo(ActionsReview::periodItems(), filterBox);
    cbM = combo(ActionsReview::minuteItems(), filterBox);
    cbHG = combo(ActionsReview::teamItems(), filterBox);
    // Labels go on row 0 and their widgets on row 1, one column per field, in this order.
    const QList<QPair<QString, QWidget *>> fields{{QStringLiteral("Player No:"), edDRES},
                                                  {QStringLiteral("Action Type:"), cbRES},
                                                  {QStringLiteral("Period:"), cbP},
                                                  {QStringLiteral("Minute:"), cbM},
                                                  {QStringLiteral("Team:"), cbHG}};
    for (int i = 0; i < fields.size(); ++i) {
        filter->addWidget(new QLabel(fields[i].first, filterBox), 0, i);
        filter->addWidget(fields[i].second, 1, i);
    }
    auto *orderLayout = new QHBoxLayout;
    rgOrder = radioGroup(QStringLiteral(" Order By "), ActionsReview::orderItems(), orderLayout, filterBox);
    // The Order By group takes the column after the last field and spans both rows.
    filter->addLayout(orderLayout, 0, int(fields.size()), 2, 1);
    btnApply = new QPushButton(QStringLiteral("Apply Filter and Order"), filterBox);
    filter->addWidget(btnApply, 2, 0, 1, 2);
    lbCount = new QLabel(filterBox);
    filter->addWidget(new QLabel(QStringLiteral("Records Count:"), filterBox), 2, 2);
    filter->addWidget(lbCount, 2, 3);
    main->addWidget(filterBox);

    const QStringList captions = ActionsReview::columnCaptions();
    grid = new QTableWidget(0, int(captions.size()), this);
    grid->setHorizontalHeaderLabels(captions);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The rows are read-only; changes go only through the edit boxes and UPDATE ACTION.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    main->addWidget(grid, 1);

    auto *navigator = new QHBoxLayout;
    navFirst = new QPushButton(QStringLiteral("|<"), this);
    navPrior = new QPushButton(QStringLiteral("<"), this);
    navNext = new QPushButton(QStringLiteral(">"), this);
    navLast = new QPushButton(QStringLiteral(">|"), this);
    for (auto *b : {navFirst, navPrior, navNext, navLast})
        navigator->addWidget(b);
    navigator->addStretch();
    main->addLayout(navigator);

    auto *bottom = new QHBoxLayout;
    auto *editBox = new QGroupBox(QStringLiteral("Action data:"), this);
    auto *edit = new QHBoxLayout(editBox);
    edHG = box(1, editBox);
    edNODR = box(2, editBox);
    edRES = box(2, editBox);
    edPAR1 = box(2, editBox);
    const QList<QPair<QString, QLineEdit *>> boxes{{QStringLiteral("Init:"), edHG},
                                                   {QStringLiteral("No:"), edNODR},
                                                   {QStringLiteral("Ev:"), edRES},
                                                   {QStringLiteral("Par:"), edPAR1}};
    for (const auto &[caption, widget] : boxes) {
        edit->addWidget(new QLabel(caption, editBox));
        edit->addWidget(widget);
        widget->installEventFilter(this);
    }
    btnUpdate = new QPushButton(QStringLiteral("UPDATE ACTION"), editBox);
    edit->addWidget(btnUpdate);
    bottom->addWidget(editBox);
    rgAttack = radioGroup(QStringLiteral("Attack Type"),
                          {QStringLiteral("NORMAL (N)"), QStringLiteral("SECOND (S)"), QStringLiteral("FAST BREAK (F)")},
                          bottom, this);
    rgDefense = radioGroup(QStringLiteral("Defense Type"), {QStringLiteral("MAN TO MAN (M)"), QStringLiteral("ZONE (Z)")},
                           bottom, this);
    auto *buttons = new QVBoxLayout;
    btnDelete = new QPushButton(QStringLiteral("DELETE ACTION !!!"), this);
    btnLegend = new QPushButton(QStringLiteral("Legend..."), this);
    btnBack = new QPushButton(QStringLiteral("Back >>"), this);
    for (auto *b : {btnDelete, btnLegend, btnBack}) {
        // In a dialog, an auto-default button becomes the default when focused and Enter presses
        // it. With it off, Enter never deletes an action or closes the window.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    bottom->addLayout(buttons);
    main->addLayout(bottom);
    btnApply->setAutoDefault(false);
    btnUpdate->setAutoDefault(false);

    connect(btnApply, &QPushButton::clicked, this, &EventsReviewWindow::applyFilter);
    connect(btnUpdate, &QPushButton::clicked, this, &EventsReviewWindow::updateAction);
    connect(btnDelete, &QPushButton::clicked, this, &EventsReviewWindow::deleteAction);
    connect(btnLegend, &QPushButton::clicked, this, &EventsReviewWindow::showLegend);
    connect(btnBack, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
    connect(navFirst, &QPushButton::clicked, this, [this] { moveTo(0); });
    // The position may be one before the first row or one past the last; moveTo hands it to the
    // review as it is.
    connect(navPrior, &QPushButton::clicked, this, [this] { moveTo(review_.current() - 1); });
    connect(navNext, &QPushButton::clicked, this, [this] { moveTo(review_.current() + 1); });
    connect(navLast, &QPushButton::clicked, this, [this] { moveTo(review_.count() - 1); });
    // Only the row is used. Moves made by showRows and showCurrent are ignored through showing_,
    // and -1 (no current cell) is skipped.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!showing_ && row >= 0) {
            review_.setCurrent(row);
            showCurrent();
        }
    });
}

ActionsFilter EventsReviewWindow::currentFilter() const
{
    ActionsFilter f;
    f.playerNo = edDRES->text();
    f.actionType = cbRES->currentIndex();
    f.period = cbP->currentIndex();
    f.minute = cbM->currentIndex();
    f.team = cbHG->currentIndex();
    // checkedId() is -1 when no button is checked, and that is taken as the first order.
    f.order = ActionsOrder(std::max(0, rgOrder->checkedId()));
    return f;
}

void EventsReviewWindow::applyFilter()
{
    // The grid is redrawn only when the review accepts the filter.
    if (review_.applyFilter(currentFilter()))
        showRows();
}

void EventsReviewWindow::updateAction()
{
    // The four boxes go to the review as typed; a refused update leaves the grid and the console
    // as they were.
    if (review_.update(edHG->text(), edNODR->text(), edRES->text(), edPAR1->text())) {
        showRows();
        // Lets the console rebuild its displays while this window is still open.
        emit recordsChanged();
    }
}

void EventsReviewWindow::deleteAction()
{
    if (review_.deleteCurrent()) {
        showRows();
        emit recordsChanged();
    }
}

void EventsReviewWindow::showLegend()
{
    EventLegend legend(this);
    legend.exec();
}

void EventsReviewWindow::showRows()
{
    // Set while the grid is cleared and refilled, because that moves the grid's current cell and
    // would otherwise reset the review's current row.
    showing_ = true;
    const auto &rows = review_.rows();
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(ActionsReview::columnText(rows[size_t(r)], c)));
    lbCount->setText(review_.countText());
    showing_ = false;
    // Selects the review's current row again in the refilled grid and loads its values into the
    // edit boxes.
    showCurrent();
}

void EventsReviewWindow::moveTo(int position)
{
    // With no rows there is nothing to move to.
    if (review_.count() == 0)
        return;
    review_.setCurrent(position);
    showCurrent();
}

void EventsReviewWindow::showCurrent()
{
    showing_ = true;
    const int current = review_.current();
    // A negative current row leaves the grid's selection alone, but the edit boxes are still
    // filled from the review.
    if (current >= 0) {
        grid->setCurrentCell(current, 0);
        grid->scrollToItem(grid->item(current, 0));
    }
    showing_ = false;
    const ActionEditValues values = review_.currentEditValues();
    edHG->setText(values.init);
    edNODR->setText(values.no);
    edRES->setText(values.ev);
    edPAR1->setText(values.par);
    // button() gives null for an id with no button, and the choice shown then stays as it was.
    if (auto *b = rgAttack->button(values.attackType))
        b->setChecked(true);
    if (auto *b = rgDefense->button(values.defenseType))
        b->setChecked(true);
}

bool EventsReviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter moves from Init to No, Ev, Par and then the UPDATE ACTION button; the key is
        // consumed, so the dialog never handles it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == edHG)
                edNODR->setFocus();
            else if (watched == edNODR)
                edRES->setFocus();
            else if (watched == edRES)
                edPAR1->setFocus();
            else if (watched == edPAR1)
                btnUpdate->setFocus();
            else
                return QDialog::eventFilter(watched, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
