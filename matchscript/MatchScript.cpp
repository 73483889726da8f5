/*
 * Reads and writes match scripts. scriptWords splits each line into words and LineReader checks
 * and converts them. parseMatchScript sends every line before the first "play" to readHeaderLine
 * and every later line to readPlayLine, filling one MatchScript. Any failed check throws Refused,
 * which parseMatchScript turns into a ScriptError with the line number, so reading stops at the
 * first bad line. scriptLine and scriptHeaderText go the other way: they write entries and the
 * header with the same keywords, quoting every name, in the form the readers accept.
 */
#include "matchscript/MatchScript.h"

#include "data/ActionCodes.h"

#include <utility>

namespace {

// A foul type's word; its index plus one is the foulType stored, so "P" is 1 and "U2" is 5.
// readEventLine looks words up here and scriptLine writes them back from here.
const QStringList FoulTypeWords = {QStringLiteral("P"),  QStringLiteral("P1"), QStringLiteral("P2"),
                                   QStringLiteral("P3"), QStringLiteral("U2"), QStringLiteral("D"),
                                   QStringLiteral("F"),  QStringLiteral("U1"), QStringLiteral("U3")};

// A line that cannot be read: thrown inside the parser, reported with its number.
struct Refused
{
    // The message alone; parseMatchScript adds the line number and cuts the message to
    // ReasonLength.
    QString reason;
};

// Holds one line's words and its line number. Every accessor that converts a word throws Refused
// with a message quoting that word, so the readers can chain calls without checking results.
class LineReader
{
public:
    LineReader(QStringList words, int line) : words_(std::move(words)), line_(line) {}

    int line() const { return line_; }
    int size() const { return int(words_.size()); }
    // A word past the end is an empty string, so a reader may ask for an optional word; number()
    // and side() then refuse it, since an empty word is neither a number nor H or A.
    QString word(int i) const { return i < size() ? words_[i] : QString(); }
    // Uppercased so keywords and sides match in any case: "h", "Play" and "PLAY" all read.
    QString keyword(int i) const { return word(i).toUpper(); }

