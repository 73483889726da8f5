/*
 * Builds and drives the reference browser window: a search strip, an optional leagues grid, the
 * main grid over a sort proxy, a navigation strip, an edit panel and a group of action commands.
 * The window keeps no data; buttons and editors forward to RefBrowserLogic, and the RefTable
 * signals rowsReset, currentChanged and stateChanged drive the window back by reloading editors,
 * reselecting the row and refreshing texts and button states. The loading_ flag is raised while
 * the window writes into the editors or the grid selection itself. Handlers that check it then
 * leave those writes out, so they are not sent back to the logic as user edits or moves.
 */
#include "setup/widgets/RefBrowser.h"
#include "setup/widgets/SearchKeys.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Command = RefBrowserLogic::Command;
using Move = RefBrowserLogic::Move;

// Fields per column of the edit panel.
constexpr int PanelRows = 5;

// What the birth-date picker holds for a player without one.
const QDate NoBirthDate(1900, 1, 1);

// The grid is read-only and selects one whole row at a time, with rows 8 pixels taller than the
// font and no row header.
QTableView *makeGrid(QAbstractItemModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

// Sizes the columns to their contents, the columns of names taking the
// width to spare; answers the width they need.
int fitColumns(QTableView *grid, const RefTableModel &columns)
{
    grid->resizeColumnsToContents();
    QHeaderView *header = grid->horizontalHeader();
    int total = 0;
    for (int c = 0; c < columns.columnCount(); ++c) {
        // Each column gets 12 pixels of padding over its content width, with a floor of 40, so 20
        // becomes 40 and 100 becomes 112. The total is summed before name columns are set to
        // stretch, so it is the width needed, not the width that ends up shown.
        grid->setColumnWidth(c, std::max(grid->columnWidth(c) + 12, 40));
        total += grid->columnWidth(c);
        if (columns.isNameColumn(c))
            header->setSectionResizeMode(c, QHeaderView::Stretch);
    }
    return total;
}

} // namespace

