/*
 * A table model of one side's players. It has two player columns, then the box-score columns in
 * BoxColumns order, then the statistic-line fields, with a totals row after the players.
 * setBoxScore supplies the rows and plus-minus and keeps each player's earlier time and line,
 * matched by shirt number. setTimesOnCourt and setStatLines fill those in separately, and
 * setBoxTotals chooses what the totals row sums. A box-score update with the same number of rows
 * announces only the changed cells, while a changed row count resets the model. ShownRowsFilter
 * can hide unmarked players but always keeps the totals row.
 */
#include "console/SideStatsModel.h"

#include "common/MatchState.h"

namespace {

// How a box-score column is written: one count, made/attempted, the three
// rebound counts, time on court or plus-minus.
struct BoxColumnShown
{
    // The kind decides which fields boxText reads. Count uses `made`; MadeAttempted uses `made`
    // and `attempted`; Rebounds, Minutes and PlusMinus use neither, so their BC_SHIRT defaults are
    // never read.
    enum Kind { Count, MadeAttempted, Rebounds, Minutes, PlusMinus } kind;
    const char *header;
    const char *tip;
    BoxColumn made = BC_SHIRT, attempted = BC_SHIRT;
};

// The array order is the column order after the player columns: MIN is column 2, PTS column 3, and
// so on. headerData and boxText index it by column minus PlayerColumns.
constexpr BoxColumnShown BoxColumns[] = {
    {BoxColumnShown::Minutes, "MIN", "Minutes on court"},
    {BoxColumnShown::Count, "PTS", "Points", BC_POINTS},
    {BoxColumnShown::MadeAttempted, "2P", "Two-point shots made/attempted", BC_TWO_MADE, BC_TWO_ATTEMPTED},
    {BoxColumnShown::MadeAttempted, "3P", "Three-point shots made/attempted", BC_THREE_MADE, BC_THREE_ATTEMPTED},
    {BoxColumnShown::MadeAttempted, "FT", "Free throws made/attempted", BC_FT_MADE, BC_FT_ATTEMPTED},
    {BoxColumnShown::Rebounds, "REB O/D/T", "Rebounds offensive/defensive/total"},
    {BoxColumnShown::Count, "AST", "Assists", BC_ASSISTS},
    {BoxColumnShown::Count, "STL", "Steals", BC_STEALS},
    {BoxColumnShown::Count, "TO", "Turnovers", BC_TURNOVERS},
    {BoxColumnShown::Count, "BLK", "Blocks", BC_BLOCKS},
    {BoxColumnShown::Count, "PF", "Personal fouls", BC_FOULS},
    {BoxColumnShown::PlusMinus, "+/-", "Plus-minus: points scored less points conceded while on court"},
    {BoxColumnShown::Count, "EFF", "Efficiency index", BC_INDEX},
};
constexpr int PlayerColumns = 2; // number and name
// Thirteen box columns, so the statistic-line fields start at column 15.
constexpr int ShownBoxColumns = int(std::size(BoxColumns));

// The statistic lines' columns as the view shows them: the shirt number is
// the player column, the line's key means nothing to a statistician.
QList<StatLineField> shownLineFields()
{
    QList<StatLineField> fields = statLineFields();
    fields.removeIf([](const StatLineField &f) {
        return f.name == QLatin1String("ID_STAT") || f.name == QLatin1String("DRES");
    });
    return fields;
}

// A stored 100 is shown as "00"; every other number is shown as it is.
QString shirtText(int shirt) { return shirt == 100 ? QStringLiteral("00") : QString::number(shirt); }

} // namespace

SideStatsModel::SideStatsModel(int side, QObject *parent)
    : QAbstractTableModel(parent), side_(side), lineFields_(shownLineFields())
{
}

// Columns 0 and 1 are the player, columns 2 to 14 the box score, and column 15 onward the
// statistic lines.
SideStatsModel::Group SideStatsModel::group(int column) const
{
    if (column < PlayerColumns)
        return Group::Player;
    return column < PlayerColumns + ShownBoxColumns ? Group::BoxScore : Group::StatLines;
}

void SideStatsModel::setBoxScore(const BoxSide &box, const QHash<int, int> &plusMinus)
{
    // box_ is kept so that takeTotals can build the totals again when setBoxTotals changes the
    // flags.
    box_ = box;
    std::vector<Row> rows;
    rows.reserve(box.players.size());
    for (const BoxRow &player : box.players) {
        const int shirt = player.count(BC_SHIRT);
        // A line and a time stay with their player until they are read again.
        const auto kept = std::find_if(rows_.begin(), rows_.end(),
                                       [shirt](const Row &r) { return r.box.count(BC_SHIRT) == shirt; });
        // A player not seen before starts with no time and no line.
        Row row = kept != rows_.end() ? *kept : Row{};
        row.box = player;
        row.plusMinus = plusMinus.value(shirt);
        rows.push_back(row);
    }
    // A player added or removed moves the totals row's index, so the views are reset instead of
    // being told about cells.
    if (rows.size() != rows_.size()) {
        beginResetModel();
        rows_ = std::move(rows);
        takeTotals();
        endResetModel();
        return;
    }
    // After the swap, `rows` holds the previous rows, which are compared with the new ones below.
    std::swap(rows_, rows);
    const Row totalsBefore = totals_;
    takeTotals();
    for (size_t r = 0; r < rows_.size(); ++r)
        announceChanges(int(r), rows[r], rows_[r]);
    // The totals row sits at index rows_.size(), just after the last player.
    announceChanges(int(rows_.size()), totalsBefore, totals_);
}

