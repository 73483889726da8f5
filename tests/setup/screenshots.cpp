// Pictures of the windows for a look at their layout: the main window (at
// the first start and with sample rows), the
// players and teams browsers, the match definition, the match chooser, the
// export window and the roster dialog, each alone in the middle of the screen, on a database
// of sample rows made in a temporary data directory; then the match console
// with the example match replayed into it, placed as the program places it.
//   quintara_screenshots OUTPUT_DIRECTORY
// Run under a real X server (scripts/screenshots.sh starts Xvfb).
#include "common/AppPaths.h"
#include "common/Messenger.h"
#include "console/widgets/MatchConsole.h"
#include "console/widgets/Pickers.h"
#include "app/MatchReplay.h"
#include "data/EmbeddedEngine.h"
#include "data/FbClient.h"
#include "data/DataModule.h"
#include "setup/widgets/ExportMatchWindow.h"
#include "reports/widgets/ReportChoosers.h"
#include "reports/widgets/ReportDesk.h"
#include "reports/widgets/ReportPrinting.h"
#include "reports/widgets/ReportsMenu.h"
#include "console/PeriodPictures.h"
#include "publish/widgets/LargeScoreboardWindow.h"
#include "publish/widgets/SavedQuartersWindow.h"
#include "data/EventStore.h"
#include "season/widgets/SeasonWindow.h"
#include "setup/widgets/MainWindow.h"
#include "setup/widgets/MatchChooserDialog.h"
#include "setup/widgets/MatchDefinitionDialog.h"
#include "setup/widgets/Pictures.h"
#include "setup/widgets/RefBrowser.h"
#include "console/widgets/RosterDialog.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListView>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/MatchState.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Messages go to the terminal: nobody is there to press OK.
class PrintingMessenger final : public Messenger
{
public:
    // Each message is printed to standard error with its kind dropped, and false is returned
    // whatever the kind.
    bool show(Kind, const QString &text) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return false;
    }
};

// Encodes the pixmap as PNG into a byte array in memory, for a blob column.
QByteArray png(const QPixmap &pixmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return bytes;
}

