// The basic report of the example match, replayed through the console, as
// plain text against references whose figures were checked by hand against
// the console's box score: the whole match, the second period alone, and
// regular time's fast-break attacks.
#include "reports/ExampleReports.h"
#include "reports/BasicReport.h"
#include "reports/ReportFrame.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registering ReportChoice as a metatype lets it be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(ReportChoice)

class TestReportExample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportAsChecked_data();
    void reportAsChecked();
    void unplayedPeriodIsRefused_data();
    void unplayedPeriodIsRefused();

private:
    // The sandbox lives for the whole test case, so every row reads the same replayed match.
    std::unique_ptr<Sandbox> sb;
    // Holds the id returned by the replay and stays 0 until initTestCase has run.
    int match = 0;
};

// The engine is prepared before the sandbox is made, and the match is replayed once here rather
// than once per data row.
void TestReportExample::initTestCase()
{
    TestDatabase::prepareEngine();
    sb = std::make_unique<Sandbox>();
    sb->dm();
    match = replayExampleMatch();
}

void TestReportExample::reportAsChecked_data()
{
    QTest::addColumn<ReportChoice>("choice");
    QTest::addColumn<QString>("reference");

    // A default-constructed ReportChoice stands for the whole match and is compared with the
    // reference of that name.
    QTest::newRow("whole match") << ReportChoice{} << u"example-basic.txt"_s;
    // Under a period filter the minutes, the team minutes and the caption are the periods' own.
    QTest::newRow("period 2 only") << ReportChoice{.scope = ReportScope::PeriodOnly, .parameter = 2}
                                   << u"example-basic-period-2.txt"_s;
    QTest::newRow("until period 1, second attack")
        << ReportChoice{.scope = ReportScope::UntilPeriod, .parameter = 1, .attackType = 1}
        << u"example-basic-until-period-1.txt"_s;
    // With no parameter given, the parameter keeps its default and only the scope and the attack
    // type select the rows.
    QTest::newRow("until overtime, fast break")
        << ReportChoice{.scope = ReportScope::UntilOvertime, .attackType = 2} << u"example-basic-fast-break.txt"_s;
}

// Builds the report in colour with an empty picture directory, turns it into plain text and
// compares it with the named reference file.
void TestReportExample::reportAsChecked()
{
    QFETCH(ReportChoice, choice);
    QFETCH(QString, reference);
    const QString text =
        report::plainText(buildBasicReport(sb->dm().db(), {.match = match, .choice = choice, .colour = true, .pictureDirectory = {}}));
    compareWithReference(text, reference);
}

void TestReportExample::unplayedPeriodIsRefused_data()
{
    QTest::addColumn<ReportChoice>("choice");
    QTest::addColumn<QString>("reason");

    // Each row asks for a period or an overtime that the replayed match lacks, and names the exact
    // reason the builder must give.
    QTest::newRow("period 7 only") << ReportChoice{.scope = ReportScope::PeriodOnly, .parameter = 7}
                                   << u"period 7 was not played"_s;
    QTest::newRow("until period 5") << ReportChoice{.scope = ReportScope::UntilPeriod, .parameter = 5}
                                    << u"period 5 was not played"_s;
    QTest::newRow("overtime only") << ReportChoice{.scope = ReportScope::OvertimeOnly}
                                   << u"no overtime was played"_s;
}

void TestReportExample::unplayedPeriodIsRefused()
{
    QFETCH(ReportChoice, choice);
    QFETCH(QString, reason);
    // The builder must throw: if it returns at all the row fails, and a ReportError with any other
    // reason text fails the comparison.
    try {
        buildBasicReport(sb->dm().db(), {.match = match, .choice = choice, .colour = true, .pictureDirectory = {}});
        QFAIL("a report of a period that was not played was made");
    } catch (const ReportError &e) {
        QCOMPARE(e.reason(), reason);
    }
}

QTEST_MAIN(TestReportExample)
#include "test_report_example.moc"