    // Counts include the keyword itself. A short line names its first word, which always exists
    // because parseMatchScript skips lines without words. A long line quotes the first extra word:
    // expectCount(2, 2) on "home X Y" refuses "Y".
    void expectCount(int least, int most) const
    {
        if (size() < least)
            throw Refused{QStringLiteral("%1 needs more words").arg(words_.first())};
        if (size() > most)
            throw Refused{QStringLiteral("unexpected \"%1\"").arg(words_[most])};
    }
    // Decimal only, with inclusive bounds: number(i, 0, 100, ...) accepts "100" but refuses "101",
    // "-1", "x" and a missing word.
    int number(int i, int low, int high, const char *what) const
    {
        bool ok = false;
        const int n = word(i).toInt(&ok);
        if (!ok || n < low || n > high)
            throw Refused{QStringLiteral("%1 must be a number from %2 to %3, not \"%4\"")
                              .arg(QLatin1String(what)).arg(low).arg(high).arg(word(i))};
        return n;
    }
    // H gives 1 and A gives 2, matching ScriptEntry::side and the index side - 1 of the header's
    // arrays.
    int side(int i) const
    {
        const QString s = keyword(i);
        if (s == QLatin1String("H"))
            return 1;
        if (s == QLatin1String("A"))
            return 2;
        throw Refused{QStringLiteral("the side must be H or A, not \"%1\"").arg(word(i))};
    }
    // Only "@" followed by 0..59 is accepted. "@7" and "@07" both give 7, while "7" and "@60" are
    // refused.
    int seconds(int i) const
    {
        const QString w = word(i);
        if (!w.startsWith(QLatin1Char('@')))
            throw Refused{QStringLiteral("the seconds must be written @SS, not \"%1\"").arg(w)};
        bool ok = false;
        const int s = w.mid(1).toInt(&ok);
        if (!ok || s < 0 || s > 59)
            throw Refused{QStringLiteral("the seconds must be 0 to 59, not \"%1\"").arg(w)};
        return s;
    }
    // Surname, first name and city are three consecutive words. A word past the end gives an empty
    // field, which is how an omitted city reads as empty.
    ScriptPerson person(int first) const
    {
        return {word(first), word(first + 1), word(first + 2), line_};
    }

private:
    QStringList words_;
    int line_;
};

// Highest shirt number accepted; it also bounds event parameters.
constexpr int MaxShirt = 100;

// player H|A NUMBER "SURNAME" "FIRST NAME"
ScriptPlayer readPlayer(const LineReader &r)
{
    // Exactly side, number, surname and first name follow the keyword, so a player never has a
    // city.
    r.expectCount(5, 5);
    // Called only to refuse a bad side; the callers read the side again themselves.
    r.side(1);
    return {r.number(2, 0, MaxShirt, "a shirt number"), r.person(3)};
}

// Fills one part of the header per line. A repeated league, home, away, coach, delegate, colors or
// starters line replaces the earlier value, while player, referee and statistician lines
// accumulate.
void readHeaderLine(const LineReader &r, ScriptHeader &h)
{
    const QString key = r.keyword(0);
    if (key == QLatin1String("LEAGUE") || key == QLatin1String("HOME") || key == QLatin1String("AWAY")) {
        r.expectCount(2, 2);
        // One branch serves the three one-word lines. The chosen field gets the word and its line
        // number, and parseMatchScript later requires that line number to be non-zero.
        const bool league = key == QLatin1String("LEAGUE"), home = key == QLatin1String("HOME");
        (league ? h.league : home ? h.home : h.away) = r.word(1);
        (league ? h.leagueLine : home ? h.homeLine : h.awayLine) = r.line();
    } else if (key == QLatin1String("PLAYER")) {
        const ScriptPlayer player = readPlayer(r);
        // Players keep the script's order. The same number given twice is not refused here.
        h.players[size_t(r.side(1) - 1)] << player;
    } else if (key == QLatin1String("COACH")) {
        // A coach line has side and two names, so the coach's city stays empty.
        r.expectCount(4, 4);
        h.coaches[size_t(r.side(1) - 1)] = r.person(2);
    } else if (key == QLatin1String("REFEREE")) {
        // The city is optional for referees and the delegate. The count is checked before the
        // limit, so a fourth referee line with a bad count reports the count.
        r.expectCount(3, 4);
        if (h.referees.size() == 3)
            throw Refused{QStringLiteral("a match has at most three referees")};
        h.referees << r.person(1);
    } else if (key == QLatin1String("DELEGATE")) {
        r.expectCount(3, 4);
        h.delegate = r.person(1);
    } else if (key == QLatin1String("STATISTICIAN")) {
        r.expectCount(3, 3);
        if (h.statisticians.size() == 2)
            throw Refused{QStringLiteral("a match has at most two statisticians")};
        h.statisticians << r.person(1);
    } else if (key == QLatin1String("MATCH")) {
        static const QStringList known = {QStringLiteral("caption"), QStringLiteral("round"),
                                          QStringLiteral("date"),    QStringLiteral("time"),
                                          QStringLiteral("city"),    QStringLiteral("hall"),
                                          QStringLiteral("spectators"), QStringLiteral("extra"),
                                          QStringLiteral("playoff")};
        // Every word after "match" is a name=value pair. A line with no pairs is accepted and
        // still records matchLine.
        for (int i = 1; i < r.size(); ++i) {
            const QString pair = r.word(i);
            const int eq = pair.indexOf(QLatin1Char('='));
            const QString name = pair.left(eq).toLower();
            // An eq of -1 (no "=") or 0 ("=x", no name) is refused. The name is lowercased, but
            // the value after the first "=" is kept exactly, so "Round=2=b" stores round as "2=b".
            if (eq <= 0 || !known.contains(name))
                throw Refused{QStringLiteral("unknown match fact \"%1\"").arg(pair)};
            // QMap::insert replaces, so a fact given twice keeps the later value.
            h.facts.insert(name, pair.mid(eq + 1));
        }
        h.matchLine = r.line();
    } else if (key == QLatin1String("COLORS")) {
        r.expectCount(3, 3);
        // Colours are read as decimal numbers from 0 to 16777215.
        h.colors = std::array<int, 2>{r.number(1, 0, 0xFFFFFF, "a colour"), r.number(2, 0, 0xFFFFFF, "a colour")};
    } else if (key == QLatin1String("STARTERS")) {
        r.expectCount(7, 7);
        const size_t side = size_t(r.side(1) - 1);
        QList<int> &five = h.starters[side];
        h.startersLines[side] = r.line();
        // Cleared before refilling so a repeated starters line replaces the list rather than
        // extending it. A refusal part-way ends the whole parse, so a half-filled list is never
        // returned.
        five.clear();
        for (int i = 2; i < 7; ++i)
            five << r.number(i, 0, MaxShirt, "a shirt number");
    } else {
        throw Refused{QStringLiteral("unknown header line \"%1\"").arg(r.word(0))};
    }
}

// Event codes whose line carries a parameter. scriptLine uses the same set to decide whether to
// write one, so reading and writing agree.
bool needsParameter(int code)
{
    switch (code) {
    case EvMade2: case EvMiss2: case EvMade3: case EvMiss3: case EvTurnover: case EvPersonalFoul: case EvBlock:
    case EvPlayerChange:
        return true;
    default:
        return false;
    }
}

// Event codes whose line is exactly side, number and code. readEventLine refuses a code that is in
// neither list.
bool takesNoParameter(int code)
{
    switch (code) {
    case EvMade1: case EvMiss1: case EvReboundDefence: case EvReboundOffence: case EvAssist: case EvSteal:
    case EvTechnicalPlayer: case EvTechnicalCoach: case EvMatchFinish:
        return true;
    default:
        return false;
    }
}

// Reads "H|A NUMBER CODE [PARAMETER [EXTRA]]": EXTRA is @SS for a player change and an optional
// foul type for a personal foul.
ScriptEntry readEventLine(const LineReader &r)
{
    ScriptEntry e;
    e.side = r.side(0);
    r.expectCount(3, 5);
    e.number = r.number(1, 0, MaxShirt, "a shirt number");
    const int typed = r.number(2, 0, 999, "an event code");
    // 210 is the number written for EvExitWithoutChanges and must stand alone. It is tested before
    // the two lists, so it is never refused as unknown.
    if (typed == 210) {
        r.expectCount(3, 3);
        e.code = EvExitWithoutChanges;
        return e;
    }
    e.code = typed;
    if (takesNoParameter(e.code)) {
        r.expectCount(3, 3);
        return e;
    }
    if (!needsParameter(e.code))
        throw Refused{QStringLiteral("%1 is not an event code of the entry boxes").arg(typed)};
    if (r.size() < 4)
        throw Refused{QStringLiteral("event %1 needs its parameter").arg(e.code)};
    // Only a personal foul or a player change may have a fifth word.
    r.expectCount(4, e.code == EvPersonalFoul || e.code == EvPlayerChange ? 5 : 4);
    e.parameter = r.number(3, 0, MaxShirt, "the parameter");
    if (e.code == EvPlayerChange) {
        if (r.size() < 5)
            throw Refused{QStringLiteral("a player change needs the seconds, written @SS")};
        e.seconds = r.seconds(4);
    } else if (e.code == EvPersonalFoul) {
        e.foulType = 1;
        if (r.size() == 5) {
            // A word from FoulTypeWords wins; otherwise the fifth word must be a number from 1 to
            // 9. "U2" and "5" both store 5, and a foul without a fifth word stores 1.
            const int named = int(FoulTypeWords.indexOf(r.keyword(4)));
            e.foulType = named >= 0 ? named + 1 : r.number(4, 1, 9, "the foul type");
        }
    }
    return e;
}

// Reads one line after "play". Each keyword sets kind and the fields that kind uses; the other
// fields keep their defaults, such as seconds -1 and value 0.
ScriptEntry readPlayLine(const LineReader &r)
{
    const QString key = r.keyword(0);
    ScriptEntry e;
    using K = ScriptEntry::Kind;
    // A line starting with a side is a player event. This keyword, like every one below, matches
    // in any case.
    if (key == QLatin1String("H") || key == QLatin1String("A"))
        return readEventLine(r);
    if (key == QLatin1String("+")) {
        r.expectCount(1, 1);
        e.kind = K::MinuteChange;
    } else if (key == QLatin1String("TIMEOUT") || key == QLatin1String("JUMP") || key == QLatin1String("POSSESSION")) {
        r.expectCount(2, 2);
        e.kind = key == QLatin1String("TIMEOUT") ? K::TimeOut : key == QLatin1String("JUMP") ? K::JumpBall
                                                                                           : K::Possession;
        e.side = r.side(1);
    } else if (key == QLatin1String("TEAM")) {
        r.expectCount(3, 3);
        e.kind = K::TeamEvent;
        const QString what = r.keyword(1);
        e.code = what == QLatin1String("OFFENCE")    ? EvTeamOffence
                 : what == QLatin1String("DEFENCE")  ? EvTeamDefence
                 : what == QLatin1String("TURNOVER") ? EvTeamTurnover
                                                     : 0;
        // 0 marks an unknown word. The side is read only after this check, so a bad word is
        // reported first.
        if (!e.code)
            throw Refused{QStringLiteral("a team event is OFFENCE, DEFENCE or TURNOVER, not \"%1\"").arg(r.word(1))};
        e.side = r.side(2);
    } else if (key == QLatin1String("ATTACK") || key == QLatin1String("DEFENCE")) {
        r.expectCount(2, 2);
        const bool attack = key == QLatin1String("ATTACK");
        e.kind = attack ? K::AttackType : K::DefenceType;
        // The letter's position in the string is the value: ATTACK S gives 1 and DEFENCE Z gives
        // 1.
        e.value = int((attack ? QStringLiteral("NSF") : QStringLiteral("MZ")).indexOf(r.keyword(1)));
        // indexOf finds an empty word at 0 and finds "NS" at 0 too, so only a single letter may
        // keep its position.
        if (r.keyword(1).size() != 1)
            e.value = -1;
        if (e.value < 0)
            throw Refused{attack ? QStringLiteral("the attack type is N, S or F") : QStringLiteral("the defence type is M or Z")};
    } else if (key == QLatin1String("LINEUP")) {
        // The keyword, side, five numbers and @SS make eight words.
        r.expectCount(8, 8);
        e.kind = K::LineUp;
        e.side = r.side(1);
        for (int i = 2; i < 7; ++i)
            e.five << r.number(i, 0, MaxShirt, "a shirt number");
        e.seconds = r.seconds(7);
    } else if (key == QLatin1String("STARTERS")) {
        r.expectCount(7, 7);
        e.kind = K::Starters;
        e.side = r.side(1);
        for (int i = 2; i < 7; ++i)
            e.five << r.number(i, 0, MaxShirt, "a shirt number");
    } else if (key == QLatin1String("UNDO")) {
        r.expectCount(1, 1);
        e.kind = K::Undo;
    } else if (key == QLatin1String("DELETE")) {
        r.expectCount(2, 2);
        e.kind = K::Delete;
        // Event numbers run from 1 to 1000000; whether such an event exists is not checked here.
        e.value = r.number(1, 1, 1000000, "an event number");
    } else if (key == QLatin1String("REVIEW")) {
        // The second word is tested before the count, so "REVIEW" alone is refused with the
        // DELETE-or-UPDATE message.
        if (r.keyword(1) == QLatin1String("DELETE")) {
            r.expectCount(3, 3);
            e.kind = K::ReviewDelete;
            e.value = r.number(2, 1, 1000000, "an event number");
        } else if (r.keyword(1) == QLatin1String("UPDATE")) {
            r.expectCount(7, 7);
            e.kind = K::ReviewUpdate;
            e.value = r.number(2, 1, 1000000, "an event number");
            e.side = r.side(3);
            e.number = r.number(4, 0, MaxShirt, "a shirt number");
            // Codes here go only up to 99 and are not checked against the event lists. The
            // parameter is always required.
            e.code = r.number(5, 0, 99, "an event code");
            e.parameter = r.number(6, 0, MaxShirt, "the parameter");
        } else {
            throw Refused{QStringLiteral("REVIEW is followed by DELETE or UPDATE")};
        }
    } else if (key == QLatin1String("COLOR")) {
        r.expectCount(3, 3);
        e.kind = K::Color;
        e.side = r.side(1);
        e.value = r.number(2, 0, 0xFFFFFF, "a colour");
    } else if (key == QLatin1String("PLAYER")) {
        // Uses the same word checks as a header player line; the city is left empty.
        const ScriptPlayer player = readPlayer(r);
        e.kind = K::RosterPlayer;
        e.side = r.side(1);
        e.number = player.number;
        e.person = player.person;
    } else if (key == QLatin1String("MARK")) {
        r.expectCount(3, 3);
        if (r.keyword(1) != QLatin1String("DELETE"))
            throw Refused{QStringLiteral("MARK is followed by DELETE")};
        e.kind = K::MarkDelete;
        // The row number must be at least 1; it is not checked against the list here.
        e.value = r.number(2, 1, 1000000, "a row of the events in force");
    } else {
        throw Refused{QStringLiteral("unknown entry \"%1\"").arg(r.word(0))};
    }
    return e;
}

// Any side other than 1 writes A.
QString sideWord(int side) { return side == 1 ? QStringLiteral("H") : QStringLiteral("A"); }

QString fiveWords(const QList<int> &five)
{
    QStringList numbers;
    for (int n : five)
        numbers << QString::number(n);
    return numbers.join(QLatin1Char(' '));
}

// A name written as one word: always quoted, so spaces and "#" stay inside;
// a double quote inside is written twice.
QString quoted(QString word)
{
    // a"b becomes "a""b", which scriptWords reads back as a"b.
    word.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + word + QLatin1Char('"');
}

// The city is written only when asked for and not empty, so a referee or delegate without a city
// writes the three-word form.
QString personWords(const ScriptPerson &p, bool withCity)
{
    QString words = quoted(p.surname) + QLatin1Char(' ') + quoted(p.firstName);
    if (withCity && !p.city.isEmpty())
        words += QLatin1Char(' ') + quoted(p.city);
    return words;
}

// Written without a city, which matches the five words readPlayer expects.
QString playerLine(int side, int number, const ScriptPerson &p)
{
    return QStringLiteral("player %1 %2 %3").arg(sideWord(side)).arg(number).arg(personWords(p, false));
}

} // namespace

