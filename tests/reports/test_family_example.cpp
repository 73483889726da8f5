// The reports of the family for the example match, replayed through the
// console: plain text against references whose figures were checked by hand
// against the console's box score and the match's events; every report on
// pages it fits, its charts and pictures as vector drawings in the PDF; the
// reports agree with one another on the score.
#include "reports/ExampleReports.h"
#include "publish/MatchTimeline.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportRenderer.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Collects the text of every cell of a line, in order, so a whole row can be compared as one list;
// an empty line gives an empty list.
QStringList cells(const report::Line &line)
{
    QStringList texts;
    for (const report::Cell &cell : line.cells)
        texts << cell.text;
    return texts;
}

} // namespace

// Registers ReportEntry with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(ReportEntry)

class TestFamilyExample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportAsChecked_data();
    void reportAsChecked();
    void everyReportFitsItsPagesAsVectors();
    void reportsAgreeOnTheScore();

private:
    // Builds every report content of an entry for the replayed match, in colour and with an empty
    // picture directory; one entry can give several contents, which is why callers join them or
    // pick the front or back.
    std::vector<report::Content> make(ReportEntry entry)
    {
        return buildEntryReports(sb->dm().db(), entry, {.match = match, .colour = true, .pictureDirectory = {}});
    }

    // Created once in initTestCase and shared by every test slot, so all of them read the same
    // database.
    std::unique_ptr<Sandbox> sb;
    // Id of the replayed example match; 0 until initTestCase has run.
    int match = 0;
};

// Runs once before all slots, so the example match is replayed a single time and every test reads
// its recorded events.
void TestFamilyExample::initTestCase()
{
    TestDatabase::prepareEngine();
    sb = std::make_unique<Sandbox>();
    // dm() is called once before the replay; its result is not kept.
    sb->dm();
    match = replayExampleMatch();
}

void TestFamilyExample::reportAsChecked_data()
{
    // Each row pairs a report entry with the reference file its plain text must match.
    QTest::addColumn<ReportEntry>("entry");
    QTest::addColumn<QString>("reference");

    QTest::newRow("score by minutes") << ReportEntry::ScoreByMinutesNormal << u"example-score-by-minutes.txt"_s;
    QTest::newRow("table summary and graph") << ReportEntry::GraphicalView << u"example-graphical-view.txt"_s;
    QTest::newRow("play by play") << ReportEntry::PlayByPlay << u"example-play-by-play.txt"_s;
    QTest::newRow("rebounds") << ReportEntry::Rebounds << u"example-rebounds.txt"_s;
    QTest::newRow("fouls") << ReportEntry::Fouls << u"example-fouls.txt"_s;
}

void TestFamilyExample::reportAsChecked()
{
    QFETCH(ReportEntry, entry);
    QFETCH(QString, reference);
    // Contents of one entry are joined in order with nothing between them, so the reference holds
    // them as one text.
    QString text;
    for (const report::Content &content : make(entry))
        text += report::plainText(content);
    compareWithReference(text, reference);
}

void TestFamilyExample::everyReportFitsItsPagesAsVectors()
{
    // The printable height takes the top margin off twice, once for the top of the page and once
    // for its bottom.
    const double printable = report::PageHeightMm - 2 * report::MarginTopMm;
    for (const CatalogueReport &r : catalogueReports()) {
        for (const report::Content &content : make(r.entry)) {
            const report::Renderer renderer(content);
            // Even a report with nothing to show must give at least one page.
            QVERIFY2(renderer.pageCount() >= 1, qPrintable(r.name));
            // The failure message names the report, the page counted from 1 and the height it
            // used.
            for (int page = 0; page < renderer.pageCount(); ++page)
                QVERIFY2(renderer.usedHeightMm(page) <= printable,
                         qPrintable(u"%1 page %2: %3 mm"_s.arg(r.name).arg(page + 1).arg(renderer.usedHeightMm(page))));
            // Band widths are checked on the content's own pages, independently of how the
            // renderer splits them.
            for (const report::Page &page : content.pages)
                for (const report::Band &band : page.bands)
                    QVERIFY2(report::bandWidthMm(band) <= report::PrintableWidthMm,
                             qPrintable(u"%1 %2: %3 mm wide"_s.arg(r.name, band.name).arg(report::bandWidthMm(band))));
            // Charts and courts are drawn, not pasted in as pictures, and
            // the text is real text, the region's letters included.
            const QByteArray pdf = renderer.pdf();
            // An image subtype in the PDF would mean a chart or court was embedded as a picture
            // rather than drawn.
            QVERIFY2(!pdf.contains("/Subtype /Image"), qPrintable(r.name));
            // pdftotext reads the PDF from standard input and writes its text to standard output,
            // both given as "-"; it has 30 seconds to finish.
            QProcess text;
            text.start(u"pdftotext"_s, {u"-"_s, u"-"_s});
            text.write(pdf);
            text.closeWriteChannel();
            QVERIFY(text.waitForFinished(30000));
            const QString printed = QString::fromUtf8(text.readAllStandardOutput());
            // Both team names carry letters outside ASCII, so finding them shows the PDF's text
            // keeps those letters.
            for (const QString &shown : {u"KK Dubrava Čakovec"_s, u"KK Posavina Brčko"_s})
                QVERIFY2(printed.contains(shown), qPrintable(r.name + u": "_s + shown));
        }
    }
}

// Checks three reports against the score counted from the recorded events and against one another.
void TestFamilyExample::reportsAgreeOnTheScore()
{
    // The timeline is built from the events as recorded, independently of any report, and gives
    // each side's points by side number 1 or 2.
    const MatchTimeline timeline(readRecordedEvents(sb->dm().db(), match));
    // Formatted as "home : away", the way the play by play shows its running score.
    const QString final = u"%1 : %2"_s.arg(timeline.points(1)).arg(timeline.points(2));
    const report::Content playByPlay = make(ReportEntry::PlayByPlay).front();
    // The final score is in the last cell of the last line of the first block in the last band of
    // the last page.
    QCOMPARE(cells(playByPlay.pages.back().bands.back().blocks.front().lines.back()).last(), final);
    const report::Content minutes = make(ReportEntry::ScoreByMinutesNormal).front();
    // In the score by minutes, cells 2 and 3 of its last line hold the home and away points;
    // value() gives an empty string rather than failing if a cell is missing.
    const QStringList last = cells(minutes.pages.back().bands.back().blocks.front().lines.back());
    // The graph is in the last content of the graphical view, in the last band of its first page.
    const report::Content graph = make(ReportEntry::GraphicalView).back();
    const report::Chart &chart = *graph.pages.front().bands.back().blocks.front().chart;
    // Series 0 and 1 end at the home and away points, so the graph and the table end on the same
    // score.
    QCOMPARE(QString::number(chart.series[0].values.back().y), last.value(2));
    QCOMPARE(QString::number(chart.series[1].values.back().y), last.value(3));
    // Ties the table to the events as well, not only to the graph.
    QCOMPARE(last.value(2), QString::number(timeline.points(1)));
}

QTEST_MAIN(TestFamilyExample)
#include "test_family_example.moc"
