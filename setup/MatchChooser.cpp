/*
 * Holds the stored matches for the chooser. load fills the field names and rows, puts the running
 * score on matches being keyed at a desk, and selects the first row. The RecordList overrides let
 * findNextRecord walk the rows and move the selection, and confirm turns the selection into a
 * match id.
 */
#include "setup/MatchChooser.h"

#include "common/Messenger.h"
#include "data/FbClient.h"
#include "data/DataModule.h"
#include "data/EventStore.h"
#include "data/MatchClaims.h"
#include "data/MatchIndex.h"

MatchChooser::MatchChooser(DataModule &module) : module_(module) {}

bool MatchChooser::load()
{
    // The state is reset before the read, so a failed load leaves an empty list with no selection.
    rows_.clear();
    fields_.clear();
    current_ = -1;
    try {
        MatchListing listing = readMatchListing(module_.db());
        fields_ = std::move(listing.fields);
        rows_ = std::move(listing.rows);
        // A match keyed at a desk now is in progress, with its score so far,
        // whatever marker its row holds while the desk has it open.
        const QSet<int> keyed = MatchClaims(module_.db()).keyedNow();
        EventStatistics points(module_.db());
        for (QVariantList &row : rows_)
            if (const int match = row.value(ID_UTAKMICA).toInt(); keyed.contains(match)) {
                const std::array<int, 2> score = points.matchPoints(match);
                row[REZULTAT] = inProgressResult(score[0], score[1]);
            }
    } catch (const fb::Error &e) {
        showError(e.text());
        rows_.clear();
        return false;
    }
    current_ = rows_.isEmpty() ? -1 : 0;
    return true;
}

QVariant MatchChooser::fieldValue(int record, int field) const
{
    if (record < 0 || record >= rows_.size())
        return QVariant();
    return rows_[record].value(field);
}

bool MatchChooser::moveTo(int record)
{
    if (record < 0 || record >= rows_.size())
        return false;
    current_ = record;
    return true;
}

bool MatchChooser::search(const QString &text, SearchBy by)
{
    if (by == SearchBy::League)
        return findNextRecord(this, text, LIGA);
    return findNextRecord(this, text, DOMACIN, GOST);
}

std::optional<int> MatchChooser::confirm() const
{
    if (current_ < 0) {
        showWarning(QStringLiteral("There is no match to open!"));
        return std::nullopt;
    }
    return fieldValue(current_, ID_UTAKMICA).toInt();
}
