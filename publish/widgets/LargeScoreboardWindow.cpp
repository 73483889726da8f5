/*
 * Builds the crowd-facing scoreboard out of coloured captions and three-digit LCD counters in a
 * grid, and keeps it in step with the match through the reading function given at construction.
 * Each refresh calls that function once and fills every shown piece from the one reading. Showing
 * the window also refreshes it, so a board that was hidden while the match changed catches up.
 * Every caption stores its design point size as a property, which resizeEvent scales against
 * BaseWidth by BaseHeight. hideEvent remembers the position that showEvent restores, and press and
 * move together drag the board from any point.
 */
#include "publish/widgets/LargeScoreboardWindow.h"

#include "common/VersionInfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// At this window size every caption shows at its stored point size. resizeEvent scales by the
// window's size against this pair: at 1120 by 660 the scale is 2, so a 16-point name becomes 32.
constexpr int BaseWidth = 560; // the size the fonts below are chosen for
constexpr int BaseHeight = 330;

// The pieces whose text grows with the window, with their size at BaseHeight.
const char *const PointSize = "basePointSize";

// Makes a bold centred label in the given colour and stores its base size under PointSize, which
// is how resizeEvent finds the size to scale. A QLabel without that property reads 0 there and
// falls to the 6-point floor.
QLabel *caption(const QString &text, const QString &colour, int pointSize)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(pointSize);
    label->setFont(font);
    label->setProperty(PointSize, pointSize);
    return label;
}

// A flat three-digit LCD, so numbers up to 999 fit. It shows the zero reading until the first
// refresh, and its expanding size policy takes whatever space the layout gives, which is what
// makes the digits grow with the window.
QLCDNumber *digits()
{
    auto *number = new QLCDNumber(3);
    number->setSegmentStyle(QLCDNumber::Flat);
    number->setFrameShape(QFrame::NoFrame);
    number->setStyleSheet(QStringLiteral("QLCDNumber { color: #ffff00; background: black; }"));
    number->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    number->display(threeDigits(0));
    return number;
}

// A side's name over its score, in a rounded white frame.
QFrame *side(QLabel *name, QLCDNumber *score)
{
    // The object-name selector keeps the border rule on this frame alone, so the name label and
    // digits inside it do not draw borders of their own.
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("sideFrame"));
    frame->setStyleSheet(QStringLiteral("#sideFrame { border: 3px solid white; border-radius: 12px; }"));
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(name);
    // Stretch 1 gives the score all the spare height and leaves the name at its natural size.
    layout->addWidget(score, 1);
    return frame;
}

} // namespace

// The reading function is kept and called on every refresh; the window flags make the board a
// separate top-level window that stays above the others.
LargeScoreboardWindow::LargeScoreboardWindow(std::function<ScoreboardReading()> read, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus), read_(std::move(read))
{
    // The statistician keys on while it is shown: it never takes the keyboard from the console.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Large Scoreboard"));
    setObjectName(QStringLiteral("LargeScoreboard"));
    // The object-name selector limits the grey background to the window itself, and
    // WA_StyledBackground is what lets a plain QWidget paint a style-sheet background.
    setStyleSheet(QStringLiteral("#LargeScoreboard { background: #808080; }"));
    setAttribute(Qt::WA_StyledBackground);

    // These four captions are members because each refresh rewrites them; the other captions are
    // fixed and are owned only through the layout.
    lblHOME = caption(QStringLiteral("HOME"), QStringLiteral("white"), 16);
    lblAWAY = caption(QStringLiteral("AWAY"), QStringLiteral("white"), 16);
    lbQuarter = caption(QString(), QStringLiteral("aqua"), 14);
    lblQuarters = caption(QString(), QStringLiteral("yellow"), 12);
    homeScore = digits();
    awayScore = digits();
    minute = digits();

    auto *layout = new QGridLayout(this);
    // Row 0 spans both columns with the program name and version, row 1 holds the two sides, row 2
    // the period and the minute, and row 3 spans both columns with the points per period.
    layout->addWidget(caption(QStringLiteral("QUINTARA ") + shownVersion(), QStringLiteral("white"), 10), 0, 0, 1, 2);
    layout->addWidget(side(lblHOME, homeScore), 1, 0);
    layout->addWidget(side(lblAWAY, awayScore), 1, 1);
    auto *period = new QHBoxLayout;
    period->addWidget(caption(QStringLiteral("Period :"), QStringLiteral("aqua"), 14));
    period->addWidget(lbQuarter, 1);
    layout->addLayout(period, 2, 0);
    auto *clock = new QHBoxLayout;
    clock->addWidget(caption(QStringLiteral("Minute :"), QStringLiteral("aqua"), 14));
    clock->addWidget(minute, 1);
    layout->addLayout(clock, 2, 1);
    layout->addWidget(lblQuarters, 3, 0, 1, 2);
    // The score row gets four times the period row's share of the spare height; rows 0 and 3 keep
    // their natural heights.
    layout->setRowStretch(1, 4);
    layout->setRowStretch(2, 1);
    resize(BaseWidth, BaseHeight);
}

// A single call to the reading function feeds every piece, so the names, scores and minute always
// come from the same moment.
void LargeScoreboardWindow::refreshLargeScoreboard()
{
    const ScoreboardReading now = read_();
    lblHOME->setText(scoreboardName(now.home));
    lblAWAY->setText(scoreboardName(now.away));
    homeScore->display(threeDigits(now.homeScore));
    awayScore->display(threeDigits(now.awayScore));
    lbQuarter->setText(now.period);
    minute->display(threeDigits(now.minute));
    lblQuarters->setText(periodPointsLine(now.periods));
}

void LargeScoreboardWindow::followMatchChange()
{
    if (isVisible())
        refreshLargeScoreboard();
}

// The first show centres the board on its screen's available area, and later shows return it to
// where hideEvent left it. If no screen is known on the first show, the position is left alone.
void LargeScoreboardWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (placed_)
        move(*placed_);
    else if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // This refresh picks up every change that followMatchChange skipped while the board was
    // hidden.
    refreshLargeScoreboard();
}

void LargeScoreboardWindow::hideEvent(QHideEvent *event)
{
    // Recorded on every hide, so the next show puts the board back here instead of centring it
    // again.
    placed_ = pos();
    QWidget::hideEvent(event);
}

void LargeScoreboardWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Names and captions grow with the smaller of the two stretches, so a
    // wide window does not push them out of their frames.
    const double scale = std::min(double(width()) / BaseWidth, double(height()) / BaseHeight);
    for (QLabel *label : findChildren<QLabel *>()) {
        QFont font = label->font();
        // At 840 by 330 the scale is min(1.5, 1) = 1, so a 16-point name stays 16. However small
        // the window gets, no caption drops below 6 points.
        font.setPointSizeF(std::max(6.0, label->property(PointSize).toInt() * scale));
        label->setFont(font);
    }
}

void LargeScoreboardWindow::mousePressEvent(QMouseEvent *event)
{
    // Any point of the board drags it, as its title bar would.
    grab_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void LargeScoreboardWindow::mouseMoveEvent(QMouseEvent *event)
{
    // The board moves only while the left button is held, keeping the pressed point under the
    // cursor. grab_ is set by a press of any button.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - grab_);
    event->accept();
}
