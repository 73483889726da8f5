// The report windows as the console opens them: the refusals before the end
// of regular time, the choosers' options and their rules, the reports menu,
// "Fast Report", and a desk without a printer that gets a PDF instead.
#include "common/AppPaths.h"
#include "data/ActionCodes.h"
#include "reports/widgets/ReportChoosers.h"
#include "reports/widgets/ReportsMenu.h"
#include "support/ConsoleDesk.h"
#include "support/RecordingMessenger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinterInfo>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The text of a PDF, page by page.
QStringList pdfPages(const QString &file)
{
    // Runs pdftotext in layout mode and reads its standard output, waiting up to 30 seconds; the
    // wait's result is not checked, so a tool that fails yields an empty list.
    QProcess text;
    text.start(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s});
    text.waitForFinished(30000);
    // pdftotext ends each page with a form feed, so splitting on it gives one string per page plus
    // an empty string after the last one.
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    pages.removeAll(QString());
    return pages;
}

// Returns the names of the PDF files in the directory, not their paths; callers join them back
// with filePath.
QStringList pdfsIn(const QString &directory)
{
    return QDir(directory).entryList({u"*.pdf"_s}, QDir::Files);
}

} // namespace

// Each test builds its own console desk and RecordingMessenger, so the only state carried between
// tests is the environment variable that cleanup removes.
class TestReportWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after every test function, so an export directory set by one test does not reach the
    // next one.
    void cleanup() { qunsetenv("QUINTARA_LIVE_DIR"); }
    void entriesDuringRegularTime();
    void chooserOptions_data();
    void chooserOptions();
    void bonusChooserAndPreview();
    void reportsMenuAndFastReport();
    void previewOfTwoReportsPrintsToTheExportDirectory();
};

void TestReportWindows::initTestCase() { TestDatabase::prepareEngine(); }

// Each report entry must produce exactly one visible result: either the title of the modal it
// opened, which the handler records and closes, or one message.
void TestReportWindows::entriesDuringRegularTime()
{
    RecordingMessenger messages;
    ConsoleDesk c;
    QVERIFY(c.opened);
    QStringList opened;
    c.answerOther = [&](QWidget *modal) {
        opened << modal->windowTitle();
        modal->close();
        return true;
    };
    for (int i = 0; i < 25; ++i) // into the third quarter
        c.window->timePanelClicked();
    // Clears the messages from the 25 clock clicks so that only those caused by the entries are
    // compared.
    messages.messages.clear();
    const struct
    {
        ReportEntry entry;
        QString opens; // the window's title, or the message
    } entries[] = {
        {ReportEntry::PointsComparison,
         u"Comparative report is not available! Last period in regular time is not finished!"_s},
        {ReportEntry::PointsByPlayers,
         u"Report by players is not available! Last period in regular time is not finished!"_s},
        {ReportEntry::Select, u"Action is not available! Last period in regular time is not finished!"_s},
        {ReportEntry::Basic, u"Basic Report"_s},
        {ReportEntry::BeforeBonus, u"BEFORE BONUS REPORT"_s},
        {ReportEntry::Turnovers, u"Turnovers"_s},
        {ReportEntry::Rebounds, u"Rebounds"_s}, // its print preview
    };
    for (const auto &e : entries) {
        opened.clear();
        messages.messages.clear();
        c.window->openReport(e.entry);
        // Waits until the closed modal has really gone before the next entry is opened.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(opened + messages.texts(), QStringList{e.opens});
    }
    QCOMPARE(c.unexpected, QStringList());
}

// Each row sets the chooser's clock; for example, "first quarter, 8 on the clock" expects
// "100001": only the first and the sixth options are enabled, whereas at 9 only the first one is.
void TestReportWindows::chooserOptions_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("ended");
    // The "ended" column becomes the clock's endFlag; the two "end of" rows are the only ones that
    // set it.
    QTest::addColumn<QString>("enabled"); // of the six options, in order

    QTest::newRow("first quarter, 9 on the clock") << 1 << 9 << 0 << u"100000"_s;
    QTest::newRow("first quarter, 8 on the clock") << 1 << 8 << 0 << u"100001"_s;
    QTest::newRow("fourth quarter") << 4 << 3 << 0 << u"111001"_s;
    QTest::newRow("end of regular time") << 4 << 0 << 1 << u"111001"_s;
    QTest::newRow("first overtime being played") << 5 << 3 << 0 << u"111001"_s;
    QTest::newRow("end of the first overtime") << 5 << 0 << 1 << u"111111"_s;
    QTest::newRow("second overtime") << 6 << 4 << 0 << u"111111"_s;
}

