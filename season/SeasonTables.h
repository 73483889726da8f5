#pragma once
// The season's tables as rows of values, for a table view and a web page:
// a header per column and, per row, the value to sort by (a number or a
// text) and the text shown. The window's sortable views and the league's
// pages print the same columns.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct Season;
struct GameLog;

struct TableCell
{
    QVariant value; // sorts: a number, or a text
    QString text;   // shown
};

struct SeasonTable
{
    QStringList headers;
    std::vector<std::vector<TableCell>> rows;
    std::vector<int> playerIds; // per row, 0 where the row is no player's
};

SeasonTable standingsTable(const Season &season);
// Totals, then per game; a player of two clubs: a row per club and his total.
SeasonTable playersTable(const Season &season);
SeasonTable teamsTable(const Season &season);
SeasonTable leadersTable(const Season &season);
SeasonTable gameLogTable(const GameLog &log);

// A table as a model: the shown text under Qt::DisplayRole, the value to
// sort by under SortRole, numbers aligned right.
class SeasonTableModel final : public QAbstractTableModel
{
public:
    static constexpr int SortRole = Qt::UserRole;

    explicit SeasonTableModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setTable(SeasonTable table);
    const SeasonTable &table() const { return table_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    SeasonTable table_;
};