// The strips are built top to bottom and the table signals are wired before logic_.open(). Columns
// are fitted and editors loaded only after open(), so they are measured and filled with the opened
// rows.
RefBrowser::RefBrowser(BrowserKind kind, DataModule &module, QWidget *owner)
    : QDialog(owner), logic_(kind, module, this)
{
    const BrowserMember &member = logic_.member();
    setWindowTitle(member.caption);
    setObjectName(member.formName);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildSearchStrip());

    RefTableModel *leaguesModel = nullptr;
    if (member.leaguesList) {
        // Each pair gives a column's heading and then its column name.
        leaguesModel = new RefTableModel(logic_.leagues(),
                                         {{QStringLiteral("League"), QStringLiteral("NAZIV")},
                                          {QStringLiteral("Sym"), QStringLiteral("OZNAKA")},
                                          {QStringLiteral("TYPE"), QStringLiteral("LIGTUR")}},
                                         this);
        leaguesList = makeGrid(leaguesModel, this);
        leaguesList->setObjectName(QStringLiteral("leaguesList"));
        leaguesList->setStyleSheet(QStringLiteral("QTableView { background: rgb(255, 255, 204); }"));
        // Alternate row colours are turned off so that the stylesheet background shows on every
        // row.
        leaguesList->setAlternatingRowColors(false);
        leaguesList->setMaximumHeight(150);
        leaguesList->installEventFilter(this);
        leaguesList->hide();
        layout->addWidget(leaguesList);
        // chkShowLeagues is set here because buildSearchStrip creates it under the same
        // leaguesList condition. The grid starts hidden and follows the check box.
        connect(chkShowLeagues, &QCheckBox::toggled, leaguesList, &QWidget::setVisible);
    }

    auto *rowsModel = new RefTableModel(logic_.table(), member.columns, this);
    // The grid shows the sort proxy, not the table model. Once a header is clicked, grid rows and
    // table rows differ, so every crossing goes through mapToSource or mapFromSource.
    sorted_ = new RefSortModel(*rowsModel, this);
    dbg = makeGrid(sorted_, this);
    dbg->setObjectName(QStringLiteral("dbg"));
    // A click on a column's header orders the rows by it; until then they
    // stay in the table's own order.
    dbg->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    dbg->setSortingEnabled(true);
    dbg->installEventFilter(this);
    layout->addWidget(dbg, 1);
    layout->addWidget(buildNavigationStrip());

    auto *lower = new QHBoxLayout;
    lower->addWidget(buildEditPanel(), 1);
    lower->addWidget(buildCommandGroup());
    layout->addLayout(lower);

    RefTable &table = logic_.table();
    // A reset refreshes the editors and texts but leaves the grid selection alone; a change of
    // current row also reselects it.
    connect(&table, &RefTable::rowsReset, this, [this] {
        loadEditors();
        updateTexts();
    });
    connect(&table, &RefTable::currentChanged, this, [this] {
        selectCurrentRow();
        loadEditors();
        updateTexts();
    });
    connect(&table, &RefTable::stateChanged, this, &RefBrowser::updateTexts);
    // A user move in the grid is mapped to a table row and passed to moveTo. When the logic
    // refuses it, the grid is put back on the current row. Selections that selectCurrentRow makes
    // itself are skipped through loading_.
    connect(dbg->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) {
                if (loading_ || !now.isValid())
                    return;
                if (!logic_.moveTo(sorted_->mapToSource(now).row()))
                    selectCurrentRow();
            });

    logic_.open();
    const int gridWidth = fitColumns(dbg, *rowsModel);
    if (leaguesList)
        fitColumns(leaguesList, *leaguesModel);
    loadEditors();
    selectCurrentRow();
    updateTexts();
    fixTabOrder();
    // Wide enough for every column where the screen allows it.
    int width = std::max({sizeHint().width(), gridWidth + 60, 960});
    if (const QScreen *screen = this->screen())
        width = std::min(width, screen->availableGeometry().width() - 40);
    resize(width, 660);
    if (logic_.hasSearch())
        edSearch->setFocus();
    else
        dbg->setFocus();
}

QPushButton *RefBrowser::button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    // Enter belongs to the search box and the edit fields, not to a default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QWidget *RefBrowser::buildSearchStrip()
{
    const BrowserMember &member = logic_.member();
    auto *strip = new QWidget(this);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);

    auto *searchLabel = new QLabel(QStringLiteral("Search:"), strip);
    edSearch = new QLineEdit(strip);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setMinimumWidth(220);
    searchLabel->setBuddy(edSearch);
    btnBrowse = button(QStringLiteral("Find Next"), strip);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    connect(btnBrowse, &QPushButton::clicked, this, &RefBrowser::search);
    // The button and Enter in the box run the same search.
    connect(edSearch, &QLineEdit::returnPressed, this, &RefBrowser::search);

    rgFind = new QWidget(strip);
    rgFind->setObjectName(QStringLiteral("rgFind"));
    auto *choices = new QHBoxLayout(rgFind);
    choices->setContentsMargins(8, 0, 8, 0);
    // Button ids are indexes into member.searches, with the first one checked, so checkedId picks
    // the search kind.
    findChoices = new QButtonGroup(rgFind);
    for (int i = 0; i < member.searches.size(); ++i) {
        auto *choice = new QRadioButton(member.searches[i].caption, rgFind);
        choice->setChecked(i == 0);
        findChoices->addButton(choice, i);
        choices->addWidget(choice);
    }
    // Choosing a kind hands the focus back to the search box.
    connect(findChoices, &QButtonGroup::idClicked, this, [this] { edSearch->setFocus(); });

    row->addWidget(searchLabel);
    row->addWidget(edSearch);
    row->addWidget(btnBrowse);
    row->addWidget(rgFind);
    const bool search = logic_.hasSearch();
    searchLabel->setVisible(search);
    edSearch->setVisible(search);
    btnBrowse->setVisible(search);
    // The kind choice shows only with two or more searches, since one search needs no choice.
    rgFind->setVisible(member.searches.size() > 1);

    if (member.leaguesList) {
        chkShowLeagues = new QCheckBox(QStringLiteral("Show Teams By Leagues"), strip);
        chkShowLeagues->setObjectName(QStringLiteral("chkShowLeagues"));
        row->addWidget(chkShowLeagues);
    }
    row->addStretch();
    backButton = button(QStringLiteral("Back >>"), strip);
    backButton->setObjectName(QStringLiteral("BitBtn1"));
    // This goes through the reject override, so a row still being edited is dealt with before the
    // window closes.
    connect(backButton, &QPushButton::clicked, this, &RefBrowser::reject);
    row->addWidget(backButton);
    return strip;
}

