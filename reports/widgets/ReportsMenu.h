#pragma once
// The reports menu ReportsMenu: tick reports, print them in one go in
// the fixed order.

#include "reports/widgets/ReportMaking.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QPushButton;

class ReportsMenu final : public QDialog
{
    Q_OBJECT

public:
    ReportsMenu(const ReportContext &context, QWidget *parent);

    // In the order of reportsMenuBoxes().
    std::vector<QCheckBox *> boxes;
    QPushButton *selectAll = nullptr, *unselectAll = nullptr, *print = nullptr, *cancel = nullptr;

    // "Print": every ticked report, then the menu closes; with none ticked
    // it says so and stays open.
    void printClick();

private:
    const ReportContext context_;
};
