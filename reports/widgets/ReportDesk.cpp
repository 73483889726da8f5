#include "reports/widgets/ReportDesk.h"

#include "common/Messenger.h"
#include "reports/BasicReport.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportFrame.h"
#include "reports/widgets/ReportChoosers.h"
#include "reports/widgets/ReportPrinting.h"
#include "reports/widgets/ReportsMenu.h"

#include <algorithm>

std::optional<report::Content> MakeBasicReport(const ReportContext &context, const ReportChoice &choice)
{
    try {
        BusyCursor busy;
        return BuildBasicReport(*context.db, {.match = context.match,
                                              .choice = choice,
                                              .colour = context.settings->colour,
                                              .pictureDirectory = context.pictureDirectory});
    } catch (const ReportError &e) {
        ShowError(QStringLiteral("The report could not be made: %1").arg(e.reason()));
    } catch (const std::exception &e) { // the database's errors among them
        ShowError(QStringLiteral("The report could not be made: %1").arg(QString::fromUtf8(e.what())));
    }
    return std::nullopt;
}

std::vector<report::Content> MakeEntryReports(const ReportContext &context, ReportEntry entry)
{
    try {
        BusyCursor busy;
        return BuildEntryReports(*context.db, entry,
                                 {.match = context.match,
                                  .colour = context.settings->colour,
                                  .pictureDirectory = context.pictureDirectory,
                                  .turnovers = context.settings->turnovers});
    } catch (const ReportError &e) {
        ShowError(QStringLiteral("The report could not be made: %1").arg(e.reason()));
    } catch (const std::exception &e) { // the database's errors among them
        ShowError(QStringLiteral("The report could not be made: %1").arg(QString::fromUtf8(e.what())));
    }
    return {};
}

void OpenReportEntry(QWidget *parent, const ReportContext &context, ReportEntry entry)
{
    if (const QString refusal = RegularTimeRefusal(entry, context.clock); !refusal.isEmpty()) {
        ShowWarning(refusal);
        return;
    }
    switch (entry) {
    case ReportEntry::Basic:
        TBasicRepChooseFrm(context, parent).exec();
        return;
    case ReportEntry::BeforeBonus:
    case ReportEntry::AfterBonus:
        TBasicRepChooseFrm(context, parent, entry == ReportEntry::AfterBonus).exec();
        return;
    case ReportEntry::Turnovers:
        TRep3Dlg(context, parent).exec();
        return;
    case ReportEntry::Select:
        TReportsMenuFrm(context, parent).exec();
        return;
    default:
        // "Graphical View" shows its two reports in one preview.
        PreviewReports(parent, MakeEntryReports(context, entry), context.exportDirectory);
    }
}

void FastReport(const ReportContext &context, int copies)
{
    if (copies < 1) {
        ShowError(QStringLiteral("Number of copies must be a number greater or equal to 1."));
        return;
    }
    if (std::optional<report::Content> content = MakeBasicReport(context, {}))
        PrintReports({*content}, copies, context.exportDirectory);
}
