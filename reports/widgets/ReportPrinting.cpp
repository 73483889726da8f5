/*
 * Previews and prints report contents on A4 landscape pages with no printer margins. printReports
 * paints to the default printer. When there is none, or painting cannot start, it writes a
 * timestamped PDF to the export directory and warns. ReportPreview wraps Qt's print preview and
 * repaints through printOn. Without a default printer, its Print action is rerouted to
 * printReports. contentsOf repeats the whole report list once per copy.
 */
#include "reports/widgets/ReportPrinting.h"

#include "common/Messenger.h"
#include "publish/AtomicFile.h"
#include "reports/ReportRenderer.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <algorithm>

namespace {

void setUpPage(QPrinter &printer, const QString &title)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    // The report keeps its own margins.
    printer.setFullPage(true);
    printer.setDocName(title);
}

// Copies are collated: reports A, B with 2 copies give A, B, A, B.
std::vector<const report::Content *> contentsOf(const std::vector<report::Content> &reports, int copies = 1)
{
    std::vector<const report::Content *> pages;
    for (int copy = 0; copy < copies; ++copy)
        for (const report::Content &content : reports)
            pages.push_back(&content);
    return pages;
}

// "KK A - KK B Basic Report 2026-11-14 21-05-10.pdf"; several kinds of
// report are "reports". Characters a file name may not hold become '-'.
QString pdfName(const std::vector<report::Content> &reports)
{
    // reports must not be empty; printReports returns before reaching here when it is.
    const report::Frame &first = reports.front().frame;
    // The title appears in the name only when every report shares the first one's title.
    const bool oneKind = std::ranges::all_of(reports, [&](const report::Content &c) {
        return c.frame.title == first.title;
    });
    QStringList parts;
    // An empty match text is left out rather than leaving a leading space.
    if (!first.match.isEmpty())
        parts << first.match;
    parts << (oneKind ? first.title : QStringLiteral("reports"))
          << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString name = parts.join(u' ');
    // Each of these nine characters becomes '-'.
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, u'-');
    return name + QStringLiteral(".pdf");
}

// The action of Qt's preview toolbar with this text.
QAction *previewAction(QPrintPreviewDialog &preview, const char *text)
{
    for (QAction *action : preview.findChildren<QAction *>())
        if (action->text() == QPrintPreviewDialog::tr(text))
            return action;
    return nullptr;
}

} // namespace

void printOn(QPrinter &printer, const std::vector<report::Content> &reports)
{
    QPainter painter(&printer);
    // Resolution over 25.4 gives dots per millimetre; for example, 1200 dpi gives about 47.24.
    report::paintReports(painter, printer, printer.resolution() / 25.4, contentsOf(reports));
}

PreviewPrinter::PreviewPrinter(const QString &title)
    : previewPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setUpPage(*previewPrinter, title);
}

// reports must not be empty, since front() is read; previewReports checks this.
ReportPreview::ReportPreview(std::vector<report::Content> reports, const QString &exportDirectory, QWidget *parent)
    : PreviewPrinter(reports.front().frame.title), QPrintPreviewDialog(previewPrinter.get(), parent),
      reports_(std::move(reports))
{
    setWindowTitle(reports_.front().frame.title);
    // Each repaint of the preview paints all the kept reports again.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) { printOn(*target, reports_); });
    // Without a printer Qt's button would offer a print dialog set to a file
    // in the home directory: the reports go where every report goes instead.
    QAction *print = previewAction(*this, "Print");
    if (print && QPrinterInfo::defaultPrinter().isNull()) {
        // Only this dialog's own connections to the action are dropped before the replacement is
        // connected.
        print->disconnect(this);
        connect(print, &QAction::triggered, this, [this, exportDirectory] {
            printReports(reports_, 1, exportDirectory);
            // The preview closes once the PDF is written or its failure is shown.
            accept();
        });
    }
    if (QAction *fitWidth = previewAction(*this, "Fit width"))
        fitWidth->trigger();
    // Maximised under a window manager; without one, the whole free area.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        // The geometry covers the screen's free area even where maximising has no effect.
        setGeometry(screen->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void previewReports(QWidget *parent, std::vector<report::Content> reports, const QString &exportDirectory)
{
    // An empty list opens nothing.
    if (!reports.empty())
        ReportPreview(std::move(reports), exportDirectory, parent).exec();
}

QString printReports(const std::vector<report::Content> &reports, int copies, const QString &exportDirectory)
{
    // An empty string means nothing to print or printed successfully; otherwise the answer is the
    // message shown.
    if (reports.empty())
        return {};
    const std::vector<const report::Content *> pages = contentsOf(reports, copies);
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer, reports.front().frame.title);
    const bool printerThere = !QPrinterInfo::defaultPrinter().isNull();
    if (printerThere) {
        QPainter painter;
        // A painter that fails to begin falls through to the PDF route.
        if (painter.begin(&printer)) {
            report::paintReports(painter, printer, printer.resolution() / 25.4, pages);
            painter.end();
            return {};
        }
    }
    // No printer, or one that would not start: the PDF where the live files are.
    const QString pdfFile = QDir(exportDirectory).filePath(pdfName(reports));
    QString message;
    try {
        // An empty problem from saveAtomically means the file was written.
        const QString problem = saveAtomically(pdfFile, report::pdfOf(pages));
        message = problem.isEmpty()
                      ? QStringLiteral("There is no printer: the report was written to %1.")
                            .arg(QDir::toNativeSeparators(pdfFile))
                      : QStringLiteral("There is no printer, and the report could not be written: %1").arg(problem);
    } catch (const std::exception &e) {
        message = QStringLiteral("There is no printer, and the report could not be written: %1")
                      .arg(QString::fromUtf8(e.what()));
    }
    // A printer exists but could not begin, so the message names that instead.
    if (printerThere)
        message.replace(QStringLiteral("There is no printer"), QStringLiteral("The printer did not start"));
    showWarning(message);
    return message;
}
