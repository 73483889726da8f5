/*
 * Adds OK and Cancel to the shared match list: OK keeps the id the chooser confirms and closes
 * with MatchChooser::Open, Cancel closes with MatchChooser::Cancelled.
 */
#include "setup/widgets/MatchChooserDialog.h"

#include <QPushButton>

MatchChooserDialog::MatchChooserDialog(DataModule &module, QWidget *owner) : MatchListDialog(module, QStringLiteral("Match List"), owner)
{
    setObjectName(QStringLiteral("MatchChooserDialog"));
    Otvori = addButton(QStringLiteral("OK"), QStringLiteral("Otvori"));
    Izlaz = addButton(QStringLiteral("Cancel"), QStringLiteral("Izlaz"));
    connect(Otvori, &QPushButton::clicked, this, &MatchChooserDialog::otvoriClick);
    connect(Izlaz, &QPushButton::clicked, this, &MatchChooserDialog::izlazClick);
}

void MatchChooserDialog::otvoriClick()
{
    // When confirm gives no id the dialog stays open and matchId_ keeps its value, -1 if never
    // set.
    if (const auto id = chooser().confirm()) {
        matchId_ = *id;
        done(MatchChooser::Open);
    }
}

void MatchChooserDialog::izlazClick() { done(MatchChooser::Cancelled); }
