/*
 * Decodes a match file into a QntMatch and prints one as text, both by handing describeQntMatch a
 * visitor: StreamReader fills the match from little-endian bytes, TextPrinter turns it into lines,
 * and MinimumSize is walked over a default item to learn its smallest encoded size. Each visitor
 * offers the same calls (flag, int16, int32, dateTime, text, record, list), so the walk over the
 * fields is written once. StreamReader reports the first wrong byte by throwing QntReadError,
 * which readMatchStream turns into its answer; readMatchFile reads a device only as far as needed
 * and then decodes through readMatchStream.
 */
#include "publish/QntReader.h"

#include <QBuffer>
#include <QDataStream>
#include <QStringList>

namespace {

// The fewest bytes a record can take: every text empty, every list empty.
class MinimumSize
{
public:
    qint64 bytes = 0;

    void flag(const char *, bool) { bytes += 1; }
    void int16(const char *, qint16) { bytes += 2; }
    void int32(const char *, qint32) { bytes += 4; }
    void dateTime(const char *, double) { bytes += 8; }
    // An empty text is still its 4-byte length, as StreamReader::text reads it.
    void text(const char *, const QString &) { bytes += 4; }
    template <class Item, class Describe>
    void record(const char *, int, const Item &item, Describe describe)
    {
        // A nested record adds nothing of its own, only its fields count. Worked: a record of an
        // int16, a text and a flag takes at least 2 + 4 + 1 = 7 bytes.
        describe(*this, item);
    }
    template <class Items, class Describe>
    void list(const char *, const char *, const Items &, qint32, Describe)
    {
        // A list may be empty, so only its 4-byte count is certain.
        bytes += 4;
    }
};

// A name of docs/match-export.md, where a header field's begins with its number.
struct FieldName
{
    explicit FieldName(const char *name) : words(QString::fromLatin1(name))
    {
        const qsizetype space = words.indexOf(u' ');
        bool numbered = false;
        // Worked: "3 league" gives number 3 and words "league". In "surname" indexOf gives -1,
        // left(-1) is the whole word and toInt fails, so number stays 0; a bare "3" parses, but
        // space is not above 0, so it stays whole with number 0.
        if (const int n = words.left(space).toInt(&numbered); numbered && space > 0) {
            number = n;
            words = words.mid(space + 1);
        }
    }
    // As the reader of an error knows it: "field 3 (league)", "surname".
    QString part() const { return number ? QStringLiteral("field %1 (%2)").arg(number).arg(words) : words; }
    // "the number of event records (field 27)", "the number of home players".
    QString count() const
    {
        return QStringLiteral("the number of ") + words +
               (number ? QStringLiteral(" (field %1)").arg(number) : QString());
    }

    int number = 0; // 0 outside the header
    QString words;
};

const QString Damaged = QStringLiteral("; the file is damaged here");
const QString CutOrDamaged = QStringLiteral("; the file is cut short or damaged here");

QByteArray markerBytes()
{
    // Built once and returned for every later call; readMatchFile reads exactly this many bytes
    // first.
    static const QByteArray marker = QByteArray::fromHex("03000000") + encodeQntText(QStringLiteral("QNT"));
    return marker;
}

QntReadError markerMissing()
{
    return {0, QStringLiteral("not a match file: it does not begin with the marker \"QNT\" (bytes %1)")
                   .arg(QString::fromLatin1(markerBytes().toHex(' ')))};
}

QntReadError longerThanAnyMatch()
{
    // The offset given is the size itself, the first byte beyond what a match can hold.
    return {qntLargestFileSize(), QStringLiteral("the file goes on past %1 bytes, the size of the largest match "
                                                 "file; it is not a match file, or it is damaged")
                                      .arg(qntLargestFileSize())};
}

class StreamReader
{
public:
    // bytes_ is declared before buffer_ and buffer_ before stream_, so each exists before the one
    // that points into it is built.
    explicit StreamReader(const QByteArray &bytes) : bytes_(bytes), buffer_(&bytes_)
    {
        buffer_.open(QIODevice::ReadOnly);
        stream_.setDevice(&buffer_);
        // StreamWriter sets the same two, so both sides agree on the layout.
        stream_.setByteOrder(QDataStream::LittleEndian);
        stream_.setFloatingPointPrecision(QDataStream::DoublePrecision);
    }

