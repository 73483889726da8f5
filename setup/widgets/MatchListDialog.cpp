/*
 * Builds the dialog shared by the match chooser and the export window: a search strip, a list of
 * match panels, and a row for buttons that subclasses add. A MatchChooser loaded at construction
 * holds the records and a current record; the list model and the panel delegate both read fields
 * from it by row. The list's current row and the chooser's current record follow each other:
 * moving in the list calls moveTo, and a successful search or the opening selection moves the list
 * to currentRecord. Double-click, Enter, Return or Space in the list call panelChosen, which
 * subclasses override.
 */
#include "setup/widgets/MatchListDialog.h"
#include "setup/widgets/SearchKeys.h"

#include <QAbstractListModel>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

const QColor SelectedPanel(204, 255, 204);
const QColor Separator(0, 0, 255);

// The matches as rows of a list; the panels read the chooser itself.
class MatchListModel final : public QAbstractListModel
{
public:
    MatchListModel(MatchChooser &chooser, QObject *parent) : QAbstractListModel(parent), chooser_(chooser) {}
    // A flat list: only the invisible root has children, one per chooser record.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : chooser_.recordCount(); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the caption is given, for display and accessibility; the delegate draws the rest of
        // the panel straight from the chooser.
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return QVariant();
        return chooser_.fieldValue(index.row(), MatchChooser::NAZIV);
    }

private:
    MatchChooser &chooser_;
};

// One match as a panel: caption and date, status, the clubs, league and round.
class MatchPanelDelegate final : public QStyledItemDelegate
{
public:
    MatchPanelDelegate(MatchChooser &chooser, QObject *parent) : QStyledItemDelegate(parent), chooser_(chooser) {}