QWidget *RefBrowser::buildNavigationStrip()
{
    const BrowserMember &member = logic_.member();
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("navigationStrip"));
    if (member.stripColour) {
        // Auto-fill is needed for the palette's Window colour to paint behind the strip.
        strip->setAutoFillBackground(true);
        QPalette colour = strip->palette();
        colour.setColor(QPalette::Window, *member.stripColour);
        strip->setPalette(colour);
    }
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 4, 6, 4);

    DBNavigator1 = new QWidget(strip);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto *buttons = new QHBoxLayout(DBNavigator1);
    buttons->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char *, Move> moves[] = {
        {"First", Move::First}, {"Prior", Move::Prior}, {"Next", Move::Next}, {"Last", Move::Last}};
    for (const auto &[caption, move] : moves) {
        QPushButton *b = button(QString::fromLatin1(caption), DBNavigator1);
        connect(b, &QPushButton::clicked, this, [this, move] { logic_.navigate(move); });
        buttons->addWidget(b);
        navigation_ << b;
    }
    QPushButton *refresh = button(QStringLiteral("Refresh"), DBNavigator1);
    // Refresh goes through runCommand, like the command group's Refresh, so focus and texts are
    // handled the same way.
    connect(refresh, &QPushButton::clicked, this, [this] { runCommand(Command::Refresh); });
    buttons->addWidget(refresh);
    // navigation_ is read by updateTexts for enabling and by fixTabOrder.
    navigation_ << refresh;

    row->addWidget(DBNavigator1);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("Count:"), strip));
    lbCount = new QLabel(strip);
    lbCount->setObjectName(QStringLiteral("lbCount"));
    lbCount->setMinimumWidth(40);
    QFont bold = lbCount->font();
    bold.setBold(true);
    lbCount->setFont(bold);
    row->addWidget(lbCount);
    return strip;
}

