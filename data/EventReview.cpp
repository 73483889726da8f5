/*
 * Reads and corrects the event records of one match for the events review. rows() starts from the
 * match test, adds one bound test for each selection field that is set, appends the chosen order,
 * and copies every column into an optional. correct() and countAsShown() find a record by match
 * and RBAction plus more columns compared with IS NOT DISTINCT FROM, so a row listed with a null
 * value still matches a null column. The store keeps only the connection reference and the match
 * number given at construction.
 */
#include "data/EventReview.h"

#include "data/FbClient.h"

#include <QVariant>

namespace {

// A null column answers an empty optional; any other value goes through toInt, so text that is not
// a number reads as 0.
std::optional<int> intOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

// A null value of the row is matched by a null column.
template <typename T>
QVariant param(const std::optional<T> &value)
{
    // An empty optional binds as an invalid QVariant, which Query::write sends as SQL NULL by
    // setting the parameter's null flag.
    return value ? QVariant(*value) : QVariant();
}

} // namespace

std::vector<ActionRow> EventReviewStore::rows(const ReviewSelection &selection)
{
    QString sql = QStringLiteral("SELECT RBAction, HG, NODr, P, M, DTYPE, RES, PAR1, PAR4, I1, I2, LGType, "
                                 "ISBONUS, S1, PAR2 FROM DTT WHERE ( IDM = ? )");
    QVariantList params{match_};
    // The clause and its value are appended in the same step, so the markers in sql and the
    // entries of params stay in the same order. Only literal column names reach the text.
    const auto test = [&](const char *column, const std::optional<int> &value) {
        if (!value)
            return;
        sql += QStringLiteral(" AND (%1 = ?)").arg(QLatin1String(column));
        params << *value;
    };
    // Example: player 7 and period 2 give "WHERE ( IDM = ? ) AND (NODR = ?) AND (P = ?)" with the
    // values {match, 7, 2}.
    test("NODR", selection.player);
    test("HG", selection.side);
    test("RES", selection.code);
    test("P", selection.period);
    test("M", selection.clockMinute);
    switch (selection.order) {
    // Each order ends with RBACTION, so records with equal keys keep their event order.
    case ActionsOrder::Events: sql += QStringLiteral(" ORDER BY RBACTION"); break;
    case ActionsOrder::Players: sql += QStringLiteral(" ORDER BY HG, NODR, RBACTION"); break;
    case ActionsOrder::Periods: sql += QStringLiteral(" ORDER BY P, RBACTION"); break;
    case ActionsOrder::ActionTypes: sql += QStringLiteral(" ORDER BY RES, RBACTION"); break;
    }

    fb::Query q(db_, sql);
    q.exec(params);
    std::vector<ActionRow> rows;
    while (q.next()) {
        ActionRow row;
        row.RBAction = intOf(q.value(0));
        row.HG = intOf(q.value(1));
        row.NODr = intOf(q.value(2));
        row.P = intOf(q.value(3));
        row.M = intOf(q.value(4));
        row.DTYPE = intOf(q.value(5));
        row.RES = intOf(q.value(6));
        row.PAR1 = intOf(q.value(7));
        row.PAR4 = intOf(q.value(8));
        row.I1 = intOf(q.value(9));
        row.I2 = intOf(q.value(10));
        row.LGType = intOf(q.value(11));
        row.ISBONUS = intOf(q.value(12));
        // A null S1 stays an empty optional, so correct() then matches only a record whose S1 is
        // also null.
        if (!q.value(13).isNull())
            row.S1 = q.value(13).toString();
        row.PAR2 = intOf(q.value(14));
        rows.push_back(row);
    }
    return rows;
}

int EventReviewStore::correct(const ActionRow &row, const RecordCorrection &c)
{
    // The record is found by match, number and stamp only; 0 changed records means no record of
    // that number still carries the stamp that was listed.
    return db_.execute(QStringLiteral("UPDATE DTT SET HG = ?, RES = ?, NODR = ?, PAR1 = ?, I1 = ?, I2 = ? "
                                      "WHERE ( IDM = ? ) AND ( RBAction = ? ) AND ( S1 IS NOT DISTINCT FROM ? )"),
                       {c.side, c.code, c.player, c.parameter, c.pointsMade, c.pointsMissed, match_,
                        param(row.RBAction), param(row.S1)});
}

int EventReviewStore::countAsShown(const ActionRow &row)
{
    // Example: a row listed with RBAction 12 and a null P matches only records of number 12 whose
    // P is null. An answer of 1 means the record is unchanged, 0 that it changed or was removed,
    // more than 1 that it has duplicates.
    return db_
        .scalar(QStringLiteral("SELECT COUNT(*) FROM DTT WHERE ( IDM = ? ) AND ( RBAction = ? ) "
                               "AND ( RES IS NOT DISTINCT FROM ? ) AND ( HG IS NOT DISTINCT FROM ? ) "
                               "AND ( P IS NOT DISTINCT FROM ? ) AND ( M IS NOT DISTINCT FROM ? ) "
                               "AND ( NODR IS NOT DISTINCT FROM ? )"),
                {match_, param(row.RBAction), param(row.RES), param(row.HG), param(row.P), param(row.M),
                 param(row.NODr)})
        .toInt();
}
