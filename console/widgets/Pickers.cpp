/*
 * Builds the small parameter pickers and the event legend shown over the console. The zone picker
 * and the legend share zoneButtons, which lays six flat numbered buttons over a painted HalfCourt.
 * The picker passes a callback that stores the zone, while the legend passes none, so its buttons
 * do nothing. Each pick method first resets its own result, then moves the dialog, runs it modally
 * with exec() and turns the outcome into an int: 0 means no choice for zones and turnovers, while
 * the foul picker falls back to 1. The turnover and foul types are the 1-based positions in
 * turnoverTypeNames and foulTypeNames.
 */
#include "console/widgets/Pickers.h"

#include "data/ActionCodes.h"
#include "data/DataModule.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


namespace {

// The half court with the basket at the top, as the zones are numbered.
class HalfCourt final : public QWidget
{
public:
    // The court drawing uses fixed pixel offsets (an 80-pixel key and a 220-pixel arc), so the
    // widget keeps one size for the drawing and the button grid to line up.
    HalfCourt() { setFixedSize(240, 200); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(214, 160, 96));
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
        p.drawRect(QRect(width() / 2 - 40, 1, 80, 80));
        // Qt angles are in sixteenths of a degree. Starting at 180 and sweeping 180
        // counterclockwise draws the lower half of a circle centred on the top edge, which is the
        // only part inside the court.
        p.drawArc(QRect(width() / 2 - 110, -110, 220, 220), 180 * 16, 180 * 16);
        // The brush is set only now, so the border and the key above stay unfilled and only the
        // basket is solid.
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(width() / 2, 14), 6, 6);
    }
};

// The six zone buttons over a half court: 6 5 4 near the basket, 1 2 3 farther.
QWidget *zoneButtons(const std::function<void(const QString &)> &onZone)
{
    auto *court = new HalfCourt;
    auto *grid = new QGridLayout(court);
    // Row 0 sits at the top, by the basket, so it holds 6 5 4; row 1 holds 1 2 3. Each label is
    // also the zone text handed to the callback.
    const char *rows[2][3] = {{"6", "5", "4"}, {"1", "2", "3"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            auto *b = new QPushButton(QString::fromLatin1(rows[r][c]));
            b->setFlat(true);
            b->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold; color: black"));
            // With no callback, as in the legend, the buttons are drawn but clicking them does
            // nothing. The court is the connection's context, so the connection ends with the
            // court.
            if (onZone)
                QObject::connect(b, &QPushButton::clicked, court, [onZone, b] { onZone(b->text()); });
            grid->addWidget(b, r, c);
        }
    return court;
}

} // namespace

ZonePicker::ZonePicker(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Shoot Position"));
    auto *layout = new QVBoxLayout(this);
    // A click stores the button's text, clears the cancel flag and accepts, so only a zone click
    // ends the dialog as chosen.
    layout->addWidget(zoneButtons([this](const QString &zone) {
        SelectedZone = zone;
        ZoneCancelled = false;
        accept();
    }));
}

int ZonePicker::pick(const QPoint &where)
{
    // The dialog is reused, so both fields are reset on every call. Closing it without a click
    // leaves ZoneCancelled true and answers 0. A click on "5" answers 5.
    SelectedZone = QStringLiteral("1");
    ZoneCancelled = true;
    move(where);
    exec();
    return ZoneCancelled ? 0 : SelectedZone.toInt();
}

TurnoverTypePicker::TurnoverTypePicker(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Turnover Types"));
    auto *grid = new QGridLayout(this);
    const QStringList &names = turnoverTypeNames();
    for (int i = 0; i < names.size(); ++i) {
        // Types are numbered from 1. With the 13 names, TRAVELLING is type 1 and the last name is
        // type 13.
        const int type = i + 1;
        auto *name = new QPushButton(names[i]);
        auto *number = new QPushButton(QString::number(type));
        // The number and the name are separate buttons, and either one picks the same type.
        for (QPushButton *b : {name, number}) {
            b->setFlat(true);
            connect(b, &QPushButton::clicked, this, [this, type] {
                SelectedType = type;
                accept();
            });
        }
        name->setStyleSheet(QStringLiteral("text-align: left"));
        // The first seven types fill columns 0 and 1. Types at index 7 and above restart at row 0
        // in columns 2 and 3. For example, index 9 goes to row 2, column 2.
        const int column = i < 7 ? 0 : 2;
        grid->addWidget(number, i % 7, column);
        grid->addWidget(name, i % 7, column + 1);
    }
}

int TurnoverTypePicker::pick(const QPoint &where)
{
    // Only a click calls accept(), so closing the window any other way answers 0 whatever
    // SelectedType holds.
    SelectedType = 1;
    move(where);
    return exec() == QDialog::Accepted ? SelectedType : 0;
}

FoulTypePicker::FoulTypePicker(QWidget *parent) : QDialog(parent), rgPFType(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Personal Fault Type"));
    auto *layout = new QVBoxLayout(this);
    const QStringList &names = foulTypeNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *b = new QRadioButton(names[i]);
        // The button id is the type number, 1 to 9 for the nine names, so checkedId() is already
        // the answer.
        rgPFType->addButton(b, i + 1);
        layout->addWidget(b);
    }
    auto *ok = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(ok);
}

int FoulTypePicker::pick()
{
    // Checking button 1 on every call clears the previous pick in the exclusive group and makes
    // the plain foul the default.
    rgPFType->button(1)->setChecked(true);
    rgPFType->button(1)->setFocus();
    exec();
    // Closing without a choice keeps the plain personal foul.
    return std::max(1, rgPFType->checkedId());
}

EventLegend::EventLegend(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Events codes and parameters legend"));
    // The legend has two columns: the code table on the left, and the turnover types and shot
    // zones on the right.
    auto *layout = new QHBoxLayout(this);

    auto *codes = new QGridLayout;
    int row = 0;
    // The row counter is captured by reference and advances after each line, so lines stack in the
    // order they are added.
    auto addLine = [&](const QString &name, const QString &key) {
        codes->addWidget(new QLabel(name), row, 0);
        codes->addWidget(new QLabel(key), row++, 1);
    };
    // Slots 3 to 20 are read from the data module once, here. The legend keeps the codes as they
    // were when it was built.
    for (int slot = 3; slot <= 20; ++slot)
        addLine(eventLegendName(dm()->actionCodes().codeAt(slot)), QString::number(dm()->actionCodes().codeAt(slot)));
    addLine(eventLegendName(EvExitWithoutChanges), QStringLiteral("210"));
    const char *teamEvents[][2] = {{"TEAM OFFENCE", "[F3]"}, {"TEAM DEFENCE", "[F4]"}, {"TEAM TURNOVER", "[F5]"},
                                   {"JUMP BALL HOME", "[F6]"}, {"JUMP BALL AWAY", "[F7]"}};
    for (const auto &e : teamEvents)
        addLine(QString::fromLatin1(e[0]), QString::fromLatin1(e[1]));
    layout->addLayout(codes);

    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("<b>Turnover types</b>")));
    const QStringList &types = turnoverTypeNames();
    // Numbered from 1, the same way the turnover picker numbers them.
    for (int i = 0; i < types.size(); ++i)
        right->addWidget(new QLabel(QStringLiteral("%1  %2").arg(i + 1).arg(types[i])));
    right->addWidget(new QLabel(QStringLiteral("<b>Shoot codes</b>")));
    // The same court as the zone picker, but with no callback, so it only shows the zone
    // numbering.
    right->addWidget(zoneButtons(nullptr));
    right->addStretch();
    layout->addLayout(right);
}
