/*
 * Keeps one reference table's rows in memory as a list of maps, with a current row and a browse,
 * edit or insert state, and adapts them to a grid. open reads column facts from the catalogue and
 * loads the rows. insert, edit and setValue change only the in-memory row. post checks required
 * and text columns, applies the unique-name rule inside a conflict-retrying database call, writes
 * through ReferenceTableStore, commits retaining and reloads on the written key. RefTableModel
 * resets on rowsReset and repaints a row on valueChanged, and RefSortModel orders cells by their
 * stored values with empty cells last.
 */
#include "setup/RefBrowserTable.h"

#include "data/FbClient.h"
#include "data/ReferenceTableStore.h"
#include "data/TableObject.h"
#include "data/DataModule.h"
#include "data/TextColumns.h"

#include "common/NameOrder.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Null, invalid and whitespace-only strings all count as empty, so a required column holding only
// spaces is refused like one with no value; a number such as 0 counts as filled.
bool isEmptyValue(const QVariant &value)
{
    return value.isNull() || !value.isValid() ||
           (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

// Builds the name a DuplicateName refusal shows: the rule's columns, each trimmed, joined by one
// space, so " X " and "Y" become "X Y".
QString typedName(const QVariantMap &row, const UniqueName &rule)
{
    QStringList names;
    for (const QString &column : rule.columns)
        names << row.value(column).toString().trimmed();
    return names.join(QLatin1Char(' '));
}

} // namespace

// The exception's what() text is the column name itself; the column is also kept as a QString for
// the caller.
RefTable::MissingValue::MissingValue(const QString &column)
    : std::runtime_error(column.toStdString()), column(column)
{
}

// Here what() carries the reason text, not the column.
RefTable::TextRefused::TextRefused(const QString &column, const QString &why)
    : std::runtime_error(why.toStdString()), column(column), why(why)
{
}

RefTable::DuplicateName::DuplicateName(const QString &name) : std::runtime_error(name.toStdString()), name(name) {}

// Only stores its arguments; nothing is read until open, so state() answers Inactive until then.
RefTable::RefTable(DataModule &module, QString tableObject, QString keyColumn, QStringList writable, QObject *parent)
    : QObject(parent), module_(module), tableObject_(std::move(tableObject)), keyColumn_(std::move(keyColumn)),
      writable_(std::move(writable))
{
}

// Looks the table object up in the data module on each call instead of holding a reference.
TableObject &RefTable::tableObject() const { return module_.table(tableObject_); }

QString RefTable::tableName() const { return tableObject().table(); }

// A list that is not open reports Inactive whatever state_ holds.
DataSetState RefTable::state() const { return open_ ? state_ : DataSetState::Inactive; }

// An fb::Error from opening the table object, reading the catalogue or loading rows leaves a
// closed, empty list with no current row. Either way listeners get stateChanged, and the result
// tells whether rows are shown.
bool RefTable::open()
{
    try {
        TableObject &table = tableObject();
        if (!table.isOpen())
            table.open(module_.db());
        // The catalogue is read before the rows so post's required and length checks have facts to
        // work from.
        readCatalogue();
        open_ = true;
        state_ = DataSetState::Browse;
        // No key to keep, so the first row becomes current, or -1 when there are none.
        load(QVariant(), 0);
    } catch (const fb::Error &) {
        open_ = false;
        rows_.clear();
        current_ = -1;
        emit rowsReset();
        emit currentChanged(current_);
    }
    emit stateChanged();
    return open_;
}

void RefTable::readCatalogue()
{
    // Replaces the cached required, small-integer and maximum-length facts with a fresh read.
    ReferenceTableStore::ColumnFacts facts = store().readColumnFacts();
    required_ = std::move(facts.required);
    smallInts_ = std::move(facts.smallInts);
    maxLength_ = std::move(facts.maxLength);
}

// A new store is built on each call from the current connection, table name and key column.
ReferenceTableStore RefTable::store() const { return ReferenceTableStore(module_.db(), tableName(), keyColumn_); }

// Rereads all rows and field names, then picks the current row: the row holding keepKey when there
// is one, otherwise fallbackRow clamped to the list, so fallback 7 with 5 rows gives 4, and an
// empty list gives -1.
void RefTable::load(const QVariant &keepKey, int fallbackRow)
{
    fb::Connection &db = module_.db();
    TableObject &table = tableObject();
    rows_ = table.rows(db);
    fields_ = table.fieldNames(db);
    // Keys of the first row's map that the table object does not name are appended after its
    // fields, so they get field indexes too.
    if (!rows_.isEmpty())
        for (auto it = rows_.first().cbegin(); it != rows_.first().cend(); ++it)
            if (!fields_.contains(it.key()))
                fields_ << it.key(); // calculated fields such as FullName

    const int found = rowOf(keepKey);
    current_ = found >= 0 ? found : std::min(std::max(fallbackRow, 0), int(rows_.size()) - 1);
    emit rowsReset();
    emit currentChanged(current_);
}

int RefTable::rowOf(const QVariant &key) const
{
    // A null or invalid key never matches, not even a row whose key is null as well; other keys
    // are found by a linear scan using QVariant equality.
    if (key.isNull() || !key.isValid())
        return -1;
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].value(keyColumn_) == key)
            return r;
    return -1;
}

