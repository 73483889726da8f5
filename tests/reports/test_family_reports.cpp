// The family's reports in the cases that catch faults: the lead list and
// its pages, the minute count, a match without events, time-outs, overtime,
// shirt 100, fast breaks and the paint, and the turnovers chooser's filter.
#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/FbClient.h"
#include "publish/KeyedMatch.h"
#include "publish/MatchTimeline.h"
#include "reports/PlayerReports.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportPages.h"
#include "reports/ReportRenderer.h"
#include "rules/MatchGenerator.h"
#include "rules/RulesModel.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Records written as the tests write them: "h2" a home shot worth 2,
// "a3" an away three-pointer, "+" a minute change.
std::vector<RecordedEvent> records(const QString &text)
{
    // Each word of the text becomes one event, in order.
    std::vector<RecordedEvent> events;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // A minute change has side 3 and carries no points.
        if (word == u"+"_s) {
            events.push_back({.side = 3, .code = EvMinuteChange});
            continue;
        }
        // The count after the side letter picks the code: 1 and 2 give their own codes, any other
        // count gives EvMade3; any word not starting with "h" is an away shot.
        const int points = word.mid(1).toInt();
        events.push_back({.side = word.startsWith(u'h') ? 1 : 2,
                          .code = points == 1 ? EvMade1 : points == 2 ? EvMade2 : EvMade3,
                          .points = points});
    }
    return events;
}

// Writes each entry as "minute text home:away" joined by "; ", the form of the expected strings in
// leadList_data; an empty list gives an empty string.
QString text(const std::vector<LeadListEntry> &list)
{
    QStringList entries;
    for (const LeadListEntry &p : list)
        entries << u"%1 %2 %3:%4"_s.arg(p.minute).arg(p.text).arg(p.home).arg(p.away);
    return entries.join(u"; "_s);
}

// Collects the text of every cell of a line, in order, so a whole row can be compared as one list.
QStringList cells(const report::Line &line)
{
    QStringList texts;
    for (const report::Cell &cell : line.cells)
        texts << cell.text;
    return texts;
}

// Finds a band by name on one page; if none matches, qFatal ends the whole test run instead of
// returning.
const report::Band &band(const report::Content &content, const QString &name, size_t page = 0)
{
    for (const report::Band &b : content.pages.at(page).bands)
        if (b.name == name)
            return b;
    qFatal("no band %s", qPrintable(name));
}

// The line of a shirt number in a side's block.
QStringList playerLine(const report::Content &content, int side, int shirt)
{
    // Looks only at the first block of the side's band; lines of three cells or fewer are passed
    // over even when their first cell holds the shirt.
    for (const report::Line &line : band(content, side == 1 ? u"home"_s : u"away"_s).blocks.at(0).lines)
        if (!line.cells.empty() && line.cells[0].text == report::shirtText(shirt) && line.cells.size() > 3)
            return cells(line);
    // An empty list means the shirt has no line, which randomMatchAgreesWithTheBoxScore uses for
    // players who never took part.
    return {};
}

// Returns one content of the entry, chosen by position, with the turnovers chooser's view passed
// through; at() refuses a position the entry does not have.
report::Content build(KeyedMatch &m, ReportEntry entry, size_t which = 0, const ReportChoice &turnovers = {})
{
    return buildEntryReports(m.db(), entry, {.match = m.match, .colour = true, .turnovers = turnovers}).at(which);
}

} // namespace

// Each slot builds its own KeyedMatch, so no state passes from one test to the next.
class TestFamilyReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDatabase::prepareEngine(); }
    void leadList_data();
    void leadList();
    void minuteCount_data();
    void minuteCount();
    void leadListPages();
    void matchWithoutEvents();
    void timeOutsOvertimeAndShirt100();
    void fastBreaksAndThePaint();
    void turnoversFollowTheChoosersLastView();
    void randomMatchAgreesWithTheBoxScore();
    void birthYearAndRoundedPercentages();
};

