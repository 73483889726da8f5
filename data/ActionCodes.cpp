/*
 * Holds the names of the event codes, the turnover and foul type lists, and ActionCodes, a table
 * of slots loaded from the AKCIJA table. The Names table maps a code to its legend and log texts,
 * searched linearly by namesOf. load clears the slots and reads each code and short name. It then
 * stores every present code in the slot of the same number, marks the slots that take a parameter
 * and reports whether every needed code exists. findCode turns a typed code into its slot,
 * searching slots 4 to 25.
 */
#include "data/ActionCodes.h"

#include "data/FbClient.h"

#include <QSet>
#include <QStringList>

namespace {

struct CodeNames
{
    int code;
    const char *legend;
    const char *log;
};

// An empty legend text means the event has no legend name, so eventLegendName answers an empty
// string for it.
constexpr CodeNames Names[] = {
    {EvOverTime, "", "OVER TIME"},
    {EvMatchStart, "", "MATCH START"},
    {EvStarters, "", "STARTERS"},
    {EvMinuteChange, "MINUTES CHANGE", "TIME CHANGE"},
    {EvMade1, "MADE 1P", "MADE 1P"},
    {EvMiss1, "MISS 1P", "MISS 1P"},
    {EvMade2, "MADE 2P", "MADE 2P"},
    {EvMiss2, "MISS 2P", "MISS 2P"},
    {EvMade3, "MADE 3P", "MADE 3P"},
    {EvMiss3, "MISS 3P", "MISS 3P"},
    {EvReboundDefence, "REBOUND DEFENCE", "REBOUND DEFENCE"},
    {EvReboundOffence, "REBOUND OFFENCE", "REBOUND OFFENCE"},
    {EvAssist, "ASSIST", "ASSIST"},
    {EvSteal, "STEAL BALL", "STEAL BALL"},
    {EvTurnover, "TURNOVER", "TURNOVER"},
    {EvPersonalFoul, "PERSONAL FAULT", "PERSONAL FAULT"},
    {EvTechnicalPlayer, "TECHNICAL TO PLAYER", "TECHNICAL TO PLAYER"},
    {EvBlock, "BLOCK", "BLOCK"},
    {EvPlayerChange, "PLAYER CHANGE", "PLAYER CHANGE"},
    {EvTechnicalCoach, "TECHNICAL TO COACH", "TECHNICAL TO COACH"},
    {EvTimeOut, "TIME OUT", "TIME OUT"},
    {EvExitWithoutChanges, "EXIT WITHOUT CHANGES", "EXIT WITHOUT CHANGES"},
    {EvMatchFinish, "", "MATCH FINISH"},
    {EvTeamOffence, "TEAM OFFENCE", "TEAM OFFENCE 31"},
    {EvTeamDefence, "TEAM DEFENCE", "TEAM DEFENCE 32"},
    {EvTeamTurnover, "TEAM TURNOVER", "TEAM TURNOVER 33"},
    {EvJumpBall, "JUMP BALL", "JUMP BALL 34"},
};

// Answers the first entry with the code, or null for an unknown code.
const CodeNames *namesOf(int code)
{
    for (const auto &n : Names)
        if (n.code == code)
            return &n;
    return nullptr;
}

} // namespace

const QStringList &turnoverTypeNames()
{
    // Built once on first use. Position i is type i + 1, so the 13 names are types 1 to 13.
    static const QStringList names = {
        QStringLiteral("TRAVELLING"),         QStringLiteral("BAD PASS"),
        QStringLiteral("OFFENSIVE FOUL WITH BALL"), QStringLiteral("OFFENSIVE FOUL WITHOUT BALL"),
        QStringLiteral("TECHNICAL FOUL"),     QStringLiteral("3 SECONDS IN THE PAINT"),
        QStringLiteral("5 SECONDS"),          QStringLiteral("OUT OF BOUNDS"),
        QStringLiteral("BACKCOURT VIOLATION"), QStringLiteral("BAD LEADING"),
        QStringLiteral("BAD BALL RECEIVING"), QStringLiteral("RULE 5 SECONDS (FT)"),
        QStringLiteral("8 SECONDS")};
    return names;
}

