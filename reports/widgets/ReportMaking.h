#pragma once
// A report of the console's match made for a window: what a report needs of
// the console, and the reports made with a failure shown to the user.

#include "common/GameClock.h"
#include "reports/ReportChoice.h"
#include "reports/ReportContent.h"
#include "reports/ReportEntries.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace fb {
class Connection;
}

// What a report needs of the console: the match, its clock as it stands,
// and where the league picture and the export directory are.
struct ReportContext
{
    fb::Connection *db = nullptr;
    int match = 0;
    MatchClock clock;
    QString pictureDirectory, exportDirectory;
    // Shared with the window that opens the reports, which keeps them.
    std::shared_ptr<ReportSettings> settings = std::make_shared<ReportSettings>();
};

// The basic report of the context's match with a choice, in the colour mode
// of the moment; a failure is shown and answers nothing.
std::optional<report::Content> makeBasicReport(const ReportContext &context, const ReportChoice &choice);

// The reports of a catalogue entry for the context's match; a failure is
// shown and answers none.
std::vector<report::Content> makeEntryReports(const ReportContext &context, ReportEntry entry);
