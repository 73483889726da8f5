#pragma once
// The small windows that supply an event's second parameter (shot zone,
// turnover type, personal-foul type) and the legend of the event codes.
// The pickers live for the whole program and are shown again for each use.

#include "data/ActionCodes.h"

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QLabel;

// Shot zone: six buttons over the half court, "6 5 4" nearer the basket.
class ZonePicker final : public QDialog
{
    Q_OBJECT
public:
    explicit ZonePicker(QWidget *parent = nullptr);
    // Shows the picker at a position; answers the zone, or 0 when cancelled.
    int pick(const QPoint &where);
    QString SelectedZone;
    bool ZoneCancelled = true;
};

// Turnover type: the thirteen types, a click picks one.
class TurnoverTypePicker final : public QDialog
{
    Q_OBJECT
public:
    explicit TurnoverTypePicker(QWidget *parent = nullptr);
    // Answers the type 1..13, or 0 when closed without a choice.
    int pick(const QPoint &where);
    int SelectedType = 1;
};

// Personal-foul type, asked after a personal foul is accepted.
class FoulTypePicker final : public QDialog
{
    Q_OBJECT
public:
    explicit FoulTypePicker(QWidget *parent = nullptr);
    // Answers the type 1..9 (1, a plain personal foul, unless another is chosen).
    int pick();

private:
    QButtonGroup *rgPFType;
};

// The legend of event codes, turnover types and shot zones.
class EventLegend final : public QDialog
{
    Q_OBJECT
public:
    explicit EventLegend(QWidget *parent = nullptr);
};

// The three pickers of the program, which outlive every console.
struct ParameterPickers
{
    ZonePicker *zone = nullptr;
    TurnoverTypePicker *turnover = nullptr;
    FoulTypePicker *foul = nullptr;
};
