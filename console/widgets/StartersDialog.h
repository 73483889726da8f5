#pragma once
#include "console/StartersEditor.h"

#include <QDialog>

class QTableWidget;

// The five players of one side on court: the starters, later the line-up.
class StartersDialog final : public QDialog
{
    Q_OBJECT
public:
    // What exec() answers when the five were recorded.
    enum Result { Applied = 33 };

    // Side as in the roster: 1 home, 0 away.
    StartersDialog(MatchSession &session, int side, const StartersEditor::Hooks &hooks, QWidget *parent = nullptr);

    StartersEditor &editor() { return editor_; }
    QTableWidget *grid;

    void potvrdiClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMarks();
    StartersEditor editor_;
    StartersEditor::Hooks hooks_;
};
