#pragma once
// The "Season" window: a league and a range of its matches chosen at the
// top; standings, players, teams and leaders as sortable tables; a
// double-click on a player opens his game log; "Print" previews the shown
// table's report, "Export CSV" writes its CSV file.

#include "reports/ReportContent.h"
#include "season/Season.h"
#include "season/SeasonTables.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QTabWidget;
class QTableView;
namespace fb {
class Connection;
}

class SeasonWindow final : public QDialog
{
public:
    SeasonWindow(fb::Connection &db, const QString &exportDirectory, QWidget *parent = nullptr);

    // Reads the chosen league's season again (after a change of the choice).
    void refresh();
    // Chooses a league by its number; false when the list has none such.
    bool showLeague(int leagueId);
    QTabWidget *tabs() const { return tabs_; }
    QTableView *view(int tab) const;
    const std::optional<Season> &season() const { return season_; }
    // The game log of the player of a row of the shown table, modal.
    void openGameLog(const QModelIndex &index);
    // The shown table's report and CSV.
    report::Content shownReport() const;
    QString shownCsvName() const;
    // Writes the shown table's CSV into `file`; the reason when it could not.
    QString exportCsv(const QString &file) const;

private:
    SeasonRange range() const;
    QTableView *addTable(const QString &caption);
    void print();
    void chooseCsvFile();

    fb::Connection &db_;
    QString exportDirectory_;
    QComboBox *league_;
    QCheckBox *byDates_, *byRounds_;
    QDateEdit *from_, *to_;
    QSpinBox *fromRound_, *toRound_;
    QTabWidget *tabs_;
    QLabel *notes_;
    std::vector<SeasonTableModel *> models_;
    std::optional<Season> season_;
};

// The game log of one player, with "Print".
class GameLogWindow final : public QDialog
{
public:
    GameLogWindow(GameLog log, const QString &exportDirectory, QWidget *parent = nullptr);
    QTableView *view() const { return view_; }

private:
    GameLog log_;
    QTableView *view_;
};

// The season window over the program's database, modal; what the main
// window's Tools menu opens.
void showSeasonWindow(QWidget *owner);
