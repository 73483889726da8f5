#pragma once
// The match chooser: every stored match as a panel, newest first, a search
// by teams or by league, and OK / Cancel. MatchChooser decides.

#include "setup/widgets/MatchListDialog.h"

class MatchChooserDialog final : public MatchListDialog
{
    Q_OBJECT

public:
    explicit MatchChooserDialog(DataModule &module, QWidget *owner = nullptr);

    // After OK: the match to open (the console's MatchId).
    int matchId() const { return matchId_; }

    QPushButton *Otvori = nullptr; // OK
    QPushButton *Izlaz = nullptr;  // Cancel

    void otvoriClick();
    void izlazClick();

protected:
    void panelChosen() override { otvoriClick(); }
    // Esc, in the list or anywhere else.
    void reject() override { izlazClick(); }

private:
    int matchId_ = -1;
};
