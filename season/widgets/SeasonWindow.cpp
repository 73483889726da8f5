/*
 * A dialog reads a league's season over the chosen dates and rounds and shows it as four sortable
 * tables, and a second modal dialog shows one player's game log. Every change of the choice calls
 * refresh, which reads the Season, refills each model and writes the notes beneath the tabs. The
 * held season_ is shared by double-click, print and CSV export, and each of them does nothing
 * while it is empty. models_ is indexed by Tab, so the tabs must be added in Tab order.
 */
#include "season/widgets/SeasonWindow.h"

#include "common/AppPaths.h"
#include "common/Messenger.h"
#include "data/DataModule.h"
#include "data/FbClient.h"
#include "publish/AtomicFile.h"
#include "reports/widgets/ReportPrinting.h"
#include "season/SeasonCsv.h"
#include "season/SeasonReports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The tabs, in the order of seasonCsvNames().
enum Tab { StandingsTab, PlayersTab, TeamsTab, LeadersTab };

// The proxy sorts by SortRole, so numbers sort as numbers and not by their shown text. The proxy
// and the view are both owned by parent; the view is read-only and selects whole rows.
QTableView *sortableView(SeasonTableModel *model, QWidget *parent)
{
    auto *proxy = new QSortFilterProxyModel(parent);
    proxy->setSourceModel(model);
    proxy->setSortRole(SeasonTableModel::SortRole);
    auto *view = new QTableView(parent);
    view->setModel(proxy);
    view->setSortingEnabled(true);
    // setSortingEnabled has just sorted by the header's sort indicator; a column of -1 undoes
    // that.
    view->sortByColumn(-1, Qt::AscendingOrder); // the season's own order until a header is clicked
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return view;
}

} // namespace

