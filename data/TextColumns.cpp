/*
 * Checks a text against a WIN1250 column before it is written. Each distinct code point is sent
 * through a Windows-1250 encode and decode, and it counts as missing if it does not come back
 * unchanged. After that, the length in code points is compared with the column's size, which
 * textColumnLength reads from the Firebird catalogue.
 */
#include "data/TextColumns.h"

#include "data/FbClient.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace {

bool inCodePage(char32_t letter)
{
    // A letter the code page lacks comes back as another one (ICU writes a
    // substitute without an error): it is in the code page when it comes
    // back as itself.
    const QString text = QString::fromUcs4(&letter, 1);
    QStringEncoder encoder("windows-1250", QStringConverter::Flag::Stateless);
    QStringDecoder decoder("windows-1250", QStringConverter::Flag::Stateless);
    if (!encoder.isValid() || !decoder.isValid())
        return true; // the engine judges it, in its own words
    const QByteArray bytes = encoder.encode(text);
    return !encoder.hasError() && QString(decoder.decode(bytes)) == text;
}

} // namespace

QString textColumnRefusal(const QString &text, int limit)
{
    const QList<uint> letters = text.toUcs4();
    QStringList missing;
    // Each missing letter is named once, in the order it first appears, however often the text
    // repeats it.
    for (const uint letter : letters) {
        const QString shown = QString::fromUcs4(reinterpret_cast<const char32_t *>(&letter), 1);
        if (!missing.contains(shown) && !inCodePage(char32_t(letter)))
            missing << shown;
    }
    if (!missing.isEmpty())
        return QStringLiteral("can not hold the %1 %2: the database keeps its text in Windows-1250 (WIN1250), "
                              "which has no such %3")
            .arg(missing.size() == 1 ? QStringLiteral("letter") : QStringLiteral("letters"),
                 missing.join(QStringLiteral(", ")),
                 missing.size() == 1 ? QStringLiteral("letter") : QStringLiteral("letters"));
    // A missing letter is reported before the length, so a text that fails both checks reports
    // only the letters. A limit of 0 or less skips the length check.
    if (limit > 0 && letters.size() > limit)
        return QStringLiteral("is %1 letters long; it holds at most %2").arg(letters.size()).arg(limit);
    return QString();
}

int textColumnLength(fb::Connection &db, const QString &table, const QString &column)
{
    // The table and column names are bound parameters. A column not in the catalogue gives no
    // value, and toInt turns that into 0.
    return db.scalar(QStringLiteral("select F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS RF "
                                    "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                    "where RF.RDB$RELATION_NAME = ? and RF.RDB$FIELD_NAME = ?"),
                     {table, column})
        .toInt();
}