const QStringList &foulTypeNames()
{
    // Nine names, so foul types run from 1 to 9.
    static const QStringList names = {
        QStringLiteral("P [ Personal Fault ]"),
        QStringLiteral("P1 [ Personal fault with one free throw ]"),
        QStringLiteral("P2 [ Personal fault with two free throws ]"),
        QStringLiteral("P3 [ Personal fault with three free throws ]"),
        QStringLiteral("U2 [ Unsportsmanlike foul with two free throws ]"),
        QStringLiteral("D [ Disqualification ]"),
        QStringLiteral("F [ Fight ]"),
        QStringLiteral("U1 [ Unsportsmanlike foul with one free throw ]"),
        QStringLiteral("U3 [ Unsportsmanlike foul with three free throws ] ")};
    return names;
}

QString eventLegendName(int code)
{
    const CodeNames *n = namesOf(code);
    return n ? QString::fromLatin1(n->legend) : QString();
}

QString eventLogName(int code)
{
    const CodeNames *n = namesOf(code);
    // An unknown code is logged as its number, for example 77 as "77".
    return n ? QString::fromLatin1(n->log) : QString::number(code);
}

bool ActionCodes::setCode(int slot, int code)
{
    // An invalid slot leaves the table unchanged and answers false.
    if (!validSlot(slot))
        return false;
    slots_[size_t(slot)].Code = code;
    return true;
}

bool ActionCodes::markParameter(int slot)
{
    if (!validSlot(slot))
        return false;
    slots_[size_t(slot)].HasParameter = true;
    return true;
}

bool ActionCodes::needsParameter(int slot) const
{
    return validSlot(slot) && slots_[size_t(slot)].HasParameter;
}

// typed is both input and output: on a match it is replaced by the slot index; otherwise it keeps
// the typed value and false is answered.
bool ActionCodes::findCode(int &typed) const
{
    for (int slot = 4; slot <= 25; ++slot) {
        const ActionCodeSlot &e = slots_[size_t(slot)];
        // Slot 0 is "no code", so an empty slot never matches a typed 0.
        if (e.Code != 0 && e.Code == typed) {
            typed = slot;
            return true;
        }
    }
    return false;
}

int ActionCodes::codeAt(int slot) const
{
    // Answers -1 for an invalid slot.
    return validSlot(slot) ? slots_[size_t(slot)].Code : -1;
}

bool ActionCodes::load(fb::Connection &connection)
{
    // Everything is reset so a reload starts from an empty table.
    slots_ = {};
    shortNames_.clear();
    QSet<int> present;
    fb::Query rows(connection, QStringLiteral("select SIFRA, OZNAKA from AKCIJA"));
    rows.exec();
    while (rows.next()) {
        present.insert(rows.value(0).toInt());
        shortNames_.insert(rows.value(0).toInt(), rows.value(1).toString());
    }

    // Slots 0 to 3 always hold their own numbers, whether or not the database has them.
    for (int code = 0; code <= 3; ++code)
        setCode(code, code);
    bool complete = true;
    // A missing code leaves its slot empty and makes the result false, but loading goes on.
    for (int code = EvMade1; code <= EvExitWithoutChanges; ++code) {
        complete = complete && present.contains(code);
        if (present.contains(code))
            setCode(code, code);
    }
    // needsParameter answers true only for these slots.
    for (int slot : {6, 7, 8, 9, 14, 15, 17, 18})
        markParameter(slot);
    // The team events must exist although no code box accepts them.
    for (int code : {EvTeamOffence, EvTeamDefence, EvTeamTurnover})
        complete = complete && present.contains(code);
    // Set after the loop, so slot 22 holds EvMatchFinish whatever the loop stored there.
    setCode(22, EvMatchFinish);
    // Even when the answer is false, the table keeps every code that was found.
    return complete;
}


