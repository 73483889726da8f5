/*
 * Lists the .jpeg files of a directory whose names contain both team names, each transliterated
 * and compared without regard to case, sorted by name.
 */
#include "publish/SavedQuarters.h"

#include "common/Transliterate.h"

#include <QDir>

QStringList savedQuarterFiles(const QString &directory, const QString &homeName, const QString &awayName)
{
    // Transliterating lets a team name with other letters match the plain letters in a picture's
    // name.
    const QString home = transliterate(homeName), away = transliterate(awayName);
    QStringList files;
    // Hidden and system files are listed too; only directories are left out.
    const QStringList names = QDir(directory).entryList({QStringLiteral("*.jpeg")},
                                                        QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names)
        if (name.contains(home, Qt::CaseInsensitive) && name.contains(away, Qt::CaseInsensitive))
            files << name;
    return files;
}