// Each row is a string of records for the helper above and the lead list it must give, written by
// text().
void TestFamilyReports::leadList_data()
{
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("expected");

    // No "+" means everything falls in minute 1: 2:0 gives a home lead, 2:3 an away one, 3:3 a
    // draw; each new lead also gets a Maximum lead entry at that score.
    QTest::newRow("lead, lead, drawn in the first minute")
        << u"h2 a3 h1"_s
        << u"1 Take the lead 2:0; 1 Maximum lead 2:0; 1 Take the lead 2:3; 1 Maximum lead 2:3; 1 Drawn 3:3"_s;
    // The away lead peaks at 0:4 and only that score gets Maximum lead; 2:4 then a home three
    // makes 5:4.
    QTest::newRow("a three-pointer at 2 : 4 takes the lead")
        << u"a2 a2 h2 h3"_s << u"1 Take the lead 0:2; 1 Maximum lead 0:4; 1 Take the lead 5:4; 1 Maximum lead 5:4"_s;
    // From 1:4 a home three only reaches 4:4, so the entry is Drawn and no lead is taken.
    QTest::newRow("a three-pointer at 1 : 4 levels")
        << u"a2 a2 h1 h3"_s << u"1 Take the lead 0:2; 1 Maximum lead 0:4; 1 Drawn 4:4"_s;
    // A home lead of 10 at 30 : 20 and again at 42 : 32.
    QTest::newRow("a largest lead reached twice")
        << u"a2 a2 a2 a2 a2 a2 a2 a2 a2 a2 + + h3 h3 h3 h3 h3 h3 h3 h3 h3 h3 + a3 a3 a3 a3 h3 h3 h3 h3"_s
        << u"1 Take the lead 0:2; 1 Maximum lead 0:20; 2 Take the lead 21:20; 2 Maximum lead 30:20; "
           "3 Take the lead 30:32; 3 Take the lead 33:32; 3 Maximum lead 42:32"_s;
    // Minute changes alone give no entries and the empty string.
    QTest::newRow("no points, no entries") << u"+ + +"_s << QString();
}

void TestFamilyReports::leadList()
{
    QFETCH(QString, records);
    QFETCH(QString, expected);
    QCOMPARE(text(::leadList(::records(records))), expected);
}

// Rows give how many minute changes are stepped, the minutes they should have closed and whether a
// period has closed.
void TestFamilyReports::minuteCount_data()
{
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("periodClosed");

    // The first change only starts the clock, so one change still counts no elapsed minute.
    QTest::newRow("before the first change") << 0 << 0 << false;
    QTest::newRow("the change that starts the clock") << 1 << 0 << false;
    QTest::newRow("the first minute closed") << 2 << 1 << false;
    // Eleven changes per period: one starts the clock and ten close minutes, giving 10 after the
    // eleventh.
    QTest::newRow("the eleventh change closes period 1") << 11 << 10 << true;
    // Once a period is closed the flag stays set, including at the change that starts the next
    // period.
    QTest::newRow("the next period's first change adds nothing") << 12 << 10 << true;
    // Four periods of eleven changes give 44 changes and 40 minutes.
    QTest::newRow("regular time over") << 44 << 40 << true;
    QTest::newRow("an overtime waits for its clock") << 45 << 40 << true;
    // An overtime starts its clock at change 45, then five more changes close its five minutes: 45
    // minutes after 51 changes.
    QTest::newRow("an overtime takes six changes") << 51 << 45 << true;
}

void TestFamilyReports::minuteCount()
{
    QFETCH(int, changes);
    QFETCH(int, elapsed);
    QFETCH(bool, periodClosed);
    MinuteCount count;
    for (int i = 0; i < changes; ++i)
        count.step({.side = 3, .code = EvMinuteChange});
    QCOMPARE(count.elapsed(), elapsed);
    // The current minute is always one past the elapsed ones, even before the clock starts.
    QCOMPARE(count.minute(), elapsed + 1);
    QCOMPARE(count.closedPeriod(), periodClosed);
}