void SideStatsModel::announceChanges(int row, const Row &before, const Row &after)
{
    // Time and line changes are announced by their own setters, so only box columns and plus-minus
    // are compared here.
    if (before.box.columns == after.box.columns && before.plusMinus == after.plusMinus)
        return;
    const BoxRow &was = before.box, &is = after.box;
    const int lastBoxColumn = PlayerColumns + ShownBoxColumns - 1;
    // A changed mark (bold on court, red fouled out, the starter's "*") or
    // player repaints the whole row.
    if (was.count(BC_SHIRT) != is.count(BC_SHIRT) || was.count(BC_ON_COURT) != is.count(BC_ON_COURT) ||
        was.count(BC_STARTER) != is.count(BC_STARTER) || was.fouledOut() != is.fouledOut() ||
        was.surname != is.surname || was.firstName != is.firstName) {
        emit dataChanged(index(row, 0), index(row, lastBoxColumn));
        return;
    }
    // Otherwise only the cells whose text changed, so that a view measures
    // and paints a few cells after an entry, not the table.
    const bool totals = isTotals(row);
    // Changed cells are announced in runs. For example, if PTS (1), 2P (2) and REB (5) changed, it
    // emits columns 3 to 4 and then 7 to 7. The loop goes one step past the last column so that a
    // run reaching the end is closed.
    int runStart = -1;
    for (int c = 0; c <= ShownBoxColumns; ++c) {
        const bool changed = c < ShownBoxColumns && boxText(before, c, totals) != boxText(after, c, totals);
        if (changed && runStart < 0)
            runStart = c;
        if (!changed && runStart >= 0) {
            emit dataChanged(index(row, PlayerColumns + runStart), index(row, PlayerColumns + c - 1));
            runStart = -1;
        }
    }
}

void SideStatsModel::setTimesOnCourt(const QHash<int, TimeOnCourt> &times)
{
    TimeOnCourt total;
    for (Row &row : rows_) {
        // A player missing from `times` gets a default-constructed time rather than none, so after
        // this call every row, the totals included, has a time set.
        row.time = times.value(row.box.count(BC_SHIRT));
        total.seconds += row.time->seconds;
    }
    totals_.time = total;
    // Only the MIN column (column 2) changes, over every row including the totals.
    emit dataChanged(index(0, PlayerColumns), index(rowCount() - 1, PlayerColumns));
}

void SideStatsModel::setBoxTotals(bool onCourtOnly, bool ofShownRowsOnly)
{
    totalsOnCourtOnly_ = onCourtOnly;
    totalsOfShownOnly_ = ofShownRowsOnly;
    takeTotals();
    // Only the totals row is repainted, across all its columns.
    emit dataChanged(index(rowCount() - 1, 0), index(rowCount() - 1, columnCount() - 1));
}

void SideStatsModel::takeTotals()
{
    // Only the totals row's box is rebuilt here; its time and line come from their own setters.
    totals_.box = box_.view(totalsOnCourtOnly_, totalsOfShownOnly_).totals;
}

void SideStatsModel::setStatLines(const std::vector<StatLine> &lines, const StatLine &totals, const QSet<int> &actors)
{
    for (Row &row : rows_) {
        const int shirt = row.box.count(BC_SHIRT);
        const auto line =
            std::find_if(lines.begin(), lines.end(), [shirt](const StatLine &l) { return l.DRES == shirt; });
        // Lines are matched by DRES against the shirt number; a player with no line shows empty
        // statistic cells.
        row.line = line != lines.end() ? std::optional<StatLine>(*line) : std::nullopt;
    }
    totals_.line = totals;
    lineActors_ = actors;
    statLinesRead_ = true;
    // Only the statistic-line columns, from column 15 on, are announced.
    emit dataChanged(index(0, PlayerColumns + ShownBoxColumns), index(rowCount() - 1, columnCount() - 1));
}

int SideStatsModel::rowCount(const QModelIndex &parent) const
{
    // The extra row is the totals row, which exists even with no players (it is then row 0).
    return parent.isValid() ? 0 : int(rows_.size()) + 1;
}

int SideStatsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : PlayerColumns + ShownBoxColumns + int(lineFields_.size());
}

