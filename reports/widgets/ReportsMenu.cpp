/*
 * Builds the reports menu dialog. It shows one check box per entry of reportsMenuBoxes() in two
 * columns, buttons to tick or untick them all, and a Print button that collects the ticked reports
 * in reportsMenuPrintOrder() and hands them to printReports. The boxes vector matches
 * reportsMenuBoxes() index for index, and printClick relies on that to find an entry's box.
 */
#include "reports/widgets/ReportsMenu.h"

#include "common/Messenger.h"
#include "reports/ReportCatalogue.h"
#include "reports/widgets/ReportPrinting.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ReportsMenu::ReportsMenu(const ReportContext &context, QWidget *parent)
    : QDialog(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Reports Menu"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const auto &reports = reportsMenuBoxes();
    // Rounds up so the first column takes the odd box: 7 entries give 4 rows, with boxes 0 to 3 in
    // column 0 and 4 to 6 in column 1.
    const int rows = int(reports.size() + 1) / 2;
    for (size_t i = 0; i < reports.size(); ++i) {
        auto *box = new QCheckBox(reports[i].caption);
        boxes.push_back(box);
        grid->addWidget(box, int(i) % rows, int(i) / rows);
    }
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    selectAll = new QPushButton(QStringLiteral("Select all"));
    unselectAll = new QPushButton(QStringLiteral("Unselect all"));
    print = new QPushButton(QStringLiteral("Print"));
    cancel = new QPushButton(QStringLiteral("Cancel"));
    for (QPushButton *button : {selectAll, unselectAll, print, cancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    const auto tickAll = [this](bool ticked) {
        for (QCheckBox *box : boxes)
            box->setChecked(ticked);
    };
    connect(selectAll, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(unselectAll, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
    connect(print, &QPushButton::clicked, this, &ReportsMenu::printClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ReportsMenu::printClick()
{
    const auto &reports = reportsMenuBoxes();
    // Finds the box by the entry's position in reportsMenuBoxes(). An entry of the print order
    // that has no box counts as unticked.
    const auto ticked = [&](ReportEntry entry) {
        for (size_t i = 0; i < reports.size(); ++i)
            if (reports[i].entry == entry)
                return boxes[i]->isChecked();
        return false;
    };
    std::vector<report::Content> printed;
    bool any = false;
    for (ReportEntry entry : reportsMenuPrintOrder()) {
        if (!ticked(entry))
            continue;
        any = true;
        if (inCatalogue(entry)) {
            for (report::Content &content : makeEntryReports(context_, entry))
                printed.push_back(std::move(content));
            continue;
        }
        // Entries outside the catalogue make the basic report. Basic keeps the default choice, and
        // any other such entry sets afterBonus to whether it is AfterBonus.
        ReportChoice choice;
        if (entry != ReportEntry::Basic)
            choice.afterBonus = entry == ReportEntry::AfterBonus;
        if (std::optional<report::Content> content = makeBasicReport(context_, choice))
            printed.push_back(std::move(*content));
    }
    // A ticked report that yields no content still counts as a selection, so only an empty
    // selection keeps the menu open.
    if (!any) {
        showWarning(QString::fromLatin1(NoSelectedReport));
        return;
    }
    printReports(printed, 1, context_.exportDirectory);
    accept();
}