void TestFamilyReports::leadListPages()
{
    std::vector<LeadListEntry> list;
    // Sixty entries whose first value runs 1 to 60, so the printed numbers show where each column
    // and page breaks.
    for (int i = 1; i <= 60; ++i)
        list.push_back({i, i, 0, u"Take the lead"_s});
    // The list needs two pages for 60 entries.
    const std::vector<report::Page> pages = ::leadListPages(list, {u"teams"_s, {}});
    QCOMPARE(pages.size(), size_t(2));
    // On the first page the list is band 1 and has two columns.
    const auto &first = pages[0].bands.at(1).blocks;
    QCOMPARE(first.size(), size_t(2));
    // A heading line, then the entries.
    QCOMPARE(first[0].lines.size(), size_t(29));
    QCOMPARE(first[0].lines.back().cells.at(0).text, u"28"_s);
    QCOMPARE(first[1].lines.at(1).cells.at(0).text, u"29"_s);
    QCOMPARE(first[1].lines.back().cells.at(0).text, u"56"_s);
    // On the second page the list is band 0.
    const auto &second = pages[1].bands.at(0).blocks;
    QCOMPARE(second.size(), size_t(1)); // no right column
    // A heading and the last four entries, 57 to 60.
    QCOMPARE(second[0].lines.size(), size_t(5));
    QCOMPARE(second[0].lines.at(1).cells.at(0).text, u"57"_s);
    QCOMPARE(second[0].lines.back().cells.at(0).text, u"60"_s);
    // From cell 2 on, the last line shows the score as "60 : 0" and the lead of 60.
    QCOMPARE(cells(second[0].lines.back()).mid(2), (QStringList{u"60 : 0"_s, u"60"_s}));
}

void TestFamilyReports::matchWithoutEvents()
{
    // A match that is never started or played, so every report is built from no events.
    KeyedMatch m;
    const double printable = report::PageHeightMm - 2 * report::MarginTopMm;
    // Each catalogue report must still fit its pages and give a non-empty PDF, here without
    // colour.
    for (const CatalogueReport &r : catalogueReports())
        for (const report::Content &content :
             buildEntryReports(m.db(), r.entry, {.match = m.match, .colour = false, .pictureDirectory = {}})) {
            const report::Renderer renderer(content);
            for (int page = 0; page < renderer.pageCount(); ++page)
                QVERIFY2(renderer.usedHeightMm(page) <= printable, qPrintable(r.name));
            QVERIFY2(!renderer.pdf().isEmpty(), qPrintable(r.name));
        }
    // The lead list has its heading only, the graph its starting point.
    QCOMPARE(band(build(m, ReportEntry::GraphicalView, 0), u"lead list"_s).blocks.at(0).lines.size(), size_t(1));
    // The graph is in the second content of the graphical view; each series holds only its
    // starting value.
    const report::Chart &graph = *band(build(m, ReportEntry::GraphicalView, 1), u"graph"_s).blocks.at(0).chart;
    for (const report::ChartSeries &series : graph.series)
        QCOMPARE(series.values.size(), size_t(1));
    const report::Content rebounds = build(m, ReportEntry::Rebounds);
    // The home side's last line ends with zero rebounds in the form "total / offensive /
    // defensive".
    QCOMPARE(cells(band(rebounds, u"home"_s).blocks.at(0).lines.back()).last(), u"0 / 0 / 0"_s);
    // A side without points: nothing in the paint, all of it out of it.
    const report::Content paint = build(m, ReportEntry::Paint);
    // With no points at all the rates put 0% in the paint and 100% out of it, and the pie below
    // shows the same split.
    QCOMPARE(cells(band(paint, u"rates"_s).blocks.at(0).lines.at(1)).mid(1),
             (QStringList{u"Paint In 0 ( 0% )"_s, u"Paint Out 0 ( 100% )"_s, u"Total Points 0"_s}));
    QStringList slices;
    for (const report::ChartValue &v : band(paint, u"pies"_s).blocks.at(0).chart->series.at(0).values)
        slices << QString::number(v.y);
    QCOMPARE(slices, (QStringList{u"0"_s, u"0"_s, u"100"_s}));
    // Empty rather than 0%, since no points leave nothing to share.
    QCOMPARE(cells(band(build(m, ReportEntry::SecondAttackFastBreak), u"home"_s).blocks.at(0).lines.back()).last(),
             QString()); // no points: no share of them
}

