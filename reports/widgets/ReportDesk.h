#pragma once
// Where the console's report entries lead: the choosers, the reports menu,
// the previews, "Fast Report" and the refusals, for one stored match.

#include "reports/widgets/ReportMaking.h"

class QWidget;

// Opens what the entry opens, or says why not.
void openReportEntry(QWidget *parent, const ReportContext &context, ReportEntry entry);

// The basic report of the match so far, `copies` times, straight to the printer.
void fastReport(const ReportContext &context, int copies);
