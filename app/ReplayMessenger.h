#pragma once
// What the console says while a replay runs, and where the replay stops.

#include "common/Messenger.h"

#include <QString>
#include <QStringList>

// The console's messages while a replay runs: errors and warnings are the
// refusal of the entry being played. Questions are answered Yes where the
// script's line expects them (an exit without changes, a deletion, closing
// the console); elsewhere one is answered No and refuses the entry, as a
// bench player's number keyed for a shot would.
class ReplayMessenger final : public Messenger
{
public:
    ReplayMessenger() : previous_(&Messenger::current()) { Messenger::install(this); }
    ~ReplayMessenger() override { Messenger::install(previous_); }

    bool show(Kind kind, const QString &text) override
    {
        if (kind == Kind::Error || kind == Kind::Warning || (kind == Kind::Confirmation && !questionsExpected))
            (betweenEntries || AfterStoredWork::active() ? notices : refusals) << text;
        return kind != Kind::Confirmation || questionsExpected;
    }

    QStringList refusals;
    // What the console's timers report between entries (a safety copy or
    // the server backup that failed), and what is said about an entry
    // already stored (its journal line), is no entry's refusal.
    QStringList notices;
    bool betweenEntries = false;
    bool questionsExpected = true;

private:
    Messenger *previous_;
};

// The setup failed at a script line with the program's message.
struct SetupFailure
{
    int line;
    QString message;
};