void TestFamilyReports::timeOutsOvertimeAndShirt100()
{
    KeyedMatch m;
    m.start();
    // The twelfth home player, index 11, wears 100.
    const int hundred = m.home(11);
    QCOMPARE(hundred, 100);
    // Two home time-outs in the third minute, 100 on court, then regular
    // time ends level and an offensive rebound falls in the first overtime.
    m.play(u"+3\n1 0 20\n1 0 20\n1 %1 18 %2 150\n+41\n+2\n2 %3 11\n+5"_s.arg(m.home(0)).arg(hundred).arg(m.away(0)));
    // The score by minutes must show both time-outs on the line of minute 3, in cell 5.
    const report::Content minutes = build(m, ReportEntry::ScoreByMinutesNormal);
    bool twoTimeOuts = false;
    for (const report::Line &line : band(minutes, u"table"_s).blocks.at(0).lines)
        if (line.cells.at(0).text == u"3"_s && line.cells.at(5).text == u"2 Time Outs"_s)
            twoTimeOuts = true;
    QVERIFY(twoTimeOuts);
    // The fives print 100 as 00, numbers and names alike.
    QVERIFY(cells(band(minutes, u"table"_s).blocks.at(0).lines.back()).at(1).contains(u"00"_s));
    // Every line of the last band on each page of the details is searched for the "[ 00 ] " prefix
    // before a name.
    const report::Content details = build(m, ReportEntry::ScoreByMinutesDetails);
    bool named = false;
    for (const report::Page &page : details.pages)
        for (const report::Line &line : page.bands.back().blocks.at(0).lines)
            named = named || line.cells.at(1).text.startsWith(u"[ 00 ] "_s);
    QVERIFY(named);
    // The overtime's rebound counts under the fourth period.
    const QStringList rebounds = playerLine(build(m, ReportEntry::Rebounds), 2, m.away(0));
    // From cell 3 on: four period columns and the total; the overtime rebound appears in the
    // fourth column, so the total matches it.
    QCOMPARE(rebounds.mid(3), (QStringList{u"0 / 0 / 0"_s, u"0 / 0 / 0"_s, u"0 / 0 / 0"_s, u"1 / 1 / 0"_s,
                                           u"1 / 1 / 0"_s}));
    // The diagrams close the overtime at 45 with its own counts.
    const report::Content diagrams = build(m, ReportEntry::Diagrams);
    // The fourth block of the first diagrams band holds the offensive chart.
    const report::Chart &offensive = *band(diagrams, u"diagrams 1"_s).blocks.at(3).chart;
    // Series 1 ends at minute 45, the overtime's end, with one rebound.
    QCOMPARE(offensive.series.at(1).values.back().x, 45.0);
    QCOMPARE(offensive.series.at(1).values.back().y, 1.0);
    QCOMPARE(offensive.series.at(1).values.size(), size_t(6)); // the start, four quarters, one overtime
}

