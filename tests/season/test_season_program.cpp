// The season from the command line: every report and CSV of the hand-made
// league, by number and by name; --report list; and the refusals: a league,
// a player or a match the database does not hold, a missing file option.
#include "data/FbClient.h"
#include "season/HandSeason.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs the built program as a separate process on the sandbox's database and checks its files,
// exit codes and error text.
class TestSeasonProgram : public QObject
{
    Q_OBJECT

private slots:
    // The league is stored through the data module first. The module is then closed so the program
    // can open the database itself.
    void initTestCase()
    {
        TestDatabase::prepareEngine();
        sb = std::make_unique<Sandbox>();
        hand_season::store(sb->dm().db());
        sb->closeDm(); // the program opens the database itself
    }

    void listNamesTheSeasonReports()
    {
        // The list goes to standard output one name per line, mixing the season reports with
        // others such as "basic".
        const ProgramRun run = quintara({u"--report"_s, u"list"_s});
        QCOMPARE(run.exitCode, 0);
        const QStringList names = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(names.contains(u"basic"_s));
        for (const QString &name : {u"standings"_s, u"season-players"_s, u"season-teams"_s, u"leaders"_s,
                                    u"game-log"_s, u"advanced"_s})
            QVERIFY2(names.contains(name), qPrintable(name));
    }

    // Each row leaves the output path off the end; writesEveryOutput appends it after the final
    // --pdf or --out. A league given as "Liga test" or " liga TEST " finds the one stored as "Liga
    // Test". The expected CSV prefixes include Club C's empty tie rule and, up to round 2, 21's 15
    // points in 2 games shown as 7.50.
    void writesEveryOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("begins");
        for (const QString &name : {u"standings"_s, u"season-players"_s, u"season-teams"_s, u"leaders"_s})
            QTest::newRow(qPrintable(u"report "_s + name))
                << QStringList{u"--report"_s, name, u"--league"_s, u"1"_s, u"--pdf"_s} << QByteArray("%PDF");
        QTest::newRow("report game-log") << QStringList{u"--report"_s, u"game-log"_s, u"--league"_s, u"Liga test"_s,
                                                        u"--player"_s, u"12"_s, u"--pdf"_s}
                                         << QByteArray("%PDF");
        QTest::newRow("report advanced") << QStringList{u"--report"_s, u"advanced"_s, u"--match"_s, u"1"_s, u"--pdf"_s}
                                         << QByteArray("%PDF");
        QTest::newRow("csv standings by name")
            << QStringList{u"--csv"_s, u"standings"_s, u"--league"_s, u" liga TEST "_s, u"--out"_s}
            << QByteArray("rank,club,games,wins,losses,points_for,points_against,difference,classification_points,"
                          "tie_rule\r\n1,Club C,6,3,3,34,40,-6,9,\r\n");
        QTest::newRow("csv leaders in rounds 1 to 2")
            << QStringList{u"--csv"_s, u"leaders"_s, u"--league"_s, u"1"_s, u"--to-round"_s, u"2"_s, u"--out"_s}
            << QByteArray("category,rank,player_id,player,club,games,value,minimum\r\npoints,1,21,Babić Boris,Club B,2,"
                          "7.50,\r\n");
        QTest::newRow("csv box-score") << QStringList{u"--csv"_s, u"box-score"_s, u"--match"_s, u"1"_s, u"--out"_s}
                                       << QByteArray("side,club,shirt,player_id,surname,name,starts,seconds,points,");
    }

    // Removing the old file first keeps a stale output from passing. Only the first bytes are
    // compared: "%PDF" for every PDF, and the header and first row for CSVs.
    void writesEveryOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, begins);
        const QString file = sb->file(u"output"_s);
        QFile::remove(file);
        const ProgramRun run = quintara(arguments << file);
        // The program's error text is shown if it fails.
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.read(begins.size()), begins);
    }

    // Exit code 1 marks a league, player or match the database lacks. Exit code 2 marks arguments
    // the program refuses before reading data. The message is the whole error output, with its
    // trailing newline and a prefix naming the mode. A lone --league has no mode and no prefix.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such league")
            << QStringList{u"--report"_s, u"standings"_s, u"--league"_s, u"Nowhere"_s, u"--pdf"_s, u"x.pdf"_s} << 1
            << u"report failed: there is no league \"Nowhere\"\n"_s;
        QTest::newRow("no such player")
            << QStringList{u"--report"_s, u"game-log"_s, u"--league"_s, u"1"_s, u"--player"_s, u"99"_s, u"--pdf"_s,
                           u"x.pdf"_s}
            << 1 << u"report failed: there is no player 99\n"_s;
        QTest::newRow("no such match") << QStringList{u"--csv"_s, u"box-score"_s, u"--match"_s, u"77"_s, u"--out"_s,
                                                      u"x.csv"_s}
                                       << 1 << u"csv failed: there is no match 77\n"_s;
        QTest::newRow("a match that is no number")
            << QStringList{u"--report"_s, u"advanced"_s, u"--match"_s, u"one"_s, u"--pdf"_s, u"x.pdf"_s} << 2
            << u"report failed: --match takes a match number, not \"one\"\n"_s;
        QTest::newRow("no file") << QStringList{u"--csv"_s, u"standings"_s, u"--league"_s, u"1"_s} << 2
                                 << u"csv failed: --csv needs --out <file>\n"_s;
        QTest::newRow("no league") << QStringList{u"--csv"_s, u"standings"_s, u"--out"_s, u"x.csv"_s} << 2
                                   << u"csv failed: --league <id|name> names the league\n"_s;
        QTest::newRow("a league without an output") << QStringList{u"--league"_s, u"1"_s} << 2
                                                    << u"--league goes with a season report or --csv.\n"_s;
    }

    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const ProgramRun run = quintara(arguments);
        QCOMPARE(run.errors, message);
        QCOMPARE(run.exitCode, exitCode);
    }

private:
    // QUINTARA_PROGRAM is a build-time path to the executable. The sandbox path tells it where the
    // database lives.
    ProgramRun quintara(const QStringList &arguments)
    {
        return runProgram(QStringLiteral(QUINTARA_PROGRAM), sb->path(), arguments);
    }
    std::unique_ptr<Sandbox> sb;
};

QTEST_MAIN(TestSeasonProgram)
#include "test_season_program.moc"
