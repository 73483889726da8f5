/*
 * Checks that the box score built from a match's event records agrees with the statistic lines the
 * rules engine keeps. boxColumnNames maps each box column, by its position, to a statistic-line
 * field name. compareBoxScoreWithStatLines uses that map to read the matching field of each kept
 * line, walks both sides player by player, and stops the running test at the first difference.
 */
#include "support/BoxScoreAgreement.h"

#include "data/BoxScore.h"
#include "data/StatLines.h"

#include <QTest>

const QStringList &boxColumnNames()
{
    // Built once on first call and returned by reference after that. Its order must match the
    // BoxColumn numbering, because names[c] is read for every c from BC_POINTS to BC_INDEX.
    static const QStringList names = {
        QStringLiteral("DRES"),      QStringLiteral("POENI"),     QStringLiteral("P1OK"),
        QStringLiteral("P1UK"),      QStringLiteral("P1PROC"),    QStringLiteral("P2OK"),
        QStringLiteral("P2UK"),      QStringLiteral("P2PROC"),    QStringLiteral("P3OK"),
        QStringLiteral("P3UK"),      QStringLiteral("P3PROC"),    QStringLiteral("PIZIGREOK"),
        QStringLiteral("PIZIGREUK"), QStringLiteral("P23PROC"),   QStringLiteral("SKOKO"),
        QStringLiteral("SKOKN"),     QStringLiteral("SKOKOVI"),   QStringLiteral("ASISTENCIJA"),
        QStringLiteral("UKRADENA"),  QStringLiteral("IZGUBLJENA"), QStringLiteral("BLOK"),
        QStringLiteral("BLOKNA"),    QStringLiteral("LG"),        QStringLiteral("TG"),
        QStringLiteral("LGNA"),      QStringLiteral("MINUTA"),    QStringLiteral("INDEKS"),
        QStringLiteral("STARTER"),   QStringLiteral("AKTER")};
    return names;
}

void compareBoxScoreWithStatLines(fb::Connection &db, int match, const QString &context)
{
    StatLines lines(db);
    const BoxScoreSet box = BoxScoreBuilder(db).build(match);
    const QStringList &names = boxColumnNames();
    for (int side : {1, 2}) {
        const BoxSide &built = box.side(side);
        const std::vector<StatLine> kept = lines.lines(Side(side));
        // Players are matched by position, so both views must list them in the same order; a size
        // mismatch ends the test before kept[i] is indexed.
        QCOMPARE(built.players.size(), kept.size());
        for (size_t i = 0; i < kept.size(); ++i) {
            const BoxRow &row = built.players[i];
            QCOMPARE(row.count(BC_SHIRT), kept[i].DRES);
            for (int c = BC_POINTS; c <= BC_INDEX; ++c) {
                if (c == BC_MINUTES || c == BC_FT_PERCENT || c == BC_TWO_PERCENT || c == BC_THREE_PERCENT || c == BC_FG_PERCENT)
                    continue; // minutes come from elsewhere; the two views round differently
                // With context "half 2" a failure reads like "half 2, side 1, shirt 7, POENI: 12
                // against 10"; an empty context drops the prefix and its comma.
                QVERIFY2(row.count(BoxColumn(c)) == kept[i].field(names[c]),
                         qPrintable(QStringLiteral("%1side %2, shirt %3, %4: %5 against %6")
                                        .arg(context.isEmpty() ? QString() : context + QStringLiteral(", "))
                                        .arg(side).arg(kept[i].DRES).arg(names[c])
                                        .arg(row.count(BoxColumn(c))).arg(kept[i].field(names[c]))));
            }
        }
    }
}
