/*
 * Turns the statistician's keys in the seven entry boxes into match records. Focus, Up and Down
 * move through the boxes, and leaving a player or code box wipes text the session does not accept.
 * Enter dispatches on the focused box, and an entry goes Init, then player, then code, then a
 * parameter when the code needs one. submit hands the finished entry to MatchSession::record and
 * returns focus to Init on success, or to the box the refusal names. Once the clock has ended,
 * focus changes, typing and team keys are all turned back to Init.
 */
#include "console/EntryGrammar.h"

#include "common/Messenger.h"
#include "console/MatchSession.h"
#include "data/ActionCodes.h"

namespace {

const QString NotInteger = QStringLiteral("Data value has to be integer!");
const QString PeriodStartOnlyChanges = QStringLiteral(
    "Before period start you can change lining players only. Type \"+\" or code 3 for minutes change!");
const QString NextNeedsOvertime =
    QStringLiteral("For next action you must enter over time! Type \"+\" or code 3 into Init field.");
const QString EndNeedsOvertime =
    QStringLiteral("For any action you must enter over time! Type \"+\" or code 3 into Init field.");

// The boxes in the order Up and Down walk them.
constexpr EntryBox Column[] = {EntryBox::Init,          EntryBox::HomePlayer, EntryBox::HomeCode,
                               EntryBox::HomeParameter, EntryBox::AwayPlayer, EntryBox::AwayCode,
                               EntryBox::AwayParameter};

bool isPlayerBox(EntryBox b) { return b == EntryBox::HomePlayer || b == EntryBox::AwayPlayer; }
bool isCodeBox(EntryBox b) { return b == EntryBox::HomeCode || b == EntryBox::AwayCode; }

} // namespace

const QString EntryGrammar::AfterEndMessage =
    QStringLiteral("Play has ended: nothing more can be keyed. For an over time type \"+\" or code 3 into Init "
                   "field; to finish, close the match (Esc).");

EntryGrammar::EntryGrammar(MatchSession &session, Hooks hooks) : session_(session), hooks_(std::move(hooks)) {}

// Side 1 is the three home boxes, side 2 the three away boxes and 0 is Init; the side also serves
// as the Init text that leads back to those boxes.
int EntryGrammar::side(EntryBox box)
{
    switch (box) {
    case EntryBox::HomePlayer: case EntryBox::HomeCode: case EntryBox::HomeParameter: return 1;
    case EntryBox::AwayPlayer: case EntryBox::AwayCode: case EntryBox::AwayParameter: return 2;
    default: return 0;
    }
}

void EntryGrammar::edit(EntryBox box, const QString &text)
{
    // Keeps the text from before this keystroke, which leave() restores when the home code box is
    // left holding an unknown code.
    previousTexts_[index(box)] = texts_[index(box)];
    texts_[index(box)] = text;
    selected_ = false;
}

void EntryGrammar::setText(EntryBox box, const QString &text) { texts_[index(box)] = text; }

