/*
 * Drives one reference browser window over a RefTable built from the BrowserMember of its kind,
 * which supplies the table object, key column and writable columns; a second RefTable on tLea
 * serves the league list of members that ask for it. Every step that leaves, reloads or closes a
 * row calls postPending first, so a pending insert or edit is posted, or its refusal shown, before
 * the table moves on. The drop-down lists are read from each lookup field's table into choices_,
 * and choose uses them to write the shown name beside the chosen key. The fb::Error refusals
 * caught here become messages rather than escaping.
 */
#include "setup/RefBrowserLogic.h"

#include "common/Messenger.h"
#include "data/FbClient.h"
#include "data/DataModule.h"

#include <QBuffer>
#include <QDir>

namespace {

// The column the birth-date picker reads and writes in the current row.
const QString BirthDateColumn = QStringLiteral("DAT_RODJ");

} // namespace

// table_ may write only the member's edit-field columns; leagues_ is given no writable columns.
// member_ refers into the static map behind member(), so it outlives this object.
RefBrowserLogic::RefBrowserLogic(BrowserKind kind, DataModule &module, QObject *parent)
    : QObject(parent), member_(::member(kind)), module_(module),
      table_(module, member_.tableObject, member_.keyColumn, member_.writableColumns()),
      leagues_(module, QStringLiteral("tLea"), QStringLiteral("ID_LIGA"), {})
{
    table_.setUniqueName(member_.uniqueName);
}

void RefBrowserLogic::open()
{
    table_.open();
    // Only members with leaguesList open the second table.
    if (member_.leaguesList)
        leagues_.open();
    readChoices();
}

void RefBrowserLogic::readChoices()
{
    // Rebuilt from scratch, so a refresh drops the entries of rows deleted elsewhere.
    choices_.clear();
    for (const EditField &field : member_.editFields) {
        if (field.kind != EditField::Kind::Lookup)
            continue;
        QList<ListChoice> list;
        try {
            for (const QVariantMap &row : module_.table(field.lookup.tableObject).rows(module_.db()))
                list.append({row.value(field.lookup.key), row.value(field.lookup.text).toString()});
        } catch (const fb::Error &) {
            // no list to choose from; the column keeps its value
        }
        choices_.insert(field.column, list);
    }
}

QString RefBrowserLogic::countText() const { return QString::number(recordCount(&table_)); }

QString RefBrowserLogic::stateText() const { return ::stateText(table_.state(), member_.entityWord); }

QString RefBrowserLogic::busyText(const QString &doing) const
{
    return QStringLiteral("The %1 can not be %2 now: another desk is changing it. Please try again.")
        .arg(member_.entityWord, doing);
}