int RefTable::recordCount() const
{
    // An inserted row sits in rows_ before it is posted, so RecordList users see one row fewer
    // while inserting.
    return int(rows_.size()) - (state() == DataSetState::Insert ? 1 : 0);
}

QVariant RefTable::fieldValue(int record, int field) const
{
    if (field < 0 || field >= fields_.size())
        return QVariant();
    return value(record, fields_[field]);
}

QVariant RefTable::value(int row, const QString &field) const
{
    if (row < 0 || row >= rows_.size())
        return QVariant();
    return rows_[row].value(field);
}

bool RefTable::moveTo(int record)
{
    // Out of range or not browsing: nothing moves, and the answer is true only when the requested
    // row is already current, so asking for the current row while editing still succeeds.
    if (record < 0 || record >= rows_.size() || state() != DataSetState::Browse)
        return record == current_;
    if (record != current_) {
        current_ = record;
        emit currentChanged(current_);
    }
    return true;
}

void RefTable::setState(DataSetState state)
{
    // stateChanged is sent only on a real change.
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged();
}

void RefTable::insert()
{
    if (!open_)
        return;
    // A pending edit or insert is posted first; if that post throws, the exception leaves this
    // insert before any row is added.
    if (state_ != DataSetState::Browse)
        post();
    // The new empty row goes at the current position, 0 on an empty list, and becomes current;
    // original_ is cleared because an inserted row has nothing to restore.
    const int at = std::max(current_, 0);
    rows_.insert(at, QVariantMap());
    original_.clear();
    current_ = at;
    state_ = DataSetState::Insert;
    emit rowsReset();
    emit currentChanged(current_);
    emit stateChanged();
}

void RefTable::edit()
{
    if (!open_ || state_ != DataSetState::Browse)
        return;
    // An empty list has no row to edit, so the edit becomes an insert.
    if (rows_.isEmpty()) {
        insert();
        return;
    }
    // The copy lets cancel restore the row and lets write find the key the row had when the edit
    // began.
    original_ = rows_[current_];
    setState(DataSetState::Edit);
}

void RefTable::setValue(const QString &field, const QVariant &value)
{
    if (!open_)
        return;
    // The first value set on a browsing list starts an edit of the current row.
    if (state_ == DataSetState::Browse)
        edit();
    QVariant stored = value;
    // A cleared text field is stored as null, so a required column counts as missing after it.
    if (stored.typeId() == QMetaType::QString && stored.toString().isEmpty())
        stored = QVariant();
    rows_[current_].insert(field, stored);
    emit valueChanged(current_, field);
}

