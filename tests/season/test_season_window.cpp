// The "Season" window on the hand-made league: its four tables, sorting by
// a header, a player's game log from a double-click, the CSV of the shown
// table and the report "Print" previews, and a narrower range.
#include "data/FbClient.h"
#include "season/HandSeason.h"
#include "season/SeasonCsv.h"
#include "season/widgets/SeasonWindow.h"
#include "support/ShownCells.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Each test builds its own SeasonWindow on the one sandbox database that initTestCase fills, so
// every test reads the same hand-made league and no test depends on another's window.
class TestSeasonWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The engine is prepared before the Sandbox is made, and the hand-made season is stored
        // into the sandbox's database before any window reads it.
        TestDatabase::prepareEngine();
        sb = std::make_unique<Sandbox>();
        hand_season::store(sb->dm().db());
    }

    void showsTheFourTables()
    {
        SeasonWindow window(sb->dm().db(), sb->path());
        QCOMPARE(window.tabs()->count(), 4);
        QCOMPARE(window.view(0)->model()->rowCount(), 3);
        QCOMPARE(shownCell(*window.view(0), 0, u"Club"_s), u"Club C"_s);
        QCOMPARE(shownCell(*window.view(0), 1, u"Tie decided by"_s), u"games between the tied clubs"_s);
        QCOMPARE(window.view(1)->model()->rowCount(), 6); // four players, the mover twice and in total
        QCOMPARE(window.view(2)->model()->rowCount(), 6); // three clubs and their opponents
        QCOMPARE(shownCell(*window.view(3), 0, u"Player"_s), u"Babić Boris"_s);
    }

    void aHeaderSortsByValue()
    {
        SeasonWindow window(sb->dm().db(), sb->path());
        QTableView &players = *window.view(1);
        // 4 + 3 counts seven columns from one, so Pts sits at index 5 (Player 0, Club 1, G 2, GS
        // 3, Min 4, Pts 5). The header check guards that index before the table is sorted by it.
        const int pts = 4 + 3; // Player, Club, G, GS, Min, Pts
        QCOMPARE(players.model()->headerData(pts - 2, Qt::Horizontal).toString(), u"Pts"_s);
        players.sortByColumn(pts - 2, Qt::DescendingOrder);
        // 34 before 24 and 21: numbers, not texts.
        QCOMPARE(shownCell(players, 0, u"Pts"_s), u"34"_s);
        QCOMPARE(shownCell(players, 1, u"Pts"_s), u"24"_s);
        players.sortByColumn(pts - 2, Qt::AscendingOrder);
        // Ascending turns the order round: the smallest total, 3, comes first.
        QCOMPARE(shownCell(players, 0, u"Pts"_s), u"3"_s);
    }

    void aDoubleClickOpensThePlayersGameLog()
    {
        SeasonWindow window(sb->dm().db(), sb->path());
        window.show();
        QTableView &players = *window.view(1);
        int moverRow = -1;
        // The mover has a row for each club. Only the row whose club is Club B and whose player
        // starts with the surname is kept.
        for (int row = 0; row < players.model()->rowCount(); ++row)
            if (shownCell(players, row, u"Club"_s) == u"Club B"_s &&
                shownCell(players, row, u"Player"_s).startsWith(u"Šarić"_s))
                moverRow = row;
        QVERIFY(moverRow >= 0);
        QStringList seen;
        // The zero timer runs inside the game log's modal loop, because openGameLog returns only
        // once the dialog closes. The lambda reads each row as club and points, then rejects the
        // dialog. Without an active modal GameLogWindow nothing is read, and the comparison below
        // fails.
        QTimer::singleShot(0, this, [&] {
            auto *log = dynamic_cast<GameLogWindow *>(QApplication::activeModalWidget());
            if (!log)
                return;
            for (int row = 0; row < log->view()->model()->rowCount(); ++row)
                seen << shownCell(*log->view(), row, u"Club"_s) + u' ' + shownCell(*log->view(), row, u"Pts"_s);
            log->reject();
        });
        window.openGameLog(players.model()->index(moverRow, 0));
        // Four games in order: two for Club A, then two for Club B.
        QCOMPARE(seen, (QStringList{u"Club A 3"_s, u"Club A 0"_s, u"Club B 3"_s, u"Club B 2"_s}));
    }

    void exportsAndPrintsTheShownTable()
    {
        SeasonWindow window(sb->dm().db(), sb->path());
        QTemporaryDir dir;
        const QStringList titles{u"Standings"_s, u"Season players"_s, u"Season teams"_s, u"Leaders"_s};
        for (int tab = 0; tab < 4; ++tab) {
            window.tabs()->setCurrentIndex(tab);
            QCOMPARE(window.shownReport().frame.title, titles[tab]);
            const QString file = dir.filePath(u"shown.csv"_s);
            // An empty text from exportCsv means the file was written.
            QCOMPARE(window.exportCsv(file), QString());
            QFile written(file);
            QVERIFY(written.open(QIODevice::ReadOnly));
            // Tab order and seasonCsvNames order must agree, since the file is compared byte for
            // byte with seasonCsv of the name at the same index.
            QCOMPARE(written.readAll(), seasonCsv(*window.season(), seasonCsvNames()[tab]));
        }
    }

    void aRangeOfRoundsReadsTheSeasonAgain()
    {
        SeasonWindow window(sb->dm().db(), sb->path());
        auto boxes = window.findChildren<QCheckBox *>();
        auto rounds = std::find_if(boxes.begin(), boxes.end(), [](QCheckBox *b) { return b->text() == u"Rounds"_s; });
        QVERIFY(rounds != boxes.end());
        const auto spins = window.findChildren<QSpinBox *>();
        QCOMPARE(spins.size(), 2);
        // The second spin box is set before Rounds is checked. Checking it must read the season
        // again, leaving two counted entries.
        spins[1]->setValue(2);
        (*rounds)->setChecked(true);
        QCOMPARE(int(window.season()->counted.size()), 2);
        // The range changes the counted rounds but not the clubs: there are still three.
        QCOMPARE(window.view(0)->model()->rowCount(), 3);
    }

private:
    std::unique_ptr<Sandbox> sb;
};

QTEST_MAIN(TestSeasonWindow)
#include "test_season_window.moc"