void TestReportWindows::chooserOptions()
{
    QFETCH(int, period);
    QFETCH(int, minute);
    QFETCH(int, ended);
    QFETCH(QString, enabled);
    ReportContext context;
    context.clock = {.minute = minute, .period = period, .endFlag = ended};
    BasicReportChooser basic(context, nullptr);
    TurnoversChooser turnovers(context, nullptr);
    // Both choosers get the same context, so the same string of enabled states is expected from
    // each, with the first option checked and its explanation shown.
    for (ReportChooser *chooser : {static_cast<ReportChooser *>(&basic), static_cast<ReportChooser *>(&turnovers)}) {
        QString states;
        for (QRadioButton *option : chooser->options)
            states += option->isEnabled() ? u'1' : u'0';
        QCOMPARE(states, enabled);
        QVERIFY(chooser->options[0]->isChecked());
        QCOMPARE(chooser->explanation->toPlainText(), chooser == &basic ? u"Complete report of all players."_s
                                                                         : u"Copmplete report of all players."_s);
    }
    // The basic chooser hides its sixth option, although its enabled state still counts in the
    // string above.
    QVERIFY(basic.options[5]->isHidden());
    QVERIFY(!turnovers.options[5]->isHidden());
    QCOMPARE(basic.attackType->currentText(), u"ALL TYPES"_s);
    QCOMPARE(basic.bonusOption->currentText(), u"WHOLE MATCH"_s);
    QCOMPARE(turnovers.attackType->currentIndex(), -1);
    QCOMPARE(turnovers.bonusOption->itemText(0), u"WHOLE GAME"_s);
    QCOMPARE(turnovers.show->text(), u"View"_s);
    // An untouched turnovers chooser produces a choice equal to a default-constructed one, which
    // is the whole-match report.
    QVERIFY(turnovers.choice() == ReportChoice{});

    // The spin box's number and the combos make the choice.
    basic.options[2]->setChecked(true);
    // Checking the third option relabels the spin box and changes the explanation text.
    QCOMPARE(basic.parameterCaption->text(), u"Period"_s);
    QCOMPARE(basic.explanation->toPlainText(), u"Complete report of all players in defined period."_s);
    basic.parameter->setValue(2);
    basic.attackType->setCurrentIndex(3);
    basic.defenceType->setCurrentIndex(2);
    // The description joins the scope and its spin-box number with the attack and defence combos;
    // attack index 3 is shown as "Attack Type 2".
    QCOMPARE(basic.choice().description(), u"Period 2 Only, Attack Type 2, Defense Type - ZONE"_s);
}

void TestReportWindows::bonusChooserAndPreview()
{
    RecordingMessenger messages;
    ConsoleDesk c;
    QVERIFY(c.opened);
    // Starts the clock so that the entry below is accepted.
    c.window->timePanelClicked();
    c.entry(1, c.desk.court(1)[0], EvMade2, 5);
    QStringList seen; // what each window showed when it opened
    // The handler answers two modals in turn: the chooser, whose state is recorded, and then the
    // print preview it leads to; it returns false for any other window.
    c.answerOther = [&](QWidget *modal) -> bool {
        if (auto *chooser = qobject_cast<BasicReportChooser *>(modal)) {
            seen << chooser->windowTitle() << chooser->bonusOption->currentText()
                 << (chooser->bonusOption->isEnabled() ? u"bonus enabled"_s : u"bonus fixed"_s);
            // Once this answer has returned, so the preview is answered too.
            QTimer::singleShot(0, chooser->show, &QPushButton::click);
            return true;
        }
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(modal)) {
            seen << u"preview: "_s + preview->windowTitle();
            preview->close();
            return true;
        }
        return false;
    };
    c.window->openReport(ReportEntry::AfterBonus);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // The after-bonus entry opens the chooser with the bonus combo fixed to AFTER BONUS, and after
    // that exactly one preview.
    QCOMPARE(seen, (QStringList{u"AFTER BONUS REPORT"_s, u"AFTER BONUS"_s, u"bonus fixed"_s,
                                u"preview: After Bonus"_s}));
    QCOMPARE(c.unexpected, QStringList());
    QCOMPARE(messages.texts(), QStringList());

    // A report that cannot be made is said, and nothing opens.
    ReportContext gone;
    gone.db = &c.sb.dm().db();
    // Offsetting the match id by 100 points the context at a match that does not exist in this
    // database.
    gone.match = c.match + 100;
    // makeBasicReport returns false and reports the builder's reason through the messenger instead
    // of opening a window.
    QVERIFY(!makeBasicReport(gone, {}));
    QCOMPARE(messages.texts(), QStringList{u"The report could not be made: there is no match %1"_s.arg(gone.match)});
}

