/*
 * Shows one side's statistics through a filter proxy over SideStatsModel, keeping the player
 * columns plus one group of columns. PlayerRowDelegate styles rows from the model's totals,
 * on-court and fouled-out roles, and can paint the first column in a team colour. Column widths
 * are kept in the view itself: widenFor reacts to data changes and only grows the changed columns,
 * while fitColumns re-measures every column when rows are reset, reordered, inserted or removed.
 * minimumSizeHint asks for room for a full roster plus the totals row, so the vertical scroll bar
 * can stay off.
 */
#include "console/widgets/PlayerTableView.h"

#include "common/MatchState.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

class PlayerRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Both colours start invalid, so nothing is team-coloured until setTeamColor is called.
    QColor teamColor, teamText;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The totals role is tested first, so a totals row stays grey even if it also reports on
        // court.
        const bool totals = index.data(SideStatsModel::TotalsRole).toBool();
        if (totals || index.data(SideStatsModel::OnCourtRole).toBool())
            option->font.setBold(true);
        if (totals)
            option->backgroundBrush = QColor(225, 225, 225);
        else if (index.data(SideStatsModel::OnCourtRole).toBool())
            option->backgroundBrush = QColor(255, 244, 200);
        if (index.data(SideStatsModel::FouledOutRole).toBool())
            option->palette.setColor(QPalette::Text, QColor(200, 0, 0));
        // This check comes last, so in non-totals rows the team colour replaces the on-court
        // background and the fouled-out red text in column 0.
        if (index.column() == 0 && !totals && teamColor.isValid()) {
            option->backgroundBrush = teamColor;
            option->palette.setColor(QPalette::Text, teamText);
        }
    }
};

// The width that minimumSizeHint sets aside for column 1, the name, which is left out of its
// per-column sum.
constexpr int NameWidth = 110;

} // namespace

PlayerTableView::PlayerTableView(SideStatsModel &model, SideStatsModel::Group group, int markRole, QWidget *parent)
    : QTableView(parent), filter_(markRole)
{
    filter_.setSourceModel(&model);
    setModel(&filter_);
    setItemDelegate(new PlayerRowDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height lets minimumSizeHint count rows as multiples of defaultSectionSize.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3);
    horizontalHeader()->setMinimumSectionSize(20);
    // The names take the box score's spare width; the wide statistic lines scroll instead.
    if (group == SideStatsModel::Group::BoxScore)
        horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Columns fit their text. A header sizing its sections to their contents
    // measures every cell after any change (about a millisecond an entry):
    // this view measures the changed cells and widens, and measures the whole
    // table when its rows change.
    connect(&filter_, &QAbstractItemModel::dataChanged, this, &PlayerTableView::widenFor);
    connect(&filter_, &QAbstractItemModel::modelReset, this, &PlayerTableView::fitColumns);
    connect(&filter_, &QAbstractItemModel::layoutChanged, this, &PlayerTableView::fitColumns);
    connect(&filter_, &QAbstractItemModel::rowsInserted, this, &PlayerTableView::fitColumns);
    connect(&filter_, &QAbstractItemModel::rowsRemoved, this, &PlayerTableView::fitColumns);
    // A column is shown only if it belongs to the player group or to this view's own group.
    for (int c = 0; c < model.columnCount(); ++c) {
        const auto g = model.group(c);
        setColumnHidden(c, g != SideStatsModel::Group::Player && g != group);
    }
    // Every column of the box score in sight.
    setHorizontalScrollBarPolicy(group == SideStatsModel::Group::BoxScore ? Qt::ScrollBarAlwaysOff
                                                                          : Qt::ScrollBarAsNeeded);
    // Vertical scrolling is off because minimumSizeHint already asks for every roster row.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Unlike widenFor, this can also narrow columns. The stretched name column is skipped because the
// header sizes it. updateGeometry makes the layout read minimumSizeHint again.
void PlayerTableView::fitColumns()
{
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c) && horizontalHeader()->sectionResizeMode(c) != QHeaderView::Stretch)
            resizeColumnToContents(c);
    updateGeometry();
}

// Widths only grow here: a value that gets shorter keeps its old width until the next fitColumns.
// Example: a column 60 wide whose cell hint is 63 with the grid on becomes 64; a hint of 50 leaves
// it at 60.
void PlayerTableView::widenFor(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    bool widened = false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // One extra pixel is added when the grid is drawn, for the line between cells.
    const int grid = showGrid() ? 1 : 0;
    for (int c = topLeft.column(); c <= bottomRight.column(); ++c) {
        if (isColumnHidden(c) || horizontalHeader()->sectionResizeMode(c) == QHeaderView::Stretch)
            continue;
        int width = columnWidth(c);
        for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
            const QModelIndex cell = model()->index(r, c);
            width = std::max(width, itemDelegateForIndex(cell)->sizeHint(option, cell).width() + grid);
        }
        if (width > columnWidth(c)) {
            setColumnWidth(c, width);
            widened = true;
        }
    }
    if (widened)
        updateGeometry();
}

void PlayerTableView::setTeamColor(const QColor &color, const QColor &text)
{
    // The cast depends on the PlayerRowDelegate installed by the constructor.
    auto *delegate = static_cast<PlayerRowDelegate *>(itemDelegate());
    delegate->teamColor = color;
    delegate->teamText = text;
    // The colours are delegate state, not model data, so no model signal triggers a repaint; the
    // viewport is repainted by hand.
    viewport()->update();
}

QSize PlayerTableView::minimumSizeHint() const
{
    // A full roster and the totals row, never a scroll bar between the
    // statistician and a player.
    const int rows = rosterSize + 1;
    // Example: a 20-pixel header, a roster of 12 plus totals at 18 pixels a row and a 1-pixel
    // frame give 20 + 13 * 18 + 2 = 256.
    int height = horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize() +
                 2 * frameWidth();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        height += horizontalScrollBar()->sizeHint().height();
    int width = QTableView::minimumSizeHint().width();
    // With the scroll bar off (the box score), the width is built column by column: each visible
    // column except the name column gets the larger of its content and header hints, and NameWidth
    // stands in for the name.
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        // Wide enough for every column, and for a surname beside them.
        width = 2 * frameWidth() + NameWidth;
        for (int c = 0; c < model()->columnCount(); ++c)
            if (!isColumnHidden(c) && c != 1)
                width += std::max(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c));
    }
    return {width, height};
}