void TestFamilyReports::fastBreaksAndThePaint()
{
    KeyedMatch m;
    m.start();
    const int shooter = m.home(0);
    // Two made and one missed two-pointers, the made ones in the paint,
    // then a three-pointer; the two-pointers were fast breaks.
    m.play(u"+\n1 %1 6 5\n1 %1 6 5\n1 %1 7 2\n1 %1 8 1\n+"_s.arg(shooter));
    // Rows of this match with RES 6 or 7 get PAR4 = 2, the change the comment above uses to make
    // the two-pointers fast breaks; it is committed before the reports are built.
    m.db().execute(u"UPDATE DTT SET PAR4 = 2 WHERE IDM = ? AND RES IN (6, 7)"_s, {m.match});
    m.db().commit();
    const QStringList line = playerLine(build(m, ReportEntry::SecondAttackFastBreak), 1, shooter);
    // Second attack 2 and 3 points, fast break 2 and 3 points, total, related.
    QCOMPARE(line.mid(3), (QStringList{u"0/0 0%"_s, u"0/0 0%"_s, u"4/6 67%"_s, u"0/0 0%"_s, u"7"_s, u"4/7 57%"_s,
                                       u"0/7 0%"_s}));
    const report::Content playByPlay = build(m, ReportEntry::PlayByPlay);
    QCOMPARE(band(playByPlay, u"table"_s).blocks.at(0).lines.at(1).cells.at(4).text, u"MADE 2P/Fast Break"_s);
    const report::Content paint = build(m, ReportEntry::Paint);
    // Cell 1 on: paint 2 of 2, two-pointers outside 0 of 1, three-pointers 1 of 1.
    QCOMPARE(cells(band(paint, u"table"_s).blocks.at(0).lines.at(1)).mid(1),
             (QStringList{u"2/2 100%"_s, u"0/1 0%"_s, u"1/1 100%"_s}));
    // 4 of 7 points in the paint: 57 %, 2 out of it none, 3 43 %.
    QCOMPARE(cells(band(paint, u"rates"_s).blocks.at(0).lines.at(1)).mid(1),
             (QStringList{u"Paint In 4 ( 57% )"_s, u"Paint Out 3 ( 43% )"_s, u"Total Points 7"_s}));
}

void TestFamilyReports::turnoversFollowTheChoosersLastView()
{
    KeyedMatch m;
    m.start();
    const int player = m.home(2);
    // A travelling in period 1, an offensive foul with the ball in period 2.
    m.play(u"+\n1 %1 14 1\n+11\n1 %1 14 3\n+"_s.arg(player));
    // Gives the player's four turnover cells from cell 3, then the four from cell 1 of the side's
    // total line, so player and team are checked at once.
    const auto turnovers = [&](const ReportChoice &view) {
        const report::Content content = build(m, ReportEntry::Turnovers, 0, view);
        return playerLine(content, 1, player).mid(3, 4) + cells(band(content, u"home"_s).blocks.at(0).lines.back()).mid(1, 4);
    };
    // With no choice both turnovers count: 2 in all, one in each of two columns.
    QCOMPARE(turnovers({}), (QStringList{u"2"_s, u"1"_s, u"0"_s, u"1"_s, u"2"_s, u"1"_s, u"0"_s, u"1"_s}));
    // "View" with period 1 only.
    QCOMPARE(turnovers({.scope = ReportScope::PeriodOnly, .parameter = 1}),
             (QStringList{u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s}));
}