void TestReportWindows::reportsMenuAndFastReport()
{
    // The test depends on the no-printer path that writes a PDF, so a machine with a default
    // printer skips it.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a printer: the reports would go to paper");
    QTemporaryDir live;
    // Set before the desk is built so that the console takes this directory as its export
    // directory.
    qputenv("QUINTARA_LIVE_DIR", live.path().toLocal8Bit());
    RecordingMessenger messages;
    ConsoleDesk c;
    QVERIFY(c.opened);
    for (int i = 0; i < 44; ++i) // to the end of regular time
        c.window->timePanelClicked();
    messages.messages.clear();
    QStringList seen;
    // Inside the menu the test first prints with nothing ticked, checks that the menu stays open,
    // exercises select all and unselect all, then ticks three reports by their box text and
    // prints.
    c.answerOther = [&](QWidget *modal) -> bool {
        auto *menu = qobject_cast<ReportsMenu *>(modal);
        if (!menu)
            return false;
        seen << menu->windowTitle() << QString::number(menu->boxes.size());
        menu->print->click(); // nothing ticked: said, and the menu stays
        seen << messages.texts().join(u'|') << (menu->isVisible() ? u"open"_s : u"closed"_s);
        menu->selectAll->click();
        seen << (std::ranges::all_of(menu->boxes, &QCheckBox::isChecked) ? u"all"_s : u"not all"_s);
        menu->unselectAll->click();
        seen << (std::ranges::none_of(menu->boxes, &QCheckBox::isChecked) ? u"none"_s : u"some"_s);
        for (QCheckBox *box : menu->boxes)
            if (box->text() == u"AFTER BONUS"_s || box->text() == u"Basics At the moment"_s ||
                box->text() == u"Roster"_s)
                box->setChecked(true);
        menu->print->click();
        return true;
    };
    c.window->openReport(ReportEntry::Select);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(c.unexpected, QStringList());
    QCOMPARE(seen, (QStringList{u"Reports Menu"_s, u"16"_s, u"There is no selected report!"_s, u"open"_s, u"all"_s,
                                u"none"_s}));
    // No printer: one PDF in the export directory, named in the message,
    // the roster, then the basic report, then the one after the bonus.
    QStringList pdfs = pdfsIn(live.path());
    QCOMPARE(pdfs.size(), 1);
    // Named after the match, and "reports" for several kinds.
    const QString match = c.window->session().homeName() + u" - "_s + c.window->session().awayName();
    QVERIFY2(pdfs[0].startsWith(match + u" reports 20"_s), qPrintable(pdfs[0]));
    const QString file = QDir(live.path()).filePath(pdfs[0]);
    // Index 1 is used because index 0 holds the "There is no selected report!" message from the
    // first print click.
    QCOMPARE(messages.texts().value(1),
             u"There is no printer: the report was written to %1."_s.arg(QDir::toNativeSeparators(file)));
    QCOMPARE(messages.texts().size(), 2);
    QStringList pages = pdfPages(file);
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains(u"Roster"_s));
    QVERIFY(pages[1].contains(u"Basic Report"_s));
    QVERIFY(pages[2].contains(u"After Bonus"_s) && pages[2].contains(u"At the moment, AFTER BONUS"_s));
    // Removing the PDF makes the fast report's file the only one that the next listing finds.
    QVERIFY(QFile::remove(file));

    // "Fast Report" with three copies: the basic report three times, no dialog.
    messages.messages.clear();
    auto *copies = c.window->findChild<QSpinBox *>(u"fastReportCopies"_s);
    auto *button = c.window->findChild<QPushButton *>(u"fastReportButton"_s);
    copies->setValue(3);
    button->click();
    // The button is enabled again once the click has been handled.
    QVERIFY(button->isEnabled());
    pdfs = pdfsIn(live.path());
    QCOMPARE(pdfs.size(), 1);
    QVERIFY2(pdfs[0].startsWith(match + u" Basic Report 20"_s), qPrintable(pdfs[0]));
    QCOMPARE(messages.texts().size(), 1);
    pages = pdfPages(QDir(live.path()).filePath(pdfs[0]));
    // Three copies give three pages in one PDF, and each page holds the basic report.
    QCOMPARE(pages.size(), 3);
    QVERIFY(std::ranges::all_of(pages, [](const QString &page) { return page.contains(u"Basic Report"_s); }));
    copies->setValue(0); // below the box's range: it keeps 1
    QCOMPARE(copies->value(), 1);
    QCOMPARE(c.unexpected, QStringList());
}

