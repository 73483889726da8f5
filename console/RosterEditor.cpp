/*
 * Loads one side's club players and coaches into editable rows, and on apply turns the typed shirt
 * numbers into inserts, updates and deletes of the stored roster. The constructor reads the team,
 * sorts the players by surname and then first name, and sorts the coaches by role and then name.
 * apply first checks the typed numbers against each other and against every stored entry,
 * collecting the planned changes without writing. Only after every check passes are all changes
 * and the coach written in one retried unit, which is committed or rolled back as a whole.
 */
#include "console/RosterEditor.h"

#include "common/Messenger.h"
#include "common/NameOrder.h"
#include "data/FbClient.h"

#include <algorithm>

RosterEditor::RosterEditor(fb::Connection &db, int matchId, int side)
    : db_(db), store_(db, matchId, Side::fromRosterCode(side))
{
    const RosterStore::Team team = store_.readTeam();
    coachId = team.coachId;
    // Any side other than 1 is captioned as the away team.
    caption_ = side == 1 ? QStringLiteral("HOME TEAM ") + team.clubName : QStringLiteral("AWAY TEAM: ") + team.clubName;
    for (const RosterStore::ClubPlayer &p : store_.clubPlayers(team.clubId))
        rows << Row{p.playerId, p.surname, p.firstName, p.number};
    // compareNames decides on surnames and the first name breaks ties; rows that are fully equal
    // keep the order the store gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        const int bySurname = compareNames(a.surname, b.surname);
        return bySurname != 0 ? bySurname < 0 : nameBefore(a.firstName, b.firstName);
    });
    // By role, and by first name and surname within a role.
    QList<RosterStore::ClubCoach> listed = store_.clubCoaches(team.clubId);
    std::stable_sort(listed.begin(), listed.end(), [](const RosterStore::ClubCoach &a, const RosterStore::ClubCoach &b) {
        return a.role != b.role ? a.role < b.role : nameBefore(a.firstNameFirst, b.firstNameFirst);
    });
    for (const RosterStore::ClubCoach &c : listed)
        coaches << Coach{c.id, c.name};
}

// Only the edited rows lose their numbers; nothing is written until apply.
void RosterEditor::clearAllNumbers()
{
    for (Row &r : rows)
        r.number.reset();
}

// A linear search that answers -1 when the player is not among the club rows; refuse() then passes
// that -1 on as the focus row.
int RosterEditor::rowOfPlayer(int playerId) const
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].playerId == playerId)
            return i;
    return -1;
}

bool RosterEditor::numberIsRemovable(int number)
{
    // Before the start any number goes; after it, a number with play time stays.
    return !store_.lineUpsStored() || !store_.namedByEvents(number);
}

bool RosterEditor::apply(int *focusRow)
{
    // Every refusal ends apply before the first write. It sets the row to focus when one was asked
    // for, shows the message and answers false.
    auto refuse = [&](int row, const QString &message) {
        if (focusRow)
            *focusRow = row;
        showError(message);
        return false;
    };

    // Typed numbers must differ.
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < i; ++j)
            if (rows[i].number && rows[i].number == rows[j].number)
                return refuse(j, QStringLiteral("Incorrect data! Players must have different numbers!"));

    // The roster as stored before this apply; every planned change is computed against it.
    const QList<RosterStore::Entry> stored = store_.entries();

    // An empty optional never equals a number, so rows with no number never match a stored number.
    auto typedRowOfNumber = [&](int number) {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].number == number)
                return i;
        return -1;
    };

    // A planned write. Update gives a stored roster row's number to another player, and Delete
    // frees the number.
    struct Change
    {
        enum { Insert, Update, Delete } kind;
        int rosterId;
        int number;
        int playerId;
    };
    QList<Change> changes;
    // Example: stored number 7 belongs to player A and row B now holds 7, so roster row 7 is
    // updated to B. If no row holds 7, the number is refused when it was on court, deleted when
    // removable, and refused otherwise.
    for (const RosterStore::Entry &s : stored) {
        const int typed = typedRowOfNumber(s.number);
        const int own = rowOfPlayer(s.playerId);
        // The number the stored player now has among the rows, or 0 when he has none or is absent;
        // it only chooses the wording of the message.
        const int nowNumber = own >= 0 ? rows[own].number.value_or(0) : 0;
        if (typed < 0 && store_.wasOnCourt(s.number)) {
            return refuse(own, nowNumber >= 1
                                   ? QStringLiteral("Player number %1 can not be changed by number %2 becose this "
                                                    "player is starter!")
                                         .arg(s.number)
                                         .arg(nowNumber)
                                   : QStringLiteral("Player number %1 can not be changed becose this player is "
                                                    "starter!")
                                         .arg(s.number));
        }
        if (typed >= 0) {
            // The same player keeping the same number needs no write.
            if (rows[typed].playerId != s.playerId)
                changes << Change{Change::Update, s.rosterId, s.number, rows[typed].playerId};
        } else if (numberIsRemovable(s.number)) {
            changes << Change{Change::Delete, s.rosterId, s.number, s.playerId};
        } else {
            return refuse(own, QStringLiteral("Action is not correct! Deleting of numbers with play time is not "
                                              "allowed!"));
        }
    }
    // Typed numbers with no stored entry become inserts; numbers already stored were handled above
    // as kept, reassigned or deleted.
    for (const Row &r : rows) {
        const bool known = std::any_of(stored.begin(), stored.end(),
                                       [&](const RosterStore::Entry &s) { return r.number == s.number; });
        if (r.number && !known)
            changes << Change{Change::Insert, 0, *r.number, r.playerId};
    }

    try {
        // Another desk writing the match row at this moment is waited for.
        db_.runRetryingConflicts([&] {
            // The changes are written in the order collected, so updates and deletes of stored
            // numbers come before the inserts, and the coach is set last.
            for (const Change &c : changes) {
                switch (c.kind) {
                case Change::Insert: store_.add(c.playerId, c.number); break;
                case Change::Update: store_.reassign(c.rosterId, c.playerId); break;
                case Change::Delete: store_.remove(c.rosterId, c.number); break;
                }
            }
            store_.setCoach(coachId);
        });
        // The commit is reached only after every change and the coach were written without an
        // error.
        db_.commitRetaining();
    } catch (const fb::Error &e) {
        // All or nothing: a roster half written would not match its statistic lines.
        db_.rollbackRetaining();
        // The focus row is -1 because no single row is at fault; a conflict gets a retry hint
        // instead of the database's text.
        return refuse(-1, QStringLiteral("ERROR. Previous action can not be done!\n%1")
                              .arg(e.isConflict() ? QStringLiteral("Another desk is changing this match; please try again.")
                                                  : e.text()));
    }
    return true;
}