// Turns an edit field's label into message text, e.g. "SURNAME:" becomes "SURNAME"; a column
// without an edit field is named by the column itself.
QString RefBrowserLogic::label(const QString &column) const
{
    const EditField *field = member_.editField(column);
    if (!field)
        return column;
    QString text = field->label;
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

bool RefBrowserLogic::postPending()
{
    const DataSetState state = table_.state();
    // Browsing has nothing to post, which counts as success.
    if (state != DataSetState::Edit && state != DataSetState::Insert)
        return true;
    try {
        table_.post();
        return true;
    } catch (const RefTable::MissingValue &missing) {
        showError(QStringLiteral("The %1 can not be saved: %2 must be given.")
                      .arg(member_.entityWord, label(missing.column)));
    } catch (const RefTable::TextRefused &refused) {
        showError(QStringLiteral("The %1 can not be saved: %2 %3.")
                      .arg(member_.entityWord, label(refused.column), refused.why));
    } catch (const RefTable::DuplicateName &duplicate) {
        // scopeWords ends the sentence, e.g. 'The PLAYER "X" is already stored in this team.'; for
        // leagues it is empty and the sentence ends at the quote.
        showError(QStringLiteral("The %1 \"%2\" is already stored%3.")
                      .arg(member_.entityWord, duplicate.name, member_.uniqueName->scopeWords));
    } catch (const fb::Error &e) {
        showError(e.isConflict() ? busyText(QStringLiteral("saved"))
                                 : QStringLiteral("The %1 can not be saved:\n%2").arg(member_.entityWord, e.text()));
    }
    return false;
}

bool RefBrowserLogic::run(Command command)
{
    switch (command) {
    case Command::Insert:
        // Insert is refused on a closed table and when the row being left can not be posted.
        if (!table_.isOpen() || !postPending())
            return false;
        table_.insert();
        return true;
    case Command::Delete:
        return deleteCurrent();
    case Command::Edit:
        table_.edit();
        // Answers whether the table really entered an editing state; an insert still in progress
        // counts.
        return table_.state() == DataSetState::Edit || table_.state() == DataSetState::Insert;
    case Command::Post:
        return postPending();
    case Command::Cancel:
        table_.cancel();
        return true;
    case Command::Refresh:
        return refresh();
    }
    // Reached only for a value outside the enum.
    return false;
}

bool RefBrowserLogic::refresh()
{
    if (!postPending())
        return false;
    table_.refresh();
    if (member_.leaguesList)
        leagues_.refresh();
    // Lists are read again so rows added in other browsers can be chosen.
    readChoices();
    return true;
}

int RefBrowserLogic::usageCount() const
{
    const QVariant key = table_.currentValue(member_.keyColumn);
    // Members without a usage rule, and rows without a key yet, count as unused.
    if (!member_.usage || key.isNull())
        return 0;
    return ReferenceTableStore::matchesUsing(module_.db(), *member_.usage, key);
}

bool RefBrowserLogic::deleteCurrent()
{
    // currentRecord is negative when there is no row to delete.
    if (table_.currentRecord() < 0 || !askConfirmation(QStringLiteral("Delete record?")))
        return false;
    if (table_.state() == DataSetState::Insert) {
        table_.cancel(); // the new row was never stored
        return true;
    }
    try {
        // A used row is refused with its count, e.g. 2 gives "it is used by 2 matches."
        if (const int matches = usageCount()) {
            showError(QStringLiteral("This %1 can not be deleted: it is used by %2 %3.")
                          .arg(member_.entityWord)
                          .arg(matches)
                          .arg(matches == 1 ? QStringLiteral("match") : QStringLiteral("matches")));
            return false;
        }
        table_.cancel(); // changes typed into a row being deleted go with it
        table_.remove();
        return true;
    } catch (const fb::Error &e) {
        showError(e.isConflict() ? busyText(QStringLiteral("deleted"))
                                 : QStringLiteral("The %1 can not be deleted:\n%2").arg(member_.entityWord, e.text()));
        return false;
    }
}

bool RefBrowserLogic::navigate(Move move)
{
    // The moves clamp to the ends: Prior on row 0 stays at 0, Next on the last row stays there.
    const int last = table_.rowCount() - 1;
    const int current = table_.currentRecord();
    switch (move) {
    case Move::First:
        return moveTo(0);
    case Move::Prior:
        return moveTo(std::max(current - 1, 0));
    case Move::Next:
        return moveTo(std::min(current + 1, last));
    case Move::Last:
        return moveTo(last);
    }
    return false;
}

bool RefBrowserLogic::moveTo(int row)
{
    // Staying on the same row posts nothing.
    if (row == table_.currentRecord())
        return true;
    // Posting may reorder the rows: the target is found again by its key.
    const QVariant target = table_.value(row, member_.keyColumn);
    if (!postPending())
        return false;
    const int found = table_.rowOf(target);
    // When the key is no longer found, the row index asked for is used as it is.
    return table_.moveTo(found >= 0 ? found : row);
}

bool RefBrowserLogic::search(const QString &text, int choice)
{
    // hasSearch must be checked before the clamp below, whose upper bound would be -1 with no
    // search choices.
    if (!hasSearch() || !postPending())
        return false;
    // An out-of-range choice is clamped, e.g. choice 5 with two choices uses the second.
    const SearchChoice &search = member_.searches.value(std::clamp(choice, 0, int(member_.searches.size()) - 1));
    const int fieldA = table_.fieldIndex(search.fields.value(0));
    // A search over one field passes -1 as the second field.
    const int fieldB = search.fields.size() > 1 ? table_.fieldIndex(search.fields[1]) : -1;
    return findNextRecord(&table_, text, fieldA, fieldB);
}

void RefBrowserLogic::setValue(const QString &column, const QVariant &value) { table_.setValue(column, value); }

void RefBrowserLogic::choose(const QString &column, const QVariant &key)
{
    const EditField *field = member_.editField(column);
    // The key is written for every column; only lookup fields also get a shown name.
    table_.setValue(column, key);
    if (!field || field->kind != EditField::Kind::Lookup)
        return;
    // Stays empty for a null key or one not in the list, which clears the shown name.
    QString shown;
    for (const ListChoice &choice : choices_.value(column))
        if (!key.isNull() && choice.key == key)
            shown = choice.text;
    table_.setValue(field->lookup.shownAs, shown);
}

std::optional<QDate> RefBrowserLogic::birthDateToShow() const
{
    const QVariant date = value(BirthDateColumn);
    if (date.isNull())
        return std::nullopt;
    return date.toDateTime().date();
}

void RefBrowserLogic::birthDatePicked(const std::optional<QDate> &date)
{
    const DataSetState state = table_.state();
    if (state == DataSetState::Edit || state == DataSetState::Insert)
        table_.setValue(BirthDateColumn, date ? QVariant(QDateTime(*date, QTime(0, 0))) : QVariant());
}

bool RefBrowserLogic::loadPicture(const QString &fileName)
{
    if (!member_.picture)
        return false;
    QImage image(fileName);
    if (image.isNull()) {
        showError(QStringLiteral("The file %1 is not a picture that can be loaded.")
                      .arg(QDir::toNativeSeparators(fileName)));
        return false;
    }
    // Only larger pictures are shrunk, e.g. 800x600 becomes 400x300; smaller ones keep their size.
    if (image.width() > PictureSize || image.height() > PictureSize)
        image = image.scaled(PictureSize, PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    table_.setValue(member_.picture->column, png);
    return true;
}

void RefBrowserLogic::clearPicture()
{
    if (member_.picture)
        table_.setValue(member_.picture->column, QVariant());
}

QImage RefBrowserLogic::picture() const
{
    if (!member_.picture)
        return QImage();
    // An empty or null column gives a null image.
    return QImage::fromData(value(member_.picture->column).toByteArray());
}

bool RefBrowserLogic::close() { return postPending(); }
