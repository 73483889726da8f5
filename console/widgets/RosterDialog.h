#pragma once
#include "console/RosterEditor.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QTableWidget;

// The roster of one side for the match: shirt numbers and the coach.
class RosterDialog final : public QDialog
{
    Q_OBJECT
public:
    // What exec() answers when the roster was stored.
    enum Result { Applied = 33 };

    // Side as in the roster: 1 home, 0 away.
    RosterDialog(int matchId, int side, QWidget *parent = nullptr);

    RosterEditor &editor() { return *editor_; }
    QTableWidget *grid;
    QComboBox *coach;

    void potvrdiClick();
    void odustaniClick();

private:
    void showRows();
    std::unique_ptr<RosterEditor> editor_;
};
