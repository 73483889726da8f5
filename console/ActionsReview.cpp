/*
 * Backs the events review. The static lists supply the filter and grid texts. applyFilter stores a
 * checked filter, readRows turns its list positions into a ReviewSelection for EventReviewStore,
 * and setCurrent keeps the position inside the rows that were read. update and deleteCurrent start
 * from currentRow and ask for confirmation. They refuse the minute change, player change and exit
 * codes, write inside a Savepoint and commit, then flag the change, tell the journal if one is set
 * and read the rows again. Each refusal or failed write shows an error and answers false.
 */
#include "console/ActionsReview.h"

#include "common/Messenger.h"
#include "console/MatchJournal.h"
#include "data/ActionCodes.h"
#include "data/EventStore.h"
#include "data/FbClient.h"
#include "data/PlusMinus.h"
#include "data/StatLines.h"

#include <QVariant>

#include <algorithm>
#include <exception>

namespace {

// An empty value gives an empty cell or box, not "0".
QString textOf(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QString();
}

// number is written even when parsing fails, and toInt then gives 0; only the answer tells whether
// the text was a number.
bool readNumber(const QString &text, int &number)
{
    bool ok = false;
    number = text.trimmed().toInt(&ok);
    return ok;
}

const QString kNotDeleted = QStringLiteral("Action is not deleted! Data incorrect!");
const QString kNotUpdated = QStringLiteral("Action is not updated! Data incorrect!");

} // namespace

ActionsReview::ActionsReview(fb::Connection &db, int match) : db_(db), match_(match) {}

QStringList ActionsReview::actionTypeItems()
{
    // "3  MINUTES CHANGE" .. "21 EXIT WITHOUT CHANGES": the codes a record can carry, with their legend names.
    QStringList items{QStringLiteral("ALL ACTION TYPES")};
    // A field width of -2 left-aligns the code in two places, so one-digit codes line up with
    // two-digit ones.
    for (int code = EvMinuteChange; code <= EvExitWithoutChanges; ++code)
        items << QStringLiteral("%1 %2").arg(code, -2).arg(eventLegendName(code));
    return items;
}

