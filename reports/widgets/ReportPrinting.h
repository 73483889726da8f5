#pragma once
// Reports on the screen and on paper: the print preview, and printing to
// the system's default printer. A machine without any printer gets the PDF
// in the export directory instead, and one message naming it, whether the
// reports are printed from a preview, the reports menu or "Fast Report".

#include "reports/ReportContent.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QString>

#include <memory>

#include <vector>

class QWidget;

// Paints the reports one after the other onto a printer set up by the
// caller (A4 landscape).
void printOn(QPrinter &printer, const std::vector<report::Content> &reports);

// The printer of a preview, made before the dialog and gone after it.
struct PreviewPrinter
{
    explicit PreviewPrinter(const QString &title);
    std::unique_ptr<QPrinter> previewPrinter;
};

// The print preview of one or more reports, pages one after the other, with
// the printer it prints on. It opens as large as the screen allows, fitted
// to the page width.
class ReportPreview final : private PreviewPrinter, public QPrintPreviewDialog
{
public:
    ReportPreview(std::vector<report::Content> reports, const QString &exportDirectory, QWidget *parent);

private:
    const std::vector<report::Content> reports_;
};

// The print preview of the reports, modal.
void previewReports(QWidget *parent, std::vector<report::Content> reports, const QString &exportDirectory);

// Prints each report `copies` times, in order, on the default printer.
// Without a printer the reports go into one PDF in `exportDirectory` (named
// after the match, the report or "reports" when there are several kinds,
// and the time) and a message says so. Answers the message shown, empty
// when the printer took them.
QString printReports(const std::vector<report::Content> &reports, int copies, const QString &exportDirectory);