void TestFamilyReports::randomMatchAgreesWithTheBoxScore()
{
    KeyedMatch m;
    rules::Model model(rules::homeNumbers(), rules::awayNumbers());
    // Seed 4127 makes the generated match the same on every run.
    rules::MatchGenerator generator(4127, {});
    while (const std::optional<rules::Event> e = generator.next(model)) {
        // The model takes an event only once the session has recorded it, so the next generated
        // event follows what was stored.
        if (MatchSession::recorded(e->code, m.session.record({e->a0, e->a1, e->code, e->a3, 0})))
            model.apply(*e);
    }
    // The box score is built independently of the reports and is the yardstick for every figure
    // below.
    const BoxScoreSet box = BoxScoreBuilder(m.db()).build(m.match);
    const report::Content turnovers = build(m, ReportEntry::Turnovers), rebounds = build(m, ReportEntry::Rebounds),
                          fouls = build(m, ReportEntry::Fouls);
    for (int side : {1, 2}) {
        const QString name = side == 1 ? u"home"_s : u"away"_s;
        const BoxRow &totals = box.side(side).totals;
        for (const BoxRow &row : box.side(side).players) {
            const int shirt = row.count(BC_SHIRT);
            const QStringList foulLine = playerLine(fouls, side, shirt);
            int personal = 0;
            // Cells 3 to 7 and 9 to 12 are foul columns that add up to the personal fouls; cell 8
            // holds technicals.
            for (int k : {3, 4, 5, 6, 7, 9, 10, 11, 12})
                personal += foulLine.at(k).toInt();
            QCOMPARE(personal, row.count(BC_FOULS));
            QCOMPARE(foulLine.at(8).toInt(), row.count(BC_TECHNICALS));
            // Players who never took part have no line in these two.
            if (const QStringList line = playerLine(rebounds, side, shirt); !line.isEmpty())
                QCOMPARE(line.last(), u"%1 / %2 / %3"_s.arg(row.count(BC_REBOUNDS)).arg(row.count(BC_OFF_REBOUNDS))
                                          .arg(row.count(BC_DEF_REBOUNDS)));
            else
                QCOMPARE(row.count(BC_REBOUNDS), 0);
            // A turnovers line's cell 3 is the player's total.
            if (const QStringList line = playerLine(turnovers, side, shirt); !line.isEmpty())
                QCOMPARE(line.at(3).toInt(), row.count(BC_TURNOVERS));
            else
                QCOMPARE(row.count(BC_TURNOVERS), 0);
        }
        // The side totals are compared too, as the last line of each side's block.
        QCOMPARE(cells(band(rebounds, name).blocks.at(0).lines.back()).last(),
                 u"%1 / %2 / %3"_s.arg(totals.count(BC_REBOUNDS)).arg(totals.count(BC_OFF_REBOUNDS)).arg(totals.count(BC_DEF_REBOUNDS)));
        QCOMPARE(cells(band(turnovers, name).blocks.at(0).lines.back()).at(1).toInt(), totals.count(BC_TURNOVERS));
    }
}

void TestFamilyReports::birthYearAndRoundedPercentages()
{
    KeyedMatch m;
    // Gives only the first home player a birth date, before the match starts.
    m.db().execute(u"UPDATE IGRAC SET DAT_RODJ = '1985-03-07' WHERE ID_IGRAC = (SELECT ID_IGRAC FROM SASTAV "
                   "WHERE ID_UTAKMICA = ? AND DOMGOST = 1 AND DRES = ?)"_s,
                   {m.match, m.home(0)});
    m.db().commit();
    m.start();
    // One of eight free throws in the first quarter, three of eight in the second.
    const QString one = u"1 %1 4\n"_s.arg(m.home(1)), miss = u"1 %1 5\n"_s.arg(m.home(1));
    // Quarter 1 has one made free throw of eight, then "+11" leads into quarter 2 with three of
    // eight.
    m.play(u"+\n"_s + one + miss.repeated(7) + u"+11\n"_s + one.repeated(3) + miss.repeated(5) + u"+"_s);
    const QStringList roster = playerLine(build(m, ReportEntry::Roster), 1, m.home(0));
    // The roster shows the year of birth as its last two digits between an apostrophe and a full
    // stop.
    QCOMPARE(roster.last(), u"'85."_s);
    QCOMPARE(playerLine(build(m, ReportEntry::Roster), 1, m.home(1)).last(), QString()); // no date, nothing
    const report::Content comparison = build(m, ReportEntry::PointsComparison);
    const auto freeThrows = [&](size_t quarterBlock) {
        return cells(band(comparison, u"quarters 1-2"_s).blocks.at(quarterBlock).after.at(1));
    };
    QCOMPARE(freeThrows(0), (QStringList{u"1 P"_s, u"1"_s, u"8"_s, u"12"_s})); // 12.5 to the even neighbour
    // 3 of 8 is 37.5%, and the even neighbour is 38.
    QCOMPARE(freeThrows(2), (QStringList{u"1 P"_s, u"3"_s, u"8"_s, u"38"_s}));
}

QTEST_MAIN(TestFamilyReports)
#include "test_family_reports.moc"