// Fills the sample rows: two leagues, seven clubs, twenty players, four people in each of three
// officials' tables, two coaches and four matches. The rows are then committed so the windows made
// later can read them.
void addSampleRows(fb::Connection &db)
{
    // The one 96-pixel ball is both league 1's logo and club 1's emblem.
    const QByteArray ball = png(Pictures::basketball(96));
    db.execute(u"insert into LIGA (ID_LIGA, NAZIV, OZNAKA, LIGTUR, MAINID, LOGO) values "
               "(1, 'Košarkaška liga Srbije', 'KL', 1, 101, ?)"_s,
               {ball});
    db.execute(u"insert into LIGA (ID_LIGA, NAZIV, OZNAKA, LIGTUR, MAINID) values (2, 'ABA liga', 'AB', 2, 102)"_s);
    const QStringList clubs{u"Partizan"_s, u"Crvena zvezda"_s, u"FMP"_s, u"Mega"_s, u"Borac Čačak"_s,
                            u"Spartak Subotica"_s, u"Budućnost"_s};
    // Club keys run 1 to 7 in list order. The first six play in league 1 and Budućnost in league
    // 2, and only Partizan (i = 0) gets the emblem. For i = 2 the row is key 3, FMP, MAINID 202,
    // EBR SRB-1002.
    for (int i = 0; i < clubs.size(); ++i)
        db.execute(u"insert into KLUB (ID_KLUB, NAZIV, ID_LIGA, MAINID, EBR, AMBLEM) values (?, ?, ?, ?, ?, ?)"_s,
                   {i + 1, clubs[i], i < 6 ? 1 : 2, 200 + i, u"SRB-%1"_s.arg(1000 + i), i == 0 ? QVariant(ball)
                                                                                          : QVariant()});
    struct Player
    {
        const char *surname, *name;
        int club, position, height, weight;
        const char *born;
    };
    // Each entry gives surname, name, club key, position key, height, weight and birth date.
    // O'Neal has no birth date, which stores a null.
    const Player players[] = {
        {"Đorđević", "Saša", 1, 1, 191, 88, "1993-03-02"},   {"Šiškić", "Marko", 1, 2, 198, 92, "1996-11-21"},
        {"O'Neal", "Jermaine", 1, 4, 211, 115, nullptr},     {"Bogdanović", "Bogdan", 1, 3, 198, 100, "1992-08-18"},
        {"Žižić", "Ante", 1, 5, 211, 113, "1997-01-04"},     {"Micić", "Vasilije", 2, 1, 196, 93, "1994-01-13"},
        {"Teodosić", "Miloš", 2, 1, 196, 97, "1987-03-19"},  {"Čančar", "Vlatko", 2, 3, 203, 107, "1997-04-10"},
        {"Nedović", "Nemanja", 2, 2, 192, 90, "1991-06-16"}, {"Jović", "Stefan", 3, 1, 198, 95, "1990-11-03"},
        {"Lučić", "Vladimir", 3, 4, 204, 104, "1989-06-17"}, {"Kalinić", "Nikola", 4, 3, 203, 101, "1991-11-05"},
        {"Davidovac", "Dejan", 5, 2, 196, 94, "1995-01-17"},
        // The rest of a full Partizan roster.
        {"Avramović", "Aleksa", 1, 1, 191, 88, "1994-10-25"}, {"Koprivica", "Balša", 1, 5, 216, 120, "2000-05-01"},
        {"Nunnally", "James", 1, 2, 201, 93, "1990-07-14"},   {"Jaramaz", "Ognjen", 1, 1, 193, 89, "1995-07-17"},
        {"Marinković", "Vanja", 1, 2, 201, 95, "1997-01-09"}, {"Smailagić", "Alen", 1, 4, 208, 98, "2000-08-18"},
        {"Trifunović", "Aleksej", 1, 2, 198, 92, "1999-12-09"},
    };
    // The registration number and MAINID are made from height and weight: 191 cm and 88 kg give
    // KSS-1337 and 264. Birth dates are parsed as ISO dates, and a null pointer becomes a null
    // value.
    for (const Player &p : players)
        db.execute(u"insert into IGRAC (PREZIME, IME, ID_KLUB, ID_POZ, VISINA, TEZINA, DAT_RODJ, EBR, MAINID) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {QString::fromUtf8(p.surname), QString::fromUtf8(p.name), p.club, p.position, p.height, p.weight,
                    p.born ? QVariant(QDateTime::fromString(QString::fromLatin1(p.born), Qt::ISODate)) : QVariant(),
                    u"KSS-%1"_s.arg(p.height * 7), p.weight * 3});
    const char *people[][3] = {{"Pukl", "Jovan", "Beograd"}, {"Radojković", "Ilija", "Niš"},
                               {"Šternić", "Goran", "Novi Sad"}, {"Obradović", "Ana", "Čačak"}};
    // Every person goes into SUDIJA, DELEGAT and STATISTICARI alike, so each of the three tables
    // holds the same four names.
    for (const auto &person : people)
        for (const QString &table : {u"SUDIJA"_s, u"DELEGAT"_s, u"STATISTICARI"_s})
            db.execute(u"insert into %1 (PREZIME, IME, GRAD) values (?, ?, ?)"_s.arg(table),
                       {QString::fromUtf8(person[0]), QString::fromUtf8(person[1]), QString::fromUtf8(person[2])});
    db.execute(u"insert into TRENER (PREZIME, IME, ID_KLUB, ID_POL) values ('Obradović', 'Željko', 1, 1)"_s);
    db.execute(u"insert into TRENER (PREZIME, IME, ID_KLUB, ID_POL) values ('Sfairopoulos', 'Ioannis', 2, 1)"_s);
    // Each match gives league, home club key, away club key and round. The round also sets the
    // result: 14 gives "84 : 66", and 28 marks the match NOT FINISHED. The name is the two club
    // names cut to 26 characters, e.g. "Partizan - Crvena zvezda".
    const int matches[][4] = {{1, 2, 1, 14}, {1, 3, 4, 15}, {2, 7, 1, 3}, {1, 1, 2, 28}};
    for (const auto &m : matches)
        db.execute(u"insert into UTAKMICA (NAZIV, ID_LIGA, ID_KLUB1, ID_KLUB2, KOLO, GRAD, MESTO, DATUMVREME, "
                   "BR_GLEDALACA, ID_SUDIJA1, ID_SUDIJA2, ID_SUDIJA3, ID_DELEGAT, ID_STAT1, ID_STAT2, BOJAD, BOJAG, "
                   "PLAYOFF, REZULTAT) values (?, ?, ?, ?, ?, 'Beograd', 'Beogradska arena', "
                   "'2025-03-14 20:00', 18000, 1, 2, 3, 4, 1, 2, 16777215, 16777215, 0, ?)"_s,
                   {u"%1 - %2"_s.arg(clubs[m[1] - 1], clubs[m[2] - 1]).left(26), m[0], m[1], m[2], m[3],
                    m[3] == 28 ? u"NOT FINISHED"_s : u"%1 : %2"_s.arg(70 + m[3]).arg(80 - m[3])});
    // commitRetaining commits the rows so the windows made later read them.
    db.commitRetaining();
}