// Editors are created without a parent; the layouts in buildEditPanel take them in. textEdited
// fires only on user typing, not on setText, so the values that loadEditors writes are not sent
// back.
QWidget *RefBrowser::makeEditor(const EditField &field)
{
    RefTable &table = logic_.table();
    const QString column = field.column;
    switch (field.kind) {
    case EditField::Kind::Text:
    case EditField::Kind::Integer: {
        auto *edit = new QLineEdit;
        if (field.kind == EditField::Kind::Integer) {
            // smallint columns are held to the 16-bit range; other integer columns take any int.
            edit->setValidator(table.isSmallInt(column) ? new QIntValidator(-32768, 32767, edit)
                                                        : new QIntValidator(edit));
            connect(edit, &QLineEdit::textEdited, this, [this, column](const QString &text) {
                // Empty text becomes a null value, so "" clears the field and "42" stores 42.
                logic_.setValue(column, text.isEmpty() ? QVariant() : QVariant(text.toInt()));
            });
        } else {
            connect(edit, &QLineEdit::textEdited, this,
                    [this, column](const QString &text) { logic_.setValue(column, text); });
        }
        return edit;
    }
    case EditField::Kind::Lookup: {
        auto *combo = new QComboBox;
        combo->setMinimumContentsLength(18);
        connect(combo, &QComboBox::activated, this,
                [this, combo, column](int index) { logic_.choose(column, combo->itemData(index)); });
        return combo;
    }
    case EditField::Kind::BirthDate: {
        birthDate = new QDateEdit;
        birthDate->setObjectName(QStringLiteral("birthDate"));
        birthDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
        birthDate->setCalendarPopup(true);
        // The lowest date stands for none and shows as an empty box.
        birthDate->setMinimumDate(NoBirthDate);
        // The minimum date shows as a single space, so NoBirthDate appears blank.
        birthDate->setSpecialValueText(QStringLiteral(" "));
        birthDate->setDate(NoBirthDate);
        connect(birthDate, &QDateEdit::dateChanged, this, [this](const QDate &date) {
            // dateChanged also fires on setDate in loadEditors, which the loading_ check leaves
            // out.
            if (!loading_)
                logic_.birthDatePicked(date == NoBirthDate ? std::optional<QDate>() : date);
        });
        return birthDate;
    }
    case EditField::Kind::Picture:
        // buildEditPanel sends picture fields to buildPictureEditor, so it never asks for one
        // here.
        break;
    }
    return nullptr;
}

QWidget *RefBrowser::buildPictureEditor(const EditField &field)
{
    // Assumes member().picture is set for any member whose editFields list a picture field.
    const PictureExtra &extra = *logic_.member().picture;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 0, 0, 0);
    column->addWidget(new QLabel(field.label));
    pictureView = new QLabel;
    pictureView->setObjectName(QStringLiteral("pictureView"));
    pictureView->setFixedSize(150, 110);
    pictureView->setFrameShape(QFrame::StyledPanel);
    pictureView->setAlignment(Qt::AlignCenter);
    column->addWidget(pictureView);
    auto *buttons = new QHBoxLayout;
    QPushButton *load = button(extra.loadCaption);
    QPushButton *clear = button(extra.clearCaption);
    connect(load, &QPushButton::clicked, this, [this, extra] {
        const QString file = QFileDialog::getOpenFileName(
            this, extra.loadCaption, QString(), QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)"));
        // An empty name means the dialog was cancelled. The picture is redrawn only when the logic
        // accepted the file.
        if (!file.isEmpty() && logic_.loadPicture(file))
            showPicture();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        logic_.clearPicture();
        showPicture();
    });
    buttons->addWidget(load);
    buttons->addWidget(clear);
    pictureButtons_ << load << clear;
    column->addLayout(buttons);
    column->addStretch();
    // The picture label is recorded as the field's editor, so editor() and focusFirstEditField can
    // reach it.
    editors_.insert(field.column, pictureView);
    return box;
}

QWidget *RefBrowser::buildEditPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("Selected Data Edit"), this);
    auto *row = new QHBoxLayout(panel);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    row->addLayout(grid, 1);
    // placed counts only grid fields. With PanelRows 5, the eighth field (placed 7) lands in row
    // 2, with its caption in column 2 and its editor in column 3.
    int placed = 0;
    for (const EditField &field : logic_.member().editFields) {
        if (field.kind == EditField::Kind::Picture) {
            row->addWidget(buildPictureEditor(field));
            continue;
        }
        QWidget *editor = makeEditor(field);
        editor->setObjectName(field.column);
        auto *caption = new QLabel(field.label);
        caption->setBuddy(editor);
        const int gridRow = placed % PanelRows;
        const int gridColumn = (placed / PanelRows) * 2;
        grid->addWidget(caption, gridRow, gridColumn);
        grid->addWidget(editor, gridRow, gridColumn + 1);
        grid->setColumnStretch(gridColumn + 1, 1);
        editors_.insert(field.column, editor);
        ++placed;
    }
    // A stretch row under the fifth row keeps short columns at the top.
    grid->setRowStretch(PanelRows, 1);
    return panel;
}

