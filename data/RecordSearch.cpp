/*
 * Implements the wrap-around text search over a RecordList, plus small helpers the record screens
 * share: a row count that tolerates a missing list, the status text for a list's state, and the
 * search text that a single typed key starts. The search tests each field through fieldContains.
 * Its three answers let a value that cannot be read as text stop the search instead of being
 * passed over.
 */
#include "data/RecordSearch.h"

namespace {

// Failed is kept apart from NoMatch so that findNextRecord can give up at once on a value it
// cannot read as text.
enum class Test { Match, NoMatch, Failed };

Test fieldContains(const RecordList &list, int record, int field, const QString &wanted)
{
    if (field < 0)
        return Test::NoMatch;
    const QVariant value = list.fieldValue(record, field);
    if (value.isNull())
        return Test::NoMatch;
    if (!value.canConvert<QString>())
        return Test::Failed;
    return value.toString().toUpper().contains(wanted) ? Test::Match : Test::NoMatch;
}

} // namespace

bool findNextRecord(RecordList *list, const QString &text, int fieldA, int fieldB)
{
    if (!list)
        return false;
    const int fields = list->fieldCount();
    if (fieldA >= fields || fieldB >= fields)
        return false;
    const int count = list->recordCount();
    if (count == 0)
        return false;
    const QString wanted = text.toUpper();
    if (wanted.isEmpty())
        return false; // every text "contains" the empty one; the search must not stop on it

    // With 4 rows and start 2, the rows tested are 3, 0 and 1, and reaching 2 ends the search.
    // With no current row (-1), the first step gives 0, and the count steps test rows 0 to 3,
    // since record never equals -1.
    const int start = list->currentRecord();
    int record = start;
    for (int step = 0; step < count; ++step) {
        record = (record + 1) % count;
        if (record == start)
            return false;
        for (const int field : {fieldA, fieldB}) {
            switch (fieldContains(*list, record, field, wanted)) {
            case Test::Match:
                return list->moveTo(record);
            case Test::Failed:
                return false;
            case Test::NoMatch:
                break;
            }
        }
    }
    return false;
}

int recordCount(const RecordList *list) { return list ? list->recordCount() : 0; }

QString stateText(std::optional<DataSetState> state, const QString &entityWord)
{
    if (!state)
        return QStringLiteral("UNKNOWN");
    switch (*state) {
    case DataSetState::Inactive:
        return QStringLiteral("INACTIVE");
    case DataSetState::Edit:
        return QStringLiteral("CHANGE SELECTED ") + entityWord;
    case DataSetState::Insert:
        return QStringLiteral("ADDING NEW ") + entityWord;
    case DataSetState::Browse:
        break;
    }
    return QStringLiteral("BROWSING");
}

QString searchTextForKey(const QString &typed)
{
    // Only a single character is taken, and only when it is a letter or a digit.
    if (typed.size() != 1 || !(typed[0].isLetter() || typed[0].isDigit()))
        return QString();
    return typed.toUpper();
}
