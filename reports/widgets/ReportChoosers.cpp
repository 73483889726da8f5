/*
 * A dialog for choosing a report's time scope and filters. It offers six scope radio buttons, each
 * enabled or not by the match clock. The explanation text and the parameter caption follow the
 * checked scope, and there are three filter combo boxes. choice() packs the checked scope, the
 * spin box value and the three combo indices through choiceOf. Show calls the subclass's
 * showReport: the basic chooser previews the basic report, and the turnovers chooser first stores
 * its choice in the shared settings.
 */
#include "reports/widgets/ReportChoosers.h"

#include "common/Messenger.h"
#include "reports/PlayerReports.h"
#include "reports/widgets/ReportPrinting.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

ReportChooser::ReportChooser(ChooserKind kind, const ReportContext &context, QWidget *parent)
    : QDialog(parent), context_(context), texts_(textsOf(kind))
{
    setWindowTitle(texts_.caption);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *optionsBox = new QGroupBox(QStringLiteral("Options"));
    auto *optionsLayout = new QVBoxLayout(optionsBox);
    // The group makes the six buttons exclusive; each button's id equals its index in options.
    auto *group = new QButtonGroup(this);
    const std::array<bool, 6> enabled = enabledScopes(context.clock);
    for (size_t i = 0; i < options.size(); ++i) {
        options[i] = new QRadioButton(texts_.options[i]);
        options[i]->setEnabled(enabled[i]);
        group->addButton(options[i], int(i));
        optionsLayout->addWidget(options[i]);
    }
    options[0]->setChecked(true);
    top->addWidget(optionsBox);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Explanation:")));
    explanation = new QPlainTextEdit;
    explanation->setReadOnly(true);
    explanation->setMaximumHeight(70);
    right->addWidget(explanation);
    auto *parameterRow = new QHBoxLayout;
    parameterRow->addWidget(new QLabel(QStringLiteral("Parameter:")));
    parameterCaption = new QLabel;
    parameterCaption->setMinimumWidth(110);
    parameterRow->addWidget(parameterCaption);
    parameter = new QSpinBox;
    // The parameter ranges from 1 to 999 and starts at 1.
    parameter->setRange(1, 999);
    parameter->setValue(1);
    parameterRow->addWidget(parameter);
    parameterRow->addStretch();
    right->addLayout(parameterRow);
    auto *filters = new QFormLayout;
    const auto combo = [&](QComboBox *&box, const QStringList &items, const char *caption) {
        box = new QComboBox;
        box->addItems(items);
        // The turnovers chooser opens with nothing chosen, which filters nothing.
        box->setCurrentIndex(kind == ChooserKind::Basic ? 0 : -1);
        filters->addRow(QString::fromLatin1(caption), box);
    };
    combo(attackType, texts_.attackTypes, "For Attack Type:");
    combo(defenceType, texts_.defenceTypes, "For Defense Type:");
    combo(bonusOption, texts_.bonusOptions, "Bonus Option:");
    right->addLayout(filters);
    top->addLayout(right, 1);
    layout->addLayout(top);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    show = new QPushButton(texts_.show);
    exit = new QPushButton(QStringLiteral("Exit"));
    buttons->addWidget(show);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    // idToggled fires for both the button turned off and the one turned on. Only the checked one
    // calls scopeChanged, so it runs once per switch.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            scopeChanged();
    });
    connect(show, &QPushButton::clicked, this, [this] {
        // Show is disabled while showReport runs, and both subclasses accept the dialog at its
        // end.
        show->setEnabled(false);
        showReport();
        show->setEnabled(true);
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the explanation and caption for option 0, which is checked before the signal is
    // connected.
    scopeChanged();
}

ReportScope ReportChooser::scope() const
{
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return ReportScope(i);
    // Falls back to AtTheMoment when no button is checked.
    return ReportScope::AtTheMoment;
}

ReportChoice ReportChooser::choice() const
{
    // Combo indices are passed as they stand, including -1 when nothing is chosen.
    return choiceOf(scope(), parameter->value(), attackType->currentIndex(), defenceType->currentIndex(),
                    bonusOption->currentIndex());
}

void ReportChooser::scopeChanged()
{
    const ReportScope chosen = scope();
    // explanations is indexed by the scope's value, so it needs one entry for each of the six
    // scopes.
    explanation->setPlainText(texts_.explanations[size_t(chosen)]);
    parameterCaption->setText(::parameterCaption(chosen));
}

BasicReportChooser::BasicReportChooser(const ReportContext &context, QWidget *parent,
                                       std::optional<bool> fixedAfterBonus)
    : ReportChooser(ChooserKind::Basic, context, parent)
{
    // The UntilMinute button stays in options but is hidden, so the user cannot check it.
    options[size_t(ReportScope::UntilMinute)]->hide();
    if (fixedAfterBonus) {
        setWindowTitle(*fixedAfterBonus ? QStringLiteral("AFTER BONUS REPORT") : QStringLiteral("BEFORE BONUS REPORT"));
        // Index 2 means after bonus and 1 before. The box is disabled so the fixed value cannot
        // change.
        bonusOption->setCurrentIndex(*fixedAfterBonus ? 2 : 1);
        bonusOption->setEnabled(false);
    }
}

void BasicReportChooser::showBasicReport()
{
    const std::optional<report::Content> content = makeBasicReport(context_, choice());
    if (content)
        previewReports(this, {*content}, context_.exportDirectory);
    // The dialog closes even when the report failed; makeBasicReport has already shown the error.
    accept();
}

TurnoversChooser::TurnoversChooser(const ReportContext &context, QWidget *parent)
    : ReportChooser(ChooserKind::Turnovers, context, parent)
{
}

void TurnoversChooser::showReport()
{
    // The choice stays for the turnovers report the reports menu prints.
    context_.settings->turnovers = choice();
    // makeEntryReports reads settings->turnovers, so the choice must be stored before this call.
    previewReports(this, makeEntryReports(context_, ReportEntry::Turnovers), context_.exportDirectory);
    accept();
}
