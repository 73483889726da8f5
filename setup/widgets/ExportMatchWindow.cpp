/*
 * Adds Export and Cancel buttons to the shared match list dialog. Export takes the chooser's
 * current match, asks for a file name through askFileName, which the constructor sets to a save
 * dialog, and writes the match there; the window then closes with Exported. Errors are shown and
 * keep the window open.
 */
#include "setup/widgets/ExportMatchWindow.h"

#include "common/Messenger.h"
#include "data/DataModule.h"
#include "publish/MatchExport.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>

ExportMatchWindow::ExportMatchWindow(DataModule &module, QWidget *owner)
    : MatchListDialog(module, QStringLiteral("Match List for Export"), owner), module_(module)
{
    setObjectName(QStringLiteral("ExportMatchWindow"));
    Transfer = addButton(QStringLiteral("Export ..."), QStringLiteral("Transfer"));
    Odustani = addButton(QStringLiteral("Cancel"), QStringLiteral("Odustani"));
    connect(Transfer, &QPushButton::clicked, this, &ExportMatchWindow::transferClick);
    connect(Odustani, &QPushButton::clicked, this, &ExportMatchWindow::odustaniClick);
    // Kept as a member function object that transferClick calls, rather than opening the dialog
    // directly.
    askFileName = [this](const QString &proposed) { return askWithSaveDialog(proposed); };
}

QString ExportMatchWindow::askWithSaveDialog(const QString &proposed)
{
    // Starts at the proposed path with one file type offered; the default suffix adds the
    // extension when none is typed, and a cancelled dialog gives an empty name.
    QFileDialog dialog(this, QStringLiteral("Export Match to File"), proposed, QStringLiteral("Quintara File (*.qnt)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("qnt"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void ExportMatchWindow::transferClick()
{
    // An empty list has no match to export, and nothing is written.
    if (chooser().currentRecord() < 0)
        return;
    const int match = chooser().fieldValue(chooser().currentRecord(), MatchChooser::ID_UTAKMICA).toInt();
    try {
        // The proposed name comes from the database for this match and is placed in the current
        // working directory.
        const QString fileName = askFileName(QDir::current().filePath(proposedExportFileName(module_.db(), match)));
        // An empty answer means the dialog was cancelled: the window stays open and nothing is
        // written.
        if (fileName.isEmpty())
            return;
        // The busy cursor lasts only for the export and ends when the try block is left, before
        // any error is shown.
        BusyCursor busy;
        exportMatch(module_.db(), match, fileName, module_.options().dataDirectory);
    } catch (const std::exception &e) { // an ExportError, or the database's own
        showError(QString::fromUtf8(e.what()));
        return;
    }
    // Reached only after a successful export.
    done(Exported);
}

