#pragma once
// The statements on one reference table (leagues, clubs, players, referees,
// ...) that its browser posts: described by the table's name and key column,
// with the columns a row writes. Values are always bound; the only text put
// into a statement is the description's table and column names. None commits.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace fb {
class Connection;
}

// Columns of another table that point at a row; a row still pointed at
// by a match is not deleted.
struct RowUsage
{
    QString table;       // e.g. UTAKMICA
    QStringList columns; // e.g. ID_KLUB1, ID_KLUB2
    QString matchColumn; // the match of a using row, e.g. ID_UTAKMICA
};

class ReferenceTableStore
{
public:
    ReferenceTableStore(fb::Connection &db, QString table, QString keyColumn)
        : db_(db), table_(std::move(table)), keyColumn_(std::move(keyColumn))
    {
    }

    // What the database catalogue says of the table's columns.
    struct ColumnFacts
    {
        QStringList required; // not null, the key column left out
        QStringList smallInts;
        QHash<QString, int> maxLength; // characters of each text column
    };
    ColumnFacts readColumnFacts();

    // Answers the new row's key.
    QVariant insert(const QStringList &columns, const QVariantList &values);
    // Answers how many rows changed: 0 when another desk deleted the row.
    int update(const QVariant &key, const QStringList &columns, const QVariantList &values);
    void remove(const QVariant &key);
    bool exists(const QVariant &key);
    // The key of a row with all the column values given, null when none has.
    QVariant findKey(const QList<std::pair<QString, QVariant>> &equals);

    // A name a row gives, compared without regard to letter case or outer
    // spaces; `length` is its column's.
    struct NamePart
    {
        QString column;
        QVariant value;
        int length = 1;
    };
    // Whether a row other than `exceptKey` (null: any row) has all the name
    // parts, within the scope (column and value) when one is given.
    bool nameTaken(const QList<NamePart> &name, const std::optional<std::pair<QString, QVariant>> &scope,
                   const QVariant &exceptKey);

    // Holds the row of `table` keyed `key` in `keyColumn` until the
    // transaction ends (an update that changes nothing), so that another
    // desk holding it waits.
    static void holdRow(fb::Connection &db, const QString &table, const QString &keyColumn, const QVariant &key);
    // How many matches have a row that points at `key` through the usage's columns.
    static int matchesUsing(fb::Connection &db, const RowUsage &usage, const QVariant &key);

private:
    fb::Connection &db_;
    QString table_;
    QString keyColumn_;
};
