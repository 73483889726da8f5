#pragma once
// The first part of a replay: the league, clubs, people and the match a
// script header names, found or made as a user would make them.

#include "app/ReplayMessenger.h"
#include "matchscript/MatchScript.h"
#include "setup/RefBrowserMembers.h"

#include <QList>
#include <QPair>
#include <QVariant>

#include <array>
#include <optional>

class DataModule;

// The reference rows and the match of a script header, found by name or
// made through the reference browsers and the match definition.
class ScriptHeaderSetup
{
public:
    ScriptHeaderSetup(DataModule &module, ReplayMessenger &messages) : module_(module), messages_(messages) {}

    // The match of the header, defined as the match definition defines it;
    // throws SetupFailure, at the script line that could not be set up.
    int defineMatch(const ScriptHeader &h);

    // A header that could not be set up leaves no match behind. The league,
    // clubs and people found or added for it stay: on a shared database
    // another desk may already have chosen them for a match of its own.
    void withdraw();

    // A player of a side's club, found by name or added.
    int addPlayer(int side, const ScriptPerson &p);
    std::optional<int> coach(int side) const { return coaches_[size_t(side - 1)]; }

private:
    using Values = QList<QPair<QString, QVariant>>;

    // The program's own words, or what could not be done when it said none.
    QString lastMessage(const QString &otherwise) const;

    // The key of the row of the browser's table with the values `equals`, 0 when none has them.
    int find(BrowserKind kind, const Values &equals);

    // A row with the values `equals`, or inserted through its browser with
    // `values` typed and `choices` taken from the drop-down lists.
    int findOrAdd(BrowserKind kind, const Values &equals, const Values &values, int line, const Values &choices = {});

    // A person by surname and first name (and club, for players and coaches).
    int person(BrowserKind kind, const ScriptPerson &p, const Values &choices = {});

    DataModule &module_;
    ReplayMessenger &messages_;
    int match_ = -1;
    std::array<int, 2> clubs_{};
    std::array<std::optional<int>, 2> coaches_;
};
