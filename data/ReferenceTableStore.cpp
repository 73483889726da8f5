/*
 * Builds each statement from the store's table and key column names and binds every value to a
 * placeholder, then runs it on the connection given at construction. readColumnFacts reads the
 * system catalogue to learn which columns must be filled, which are SMALLINT and how long text
 * columns may be. The row methods each issue one statement on this table. The two static helpers
 * take their connection and table as arguments, so they work on any table.
 */
#include "data/ReferenceTableStore.h"

#include "data/FbClient.h"

#include <algorithm>

namespace {

// RDB$FIELD_TYPE of a SMALLINT column.
constexpr int CatalogueSmallInt = 7;

// Gives one placeholder per column, joined by commas: 3 gives "?, ?, ?", and 0 gives an empty
// text.
QString markers(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

ReferenceTableStore::ColumnFacts ReferenceTableStore::readColumnFacts()
{
    // The null flag is taken from the column, then from its domain, and counts as 0 when neither
    // sets it. trim removes the padding of the catalogue's fixed-length names, so they compare
    // equal to keyColumn_.
    fb::Query columns(db_,
                      QStringLiteral("select trim(RF.RDB$FIELD_NAME), coalesce(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                                     "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_TYPE "
                                     "from RDB$RELATION_FIELDS RF "
                                     "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                     "where RF.RDB$RELATION_NAME = ?"));
    columns.exec({table_});
    ColumnFacts facts;
    while (columns.next()) {
        const QString name = columns.value(0).toString();
        // The key column is never listed as required, even when it is declared not null.
        if (columns.value(1).toInt() != 0 && name != keyColumn_)
            facts.required << name;
        // Only columns whose domain has a character length, that is text columns, get a maximum
        // length.
        if (!columns.value(2).isNull())
            facts.maxLength.insert(name, columns.value(2).toInt());
        if (columns.value(3).toInt() == CatalogueSmallInt)
            facts.smallInts << name;
    }
    return facts;
}

QVariant ReferenceTableStore::insert(const QStringList &columns, const QVariantList &values)
{
    // The returning clause makes the insert answer the new row's key as its single value.
    return db_.scalar(QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                          .arg(table_, columns.join(QStringLiteral(", ")), markers(columns.size()), keyColumn_),
                      values);
}

int ReferenceTableStore::update(const QVariant &key, const QStringList &columns, const QVariantList &values)
{
    QStringList assignments;
    for (const QString &column : columns)
        assignments << column + QStringLiteral(" = ?");
    // The key is appended after the values, so it binds to the last placeholder, the one in the
    // where clause. The values must follow the order of columns.
    return db_.execute(QStringLiteral("update %1 set %2 where %3 = ?")
                           .arg(table_, assignments.join(QStringLiteral(", ")), keyColumn_),
                       QVariantList(values) << key);
}

void ReferenceTableStore::remove(const QVariant &key)
{
    db_.execute(QStringLiteral("delete from %1 where %2 = ?").arg(table_, keyColumn_), {key});
}

bool ReferenceTableStore::exists(const QVariant &key)
{
    return db_.scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table_, keyColumn_), {key}).toInt() > 0;
}

QVariant ReferenceTableStore::findKey(const QList<std::pair<QString, QVariant>> &equals)
{
    QStringList conditions;
    QVariantList params;
    for (const auto &[column, value] : equals) {
        conditions << column + QStringLiteral(" = ?");
        params << value;
    }
    // The conditions are joined with and, so the row must match every pair. With first 1, a single
    // key is answered even when several rows match, and no order decides which one.
    return db_.scalar(QStringLiteral("select first 1 %1 from %2 where %3")
                          .arg(keyColumn_, table_, conditions.join(QStringLiteral(" and "))),
                      params);
}

bool ReferenceTableStore::nameTaken(const QList<NamePart> &name,
                                    const std::optional<std::pair<QString, QVariant>> &scope, const QVariant &exceptKey)
{
    QStringList conditions;
    QVariantList params;
    for (const NamePart &part : name) {
        // Both sides are trimmed and upper-cased. The bound value is cast to a varchar of the
        // part's length, raised to 1 when smaller.
        conditions << QStringLiteral("upper(trim(T.%1)) = upper(trim(cast(? as varchar(%2))))")
                          .arg(part.column)
                          .arg(std::max(part.length, 1));
        params << part.value;
    }
    if (scope) {
        conditions << QStringLiteral("T.%1 = ?").arg(scope->first);
        params << scope->second;
    }
    // is distinct from compares nulls as values. With a null exceptKey every row passes this test,
    // so any row with the name counts; a non-null key leaves out only the row that has it.
    conditions << QStringLiteral("T.%1 is distinct from ?").arg(keyColumn_);
    params << exceptKey;
    return db_
        .scalar(QStringLiteral("select first 1 1 from %1 T where %2").arg(table_, conditions.join(QStringLiteral(" and "))),
                params)
        .isValid();
}

void ReferenceTableStore::holdRow(fb::Connection &db, const QString &table, const QString &keyColumn,
                                  const QVariant &key)
{
    // The row keeps its key, so no data changes, but the update still writes the row.
    db.execute(QStringLiteral("update %1 set %2 = %2 where %2 = ?").arg(table, keyColumn), {key});
}

int ReferenceTableStore::matchesUsing(fb::Connection &db, const RowUsage &usage, const QVariant &key)
{
    QStringList conditions;
    QVariantList keys;
    for (const QString &column : usage.columns) {
        conditions << column + QStringLiteral(" = ?");
        keys << key;
    }
    // The usage's columns are joined with or, each bound to the same key, so a row counts when any
    // of them points at it. count(distinct) counts matches, not rows: a club in ID_KLUB1 of one
    // match and ID_KLUB2 of another gives 2.
    return db
        .scalar(QStringLiteral("select count(distinct %1) from %2 where %3")
                    .arg(usage.matchColumn, usage.table, conditions.join(QStringLiteral(" or "))),
                keys)
        .toInt();
}