    // Four text lines of font height plus 3, and 14 for the margins; a font height of 15 gives 4 ×
    // 18 + 14 = 86 pixels.
    static int panelHeight(const QFontMetrics &fm) { return 4 * (fm.height() + 3) + 14; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Every panel has the same height and the view's width, which is why the list can use
        // uniform item sizes.
        return QSize(option.rect.width(), panelHeight(option.fontMetrics));
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int row = index.row();
        auto text = [&](int field) { return chooser_.fieldValue(row, field).toString(); };
        const bool selected = option.state & QStyle::State_Selected;

        painter->save();
        // A selected panel gets the light green fill; others take the palette's base colour.
        painter->fillRect(option.rect, selected ? SelectedPanel : option.palette.base().color());
        painter->setPen(option.palette.text().color());
        const QFontMetrics fm = option.fontMetrics;
        const int line = fm.height() + 3;
        // Text is inset 10 pixels left and right and 6 top and bottom.
        QRect r = option.rect.adjusted(10, 6, -10, -6);
        auto lineRect = [&](int n) { return QRect(r.left(), r.top() + n * line, r.width(), line); };

        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->drawText(lineRect(0), Qt::AlignLeft | Qt::AlignVCenter, text(MatchChooser::NAZIV));
        painter->setFont(option.font);
        const QDateTime when = chooser_.fieldValue(row, MatchChooser::DATUMVREME).toDateTime();
        // The date shares the caption's line on the right; an invalid date leaves that side empty.
        painter->drawText(lineRect(0), Qt::AlignRight | Qt::AlignVCenter,
                          when.isValid() ? when.toString(QStringLiteral("dd.MM.yyyy.  HH:mm")) : QString());
        painter->drawText(lineRect(1), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Status: ") + text(MatchChooser::REZULTAT));
        painter->drawText(lineRect(2), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Home: ") + text(MatchChooser::DOMACIN));
        painter->drawText(lineRect(2), Qt::AlignRight | Qt::AlignVCenter, text(MatchChooser::LIGA));
        painter->drawText(lineRect(3), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Guest: ") + text(MatchChooser::GOST));
        painter->drawText(lineRect(3), Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("Round: ") + text(MatchChooser::KOLO));

        painter->setPen(QPen(Separator, 1));
        // The blue line at each panel's bottom edge separates neighbouring panels.
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

private:
    MatchChooser &chooser_;
};

// Enter belongs to the search box and the list, not to a default button.
QPushButton *plainButton(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

MatchListDialog::MatchListDialog(DataModule &module, const QString &title, QWidget *owner) : QDialog(owner), chooser_(module)
{
    setWindowTitle(title);
    // Loaded before the model is created, so the first rowCount already sees the records.
    chooser_.load();
    auto *layout = new QVBoxLayout(this);

    auto *strip = new QHBoxLayout;
    auto *searchLabel = new QLabel(QStringLiteral("Search:"), this);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    searchLabel->setBuddy(edSearch);
    btnBrowse = plainButton(QStringLiteral("Find Next"), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    rgFind = new QButtonGroup(this);
    auto *byTeams = new QRadioButton(QStringLiteral("By Teams"), this);
    auto *byLeague = new QRadioButton(QStringLiteral("By League"), this);
    byTeams->setChecked(true);
    // The button ids are the SearchBy values, so search can turn checkedId straight back into a
    // SearchBy.
    rgFind->addButton(byTeams, int(MatchChooser::SearchBy::Teams));
    rgFind->addButton(byLeague, int(MatchChooser::SearchBy::League));
    strip->addWidget(searchLabel);
    strip->addWidget(edSearch, 1);
    strip->addWidget(btnBrowse);
    strip->addWidget(byTeams);
    strip->addWidget(byLeague);
    layout->addLayout(strip);
    connect(btnBrowse, &QPushButton::clicked, this, &MatchListDialog::search);
    connect(edSearch, &QLineEdit::returnPressed, this, &MatchListDialog::search);
    // Picking a search mode returns focus to the search box.
    connect(rgFind, &QButtonGroup::idClicked, this, [this] { edSearch->setFocus(); });

    matches = new QListView(this);
    matches->setObjectName(QStringLiteral("matches"));
    matches->setModel(new MatchListModel(chooser_, this));
    matches->setItemDelegate(new MatchPanelDelegate(chooser_, this));
    matches->setSelectionMode(QAbstractItemView::SingleSelection);
    matches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    matches->setUniformItemSizes(true);
    matches->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The list shows exactly VisiblePanels panels: VisiblePanels panel heights plus the frame on
    // both sides.
    matches->setFixedHeight(VisiblePanels * MatchPanelDelegate::panelHeight(matches->fontMetrics()) +
                            2 * matches->frameWidth());
    matches->setMinimumWidth(560);
    // The filter gives the list its own Enter, Space, Esc and type-to-search keys.
    matches->installEventFilter(this);
    layout->addWidget(matches, 1);
    connect(matches, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        // The chooser is moved to the clicked row before panelChosen, so subclasses act on that
        // match.
        chooser_.moveTo(index.row());
        panelChosen();
    });

    buttons_ = new QHBoxLayout;
    // The stretch comes first, so buttons added later line up on the right.
    buttons_->addStretch();
    layout->addLayout(buttons_);

    setTabOrder(edSearch, btnBrowse);
    setTabOrder(btnBrowse, byTeams);
    setTabOrder(byTeams, byLeague);
    setTabOrder(byLeague, matches);

    // Connected after setModel, since the selection model belongs to the model set there.
    connect(matches->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now) {
                if (now.isValid())
                    chooser_.moveTo(now.row());
            });
    // Setting the current index here also fires currentChanged, which moves the chooser to the row
    // it already holds.
    selectCurrent();
    matches->setFocus();
}

QPushButton *MatchListDialog::addButton(const QString &caption, const QString &objectName)
{
    QPushButton *button = plainButton(caption, this);
    button->setMinimumSize(110, 32);
    button->setObjectName(objectName);
    buttons_->addWidget(button);
    return button;
}

void MatchListDialog::selectCurrent()
{
    const int row = chooser_.currentRecord();
    // A negative record, as with no matches, leaves the list without a current row.
    if (row < 0)
        return;
    const QModelIndex index = matches->model()->index(row, 0);
    matches->setCurrentIndex(index);
    matches->scrollTo(index);
}

void MatchListDialog::search()
{
    // The list moves only when the search finds a match; otherwise the selection stays where it
    // was.
    if (chooser_.search(edSearch->text(), MatchChooser::SearchBy(rgFind->checkedId())))
        selectCurrent();
}

bool MatchListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == matches && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            panelChosen();
            return true;
        case Qt::Key_Escape:
            // Calls the virtual reject, so each subclass's own Cancel runs.
            reject();
            return true;
        default:
            break;
        }
        // Other keys may move into the search box; startSearchWithKey's true result consumes the
        // key.
        if (startSearchWithKey(key, edSearch))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
