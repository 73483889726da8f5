/*
 * Splits a dotted text into exactly four unsigned parts of at most 0xFFFF each and prints each
 * part again in plain decimal. It then joins the first four, three and two parts behind "v.". The
 * shown version is the medium form.
 */
#include "common/VersionInfo.h"

#include <QStringList>

std::optional<VersionTexts> readFileVersion(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    QStringList numbers;
    for (const QString &part : parts) {
        bool ok = false;
        const uint n = part.toUInt(&ok);
        if (!ok || n > 0xFFFF)
            return std::nullopt;
        numbers << QString::number(n);
    }
    const QString v = QStringLiteral("v.");
    return VersionTexts{v + numbers.join(QLatin1Char('.')), v + numbers.mid(0, 3).join(QLatin1Char('.')),
                        v + numbers.mid(0, 2).join(QLatin1Char('.'))};
}

QString programVersion() { return QStringLiteral(QUINTARA_VERSION); }

QString shownVersion()
{
    const auto texts = readFileVersion(programVersion());
    return texts ? texts->mediumText : QString();
}