    qint64 offset() const { return buffer_.pos(); }
    qint64 left() const { return bytes_.size() - buffer_.pos(); }
    // Every failure is a throw that readMatchStream catches; the reader is not used after it, so
    // context_ entries left by an unfinished record do no harm.
    [[noreturn]] void fail(qint64 offset, const QString &reason) const { throw QntReadError{offset, reason}; }

    void flag(const char *name, bool &value)
    {
        const qint64 at = offset();
        const auto byte = number<quint8>(name);
        // Any byte from 2 to 255 is refused, with the offset of the byte itself.
        if (byte > 1)
            fail(at, QStringLiteral("%1: %2, where 0 (no) or 1 (yes) was expected").arg(part(name)).arg(byte) +
                         Damaged);
        value = byte == 1;
    }
    void int16(const char *name, qint16 &value) { value = number<qint16>(name); }
    void int32(const char *name, qint32 &value) { value = number<qint32>(name); }
    void dateTime(const char *name, double &value) { value = number<double>(name); }
    void text(const char *name, QString &value)
    {
        const qint64 at = offset();
        const auto count = number<qint32>(name);
        const QString found = QStringLiteral("%1: its length is %2 bytes").arg(part(name)).arg(count);
        if (count < 0)
            fail(at, found + QStringLiteral(", where 0 or more was expected") + Damaged);
        // A length past the end is reported as a cut file before QntLongestText is tested, so a
        // short file is not called damaged by its size alone.
        if (count > left())
            fail(at, found + QStringLiteral(", but only %1 bytes of the file are left").arg(left()) + CutOrDamaged);
        if (count > QntLongestText)
            fail(at, found + QStringLiteral(", where a match file holds at most %1").arg(QntLongestText) + Damaged);
        // After the checks count lies between 0 and the bytes left, so readRawData gets all of it.
        QByteArray raw(count, Qt::Uninitialized);
        stream_.readRawData(raw.data(), count);
        value = decodeQntText(raw);
    }
    template <class Item, class Describe>
    void record(const char *name, int index, Item &item, Describe describe)
    {
        // A list item is named by its record name and number; a record outside a list (index below
        // 0) is named as its field.
        context_ << (index >= 0 ? QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(index)
                                : FieldName(name).part());
        describe(*this, item);
        // Popped only when the record was read whole.
        context_.removeLast();
    }
    template <class Items, class Describe>
    void list(const char *countName, const char *recordName, Items &items, qint32 most, Describe describe)
    {
        const qint64 at = offset();
        const auto count = number<qint32>(countName);
        MinimumSize least;
        typename Items::value_type sample;
        // The size check needs the smallest encoding of one item, found by walking a default item
        // through MinimumSize.
        describe(least, sample);
        const QString found = QStringLiteral("%1 is %2").arg(FieldName(countName).count()).arg(count);
        if (count < 0)
            fail(at, found + QStringLiteral(", where 0 or more was expected") + Damaged);
        // Dividing the bytes left by the least size keeps the test free of a count times size
        // product. Worked: 100 bytes left at 12 bytes a record at least allow 8; a count of 9
        // fails here, before anything is allocated.
        if (count > left() / least.bytes)
            fail(at, found + QStringLiteral(", but the %1 bytes left in the file hold at most %2 (each takes at "
                                            "least %3 bytes)")
                                 .arg(left())
                                 .arg(left() / least.bytes)
                                 .arg(least.bytes) +
                         CutOrDamaged);
        if (count > most)
            fail(at, found + QStringLiteral(", where a match file holds at most %1").arg(most) + Damaged);
        // resize comes only after all three checks, so a damaged count never allocates more items
        // than the file could hold.
        items.resize(size_t(count));
        for (qsizetype i = 0; i < count; ++i)
            record(recordName, int(i + 1), items[size_t(i)], describe);
    }

private:
    // The field being read, within the records that hold it.
    QString part(const char *name) const
    {
        // Worked: inside "player 3", the field "surname" is named "player 3, surname".
        return (context_ + QStringList{FieldName(name).part()}).join(QStringLiteral(", "));
    }
    template <class Number>
    Number number(const char *name)
    {
        // Checked before every read, so the stream never runs past the end and a short read is
        // never silent.
        if (left() < qint64(sizeof(Number)))
            fail(offset(), QStringLiteral("%1: the file ends after %2 of its %3 bytes; the file is cut short")
                               .arg(part(name))
                               .arg(left())
                               .arg(sizeof(Number)));
        Number value{};
        stream_ >> value;
        return value;
    }

