// The match session's corrections: deleting a record from the event log,
// removing an event from the rules engine's events in force, and undoing the
// newest event.
#include "console/MatchSession.h"

#include "common/Messenger.h"
#include "data/ActionCodes.h"
#include "data/DataModule.h"
#include "data/FbClient.h"
#include "data/PlusMinus.h"

using ScriptKind = ScriptEntry::Kind;

bool MatchSession::deleteLoggedEvent(const QString &logLine)
{
    const bool sided = logLine.contains(QLatin1String("HOME")) || logLine.contains(QLatin1String("AWAY"));
    if (logLine.contains(QLatin1String("TIME CHANGE")) || logLine.contains(QLatin1String("PLAYER CHANGE")) || !sided) {
        showInformation(QStringLiteral("This type of action can not be deleted!"));
        return false;
    }
    const int dot = logLine.indexOf(QLatin1Char('.'));
    bool ok = false;
    const int number = dot > 0 ? logLine.left(dot).trimmed().toInt(&ok) : 0;
    if (!ok) {
        showError(QStringLiteral("Action serial No is not correct!"));
        return false;
    }
    if (!askConfirmation(QStringLiteral("Are you sure to delete action %1 ?").arg(logLine)))
        return false;
    auto &db = dm_.db();
    if (!store_.deleteEventRecord(matchId_, number)) {
        showError(QStringLiteral("Can not delete action! Try to do it in actions review."));
        return false;
    }
    try {
        PlusMinus(db).revertPlusMinus(matchId_, number);
    } catch (const std::exception &) {
        // The record is gone either way; a shot without history has nothing to take back.
    }
    db.commit();
    journal_.append({.kind = ScriptKind::Delete, .value = number});
    dm_.requestSafetyCopy();
    showInformation(QStringLiteral("Action is deleted!"));
    eventCounter_ = 0; // the next number follows the highest that remains
    recordDeleted();
    return true;
}

bool MatchSession::deleteFromUndoList(const QList<UndoListRow> &list, int position)
{
    const UndoListRow &row = list.at(position);
    if (position == 0 && clock().ended()) {
        showError(QStringLiteral("ACTION IS NOT ALLOWED! Use \"undo\" instead of double click control."));
        return false;
    }
    if (!askConfirmation(QStringLiteral("Delete Event: %1; %2").arg(row.name, row.display)))
        return false;
    auto &db = dm_.db();
    try {
        rules_.remove(matchId_, row.eventId);
        db.commit();
    } catch (const fb::Error &) {
        try {
            db.rollbackRetaining();
        } catch (const fb::Error &) {
        }
        readings_.forget();
        showWarning(QStringLiteral("Warning! Some action is not allowed."));
        return false;
    }
    // The row's place in the list (1 the newest) names the event in any database.
    journal_.append({.kind = ScriptKind::MarkDelete, .value = position + 1});
    dm_.requestSafetyCopy();
    eventRemoved();
    return true;
}

int MatchSession::undo()
{
    auto &db = dm_.db();
    int result = 0;
    try {
        result = rules_.undoNewest(matchId_);
        readings_.forget();
        // The record goes to the deleted ones, in the same unit of work.
        if (result == UndoResult::Undone)
            store_.deleteEventRecord(matchId_, log_.lastNumber());
        db.commit();
    } catch (const fb::Error &e) {
        try {
            db.rollbackRetaining();
        } catch (const fb::Error &) {
        }
        readings_.forget();
        showError(QStringLiteral("The event was not taken back: %1").arg(e.text()));
        return -1;
    }
    switch (result) {
    case UndoResult::Undone:
        journal_.append({.kind = ScriptKind::Undo});
        dm_.requestSafetyCopy();
        changed(MatchChange::EventsWithdrawn | MatchChange::Clock);
        // Read by the console as it heard the change, else here.
        log_.lines(); // the newest event is the last one again
        refreshCourtPanels();
        break;
    case UndoResult::NothingToUndo:
        showInformation(QStringLiteral("There is no previous event or action!"));
        break;
    case UndoResult::MinuteChangeExpected:
        showError(QStringLiteral("After match finish event, change minutes event is expected, but some other "
                                 "event is found!"));
        break;
    default:
        showInformation(QStringLiteral("FATAL UNDO EVENT ERROR! Unknown error type in undo action!"));
        break;
    }
    return result;
}