void RefTable::post()
{
    // Browsing lists have nothing to post. The checks run in order: each required writable column
    // must be non-empty, then each string in a column with a known length must pass
    // textColumnRefusal; the first failure throws before the database is touched and the row stays
    // in its edit.
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    const QVariantMap &row = rows_[current_];
    for (const QString &column : writable_)
        if (required_.contains(column) && isEmptyValue(row.value(column)))
            throw MissingValue(column);
    for (const QString &column : writable_)
        if (maxLength_.contains(column) && row.value(column).typeId() == QMetaType::QString)
            if (const QString why = textColumnRefusal(row.value(column).toString(), maxLength_.value(column));
                !why.isEmpty())
                throw TextRefused(column, why);

    fb::Connection &db = module_.db();
    QVariant key;
    db.runRetryingConflicts([&] {
        // The scope row is held before the duplicate check, so a second desk posting the same name
        // in the same scope has its check wait for this post.
        holdNameScope(row);
        refuseDuplicateName(row);
        try {
            key = write(row);
        } catch (const fb::Error &e) {
            // Errors other than a duplicate key, or any error on a table without a name rule, go
            // straight to the caller.
            if (!uniqueName_ || !e.isDuplicateKey())
                throw;
            // Another desk posted the name since our check: refused when it
            // is committed, waited for while that desk's post is still open.
            refuseDuplicateName(row);
            throw e.asConflict();
        }
    });
    // Committed with the transaction kept open; the list then returns to browsing and reloads on
    // the written key, falling back to the same position.
    db.commitRetaining();
    original_.clear();
    state_ = DataSetState::Browse;
    load(key, current_);
    emit stateChanged();
}

// Values are gathered in writable_ order to match the column list handed to the store. An insert
// returns the key the store reports; an edit updates the row by the key it had when the edit
// began.
QVariant RefTable::write(const QVariantMap &row)
{
    QVariantList values;
    for (const QString &column : writable_)
        values << row.value(column);
    if (state_ == DataSetState::Insert)
        return store().insert(writable_, values);
    const QVariant key = original_.value(keyColumn_);
    // The edit would vanish without a word on a row another desk has deleted.
    if (store().update(key, writable_, values) == 0)
        throw fb::Error(QStringLiteral("It has been deleted at another desk."));
    return key;
}

void RefTable::holdNameScope(const QVariantMap &row) const
{
    // Two desks posting one name in one scope at the same moment take turns:
    // each holds the scope's row (a player's club) until its post commits,
    // so the second one's check sees the first one's row. The names of a
    // scope need no index for that (players' names have none).
    if (!uniqueName_ || uniqueName_->scopeTable.isEmpty() || isEmptyValue(row.value(uniqueName_->scopeColumn)))
        return;
    ReferenceTableStore::holdRow(module_.db(), uniqueName_->scopeTable, uniqueName_->scopeColumn,
                                 row.value(uniqueName_->scopeColumn));
}

void RefTable::refuseDuplicateName(const QVariantMap &row) const
{
    // Each name part carries its column's maximum length along with the value.
    if (!uniqueName_)
        return;
    QList<ReferenceTableStore::NamePart> name;
    for (const QString &column : uniqueName_->columns) {
        // Any empty name column, or an empty scope value when the rule has a scope, skips the
        // check, so partial names are never compared.
        if (isEmptyValue(row.value(column)))
            return;
        name << ReferenceTableStore::NamePart{column, row.value(column), maxLength(column)};
    }
    std::optional<std::pair<QString, QVariant>> scope;
    if (!uniqueName_->scopeColumn.isEmpty()) {
        if (isEmptyValue(row.value(uniqueName_->scopeColumn)))
            return;
        scope.emplace(uniqueName_->scopeColumn, row.value(uniqueName_->scopeColumn));
    }
    // The row being edited keeps its own name.
    const QVariant exceptKey = state_ == DataSetState::Edit ? original_.value(keyColumn_) : QVariant();
    if (store().nameTaken(name, scope, exceptKey))
        throw DuplicateName(typedName(row, *uniqueName_));
}

