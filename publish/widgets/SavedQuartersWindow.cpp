/*
 * Lists the period pictures of the open match that savedQuarterFiles finds in one directory for
 * the team names given to setTeams, and opens a chosen picture on double-click. The list is
 * rebuilt on every show, so setTeams has to be called before showing for the list to match the
 * open match. An empty list shows a note on how such pictures come to be saved, and the dialog
 * resizes itself to the longest name it lists.
 */
#include "publish/widgets/SavedQuartersWindow.h"

#include "publish/SavedQuarters.h"

#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

SavedQuartersWindow::SavedQuartersWindow(const QString &directory, QWidget *parent)
    : QDialog(parent), directory_(directory)
{
    setWindowTitle(QStringLiteral("Saved Quarters"));
    auto *group = new QGroupBox(QStringLiteral("Saved Quarters"));
    llistBoxFiles = new QListWidget;
    emptyNote = new QLabel(QStringLiteral("No period picture of this match yet: the console saves one when a "
                                          "click on TIME ends a quarter or the match."));
    emptyNote->setWordWrap(true);
    auto *inside = new QVBoxLayout(group);
    inside->addWidget(llistBoxFiles);
    inside->addWidget(emptyNote);
    (new QVBoxLayout(this))->addWidget(group);
    // A double-click resolves the item's text against the directory, so each entry has to be a
    // file name relative to it.
    connect(llistBoxFiles, &QListWidget::itemDoubleClicked, this, &SavedQuartersWindow::llistBoxFilesDblClick);
}

void SavedQuartersWindow::setTeams(const QString &home, const QString &away)
{
    home_ = home;
    away_ = away;
}

void SavedQuartersWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Cleared first so each show lists only what the lookup returns now, with nothing left over
    // from an earlier match.
    llistBoxFiles->clear();
    llistBoxFiles->addItems(savedQuarterFiles(directory_, home_, away_));
    emptyNote->setVisible(llistBoxFiles->count() == 0);
    // Wide enough for the longest name, whose end tells the period.
    const int wanted = llistBoxFiles->sizeHintForColumn(0) + 2 * llistBoxFiles->frameWidth() +
                       llistBoxFiles->verticalScrollBar()->sizeHint().width();
    // The width is capped at three quarters of the screen's available width, so a very long name
    // cannot widen the dialog beyond that.
    llistBoxFiles->setMinimumWidth(std::min(wanted, screen()->availableGeometry().width() * 3 / 4));
    // adjustSize fits the dialog to the new minimum width and to whether the note is shown.
    adjustSize();
}

void SavedQuartersWindow::llistBoxFilesDblClick(QListWidgetItem *item)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(directory_).filePath(item->text())));
}