    QByteArray bytes_;
    QBuffer buffer_;
    QDataStream stream_;
    QStringList context_;
};

// Fields at the top on lines of their own, a record's fields on its line.
class TextPrinter
{
public:
    QStringList lines;

    void flag(const char *name, bool value) { put(name, value ? QStringLiteral("1") : QStringLiteral("0")); }
    void int16(const char *name, qint16 value) { put(name, QString::number(value)); }
    void int32(const char *name, qint32 value) { put(name, QString::number(value)); }
    void dateTime(const char *name, double value)
    {
        // The raw value with six decimals, then the same moment as a readable time through
        // qntDateTimeValue.
        put(name, QStringLiteral("%1 (%2)")
                      .arg(value, 0, 'f', 6)
                      .arg(qntDateTimeValue(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    }
    void text(const char *name, const QString &value) { put(name, u'"' + value + u'"'); }
    template <class Item, class Describe>
    void record(const char *name, int index, const Item &item, Describe describe)
    {
        // put collects into fields_ while inRecord_ is set, so a record's fields end up on one
        // line, joined by ", " after its title.
        fields_.clear();
        inRecord_ = true;
        describe(*this, item);
        inRecord_ = false;
        const QString title = index >= 0 ? QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(index) : QLatin1String(name);
        lines << title + QStringLiteral(": ") + fields_.join(QStringLiteral(", "));
    }
    template <class Items, class Describe>
    void list(const char *countName, const char *recordName, const Items &items, qint32, Describe describe)
    {
        // The count is printed under its own name before the records, in the order the file stores
        // them.
        put(countName, QString::number(items.size()));
        int index = 0;
        for (const auto &item : items)
            record(recordName, ++index, item, describe);
    }

private:
    void put(const char *name, const QString &value)
    {
        if (inRecord_)
            fields_ << QLatin1String(name) + u'=' + value;
        else
            lines << QLatin1String(name) + QStringLiteral(": ") + value;
    }

    QStringList fields_;
    bool inRecord_ = false;
};

} // namespace

std::variant<QntMatch, QntReadError> readMatchStream(const QByteArray &bytes)
{
    // The marker is checked before the size, so a large file of another kind is told it is not a
    // match file.
    if (!bytes.startsWith(markerBytes()))
        return markerMissing();
    if (bytes.size() > qntLargestFileSize())
        return longerThanAnyMatch();
    StreamReader reader(bytes);
    try {
        QntMatch match;
        describeQntMatch(reader, match);
        // Leftover bytes are refused at the offset of the first of them, with "byte" or "bytes"
        // chosen by their number.
        if (reader.left() > 0)
            reader.fail(reader.offset(), (reader.left() == 1 ? QStringLiteral("1 byte follows")
                                                             : QStringLiteral("%1 bytes follow").arg(reader.left())) +
                                             QStringLiteral(" the last minute record, where the file should end") +
                                             Damaged);
        return match;
    } catch (const QntReadError &error) {
        return error;
    }
}

std::variant<QntMatch, QntReadError> readMatchFile(QIODevice &device)
{
    // The marker first: a file of another kind is answered at once, however
    // large it is or endless (/dev/zero).
    QByteArray bytes = device.read(markerBytes().size());
    if (bytes != markerBytes())
        return markerMissing();
    // Then never more than the largest match file and one byte, which tells
    // that the file is longer.
    const qint64 wanted = qntLargestFileSize() + 1 - bytes.size();
    // A device that is not sequential knows its size, so an oversized one is answered without
    // reading it; a sequential one is read instead.
    if (!device.isSequential() && device.size() - device.pos() >= wanted)
        return longerThanAnyMatch();
    bytes += device.read(wanted);
    return readMatchStream(bytes);
}

QString qntMatchText(const QntMatch &match)
{
    TextPrinter printer;
    describeQntMatch(printer, match);
    // Each line, the last included, ends with a newline.
    return printer.lines.join(u'\n') + u'\n';
}