// Shows the window alone in the middle of the screen and saves the screen.
bool shoot(QWidget &window, const QString &file)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    window.show();
    // Only a free window is centred. A full-screen or maximized one, such as the console after
    // placeOnScreen, is left where it was put.
    if (window.isWindow() && !(window.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        window.move(screen->geometry().center() - window.rect().center());
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(300); // let the X server paint
    // grabWindow(0) grabs the whole screen, so the picture shows the window where it stands.
    const bool saved = screen->grabWindow(0).save(file);
    std::printf("%s %s (window %dx%d)\n", saved ? "wrote" : "could not write", qPrintable(file), window.width(),
                window.height());
    // The window is hidden again so that the next picture shows only its own window.
    window.hide();
    return saved;
}

// The reports of the example match: the console's page of them, the
// choosers, the reports menu and the basic report's print preview.
bool shootReports(MatchConsole &console, int match, const QString &file)
{
    // Page 2 of the console's tabs is the reports page. Without a tab widget, the page already
    // shown is the one in the picture.
    if (auto *views = console.findChild<QTabWidget *>())
        views->setCurrentIndex(2);
    bool ok = shoot(console, file + u"_reports_page.png"_s);
    // Both directories in the context are left empty.
    ReportContext context{.db = &dm()->db(),
                          .match = match,
                          .clock = console.session().clock(),
                          .pictureDirectory = QString(),
                          .exportDirectory = QString()};
    // The further pictures go beside `file`, in the same directory, under their own names.
    const QString directory = QFileInfo(file).path() + u'/';
    BasicReportChooser basic(context, nullptr);
    // From here each step runs only while every earlier one has succeeded.
    ok = ok && shoot(basic, directory + u"report_basic_chooser.png"_s);
    TurnoversChooser turnovers(context, nullptr);
    ok = ok && shoot(turnovers, directory + u"report_turnovers_chooser.png"_s);
    ReportsMenu menu(context, nullptr);
    ok = ok && shoot(menu, directory + u"report_menu.png"_s);
    const std::optional<report::Content> content = makeBasicReport(context, {});
    // Without a basic report there is nothing to preview, and the run counts as failed.
    if (!content)
        return false;
    // The previews as they open.
    const auto shootPreview = [&](std::vector<report::Content> shown, const QString &name) {
        ReportPreview preview(std::move(shown), QString(), nullptr);
        return shoot(preview, directory + name);
    };
    ok = ok && shootPreview({*content}, u"report_basic_preview.png"_s);
    // Three of the family: zones on the half court, the lead list, charts.
    for (const auto &[entry, name] : {std::pair{ReportEntry::PointsByPlayers, u"report_points_by_players_preview.png"_s},
                                      {ReportEntry::GraphicalView, u"report_table_summary_preview.png"_s},
                                      {ReportEntry::Diagrams, u"report_diagrams_preview.png"_s}}) {
        std::vector<report::Content> reports = makeEntryReports(context, entry);
        // An entry that yields no report counts as a failure, as does a failed shot.
        ok = ok && !reports.empty() && shootPreview(std::move(reports), name);
    }
    return ok;
}

// The large scoreboard at its first size and enlarged, and the saved
// quarters of the console's match (pictures named as the console names them).
bool shootPublishing(MatchConsole &console, const QDir &output)
{
    // The board is looked for among the console's children. A missing board fails the run, and no
    // enlarged picture is taken.
    console.openLargeScoreboard();
    auto *board = console.findChild<LargeScoreboardWindow *>();
    bool ok = board && shoot(*board, output.filePath(u"large_scoreboard.png"_s));
    if (board) {
        // The second picture is at twice the width and height.
        board->resize(board->size() * 2);
        ok = ok && shoot(*board, output.filePath(u"large_scoreboard_enlarged.png"_s));
    }
    const MatchSession &session = console.session();
    // Empty files for periods 1 to 4 are made in the export directory, under the names
    // periodSnapshotFileName gives, for the saved quarters window to list. Each file closes at the
    // end of its turn, and a failed open skips the rest.
    for (int period = 1; period <= 4; ++period) {
        QFile picture(periodSnapshotFileName(AppPaths::exportDirectory(), session.matchId(), session.homeName(),
                                             session.awayName(), period));
        ok = ok && picture.open(QIODevice::WriteOnly);
    }
    console.openSavedQuarters();
    auto *quarters = console.findChild<SavedQuartersWindow *>();
    return ok && quarters && shoot(*quarters, output.filePath(u"saved_quarters.png"_s));
}

// The console on the example match, replayed through it first: `file`.png
// and `file`_statistic_lines.png.
bool shootConsole(const QString &file)
{
    // QUINTARA_EXAMPLE_MATCH is the path of the example match script, fixed when the program is
    // built.
    QFile script(QStringLiteral(QUINTARA_EXAMPLE_MATCH));
    if (!script.open(QIODevice::ReadOnly))
        return false;
    const auto parsed = parseMatchScript(QString::fromUtf8(script.readAll()));
    // A parse that gives anything but a MatchScript ends the run as failed.
    if (!std::holds_alternative<MatchScript>(parsed))
        return false;
    // The replay stores the match, and its matchId is what the console opens.
    const MatchReplay::Outcome outcome = MatchReplay().run(std::get<MatchScript>(parsed));
    bool ok = outcome.succeeded();
    if (ok) {
        MatchConsole console;
        // openExistingMatch sets ok, so a failed open skips every shot after it, though
        // placeOnScreen still runs.
        ok = console.openExistingMatch(outcome.matchId);
        // Where the program places it: the whole screen.
        console.placeOnScreen();
        ok = ok && shoot(console, file + u".png"_s);
        // The same players with the rules engine's counts.
        if (auto *views = console.findChild<QTabWidget *>())
            views->setCurrentIndex(1);
        ok = ok && shoot(console, file + u"_statistic_lines.png"_s);
        ok = ok && shootReports(console, outcome.matchId, file);
        // QFileInfo(file).path() is the output directory that `file` lies in.
        ok = ok && shootPublishing(console, QFileInfo(file).path());
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication must exist before any widget, pixmap or screen is used.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        // A missing output directory ends the run with 2, unlike the 1 that any failed step gives.
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(output.path());
    PrintingMessenger messages;
    // The messenger stays installed for the whole run and is taken away before `messages` goes out
    // of scope.
    Messenger::install(&messages);

    QTemporaryDir data;
    // Both variables are set before the engine and any window are made, so the program's data goes
    // to the temporary directory, with the live directory inside it.
    qputenv("QUINTARA_HOME", data.path().toLocal8Bit());
    const QString live = QDir(data.path()).filePath(u"live"_s);
    QDir().mkpath(live);
    qputenv("QUINTARA_LIVE_DIR", live.toLocal8Bit());
    QFile marker(QDir(data.path()).filePath(u"qntlea.txt"_s)); // shows the administrator actions
    marker.open(QIODevice::WriteOnly);
    marker.close();
    // A non-empty text from prepare is the reason the engine cannot run. It is printed, and the
    // program ends with 1.
    const QString engineProblem = EmbeddedEngine::prepare(data.path());
    if (!engineProblem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(engineProblem));
        return 1;
    }

    // The main window is made before the database has rows, so its first picture shows the first
    // start.
    MainWindow mainWindow;
    DataModule module({QDir(data.path()).filePath(u"QNDB.FDB"_s), data.path()});
    if (!module.start() || !module.connected())
        return 1;
    // A first start, before there is a league: the main window says what to do.
    bool ok = shoot(mainWindow, output.filePath(u"main_window_first_start.png"_s));
    addSampleRows(module.db());

    // From here `&=` keeps every later shot running after one fails, and only the end result
    // carries the failure.
    ok &= shoot(mainWindow, output.filePath(u"main_window.png"_s));
    {
        RefBrowser players(BrowserKind::Players, module, &mainWindow);
        // Row 1, the second player, is selected so the edit panel shows a row.
        players.dbg->selectRow(1);
        ok &= shoot(players, output.filePath(u"browser_players.png"_s));
    }
    {
        RefBrowser teams(BrowserKind::Teams, module, &mainWindow);
        teams.chkShowLeagues->setChecked(true);
        // rowOf maps club key 1, Partizan, to its grid row.
        teams.dbg->selectRow(teams.logic().table().rowOf(1)); // the club with an emblem
        ok &= shoot(teams, output.filePath(u"browser_teams.png"_s));
    }
    {
        MatchDefinitionDialog definition(module, 1, &mainWindow);
        // A definition dialog that is not ready is not shot and fails the run.
        ok &= definition.isReady() && shoot(definition, output.filePath(u"match_definition.png"_s));
    }
    {
        MatchChooserDialog chooser(module, &mainWindow);
        ok &= shoot(chooser, output.filePath(u"match_chooser.png"_s));
    }
    {
        ExportMatchWindow exportWindow(module, &mainWindow);
        // Row 1 of the match list, the second match, is chosen.
        exportWindow.matches->setCurrentIndex(exportWindow.matches->model()->index(1, 0));
        ok &= shoot(exportWindow, output.filePath(u"export_window.png"_s));
    }
    {
        // The home roster of the match not yet finished: shirt numbers typed, the coach chosen.
        RosterDialog roster(4, 1, &mainWindow);
        const int numbers[] = {4, 7, 9, 10, 12, 13, 15, 21, 24, 33, 44, 55};
        // The loop stops at whichever ends first, the grid's rows or the twelve numbers. Column 2
        // takes the shirt number.
        for (int row = 0; row < roster.grid->rowCount() && row < int(std::size(numbers)); ++row)
            roster.grid->item(row, 2)->setText(QString::number(numbers[row]));
        roster.coach->setCurrentIndex(1);
        ok &= shoot(roster, output.filePath(u"roster.png"_s));
    }
    ok &= shootConsole(output.filePath(u"console"_s));
    {
        // The season of the example match's league, the match finished with the score it has,
        // its players sorted by points.
        auto &db = module.db();
        // The highest match key is taken as the example match.
        const int example = db.scalar(u"select max(ID_UTAKMICA) from UTAKMICA"_s).toInt();
        // The result is written as home : away from the points its events give, e.g. 82 and 77
        // give "82 : 77".
        const auto points = EventStatistics(db).matchPoints(example);
        db.execute(u"update UTAKMICA set REZULTAT = ? where ID_UTAKMICA = ?"_s,
                   {u"%1 : %2"_s.arg(points[0]).arg(points[1]), example});
        db.commitRetaining();
        // The season window then shows the league of that match.
        SeasonWindow season(db, live, &mainWindow);
        season.showLeague(db.scalar(u"select ID_LIGA from UTAKMICA where ID_UTAKMICA = ?"_s, {example}).toInt());
        ok &= shoot(season, output.filePath(u"season_standings.png"_s));
        season.tabs()->setCurrentIndex(1);
        // Column 5 is the players table's Pts column.
        season.view(1)->sortByColumn(5, Qt::DescendingOrder);
        ok &= shoot(season, output.filePath(u"season_players.png"_s));
        season.tabs()->setCurrentIndex(2);
        ok &= shoot(season, output.filePath(u"season_teams.png"_s));
    }
    // The printing messenger is removed before it is destroyed.
    Messenger::install(nullptr);
    // Any failed step gives exit code 1.
    return ok ? 0 : 1;
}