void RefTable::cancel()
{
    // Insert: the unposted row is dropped and the current row clamps to the new last row, -1 when
    // the list becomes empty. Edit: the saved copy is put back. Browsing: nothing changes and no
    // signal is sent.
    if (state_ == DataSetState::Insert) {
        rows_.removeAt(current_);
        current_ = std::min(current_, int(rows_.size()) - 1);
    } else if (state_ == DataSetState::Edit) {
        rows_[current_] = original_;
    } else {
        return;
    }
    original_.clear();
    state_ = DataSetState::Browse;
    emit rowsReset();
    emit currentChanged(current_);
    emit stateChanged();
}

void RefTable::remove()
{
    // Removing an unposted row is only a cancel and never reaches the database.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (state_ != DataSetState::Browse || current_ < 0)
        return;
    fb::Connection &db = module_.db();
    const QVariant key = rows_[current_].value(keyColumn_);
    // The key is deleted in a conflict-retrying call and committed, then the rows are reread with
    // the same position as fallback, so the next row, or the new last one, becomes current.
    db.runRetryingConflicts([&] { store().remove(key); });
    db.commitRetaining();
    load(QVariant(), current_);
}

void RefTable::refresh()
{
    if (state() != DataSetState::Browse)
        return;
    // Keeps the current key, so a row that moved in the new read stays current; when it is gone
    // the same position is used.
    load(currentValue(keyColumn_), current_);
}

// ------------------------------------------------------------------ model

RefTableModel::RefTableModel(RefTable &table, QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns))
{
    // Any reread, insert or cancel resets the whole model, since a row can come or go at any
    // position.
    connect(&table_, &RefTable::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // The changed field is not used to narrow the repaint: every column of the row is refreshed.
    connect(&table_, &RefTable::valueChanged, this, [this](int row, const QString &) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

int RefTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : table_.rowCount(); }

int RefTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant RefTableModel::data(const QModelIndex &index, int role) const
{
    // Only display and sort roles answer; sorting gets the raw stored value so dates and numbers
    // order by value rather than by text.
    if (!index.isValid() || (role != Qt::DisplayRole && role != SortRole))
        return QVariant();
    const QVariant value = table_.value(index.row(), columns_[index.column()].field);
    return role == SortRole ? value : QVariant(displayText(value));
}

bool RefTableModel::isNameColumn(int column) const
{
    // A fixed set of field names marks name and place columns; any other field, or an index out of
    // range, is not one.
    static const QStringList names{QStringLiteral("PREZIME"), QStringLiteral("IME"),      QStringLiteral("NAZIV"),
                                   QStringLiteral("TEAMNAME"), QStringLiteral("LEANAME"), QStringLiteral("GRAD"),
                                   QStringLiteral("POLOZAJ"),  QStringLiteral("POZICIJA")};
    return column >= 0 && column < columns_.size() && names.contains(columns_[column].field);
}

RefSortModel::RefSortModel(RefTableModel &source, QObject *parent) : QSortFilterProxyModel(parent)
{
    setSourceModel(&source);
    // Sorting asks the source for SortRole, so lessThan compares stored values, not display text.
    setSortRole(RefTableModel::SortRole);
}

bool RefSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant a = left.data(RefTableModel::SortRole), b = right.data(RefTableModel::SortRole);
    // Empty cells after every value, in an ascending order.
    if (a.isNull() || b.isNull())
        return !a.isNull() && b.isNull();
    // Strings are ordered by nameBefore; anything else by QVariant::compare, where an unordered
    // pair counts as not less.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return nameBefore(a.toString(), b.toString());
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

QVariant RefTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers have text: the grid column's title.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QVariant();
    return columns_[section].title;
}

QString RefTableModel::displayText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    // A date-time shows only its date, as dd.MM.yyyy. with the trailing dot; other values use
    // QVariant's string conversion.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy."));
    if (value.typeId() == QMetaType::QByteArray)
        return QString(); // pictures are shown in the edit panel only
    return value.toString();
}