QWidget *RefBrowser::buildCommandGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" Action Commands "), this);
    auto *column = new QVBoxLayout(group);
    auto *state = new QHBoxLayout;
    state->addWidget(new QLabel(QStringLiteral("Current Action:")));
    lbCurrentAction = new QLabel;
    lbCurrentAction->setObjectName(QStringLiteral("lbCurrentAction"));
    QFont bold = lbCurrentAction->font();
    bold.setBold(true);
    lbCurrentAction->setFont(bold);
    // The width fits "CHANGE SELECTED " plus the member's entity word and two spaces, so shorter
    // state texts do not resize the label.
    lbCurrentAction->setMinimumWidth(lbCurrentAction->fontMetrics().horizontalAdvance(
        QStringLiteral("CHANGE SELECTED ") + logic_.member().entityWord + QStringLiteral("  ")));
    state->addWidget(lbCurrentAction, 1);
    column->addLayout(state);

    DBNavigator2 = new QWidget(group);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    auto *buttons = new QGridLayout(DBNavigator2);
    buttons->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char *, Command> commands[] = {{"Insert", Command::Insert}, {"Delete", Command::Delete},
                                                         {"Edit", Command::Edit},     {"Post", Command::Post},
                                                         {"Cancel", Command::Cancel}, {"Refresh", Command::Refresh}};
    int i = 0;
    for (const auto &[caption, command] : commands) {
        QPushButton *b = button(QString::fromLatin1(caption), DBNavigator2);
        b->setMinimumHeight(30);
        connect(b, &QPushButton::clicked, this, [this, command] { runCommand(command); });
        // The commands are laid out three to a row: Insert, Delete, Edit, then Post, Cancel,
        // Refresh. commands_ is keyed by int(command) for updateTexts and commandButton.
        buttons->addWidget(b, i / 3, i % 3);
        commands_.insert(int(command), b);
        ++i;
    }
    column->addWidget(DBNavigator2);
    column->addStretch();
    return group;
}

void RefBrowser::focusFirstEditField()
{
    const QList<EditField> &fields = logic_.member().editFields;
    const int first = logic_.member().firstEditField;
    // An index past the list, or a column with no editor, leaves the focus where it is.
    if (first < fields.size())
        if (QWidget *editor = editors_.value(fields[first].column))
            editor->setFocus();
}

void RefBrowser::runCommand(Command command)
{
    // The first field gets focus before the command and again after, since the command may change
    // the row and state shown.
    focusFirstEditField();
    logic_.run(command);
    // The texts are refreshed here directly, not left to a stateChanged signal.
    updateTexts();
    focusFirstEditField();
}

void RefBrowser::search()
{
    // With no kind checked, checkedId is -1, which is clamped to 0, the first search.
    logic_.search(edSearch->text(), std::max(findChoices->checkedId(), 0));
}

void RefBrowser::updateTexts()
{
    lbCount->setText(logic_.countText());
    lbCurrentAction->setText(logic_.stateText());
    const DataSetState state = logic_.table().state();
    const bool browsing = state == DataSetState::Browse;
    const bool editing = state == DataSetState::Edit || state == DataSetState::Insert;
    // A negative current record means there is no row, so Delete and Edit stay off.
    const bool hasRow = logic_.table().currentRecord() >= 0;
    // All six command buttons are inserted by buildCommandGroup, so these lookups find one.
    commands_.value(int(Command::Insert))->setEnabled(browsing);
    commands_.value(int(Command::Delete))->setEnabled(browsing && hasRow);
    commands_.value(int(Command::Edit))->setEnabled(browsing && hasRow);
    commands_.value(int(Command::Post))->setEnabled(editing);
    commands_.value(int(Command::Cancel))->setEnabled(editing);
    commands_.value(int(Command::Refresh))->setEnabled(state != DataSetState::Inactive);
    for (QPushButton *b : navigation_)
        b->setEnabled(state != DataSetState::Inactive);
}

