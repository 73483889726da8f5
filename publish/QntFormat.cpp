/*
 * Converts the file's texts to and from Windows-1250 and its date-times to and from a day count,
 * maps turnover types to their groups, and runs two visitors over describeQntMatch. LargestSize
 * adds up the bytes of the largest possible file from the list limits and the longest text.
 * LimitCheck finds the first text or list in a real match that exceeds those limits. Both follow
 * describeQntMatch, so a field added there is counted and checked with no change here.
 */
#include "publish/QntFormat.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace {

constexpr const char *CodePage = "windows-1250";
constexpr double MillisecondsPerDay = 86400000.0;
const QDate DayZero(1899, 12, 30);

// Text as Windows-1250 bytes; `fits` tells whether every letter had a byte.
QByteArray encode(QStringView text, bool &fits)
{
    // A new converter each time: the error flag of one is not cleared by resetState().
    QStringEncoder converter(CodePage, QStringConverter::Flag::Stateless);
    // A Qt build without this converter cannot export at all, so this throws rather than writing
    // wrong bytes.
    if (!converter.isValid())
        throw std::runtime_error("this Qt has no Windows-1250 converter (it needs ICU)");
    QByteArray bytes = converter.encode(text);
    fits = !converter.hasError();
    return bytes;
}

// One letter that the code page lacks: its base letter when it has one.
QByteArray nearestLetter(char32_t letter)
{
    QString base;
    // Compatibility decomposition splits an accented letter into its base and combining marks;
    // dropping the marks leaves the base.
    for (const QChar c : QString::fromUcs4(&letter, 1).normalized(QString::NormalizationForm_KD))
        if (!c.isMark())
            base += c;
    if (letter == U'ı') // the Turkish dotless i has no decomposition
        base = QStringLiteral("i");
    bool fits = false;
    const QByteArray bytes = encode(base, fits);
    // A letter that decomposes to marks only, or whose base still has no byte, becomes "?".
    return bytes.isEmpty() || !fits ? QByteArray("?") : bytes;
}

} // namespace

// Types 12 and 13 resolve through 7 and 5, and types 1 to 11 map to groups 0 to 10. So 12 gives 6,
// 13 gives 4, and 0 or 14 give -1.
int qntTurnoverGroup(int type)
{
    if (type == 12)
        return qntTurnoverGroup(7);
    if (type == 13)
        return qntTurnoverGroup(5);
    return type >= 1 && type <= QntTurnoverGroupCount ? type - 1 : -1;
}

QByteArray encodeQntText(const QString &text)
{
    bool fits = false;
    // The whole text is tried first; only on failure is it encoded one code point at a time, so a
    // surrogate pair stays one letter.
    QByteArray bytes = encode(text, fits);
    if (fits)
        return bytes;
    bytes.clear();
    for (const char32_t letter : QStringView(text).toUcs4()) {
        const QByteArray encoded = encode(QString::fromUcs4(&letter, 1), fits);
        bytes += fits ? encoded : nearestLetter(letter);
    }
    return bytes;
}

QString decodeQntText(const QByteArray &bytes)
{
    QStringDecoder decoder(CodePage);
    return decoder.decode(bytes);
}

double qntDateTime(const QDateTime &when)
{
    if (!when.isValid())
        return 0;
    // For example, noon on 31 December 1899 gives 1 + 0.5 = 1.5.
    const double days = double(DayZero.daysTo(when.date()));
    const double fraction = when.time().msecsSinceStartOfDay() / MillisecondsPerDay;
    // Before day zero the time of day still counts forward from midnight.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime qntDateTimeValue(double days)
{
    // Truncation toward zero and an absolute fraction undo qntDateTime's sign rule: -1.25 gives
    // day -1 plus six hours.
    const double whole = std::trunc(days);
    const qint64 milliseconds = std::llround(std::fabs(days - whole) * MillisecondsPerDay);
    return QDateTime(DayZero.addDays(qint64(whole)), QTime(0, 0)).addMSecs(milliseconds);
}

namespace {

// The bytes of the largest match: every text at its longest, every list at
// its most records, each record at its largest.
class LargestSize
{
public:
    qint64 bytes = 0;

    void flag(const char *, bool) { bytes += 1; }
    void int16(const char *, qint16) { bytes += 2; }
    void int32(const char *, qint32) { bytes += 4; }
    void dateTime(const char *, double) { bytes += 8; }
    // Each text costs its 4-byte length plus the longest text allowed.
    void text(const char *, const QString &) { bytes += 4 + QntLongestText; }
    template <class Item, class Describe>
    void record(const char *, int, const Item &item, Describe describe)
    {
        describe(*this, item);
    }
    template <class Items, class Describe>
    void list(const char *, const char *, const Items &, qint32 most, Describe describe)
    {
        // A default item is measured once and multiplied by the limit; this works because each
        // item has a fixed set of fields and texts always count at their longest.
        LargestSize one;
        typename Items::value_type sample;
        describe(one, sample);
        bytes += 4 + qint64(most) * one.bytes;
    }
};

// The first text or list of a match beyond the largest match.
class LimitCheck
{
public:
    QString beyond;

    void flag(const char *, bool) {}
    void int16(const char *, qint16) {}
    void int32(const char *, qint32) {}
    void dateTime(const char *, double) {}
    void text(const char *name, const QString &value)
    {
        // The length is measured in encoded bytes, after any substitution of letters, not in
        // letters.
        if (const qsizetype length = encodeQntText(value).size(); length > QntLongestText)
            note(name, QStringLiteral("a text of %1 bytes, where a match file holds at most %2")
                           .arg(length)
                           .arg(QntLongestText));
    }
    template <class Item, class Describe>
    void record(const char *name, int index, const Item &item, Describe describe)
    {
        // Builds the path named in the message, such as "home player 3"; list records are numbered
        // from 1, and index -1 gives the name alone.
        where_.push_back(index >= 0 ? QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(index)
                                    : QString::fromLatin1(name));
        describe(*this, item);
        where_.pop_back();
    }
    template <class Items, class Describe>
    void list(const char *countName, const char *recordName, const Items &items, qint32 most, Describe describe)
    {
        // A list that is too long is reported without checking its records.
        if (items.size() > size_t(most))
            return note(countName, QStringLiteral("%1 records, where a match file holds at most %2")
                                       .arg(items.size())
                                       .arg(most));
        int index = 0;
        for (const auto &item : items)
            record(recordName, ++index, item, describe);
    }

private:
    void note(const char *name, const QString &what)
    {
        // Only the first finding is kept; later ones are ignored.
        if (beyond.isEmpty())
            beyond = (where_ + QStringList{QString::fromLatin1(name)}).join(QStringLiteral(", ")) +
                     QStringLiteral(": ") + what;
    }

    QStringList where_;
};

} // namespace

qint64 qntLargestFileSize()
{
    // Computed once, on the first call; the initialisation of a function-local static is
    // thread-safe in C++.
    static const qint64 size = [] {
        LargestSize largest;
        const QntMatch sample;
        describeQntMatch(largest, sample);
        return largest.bytes;
    }();
    return size;
}

QString qntBeyondLargest(const QntMatch &match)
{
    LimitCheck check;
    describeQntMatch(check, match);
    return check.beyond;
}