std::optional<int> EntryGrammar::integerIn(EntryBox box) const
{
    bool ok = false;
    // Spaces around the number are ignored; empty or non-numeric text gives nothing, e.g. " 12 "
    // gives 12 and "12a" gives nullopt.
    const int value = text(box).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void EntryGrammar::moveTo(EntryBox box)
{
    focus(box);
    selected_ = true;
}

void EntryGrammar::focus(EntryBox box)
{
    // Leaving a different box runs its exit checks first; focusing the same box again skips them.
    if (box != focus_)
        leave(focus_);
    focus_ = box;
    selected_ = true;
    const int s = side(box);
    if (s == 0)
        return;
    // After the end of play only a minute change (an overtime) goes on; the
    // Init box keeps what it held, so that a key released there starts nothing.
    if (session_.clock().ended()) {
        focus_ = EntryBox::Init;
        showInformation(EndNeedsOvertime);
        // Marks the notice as given, so refusedAfterEnd stays silent on the next refused keys.
        endNoticeGiven_ = true;
        return;
    }
    // Entering a home box writes 1 into Init and an away box writes 2, the same values enterInit
    // and keyReleased use to choose that side.
    setText(EntryBox::Init, QString::number(s));
}

bool EntryGrammar::escape(EntryBox box)
{
    if (text(box).isEmpty())
        return false;
    // Clearing goes through edit, so the removed text becomes the previous text.
    edit(box, QString());
    return true;
}

bool EntryGrammar::refusedAfterEnd(EntryBox box, const QString &typed)
{
    if (!session_.clock().ended()) {
        // While play goes on the flag is reset, so a later end of play gets its message again.
        endNoticeGiven_ = false;
        return false;
    }
    // Example after the end: "3" or "+" typed in Init passes, and "\n" passes only when Init
    // already holds "3"; a "1" in Init, or any key in another box, is refused.
    const bool minuteChange = typed == QLatin1String("3") || typed == QLatin1String("+") ||
                              (typed == QLatin1String("\n") && text(EntryBox::Init) == QLatin1String("3"));
    if (box == EntryBox::Init && minuteChange)
        return false;
    if (!endNoticeGiven_)
        showInformation(AfterEndMessage);
    endNoticeGiven_ = true;
    moveTo(EntryBox::Init);
    return true;
}

void EntryGrammar::leave(EntryBox box)
{
    if (isPlayerBox(box)) {
        const auto number = integerIn(box);
        // A player box keeps its text only when isTeam answers 1 for that side and number;
        // non-integers and numbers answering anything else are wiped.
        if (!number || session_.isTeam(side(box), *number) != 1)
            setText(box, QString());
    } else if (isCodeBox(box)) {
        const auto typed = integerIn(box);
        int slot = typed.value_or(0);
        if (!typed)
            setText(box, QString());
        else if (!session_.codes().findCode(slot))
            setText(box, box == EntryBox::HomeCode ? previousTexts_[index(box)] : QString());
    }
}

void EntryGrammar::enter()
{
    const EntryBox box = focus_;
    if (box == EntryBox::Init)
        enterInit();
    else if (isPlayerBox(box))
        enterPlayer(side(box));
    else if (isCodeBox(box))
        enterCode(side(box));
    else
        enterParameter(side(box));
}

void EntryGrammar::up()
{
    if (focus_ == EntryBox::Init)
        return;
    // Column lists the boxes in EntryBox order, so index(focus_) is the position: from HomeCode,
    // index 2, Up goes to Column[1], HomePlayer.
    moveTo(Column[index(focus_) - 1]);
}

void EntryGrammar::down()
{
    // Init is left by its value, not by Down, and AwayParameter is the last box.
    if (focus_ == EntryBox::Init || focus_ == EntryBox::AwayParameter)
        return;
    // From HomeParameter, index 3, Down goes to AwayPlayer, index 4.
    moveTo(Column[index(focus_) + 1]);
}

void EntryGrammar::numPlus()
{
    if (focus_ != EntryBox::Init)
        return;
    // Init is emptied before recording, so no leftover number or "+" stays in it.
    setText(EntryBox::Init, QString());
    minuteChange();
}

void EntryGrammar::keyReleased(int digit)
{
    if (focus_ != EntryBox::Init)
        return;
    const QString t = text(EntryBox::Init);
    // A "+" left in Init by the minute-change key is cleared on release.
    if (t.trimmed().startsWith(QLatin1Char('+')))
        setText(EntryBox::Init, QString());
    else if (t == QLatin1String("1") && digit == 1)
        moveTo(EntryBox::HomePlayer);
    else if (t == QLatin1String("2") && digit == 2)
        moveTo(EntryBox::AwayPlayer);
}

void EntryGrammar::enterInit()
{
    const auto value = integerIn(EntryBox::Init);
    if (!value) {
        showError(NotInteger);
        return;
    }
    // 1 and 2 choose home or away and 3 records a minute change; any other integer does nothing.
    if (*value == 1)
        moveTo(EntryBox::HomePlayer);
    else if (*value == 2)
        moveTo(EntryBox::AwayPlayer);
    else if (*value == 3)
        minuteChange();
}

void EntryGrammar::minuteChange()
{
    // The Init text stays selected only when the minute change was keyed from Init.
    selected_ = focus_ == EntryBox::Init;
    const int result = session_.record({3, 0, EvMinuteChange, 0, 0});
    switch (result) {
    case CheckResult::QuarterEnded:
        // The quarter is numbered as clock().period minus one, e.g. period 3 gives "Finish of 2.
        // quarter".
        showInformation(QStringLiteral("Finish of %1. quarter").arg(session_.clock().period - 1));
        break;
    case CheckResult::PlayEnded:
        showInformation(QStringLiteral("Finish. For over time type \"+\" or code 3 into Init box!"));
        break;
    case CheckResult::HomeStartersMissing:
        showError(QStringLiteral("Home team starters are not defined!"));
        break;
    case CheckResult::AwayStartersMissing:
        showError(QStringLiteral("Away team starters are not defined!"));
        break;
    default:
        break;
    }
}

void EntryGrammar::timeOut(int s)
{
    if (session_.clock().ended()) {
        showInformation(NextNeedsOvertime);
        moveTo(EntryBox::Init);
        return;
    }
    // At period start a time-out is refused with a warning, and focus does not move.
    if (session_.periodStart()) {
        showWarning(PeriodStartOnlyChanges);
        return;
    }
    if (submit(s, 0, EvTimeOut, 0, 0))
        showInformation(s == 1 ? QStringLiteral("Home Time Out!") : QStringLiteral("AWAY Time Out!"));
}

void EntryGrammar::teamEvent(int s, int code)
{
    // No period-start rule here: a jump ball starts a period.
    if (session_.clock().ended()) {
        showInformation(NextNeedsOvertime);
        moveTo(EntryBox::Init);
        return;
    }
    // Recorded directly rather than through submit, so a refusal leaves focus where it is.
    const int result = session_.record({s, 0, code, 0, 0});
    // A negative result means the session has already reported the failure, so nothing more is
    // shown.
    if (MatchSession::recorded(code, result)) {
        moveTo(EntryBox::Init);
    } else if (result >= 0) {
        // Refusals of team events are shown with the home boxes.
        const auto refusal = checkResultMessage(result, text(EntryBox::HomePlayer),
                                                              text(EntryBox::HomeParameter));
        if (!refusal.message.isEmpty())
            showError(refusal.message);
    }
}

void EntryGrammar::enterPlayer(int s)
{
    const EntryBox box = playerBox(s);
    const QString typed = text(box);
    const auto number = integerIn(box);
    if (!number) {
        showError(NotInteger);
        setText(box, QString());
        return;
    }
    // Going by the messages, 1 is a player on court, 2 a player not playing at present, and 0 no
    // such player; any other answer is ignored.
    switch (session_.isTeam(s, *number)) {
    case 1:
        moveTo(codeBox(s));
        break;
    case 2:
        showError(s == 1 ? QStringLiteral("Player with No %1 is not playing at present!").arg(typed)
                         : QStringLiteral("Player No %1 is not playing at present").arg(typed));
        setText(box, QString());
        moveTo(box);
        break;
    case 0:
        showError(QStringLiteral("There is no player with No %1").arg(typed));
        setText(box, QString());
        moveTo(box);
        break;
    default:
        break;
    }
}

std::optional<int> EntryGrammar::checkEventCode(EntryBox box)
{
    const auto typed = integerIn(box);
    if (!typed) {
        showError(NotInteger);
        moveTo(box);
        return std::nullopt;
    }
    // Exit without changes is typed as 210, so that a slip of 21 records nothing.
    int code = *typed == 210 ? int(EvExitWithoutChanges) : (*typed == EvExitWithoutChanges ? -1 : *typed);
    if (!session_.codes().findCode(code)) {
        showError(QStringLiteral("Error. Unknown event! Press F2 for legend."));
        moveTo(box);
        return std::nullopt;
    }
    return code;
}

bool EntryGrammar::checkPlayerNumber(EntryBox box, int s)
{
    const auto number = integerIn(box);
    if (!number) {
        showError(NotInteger);
        moveTo(box);
        return false;
    }
    const int team = session_.isTeam(s, *number);
    // Any answer other than 0 or 2 passes.
    if (team == 0 || team == 2) {
        showError(team == 0 ? QStringLiteral("There is no player with No %1").arg(text(box))
                            : QStringLiteral("Player No %1 is not playing at present!").arg(text(box)));
        moveTo(box);
        return false;
    }
    return true;
}

void EntryGrammar::enterCode(int s)
{
    const EntryBox box = codeBox(s);
    // Cleared first, so a refusal from an earlier Enter does not carry over.
    EntryRefused = false;
    // The text must be exactly "18"; the comparison is on the raw text, not on its integer value.
    if (session_.periodStart() && text(box) != QLatin1String("18")) {
        showWarning(PeriodStartOnlyChanges);
        moveTo(box);
        EntryRefused = true;
        return;
    }
    const auto code = checkEventCode(box);
    // The code is checked before the player number, and each failure puts focus on its own box.
    if (!code || !checkPlayerNumber(playerBox(s), s))
        return;
    // A code that needs a parameter moves on to the parameter box, and nothing is recorded yet.
    if (session_.codes().needsParameter(*code)) {
        moveTo(parameterBox(s));
        return;
    }
    if (*code == EvExitWithoutChanges) {
        const QString question = QStringLiteral("Are you sure to make Exit Without Change ? ");
        // The home side, keyed first and most often, is asked twice.
        const int asks = s == 1 ? 2 : 1;
        // Any declined question abandons the entry.
        for (int i = 0; i < asks; ++i)
            if (!askConfirmation(question))
                return;
    }
    // checkPlayerNumber has just confirmed that the player box holds an integer, so it is
    // dereferenced directly.
    if (!submit(s, *integerIn(playerBox(s)), *code, 0, 0))
        EntryRefused = true;
}

void EntryGrammar::enterParameter(int s)
{
    const EntryBox box = parameterBox(s);
    // The player and code are checked again, since either box may have changed after focus passed
    // them.
    if (!checkPlayerNumber(playerBox(s), s))
        return;
    const auto code = checkEventCode(codeBox(s));
    if (!code)
        return;
    int seconds = 0;
    if (*code == EvPlayerChange) {
        // Declining the seconds question abandons the entry, and nothing is recorded.
        const auto asked = hooks_.askSeconds(true);
        if (!asked)
            return;
        seconds = *asked;
    }
    // A code that takes no parameter cannot be entered from here.
    if (!session_.codes().needsParameter(*code)) {
        moveTo(box);
        showError(QStringLiteral("Event or action is not created correctly!"));
        return;
    }
    const auto player = integerIn(playerBox(s));
    const auto parameter = integerIn(box);
    if (!player || !parameter) {
        showError(NotInteger);
        setText(box, QString());
        moveTo(box);
        return;
    }
    // Seconds stay 0 for every code except a player change.
    const bool accepted = submit(s, *player, *code, *parameter, seconds);
    // The court is redrawn after every player change keyed here, refused or not.
    if (*code == EvPlayerChange && (accepted || s == 2))
        hooks_.refreshCourt();
}

bool EntryGrammar::submit(int s, int player, int code, int parameter, int seconds)
{
    const int result = session_.record({s, player, code, parameter, seconds});
    if (MatchSession::recorded(code, result)) {
        moveTo(EntryBox::Init);
        return true;
    }
    if (result < 0)
        return false; // the session has reported the failure
    // The refusal message may quote the player and parameter texts, and its focus picks the box to
    // return to.
    const auto refusal = checkResultMessage(result, text(playerBox(s)), text(parameterBox(s)));
    switch (refusal.focus) {
    case Refusal::Player: moveTo(playerBox(s)); break;
    case Refusal::Parameter: moveTo(parameterBox(s)); break;
    case Refusal::Init: moveTo(EntryBox::Init); break;
    case Refusal::None: break;
    }
    if (!refusal.message.isEmpty())
        showError(refusal.message);
    return false;
}
