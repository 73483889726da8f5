/*
 * Builds reports for the windows under a busy cursor. A ReportError or a std::exception becomes an
 * error message to the user, followed by an empty result, so callers only test for emptiness.
 */
#include "reports/widgets/ReportMaking.h"

#include "common/Messenger.h"
#include "reports/BasicReport.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportFrame.h"

std::optional<report::Content> makeBasicReport(const ReportContext &context, const ReportChoice &choice)
{
    try {
        // The busy cursor lasts until the build returns or throws.
        BusyCursor busy;
        return buildBasicReport(*context.db, {.match = context.match,
                                              .choice = choice,
                                              .colour = context.settings->colour,
                                              .pictureDirectory = context.pictureDirectory});
    } catch (const ReportError &e) {
        showError(QStringLiteral("The report could not be made: %1").arg(e.reason()));
    } catch (const std::exception &e) { // the database's errors among them
        showError(QStringLiteral("The report could not be made: %1").arg(QString::fromUtf8(e.what())));
    }
    // Reached only after an error has been shown.
    return std::nullopt;
}

std::vector<report::Content> makeEntryReports(const ReportContext &context, ReportEntry entry)
{
    try {
        BusyCursor busy;
        return buildEntryReports(*context.db, entry,
                                 {.match = context.match,
                                  .colour = context.settings->colour,
                                  .pictureDirectory = context.pictureDirectory,
                                  .turnovers = context.settings->turnovers});
    } catch (const ReportError &e) {
        showError(QStringLiteral("The report could not be made: %1").arg(e.reason()));
    } catch (const std::exception &e) { // the database's errors among them
        showError(QStringLiteral("The report could not be made: %1").arg(QString::fromUtf8(e.what())));
    }
    return {};
}
