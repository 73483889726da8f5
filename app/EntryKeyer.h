#pragma once
// The second part of a replay: the script's entries keyed into the console
// window, its questions answered from the script.

#include "app/ReplayMessenger.h"
#include "app/ScriptHeaderSetup.h"
#include "matchscript/MatchScript.h"

#include <QList>
#include <QString>

#include <optional>

#include <Qt>

class MatchConsole;
class QLineEdit;
enum class EntryBox;

// The console window keyed as a statistician keys it.
class ConsoleKeys
{
public:
    explicit ConsoleKeys(MatchConsole &console) : console_(console) {}

    void key(int key, const QString &text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(int number);
    void enter() { key(Qt::Key_Return, QStringLiteral("\r")); }
    // A click into the Init box, where every entry begins.
    void focusInit();

private:
    QLineEdit *box(EntryBox b) const;

    MatchConsole &console_;
};

// Keys a script's entries into the console and answers its questions.
class EntryKeyer
{
public:
    // Answers the console's questions and dialogs from the script while it lives.
    EntryKeyer(MatchConsole &console, ScriptHeaderSetup &setup, ReplayMessenger &messages);
    ~EntryKeyer();

    // The rosters, colours and starters of the header, as keyed in the console's dialogs.
    void prepare(const ScriptHeader &h);

    // One entry as the statistician keys it (or clicks it); a refusal is
    // left with the messenger.
    void play(const ScriptEntry &e);

private:
    bool refused() const { return !messages_.refusals.isEmpty(); }
    void refuse(const QString &message) { messages_.refusals << message; }
    void letter(char c) { keys_.key(Qt::Key_A + (c - 'A'), QString(QLatin1Char(c))); }

    // The side into Init, then the number, the code and the parameter, each
    // closed with Enter; a refusal ends the entry where the console stopped it.
    void event(const ScriptEntry &e);
    // A double click on the event log's line of the record `number`.
    void deleteLogged(int number);
    // A deletion or correction in the events review.
    void review(const ScriptEntry &e);

    // The roster dialog with the script's players numbered (and the others kept).
    bool applyRoster(int side);

    // The starters or line-up dialog with exactly the script's five marked.
    bool applyLineUp(int side);

    MatchConsole &console_;
    ConsoleKeys keys_;
    ScriptHeaderSetup &setup_;
    ReplayMessenger &messages_;
    QList<ScriptPlayer> roster_;
    std::optional<int> coach_;
    QList<int> five_;
    int seconds_ = 0;
    int foulType_ = 1;
};
