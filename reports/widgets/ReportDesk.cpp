/*
 * Routes a console report entry to its chooser, the reports menu or a direct preview, once the
 * clock check has passed. fastReport prints the basic report with a default choice straight to the
 * printer.
 */
#include "reports/widgets/ReportDesk.h"

#include "common/Messenger.h"
#include "reports/widgets/ReportChoosers.h"
#include "reports/widgets/ReportPrinting.h"
#include "reports/widgets/ReportsMenu.h"

void openReportEntry(QWidget *parent, const ReportContext &context, ReportEntry entry)
{
    // A non-empty refusal is shown and no dialog opens.
    if (const QString refusal = regularTimeRefusal(entry, context.clock); !refusal.isEmpty()) {
        showWarning(refusal);
        return;
    }
    switch (entry) {
    case ReportEntry::Basic:
        BasicReportChooser(context, parent).exec();
        return;
    case ReportEntry::BeforeBonus:
    case ReportEntry::AfterBonus:
        // The bool becomes an engaged optional, so both bonus entries always open with the bonus
        // option fixed.
        BasicReportChooser(context, parent, entry == ReportEntry::AfterBonus).exec();
        return;
    case ReportEntry::Turnovers:
        TurnoversChooser(context, parent).exec();
        return;
    case ReportEntry::Select:
        ReportsMenu(context, parent).exec();
        return;
    default:
        // "Graphical View" shows its two reports in one preview.
        previewReports(parent, makeEntryReports(context, entry), context.exportDirectory);
    }
}

void fastReport(const ReportContext &context, int copies)
{
    // A count below 1 is refused before any report is built.
    if (copies < 1) {
        showError(QStringLiteral("Number of copies must be a number greater or equal to 1."));
        return;
    }
    // A failed build has already shown its error, so nothing is printed.
    if (std::optional<report::Content> content = makeBasicReport(context, {}))
        printReports({*content}, copies, context.exportDirectory);
}
