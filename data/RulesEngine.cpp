/*
 * Wraps the rules engine's stored procedures and reads the event table AKCIJE on the connection
 * given at construction. The three procedure calls are kept as fixed texts, so prepare and the
 * later calls use identical statements. check and undoNewest read the first row the call returns
 * and answer 0 when there is none. The reads that concern events in force filter on UNDO = 0.
 */
#include "data/RulesEngine.h"

#include "data/ActionCodes.h"
#include "data/FbClient.h"

namespace {

const QString CheckCall = QStringLiteral("execute procedure CHECKACTION(?, ?, ?, ?, ?)");
const QString UndoCall = QStringLiteral("execute procedure UNDO(?)");
const QString RemoveCall = QStringLiteral("execute procedure DELETEACTION(?, ?)");

} // namespace

void RulesEngine::prepare()
{
    for (const QString &call : {CheckCall, UndoCall, RemoveCall})
        db_.prepare(call);
}

int RulesEngine::check(int match, int side, int player, int code, int parameter)
{
    fb::Query check(db_, CheckCall);
    check.exec({match, side, player, code, parameter});
    return check.next() ? check.value(0).toInt() : 0;
}

int RulesEngine::undoNewest(int match)
{
    fb::Query undo(db_, UndoCall);
    undo.exec({match});
    return undo.next() ? undo.value(0).toInt() : 0;
}

void RulesEngine::remove(int match, int eventId)
{
    // DELETEACTION takes the event before the match, the reverse of this method's parameters.
    db_.execute(RemoveCall, {eventId, match});
}

void RulesEngine::rebuildWorkingTables(int match)
{
    db_.execute(QStringLiteral("execute procedure RE_OPEN(?)"), {match});
}

bool RulesEngine::anyEvent(int match)
{
    return db_.scalar(QStringLiteral("select count(*) from AKCIJE where ID_UTAKMICA = ?"), {match}).toInt() > 0;
}

bool RulesEngine::anyEventBeyondOpening(int match)
{
    // The codes are bound as plain ints, so the enum values reach the statement as numbers.
    return db_.scalar(QStringLiteral("select count(*) from AKCIJE where ID_UTAKMICA = ? and SIFRA not in (?, ?)"),
                      {match, int(EvMatchStart), int(EvStarters)})
               .toInt() > 0;
}

bool RulesEngine::matchStartInForce(int match)
{
    return db_.scalar(QStringLiteral("select count(*) from AKCIJE where ID_UTAKMICA = ? and SIFRA = ? and UNDO = 0"),
                      {match, int(EvMatchStart)})
               .toInt() > 0;
}

std::array<QList<int>, 2> RulesEngine::startersInForce(int match)
{
    fb::Query rows(db_, QStringLiteral("select A0, A1 from AKCIJE where ID_UTAKMICA = ? and SIFRA = ? and UNDO = 0 "
                                       "order by ID_AKCIJE"));
    rows.exec({match, int(EvStarters)});
    std::array<QList<int>, 2> starters;
    // Rows whose side is neither 1 nor 2 are skipped; side 1 fills index 0, side 2 index 1.
    while (rows.next())
        if (const int side = rows.value(0).toInt(); side == 1 || side == 2)
            starters[size_t(side - 1)] << rows.value(1).toInt();
    return starters;
}

QList<EventInForce> RulesEngine::removableEvents(int match, int after)
{
    fb::Query rows(db_, QStringLiteral("select ID_AKCIJE, A0, A1, SIFRA, A3 from AKCIJE "
                                       "where ID_UTAKMICA = ? and ID_AKCIJE > ? and UNDO = 0 "
                                       "and not (SIFRA in (?, ?, ?)) order by ID_AKCIJE desc"));
    // The three codes fill the not in list after the match and `after`. With `after` at 0, the id
    // test lets every event with a positive id through.
    rows.exec({match, after, int(EvMatchStart), int(EvStarters), int(EvMatchFinish)});
    QList<EventInForce> events;
    while (rows.next())
        events << EventInForce{rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(),
                               rows.value(3).toInt(), rows.value(4).toInt()};
    return events;
}
