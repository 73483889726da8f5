/*
 * Formats one side's box score as fixed-width text lines. The output is the team name, a header,
 * one line per player row in the side's order and a totals line, joined by newlines with a final
 * newline.
 */
#include "data/BoxScoreText.h"

#include "common/Transliterate.h"

#include <QStringList>

namespace {

QString madeOf(const BoxRow &row, BoxColumn made, BoxColumn attempted)
{
    return QStringLiteral("%1-%2").arg(row.count(made)).arg(row.count(attempted));
}

QString line(const QString &number, const QString &name, const BoxRow &row)
{
    // The number is right-aligned in 3 characters. The name is cut to 24 characters and padded on
    // the right to 24 (negative width), so each column stays under its header.
    QString text = QStringLiteral("%1 %2").arg(number, 3).arg(name.left(24), -24);
    text += QStringLiteral(" %1").arg(row.count(BC_POINTS), 3);
    for (const auto &[made, attempted] : {std::pair{BC_FT_MADE, BC_FT_ATTEMPTED}, std::pair{BC_TWO_MADE, BC_TWO_ATTEMPTED},
                                          std::pair{BC_THREE_MADE, BC_THREE_ATTEMPTED}, std::pair{BC_FG_MADE, BC_FG_ATTEMPTED}})
        text += QStringLiteral(" %1").arg(madeOf(row, made, attempted), 6);
    for (BoxColumn c : {BC_OFF_REBOUNDS, BC_DEF_REBOUNDS, BC_REBOUNDS, BC_ASSISTS, BC_STEALS, BC_TURNOVERS, BC_BLOCKS, BC_FOULS,
                        BC_INDEX})
        text += QStringLiteral(" %1").arg(row.count(c), 3);
    return text;
}

} // namespace

QString boxScoreText(const QString &teamName, const BoxSide &box)
{
    QStringList lines;
    lines << teamName;
    lines << QStringLiteral(" No Player                   PTS     FT     2P     3P     FG  OR  DR REB AST STL  TO BLK  PF EFF");
    for (const BoxRow &row : box.players) {
        const int number = row.count(BC_SHIRT);
        const QString name = transliterate(row.surname) + u' ' + transliterate(row.firstName);
        lines << line(number == 100 ? QStringLiteral("00") : QString::number(number), name, row);
    }
    // The totals line gets an empty number field, padded to the same width.
    lines << line(QString(), QStringLiteral("Totals"), box.totals);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