QString SideStatsModel::boxText(const Row &row, int boxColumn, bool totals) const
{
    const BoxColumnShown &shown = BoxColumns[boxColumn];
    const BoxRow &b = row.box;
    switch (shown.kind) {
    case BoxColumnShown::Count:
        // The index rounded as the reports round it; the totals row shows the side's.
        return shown.made == BC_INDEX ? QString::number(roundHalfEven(b[BC_INDEX]))
                                       : QString::number(b.count(shown.made));
    case BoxColumnShown::MadeAttempted:
        return QStringLiteral("%1/%2").arg(b.count(shown.made)).arg(b.count(shown.attempted));
    case BoxColumnShown::Rebounds:
        return QStringLiteral("%1/%2/%3").arg(b.count(BC_OFF_REBOUNDS)).arg(b.count(BC_DEF_REBOUNDS)).arg(b.count(BC_REBOUNDS));
    case BoxColumnShown::Minutes:
        // The cell stays empty until setTimesOnCourt has given the row a time.
        return row.time ? QString::number(row.time->minutes()) : QString();
    case BoxColumnShown::PlusMinus:
        if (totals)
            return QString();
        // A positive balance gets a plus sign, so 3 is shown as "+3", 0 as "0" and -2 as "-2".
        return row.plusMinus > 0 ? QStringLiteral("+%1").arg(row.plusMinus) : QString::number(row.plusMinus);
    }
    return QString();
}

QString SideStatsModel::text(int r, int column) const
{
    const bool totals = isTotals(r);
    const Row &row = totals ? totals_ : rows_[size_t(r)];
    if (column == 0)
        return totals ? QString() : shirtText(row.box.count(BC_SHIRT));
    if (column == 1) {
        if (totals)
            return QStringLiteral("Totals");
        // "*" marks a starter, as in the line-up dialogs.
        return (row.box.count(BC_STARTER) ? QStringLiteral("*") : QString()) +
               shortPlayerName(row.box.surname, row.box.firstName);
    }
    if (group(column) == Group::BoxScore)
        return boxText(row, column - PlayerColumns, totals);
    if (!row.line)
        return QString();
    // The field is looked up by its name, found at column minus 15 in lineFields_.
    return QString::number(row.line->field(lineFields_[column - PlayerColumns - ShownBoxColumns].name));
}

QVariant SideStatsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int r = index.row();
    const bool totals = isTotals(r);
    const BoxRow &box = totals ? totals_.box : rows_[size_t(r)].box;
    switch (role) {
    case Qt::DisplayRole:
        return text(r, index.column());
    case Qt::TextAlignmentRole:
        return int(index.column() == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    case Qt::ToolTipRole: {
        if (totals || index.column() != 1)
            return {};
        QStringList facts;
        if (box.count(BC_STARTER))
            facts << QStringLiteral("starter");
        if (box.count(BC_ON_COURT))
            facts << QStringLiteral("on court");
        if (box.fouledOut())
            facts << QStringLiteral("fouled out");
        // The totals row was excluded above, so rows_[r] is a player's row here.
        const auto &time = rows_[size_t(r)].time;
        if (time)
            facts << QStringLiteral("%1:%2 on court")
                         .arg(time->minutes())
                         .arg(time->remainingSeconds(), 2, 10, QLatin1Char('0'));
        // For example, "John Smith: starter, on court, 4:07 on court", with the seconds padded to
        // two digits.
        return QStringLiteral("%1 %2: %3").arg(box.firstName, box.surname, facts.join(QStringLiteral(", ")));
    }
    case OnCourtRole:
        // The custom roles answer false for the totals row, so the filter and any view can rely on
        // them for players only.
        return !totals && box.count(BC_ON_COURT) == 1;
    case StarterRole:
        return !totals && box.count(BC_STARTER) == 1;
    case FouledOutRole:
        return !totals && box.fouledOut();
    case TotalsRole:
        return totals;
    case LineActorRole:
        // lineActors_ holds shirt numbers, as given to setStatLines.
        return !totals && lineActors_.contains(box.count(BC_SHIRT));
    default:
        return {};
    }
}

QVariant SideStatsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers are given; rows have no header.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const bool tip = role == Qt::ToolTipRole;
    if (role != Qt::DisplayRole && !tip)
        return {};
    if (section < PlayerColumns)
        return section == 0 ? (tip ? QStringLiteral("Shirt number") : QStringLiteral("No"))
                            : (tip ? QStringLiteral("* starter") : QStringLiteral("Player"));
    if (group(section) == Group::BoxScore) {
        const BoxColumnShown &shown = BoxColumns[section - PlayerColumns];
        return QString::fromLatin1(tip ? shown.tip : shown.header);
    }
    const StatLineField &field = lineFields_[section - PlayerColumns - ShownBoxColumns];
    // The tip shows the field's name and the display shows its caption.
    return tip ? field.name : field.caption;
}

void ShownRowsFilter::setMarkedOnly(bool markedOnly)
{
    markedOnly_ = markedOnly;
    // invalidateFilter runs filterAcceptsRow again for every row.
    invalidateFilter();
}

bool ShownRowsFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!markedOnly_)
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    // The totals row always passes; any other row passes only when the chosen role_ answers true.
    return index.data(SideStatsModel::TotalsRole).toBool() || index.data(role_).toBool();
}