// A quote may open in the middle of a word, and the word continues after the quote closes: ab"c
// d"e is one word, "abc de". Opening a quote sets inWord, so "" alone gives an empty word. "#"
// inside quotes is kept, and a '\r' left by a CRLF line end counts as a space.
std::optional<QStringList> scriptWords(const QString &line)
{
    QStringList words;
    QString current;
    bool quoted = false, inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c != QLatin1Char('"'))
                current += c;
            else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                current += line[++i]; // "" inside quotes is one double quote
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = inWord = true;
        } else if (c == QLatin1Char('#')) {
            // The rest of the line is a comment; a word in progress is still added after the loop.
            break;
        } else if (c.isSpace()) {
            if (inWord)
                words << current;
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    // An unterminated quote gives no words at all, not a partial list.
    if (quoted)
        return std::nullopt;
    if (inWord)
        words << current;
    return words;
}

QString printableText(const QString &text, int maxLength)
{
    QString shown;
    for (const QChar c : text) {
        // The check runs before each character and counts escapes as written, so a final escape
        // can carry the text a few characters past maxLength. "..." is added only when characters
        // remain: "abcd" with maxLength 2 gives "ab...".
        if (shown.size() >= maxLength) {
            shown += QStringLiteral("...");
            break;
        }
        // U+FFFD stands for bytes that were no UTF-8.
        if (c.isPrint() && c != QChar::ReplacementCharacter)
            shown += c;
        else if (c.unicode() < 0x100)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

// Lines are numbered from 1 after splitting on '\n', and lines without words are skipped. The
// first "play" switches to entries; any later "play" goes to readPlayLine and is refused as
// unknown.
std::variant<MatchScript, ScriptError> parseMatchScript(const QString &text)
{
    MatchScript script;
    bool playing = false;
    int playLine = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        const auto words = scriptWords(lines[i]);
        // This reason is fixed text, so it needs no cutting.
        if (!words)
            return ScriptError{lineNumber, QStringLiteral("a quote is not closed")};
        if (words->isEmpty())
            continue;
        try {
            const LineReader reader(*words, lineNumber);
            if (!playing && reader.keyword(0) == QLatin1String("PLAY")) {
                reader.expectCount(1, 1);
                playing = true;
                playLine = lineNumber;
            } else if (playing) {
                ScriptEntry entry = readPlayLine(reader);
                // Each entry keeps the number of its script line.
                entry.line = lineNumber;
                script.entries << entry;
            } else {
                readHeaderLine(reader, script.header);
            }
        } catch (const Refused &r) {
            // The reason quotes what was read: from a file that is no script,
            // any bytes at all.
            return ScriptError{lineNumber, printableText(r.reason, ReasonLength)};
        }
    }
    if (!playing)
        return ScriptError{int(lines.size()), QStringLiteral("the line \"play\" is missing")};
    // A match needs its league and both clubs; the "play" line ends the
    // header that lacks one.
    const ScriptHeader &h = script.header;
    // A line field still at 0 means that line never appeared, since line numbers start at 1.
    // League is checked first, then home, then away.
    for (const auto &[line, name] : {std::pair{h.leagueLine, "league"}, {h.homeLine, "home"}, {h.awayLine, "away"}})
        if (line == 0)
            return ScriptError{playLine, QStringLiteral("the line \"%1\" is missing before \"play\"")
                                             .arg(QLatin1String(name))};
    return script;
}

// Writes the form readPlayLine reads. Keywords come out uppercase except "starters", which reads
// the same because keywords match in any case.
QString scriptLine(const ScriptEntry &e)
{
    using K = ScriptEntry::Kind;
    switch (e.kind) {
    case K::Event: {
        // The stored code is written back as 210, the number that readEventLine maps to it.
        if (e.code == EvExitWithoutChanges)
            return QStringLiteral("%1 %2 210").arg(sideWord(e.side)).arg(e.number);
        QString line = QStringLiteral("%1 %2 %3").arg(sideWord(e.side)).arg(e.number).arg(e.code);
        if (needsParameter(e.code))
            line += QStringLiteral(" %1").arg(e.parameter);
        if (e.code == EvPersonalFoul)
            line += QLatin1Char(' ') + FoulTypeWords.value(e.foulType - 1, QStringLiteral("P"));
        if (e.code == EvPlayerChange)
            line += QStringLiteral(" @%1").arg(e.seconds, 2, 10, QLatin1Char('0'));
        return line;
    }
    case K::MinuteChange: return QStringLiteral("+");
    case K::TimeOut: return QStringLiteral("TIMEOUT ") + sideWord(e.side);
    // Any code other than offence or defence is written as TURNOVER.
    case K::TeamEvent:
        return QStringLiteral("TEAM %1 %2")
            .arg(e.code == EvTeamOffence   ? QStringLiteral("OFFENCE")
                 : e.code == EvTeamDefence ? QStringLiteral("DEFENCE")
                                           : QStringLiteral("TURNOVER"),
                 sideWord(e.side));
    case K::JumpBall: return QStringLiteral("JUMP ") + sideWord(e.side);
    case K::Possession: return QStringLiteral("POSSESSION ") + sideWord(e.side);
    // at() needs value 0..2 here and 0..1 for defence, which readPlayLine guarantees.
    case K::AttackType: return QStringLiteral("ATTACK ") + QStringLiteral("NSF").at(e.value);
    case K::DefenceType: return QStringLiteral("DEFENCE ") + QStringLiteral("MZ").at(e.value);
    case K::LineUp:
        return QStringLiteral("LINEUP %1 %2 @%3").arg(sideWord(e.side), fiveWords(e.five))
            .arg(e.seconds, 2, 10, QLatin1Char('0'));
    case K::Starters: return QStringLiteral("starters %1 %2").arg(sideWord(e.side), fiveWords(e.five));
    case K::Undo: return QStringLiteral("UNDO");
    case K::Delete: return QStringLiteral("DELETE %1").arg(e.value);
    case K::ReviewDelete: return QStringLiteral("REVIEW DELETE %1").arg(e.value);
    case K::ReviewUpdate:
        return QStringLiteral("REVIEW UPDATE %1 %2 %3 %4 %5")
            .arg(e.value).arg(sideWord(e.side)).arg(e.number).arg(e.code).arg(e.parameter);
    case K::Color: return QStringLiteral("COLOR %1 %2").arg(sideWord(e.side)).arg(e.value);
    case K::RosterPlayer: return playerLine(e.side, e.number, e.person);
    case K::MarkDelete: return QStringLiteral("MARK DELETE %1").arg(e.value);
    }
    // Reached only for a kind value outside the enumerators.
    return QString();
}

// Writes the lines in a fixed order, not the script's own: names, home then away players, coaches,
// referees, delegate, statisticians, one match line, colors, starters, then play. League, home and
// away are always written; an empty name becomes "", which reads back as an empty word.
QString scriptHeaderText(const ScriptHeader &h)
{
    QStringList lines;
    lines << QStringLiteral("league ") + quoted(h.league) << QStringLiteral("home ") + quoted(h.home)
          << QStringLiteral("away ") + quoted(h.away);
    for (int side = 1; side <= 2; ++side)
        for (const ScriptPlayer &p : h.players[size_t(side - 1)])
            lines << playerLine(side, p.number, p.person);
    for (int side = 1; side <= 2; ++side)
        if (const auto &coach = h.coaches[size_t(side - 1)])
            lines << QStringLiteral("coach %1 %2").arg(sideWord(side), personWords(*coach, false));
    for (const ScriptPerson &p : h.referees)
        lines << QStringLiteral("referee ") + personWords(p, true);
    if (h.delegate)
        lines << QStringLiteral("delegate ") + personWords(*h.delegate, true);
    for (const ScriptPerson &p : h.statisticians)
        lines << QStringLiteral("statistician ") + personWords(p, false);
    if (!h.facts.isEmpty()) {
        QStringList facts;
        // QMap iterates by key, so facts come out in alphabetical order. Quoting the value keeps
        // its spaces, and the name= prefix joins the quoted value into one word.
        for (auto it = h.facts.cbegin(); it != h.facts.cend(); ++it)
            facts << it.key() + QLatin1Char('=') + quoted(it.value());
        lines << QStringLiteral("match ") + facts.join(QLatin1Char(' '));
    }
    if (h.colors)
        lines << QStringLiteral("colors %1 %2").arg((*h.colors)[0]).arg((*h.colors)[1]);
    for (int side = 1; side <= 2; ++side) {
        const QList<int> &five = h.starters[size_t(side - 1)];
        // Empty lists are skipped; a starters line that parsed always has five numbers.
        if (!five.isEmpty())
            lines << QStringLiteral("starters %1 %2").arg(sideWord(side), fiveWords(five));
    }
    lines << QStringLiteral("play");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
