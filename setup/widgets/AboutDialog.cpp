/*
 * Builds a fixed-size About box: a heading with an icon and the program name in double-size bold,
 * a version label, two lines of text and a picture, closed by a single OK button. The version
 * label is filled in showEvent, so its text is read each time the box appears rather than once at
 * construction.
 */
#include "setup/widgets/AboutDialog.h"

#include "setup/widgets/Pictures.h"
#include "common/VersionInfo.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Quintara"));
    auto *layout = new QVBoxLayout(this);

    auto *heading = new QHBoxLayout;
    auto *icon = new QLabel;
    icon->setPixmap(Pictures::basketball(48));
    heading->addWidget(icon);
    auto *name = new QLabel(QStringLiteral("QUINTARA"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() * 2);
    name->setFont(bold);
    heading->addWidget(name);
    heading->addStretch();
    layout->addLayout(heading);

    // Left empty here; showEvent fills it.
    Version = new QLabel;
    layout->addWidget(Version);
    layout->addWidget(new QLabel(QStringLiteral("Basketball match statistics: live entry, box scores, "
                                                "play-by-play, reports and live web data.")));
    layout->addWidget(new QLabel(QStringLiteral("Contact: the Quintara team, support@quintara.local")));
    auto *picture = new QLabel;
    picture->setPixmap(Pictures::court(420, 230));
    layout->addWidget(picture);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // OK is both the default and the cancel button.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // OK is the only button and is pressed by Enter.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::showEvent(QShowEvent *event)
{
    // Set before the base class shows the box, so the new text is there when it first paints.
    Version->setText(shownVersion());
    QDialog::showEvent(event);
}