void RefBrowser::loadEditors()
{
    // Raised so the signals from setText, setDate and the combo changes below are not forwarded as
    // edits.
    loading_ = true;
    for (const EditField &field : logic_.member().editFields) {
        QWidget *editor = editors_.value(field.column);
        const QVariant value = logic_.value(field.column);
        switch (field.kind) {
        case EditField::Kind::Text:
        case EditField::Kind::Integer: {
            auto *edit = static_cast<QLineEdit *>(editor);
            if (field.kind == EditField::Kind::Text)
                edit->setMaxLength(std::max(logic_.table().maxLength(field.column), 1));
            edit->setText(value.toString());
            break;
        }
        case EditField::Kind::Lookup: {
            auto *combo = static_cast<QComboBox *>(editor);
            combo->clear();
            // The empty first item stands for none. A null value selects it, and so does a value
            // not among the choices, because findData's -1 is clamped to 0.
            combo->addItem(QString(), QVariant());
            for (const ListChoice &choice : logic_.choices(field.column))
                combo->addItem(choice.text, choice.key);
            const int at = value.isNull() ? 0 : combo->findData(value);
            combo->setCurrentIndex(std::max(at, 0));
            break;
        }
        case EditField::Kind::BirthDate:
            birthDate->setDate(logic_.birthDateToShow().value_or(NoBirthDate));
            break;
        case EditField::Kind::Picture:
            break;
        }
    }
    // The picture case above does nothing; the picture is shown once here instead.
    showPicture();
    loading_ = false;
}

void RefBrowser::showPicture()
{
    if (!pictureView)
        return;
    const QImage image = logic_.picture();
    // The image is scaled to the label less 4 pixels, 146×106, keeping its aspect ratio, so
    // 400×200 becomes 146×73.
    if (image.isNull())
        pictureView->clear();
    else
        pictureView->setPixmap(QPixmap::fromImage(
            image.scaled(pictureView->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void RefBrowser::selectCurrentRow()
{
    // The earlier value is restored rather than cleared, so a caller that already raised loading_
    // keeps it raised.
    const bool wasLoading = loading_;
    loading_ = true;
    const int row = logic_.table().currentRecord();
    if (row >= 0) {
        // The table row is mapped through the proxy to the row the grid shows.
        const QModelIndex shown = sorted_->mapFromSource(sorted_->sourceModel()->index(row, 0));
        dbg->selectRow(shown.row());
        dbg->scrollTo(shown);
    } else {
        dbg->clearSelection();
    }
    loading_ = wasLoading;
}

void RefBrowser::fixTabOrder()
{
    // The tab order follows the window top to bottom: search strip, leagues, grid, navigation,
    // edit fields, picture buttons, commands, then Back.
    QList<QWidget *> order{edSearch, btnBrowse};
    for (QAbstractButton *choice : findChoices->buttons())
        order << choice;
    if (chkShowLeagues)
        order << chkShowLeagues << leaguesList;
    order << dbg;
    for (QPushButton *b : navigation_)
        order << b;
    const QList<EditField> &fields = logic_.member().editFields;
    for (const EditField &field : fields)
        if (field.kind != EditField::Kind::Picture)
            order << editors_.value(field.column);
    order << pictureButtons_;
    for (const Command c : {Command::Insert, Command::Delete, Command::Edit, Command::Post, Command::Cancel,
                            Command::Refresh})
        order << commands_.value(int(c));
    order << backButton;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool RefBrowser::eventFilter(QObject *watched, QEvent *event)
{
    // Typing in either grid can start a search. When startSearchWithKey takes the key, the event
    // is consumed so the grid does not act on it as well.
    if ((watched == dbg || watched == leaguesList) && event->type() == QEvent::KeyPress && logic_.hasSearch()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (startSearchWithKey(key, edSearch))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RefBrowser::reject()
{
    // The window closes only when logic_.close() agrees, and Escape comes here too.
    if (logic_.close())
        QDialog::reject();
}