void TestReportWindows::previewOfTwoReportsPrintsToTheExportDirectory()
{
    // As above, the preview's Print action only writes a PDF when no default printer exists.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a printer: the print button would print");
    QTemporaryDir live;
    qputenv("QUINTARA_LIVE_DIR", live.path().toLocal8Bit());
    RecordingMessenger messages;
    ConsoleDesk c;
    QVERIFY(c.opened);
    for (int i = 0; i < 44; ++i) // to the end of regular time
        c.window->timePanelClicked();
    messages.messages.clear();
    int previews = 0;
    QStringList seen;
    c.answerOther = [&](QWidget *modal) -> bool {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(modal);
        if (!preview)
            return false;
        ++previews;
        // As large as the screen allows, fitted to the page width.
        auto *pages = preview->findChild<QPrintPreviewWidget *>();
        // Maximised to the free screen (the offscreen platform's frame lies outside it).
        const QSize free = preview->screen()->availableGeometry().size();
        // Records "screen" when the preview is maximised and either its frame or its client area
        // equals the available screen size; otherwise it records both sizes so that a failure
        // shows them.
        seen << ((preview->windowState() & Qt::WindowMaximized) &&
                         (preview->frameGeometry().size() == free || preview->geometry().size() == free)
                     ? u"screen"_s
                     : u"%1x%2 on %3x%4"_s.arg(preview->width()).arg(preview->height()).arg(free.width()).arg(
                           free.height()))
             << (pages->zoomMode() == QPrintPreviewWidget::FitToWidth ? u"width"_s : u"not width"_s);
        // The table summary's page, then the graph's: one preview.
        seen << QString::number(pages->pageCount());
        // Triggers the preview's own Print action, found by its text; without a printer this
        // writes the PDF and closes the preview.
        for (QAction *action : preview->findChildren<QAction *>())
            if (action->text() == u"Print"_s)
                action->trigger();
        seen << (preview->isVisible() ? u"open"_s : u"closed"_s);
        return true;
    };
    c.window->openReport(ReportEntry::GraphicalView);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(c.unexpected, QStringList());
    // Both pages must come from a single preview: two pages in one file, with the table summary
    // first.
    QCOMPARE(previews, 1);
    QCOMPARE(seen, (QStringList{u"screen"_s, u"width"_s, u"2"_s, u"closed"_s}));
    // No print dialog: the PDF in the export directory and one message naming it.
    const QStringList pdfs = pdfsIn(live.path());
    QCOMPARE(pdfs.size(), 1);
    const QString file = QDir(live.path()).filePath(pdfs[0]);
    QCOMPARE(messages.texts(),
             QStringList{u"There is no printer: the report was written to %1."_s.arg(QDir::toNativeSeparators(file))});
    const QStringList pages = pdfPages(file);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(u"table summary"_s));
    QVERIFY(pages[1].contains(u"graphic summary"_s));
}

QTEST_MAIN(TestReportWindows)
#include "test_report_windows.moc"