SeasonWindow::SeasonWindow(fb::Connection &db, const QString &exportDirectory, QWidget *parent)
    : QDialog(parent), db_(db), exportDirectory_(exportDirectory)
{
    setWindowTitle(QStringLiteral("Season"));
    auto *layout = new QVBoxLayout(this);
    auto *choice = new QHBoxLayout;
    layout->addLayout(choice);
    choice->addWidget(new QLabel(QStringLiteral("League:"), this));
    league_ = new QComboBox(this);
    league_->setMinimumContentsLength(20);
    // The list is filled before currentIndexChanged is connected, so filling it starts no read.
    for (const League &l : SeasonStore(db_).leagues())
        league_->addItem(l.name, l.id);
    choice->addWidget(league_);
    byDates_ = new QCheckBox(QStringLiteral("Dates"), this);
    // By default the dates span the last six months up to today, and the rounds span 1 to 99
    // within an allowed 1 to 999.
    from_ = new QDateEdit(QDate::currentDate().addMonths(-6), this);
    to_ = new QDateEdit(QDate::currentDate(), this);
    byRounds_ = new QCheckBox(QStringLiteral("Rounds"), this);
    fromRound_ = new QSpinBox(this);
    toRound_ = new QSpinBox(this);
    for (QDateEdit *date : {from_, to_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    fromRound_->setRange(1, 999);
    toRound_->setRange(1, 999);
    toRound_->setValue(99);
    choice->addSpacing(12);
    choice->addWidget(byDates_);
    choice->addWidget(from_);
    choice->addWidget(new QLabel(QStringLiteral("to"), this));
    choice->addWidget(to_);
    choice->addSpacing(12);
    choice->addWidget(byRounds_);
    choice->addWidget(fromRound_);
    choice->addWidget(new QLabel(QStringLiteral("to"), this));
    choice->addWidget(toRound_);
    choice->addStretch();

    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_, 1);
    // addTable appends each model to models_ as the tab is added, so these captions must stay in
    // Tab order. A double-click in any tab goes to openGameLog.
    for (const QString &caption : {QStringLiteral("Standings"), QStringLiteral("Players"), QStringLiteral("Teams"),
                                   QStringLiteral("Leaders")})
        connect(addTable(caption), &QTableView::doubleClicked, this, &SeasonWindow::openGameLog);

    notes_ = new QLabel(this);
    notes_->setWordWrap(true);
    layout->addWidget(notes_);
    auto *buttons = new QDialogButtonBox(this);
    connect(buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole), &QPushButton::clicked, this,
            &SeasonWindow::print);
    connect(buttons->addButton(QStringLiteral("Export CSV"), QDialogButtonBox::ActionRole), &QPushButton::clicked,
            this, &SeasonWindow::chooseCsvFile);
    connect(buttons->addButton(QDialogButtonBox::Close), &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    // A change of the choice reads the season again.
    connect(league_, &QComboBox::currentIndexChanged, this, &SeasonWindow::refresh);
    for (QCheckBox *box : {byDates_, byRounds_})
        connect(box, &QCheckBox::toggled, this, &SeasonWindow::refresh);
    // Date and round edits refresh only while their box is ticked, because range() ignores them
    // otherwise; ticking or unticking the box refreshes through toggled.
    for (QDateEdit *date : {from_, to_})
        connect(date, &QDateEdit::dateChanged, this, [this] {
            if (byDates_->isChecked())
                refresh();
        });
    for (QSpinBox *round : {fromRound_, toRound_})
        connect(round, &QSpinBox::valueChanged, this, [this] {
            if (byRounds_->isChecked())
                refresh();
        });
    resize(1300, 700);
    // The first read happens here, so the window opens filled. With no league in the list, refresh
    // only writes a note.
    refresh();
}

QTableView *SeasonWindow::addTable(const QString &caption)
{
    auto *model = new SeasonTableModel(this);
    models_.push_back(model);
    QTableView *view = sortableView(model, this);
    tabs_->addTab(view, caption);
    return view;
}

// Setting a different index emits currentIndexChanged and so refreshes; choosing the league
// already shown reads nothing.
bool SeasonWindow::showLeague(int leagueId)
{
    const int index = league_->findData(leagueId);
    if (index >= 0)
        league_->setCurrentIndex(index);
    return index >= 0;
}

QTableView *SeasonWindow::view(int tab) const { return static_cast<QTableView *>(tabs_->widget(tab)); }

// The league is the current item's id. Dates and rounds are set only when their box is ticked;
// otherwise those fields keep SeasonRange's defaults.
SeasonRange SeasonWindow::range() const
{
    SeasonRange r{.league = league_->currentData().toInt()};
    if (byDates_->isChecked()) {
        r.from = from_->date();
        r.to = to_->date();
    }
    if (byRounds_->isChecked()) {
        r.fromRound = fromRound_->value();
        r.toRound = toRound_->value();
    }
    return r;
}

void SeasonWindow::refresh()
{
    // The old season is dropped first. If there is no league or the read throws, print, export and
    // double-click then find no season.
    season_.reset();
    if (league_->currentIndex() < 0) {
        notes_->setText(QStringLiteral("The database holds no league."));
        return;
    }
    try {
        BusyCursor busy;
        season_ = Season::read(db_, range());
    } catch (const std::exception &e) {
        showError(QStringLiteral("The season could not be read: %1").arg(QString::fromUtf8(e.what())));
        return;
    }
    models_[StandingsTab]->setTable(standingsTable(*season_));
    models_[PlayersTab]->setTable(playersTable(*season_));
    models_[TeamsTab]->setTable(teamsTable(*season_));
    models_[LeadersTab]->setTable(leadersTable(*season_));
    // The first line gives the counted text, the range and the qualifying rule. Each left-out
    // match adds one line with its number, round, clubs and reason.
    QStringList notes{QStringLiteral("%1 (%2). %3 Double-click a player for his game log.")
                          .arg(season_->countedText(), season_->rangeText(), Season::qualifyingRule())};
    for (const LeftOutMatch &m : season_->leftOut)
        notes << QStringLiteral("Left out: match %1, round %2, %3 - %4: %5")
                     .arg(m.match.match)
                     .arg(m.match.round)
                     .arg(m.match.homeName, m.match.awayName, m.reason);
    notes_->setText(notes.join(QLatin1Char('\n')));
}

// The index belongs to the clicked view's sort proxy, so it is mapped back to the source row
// before playerIds is read. A row whose id is 0 opens nothing.
void SeasonWindow::openGameLog(const QModelIndex &index)
{
    const auto *proxy = static_cast<const QSortFilterProxyModel *>(index.model());
    const QModelIndex source = proxy->mapToSource(index);
    const auto *model = static_cast<const SeasonTableModel *>(proxy->sourceModel());
    const int player = model->table().playerIds.at(size_t(source.row()));
    if (player == 0 || !season_)
        return;
    try {
        // The log is read over the range of the shown season, not over the controls as they stand
        // now.
        GameLogWindow log(GameLog::read(db_, season_->range, player), exportDirectory_, this);
        log.exec();
    } catch (const std::exception &e) {
        showError(QStringLiteral("The game log could not be read: %1").arg(QString::fromUtf8(e.what())));
    }
}

// With no season this returns an empty Content. Any tab other than Players, Teams or Leaders,
// Standings included, gives the standings report.
report::Content SeasonWindow::shownReport() const
{
    if (!season_)
        return {};
    switch (tabs_->currentIndex()) {
    case PlayersTab:
        return seasonPlayersReport(*season_);
    case TeamsTab:
        return seasonTeamsReport(*season_);
    case LeadersTab:
        return leadersReport(*season_);
    default:
        return standingsReport(*season_);
    }
}

// The tab index picks the name from seasonCsvNames(), so both must keep the same order.
// QStringList::value gives an empty string for an index out of range.
QString SeasonWindow::shownCsvName() const { return seasonCsvNames().value(tabs_->currentIndex()); }

QString SeasonWindow::exportCsv(const QString &file) const
{
    if (!season_)
        return QStringLiteral("no season is shown");
    return saveAtomically(file, seasonCsv(*season_, shownCsvName()));
}

void SeasonWindow::print()
{
    if (season_)
        previewReports(this, {shownReport()}, exportDirectory_);
}

// The proposed file is "<league name> <CSV name>.csv" in the export directory. A cancelled dialog
// returns an empty name, and nothing is written.
void SeasonWindow::chooseCsvFile()
{
    if (!season_)
        return;
    const QString proposed = QDir(exportDirectory_).filePath(
        QStringLiteral("%1 %2.csv").arg(season_->league.name, shownCsvName()));
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"), proposed,
                                                      QStringLiteral("CSV file (*.csv)"));
    if (file.isEmpty())
        return;
    if (const QString problem = exportCsv(file); !problem.isEmpty())
        showError(QStringLiteral("The CSV file could not be written: %1").arg(problem));
}

// The label, model and view are built once from the log the window owns. The Print lambda captures
// exportDirectory by value, because the reference passed in need not outlive the constructor.
GameLogWindow::GameLogWindow(GameLog log, const QString &exportDirectory, QWidget *parent)
    : QDialog(parent), log_(std::move(log))
{
    setWindowTitle(QStringLiteral("Game log: %1").arg(log_.player));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("%1, %2: %3 matches, %4 points")
                                     .arg(log_.player, log_.league.name)
                                     .arg(log_.lines.size())
                                     .arg(log_.totals.points),
                                 this));
    auto *model = new SeasonTableModel(this);
    model->setTable(gameLogTable(log_));
    view_ = sortableView(model, this);
    layout->addWidget(view_, 1);
    auto *buttons = new QDialogButtonBox(this);
    connect(buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole), &QPushButton::clicked, this,
            [this, exportDirectory] { previewReports(this, {gameLogReport(log_)}, exportDirectory); });
    connect(buttons->addButton(QDialogButtonBox::Close), &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(1100, 500);
}

void showSeasonWindow(QWidget *owner)
{
    SeasonWindow window(dm()->db(), AppPaths::exportDirectory(), owner);
    window.exec();
}
