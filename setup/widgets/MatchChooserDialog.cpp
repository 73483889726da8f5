#include "setup/widgets/MatchChooserDialog.h"

#include <QPushButton>

MatchChooserDialog::MatchChooserDialog(DataModule &module, QWidget *owner) : MatchListDialog(module, QStringLiteral("Match List"), owner)
{
    setObjectName(QStringLiteral("MatchChooserDialog"));
    Otvori = addButton(QStringLiteral("OK"), QStringLiteral("Otvori"));
    Izlaz = addButton(QStringLiteral("Cancel"), QStringLiteral("Izlaz"));
    connect(Otvori, &QPushButton::clicked, this, &MatchChooserDialog::OtvoriClick);
    connect(Izlaz, &QPushButton::clicked, this, &MatchChooserDialog::IzlazClick);
}

void MatchChooserDialog::OtvoriClick()
{
    if (const auto id = chooser().Confirm()) {
        matchId_ = *id;
        done(MatchChooser::Open);
    }
}

void MatchChooserDialog::IzlazClick() { done(MatchChooser::Cancelled); }
