// The console's report entries: the "Reports" menu, the "Reports and
// Settings" page with "Color Print" and "Fast Report". Reports read the
// match's stored rows, never the console's tables.
#include "console/widgets/MatchConsole.h"

#include "common/AppPaths.h"
#include "data/DataModule.h"
#include "reports/ReportEntries.h"
#include "reports/widgets/ReportDesk.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

// Built fresh on each call, so a report sees the current match id and clock; the settings object
// is shared, not copied.
ReportContext MatchConsole::reportContext()
{
    return {.db = &dm()->db(),
            .match = session_.matchId(),
            .clock = session_.clock(),
            .pictureDirectory = AppPaths::dataDirectory(),
            .exportDirectory = AppPaths::exportDirectory(),
            .settings = reportSettings_};
}

// The last element of each menu path is the action's text, and the earlier ones are submenus. A
// submenu is found by object name among direct children and created only once; for example, {"A",
// "B", "C"} adds C under A > B, and later paths starting with A reuse it.
void MatchConsole::addReportEntries(QMenu *reports)
{
    for (const ReportEntryText &text : reportEntryTexts()) {
        QMenu *menu = reports;
        for (qsizetype i = 0; i + 1 < text.menuPath.size(); ++i) {
            QMenu *sub = menu->findChild<QMenu *>(text.menuPath[i], Qt::FindDirectChildrenOnly);
            if (!sub) {
                sub = menu->addMenu(text.menuPath[i]);
                sub->setObjectName(text.menuPath[i]);
            }
            menu = sub;
        }
        const ReportEntry entry = text.entry;
        menu->addAction(text.menuPath.last(), this, [this, entry] { openReport(entry); });
    }
}

// Only entries with button text get a button, placed five per column; the eighth (k = 7) goes to
// row 2, column 1.
QWidget *MatchConsole::buildReportsPage()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    auto *buttons = new QGridLayout;
    int k = 0;
    for (const ReportEntryText &text : reportEntryTexts()) {
        if (text.button.isEmpty())
            continue;
        auto *button = new QPushButton(text.button);
        button->setFocusPolicy(Qt::NoFocus);
        const ReportEntry entry = text.entry;
        connect(button, &QPushButton::clicked, this, [this, entry] { openReport(entry); });
        buttons->addWidget(button, k % 5, k / 5);
        ++k;
    }
    layout->addLayout(buttons);
    auto *settings = new QGridLayout;
    auto *colour = new QCheckBox(QStringLiteral("Color Print"));
    colour->setFocusPolicy(Qt::NoFocus);
    colour->setChecked(reportSettings_->colour);
    // Writes straight into the shared settings, which reportContext then passes to every report.
    connect(colour, &QCheckBox::toggled, this, [this](bool on) { reportSettings_->colour = on; });
    settings->addWidget(colour, 0, 0, 1, 2);
    fastReportButton_ = new QPushButton(QStringLiteral("Fast Report"));
    fastReportButton_->setObjectName(QStringLiteral("fastReportButton"));
    fastReportButton_->setFocusPolicy(Qt::NoFocus);
    connect(fastReportButton_, &QPushButton::clicked, this, &MatchConsole::fastReportClicked);
    settings->addWidget(fastReportButton_, 1, 0);
    fastReportCopies_ = new QSpinBox;
    fastReportCopies_->setObjectName(QStringLiteral("fastReportCopies"));
    // Between 1 and 60 copies, starting at 1.
    fastReportCopies_->setRange(1, 60);
    fastReportCopies_->setValue(1);
    fastReportCopies_->setSuffix(QStringLiteral(" copies"));
    settings->addWidget(fastReportCopies_, 1, 1);
    settings->setRowStretch(2, 1);
    layout->addLayout(settings);
    layout->addStretch();
    return page;
}

void MatchConsole::openReport(ReportEntry entry)
{
    // Afterwards focus goes back to the Init box through the grammar, and the widgets are synced
    // to it.
    openReportEntry(this, reportContext(), entry);
    grammar_.focus(EntryBox::Init);
    syncFromGrammar();
}

void MatchConsole::fastReportClicked()
{
    // The button stays disabled while fastReport runs and is enabled again once it returns.
    fastReportButton_->setEnabled(false);
    fastReport(reportContext(), fastReportCopies_->value());
    fastReportButton_->setEnabled(true);
}