// readRows passes the chosen position itself as the period, so ">=4" sends 5 and "ADD" sends 6.
QStringList ActionsReview::periodItems()
{
    return {QStringLiteral("ALL"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"),   QStringLiteral(">=4"), QStringLiteral("ADD")};
}

QStringList ActionsReview::minuteItems()
{
    QStringList items{QStringLiteral("ALL")};
    for (int m = 0; m <= 9; ++m)
        items << QString::number(m);
    return items;
}

QStringList ActionsReview::teamItems()
{
    return {QStringLiteral("BOTH"), QStringLiteral("HOME"), QStringLiteral("AWAY")};
}

QStringList ActionsReview::orderItems()
{
    return {QStringLiteral("Events"), QStringLiteral("Players"), QStringLiteral("Periods"),
            QStringLiteral("Action Types")};
}

QStringList ActionsReview::columnCaptions()
{
    return {QStringLiteral("Event No."), QStringLiteral("Home/Guest"), QStringLiteral("Player"),
            QStringLiteral("Action Type"), QStringLiteral("Par."), QStringLiteral("Period"),
            QStringLiteral("Minute"), QStringLiteral("Attack T."), QStringLiteral("Made"),
            QStringLiteral("Miss"), QStringLiteral("PF Type"), QStringLiteral("IS BONUS"),
            QStringLiteral("Deffense T."), QStringLiteral("Sec")};
}

QString ActionsReview::columnText(const ActionRow &row, int column)
{
    // This order must match columnCaptions: "Event No." is RBAction and "Sec" is PAR2. A new
    // column goes into both lists at the same place.
    const std::optional<int> columns[] = {row.RBAction, row.HG, row.NODr, row.RES,     row.PAR1,
                                          row.P,        row.M,  row.PAR4, row.I1,      row.I2,
                                          row.LGType,   row.ISBONUS, row.DTYPE, row.PAR2};
    // A column outside the list gives empty text.
    if (column < 0 || column >= int(std::size(columns)))
        return {};
    return textOf(columns[column]);
}

int ActionsReview::madeOf(int code)
{
    // For example, EvMade2 gives 2, and any code that is not a made shot gives 0.
    return code == EvMade1 ? 1 : code == EvMade2 ? 2 : code == EvMade3 ? 3 : 0;
}

int ActionsReview::missedOf(int code)
{
    return code == EvMiss1 ? 1 : code == EvMiss2 ? 2 : code == EvMiss3 ? 3 : 0;
}

bool ActionsReview::applyFilter(const ActionsFilter &filter)
{
    // Only a player text that is non-empty and not a number is refused; an empty text means every
    // player.
    const QString player = filter.playerNo.trimmed();
    if (!player.isEmpty()) {
        int number = 0;
        if (!readNumber(player, number)) {
            showError(QStringLiteral("Player No is not correct!"));
            return false;
        }
    }
    filter_ = filter;
    readRows();
    // Makes the last row current, or -1 when no rows passed.
    setCurrent(count() - 1);
    return true;
}

bool ActionsReview::readRows()
{
    ReviewSelection selection;
    selection.order = filter_.order;
    // An empty player text leaves selection.player unset, so every player passes.
    if (int number = 0; readNumber(filter_.playerNo, number))
        selection.player = number;
    // Position 0 means "all" and leaves the field unset.
    if (filter_.team > 0)
        selection.side = filter_.team;
    // The lists begin with "all": the first code is 3, the first minute 0.
    if (filter_.actionType > 0)
        selection.code = filter_.actionType + 2;
    if (filter_.period > 0)
        selection.period = filter_.period;
    // Position 1 is minute 0 and position 10 is minute 9.
    if (filter_.minute > 0)
        selection.clockMinute = filter_.minute - 1;
    rows_.clear();
    try {
        rows_ = EventReviewStore(db_, match_).rows(selection);
        return true;
    } catch (const std::exception &) {
        // On any exception the list is left empty and the answer is false.
        rows_.clear();
        return false;
    }
}

void ActionsReview::reapply(int position)
{
    readRows();
    // For example, position 7 with 5 rows left becomes 4; with no rows the position becomes -1.
    setCurrent(std::min(position, count() - 1));
}

QString ActionsReview::countText() const
{
    return QString::number(count());
}

void ActionsReview::setCurrent(int position)
{
    // clamp needs a range that is not empty, and the empty check guarantees it.
    current_ = rows_.empty() ? -1 : std::clamp(position, 0, count() - 1);
}

const ActionRow *ActionsReview::currentRow() const
{
    return current_ >= 0 && current_ < count() ? &rows_[size_t(current_)] : nullptr;
}

ActionEditValues ActionsReview::currentEditValues() const
{
    ActionEditValues values;
    if (const ActionRow *row = currentRow()) {
        values.init = textOf(row->HG);
        values.no = textOf(row->NODr);
        values.ev = textOf(row->RES);
        values.par = textOf(row->PAR1);
        values.attackType = row->PAR4.value_or(0);
        values.defenseType = row->DTYPE.value_or(0);
    }
    return values;
}

bool ActionsReview::update(const QString &init, const QString &no, const QString &ev, const QString &par)
{
    const ActionRow *row = currentRow();
    // Without a current row, or when the answer is No, nothing changes and no message is shown.
    if (!row || !askConfirmation(QStringLiteral("Are you sure to update action?")))
        return false;
    int side = 0, player = 0, code = 0, parameter = 0;
    // If any of the four boxes is not a whole number, or the row has no RBAction, the update is
    // refused.
    if (!row->RBAction || !readNumber(init, side) || !readNumber(no, player) || !readNumber(ev, code) ||
        !readNumber(par, parameter)) {
        showError(kNotUpdated);
        return false;
    }
    const int number = *row->RBAction;
    // The check against the players who took part applies only to side 1 or 2.
    if ((side == 1 || side == 2) && !StatLines(db_).playerTookPart(match_, Side(side), player)) {
        showError(QStringLiteral("This Player was not actor!"));
        return false;
    }
    // These checks test the newly entered code, not the code the row holds now.
    if (code == EvMinuteChange) {
        showError(QStringLiteral("Time Change can not be updated!"));
        return false;
    }
    if (code == EvPlayerChange) {
        showError(QStringLiteral("Player Change can not be updated!"));
        return false;
    }
    if (code == EvExitWithoutChanges) {
        showError(QStringLiteral("Exit without change can not be updated!"));
        return false;
    }
    try {
        Savepoint unit(db_);
        const int changed = EventReviewStore(db_, match_).correct(
            *row, {.side = side, .code = code, .player = player, .parameter = parameter,
                   .pointsMade = madeOf(code), .pointsMissed = missedOf(code)});
        // Any count other than one becomes an exception, so the same catch shows the error.
        if (changed != 1)
            throw fb::Error(QStringLiteral("the event record is not one row"));
        unit.release();
        db_.commit();
    } catch (const std::exception &) {
        showError(kNotUpdated);
        return false;
    }
    // Set only after a commit, so recordsChanged tells the console to rebuild from stored records.
    changed_ = true;
    if (journal)
        journal->append({.kind = ScriptEntry::Kind::ReviewUpdate, .side = side, .number = player, .code = code,
                         .parameter = parameter, .value = number});
    // Reading again shows the corrected row, which may move or drop out if it no longer passes the
    // filter.
    reapply(current_);
    return true;
}

bool ActionsReview::deleteCurrent()
{
    const ActionRow *row = currentRow();
    if (!row || !askConfirmation(QStringLiteral("Are you sure to delete action?")))
        return false;
    // A row without RES gives -1, which is none of the refused codes.
    const int code = row->RES.value_or(-1);
    if (code == EvMinuteChange) {
        showError(QStringLiteral("Time Change can not be deleted!"));
        return false;
    }
    if (code == EvPlayerChange) {
        showError(QStringLiteral("Player Change can not be deleted!"));
        return false;
    }
    if (code == EvExitWithoutChanges) {
        showError(QStringLiteral("Exit without change can not be deleted!"));
        return false;
    }
    if (!row->RBAction) {
        showError(kNotDeleted);
        return false;
    }
    const int number = *row->RBAction;
    try {
        Savepoint unit(db_);
        // The row as shown must still be the record of that number.
        const int same = EventReviewStore(db_, match_).countAsShown(*row);
        // Deletes only when exactly one stored record still matches the row as shown and its
        // deletion succeeds.
        if (same != 1 || !EventStore(db_).deleteEventRecord(match_, number))
            throw fb::Error(QStringLiteral("the event record is not one row"));
        // Plus-minus is taken back only for made shots, judged by the code of the deleted row.
        if (madeOf(code) > 0)
            PlusMinus(db_).revertPlusMinus(match_, number);
        unit.release();
        db_.commit();
    } catch (const std::exception &) {
        showError(kNotDeleted);
        return false;
    }
    changed_ = true;
    if (journal)
        journal->append({.kind = ScriptEntry::Kind::ReviewDelete, .value = number});
    reapply(current_);
    return true;
}
