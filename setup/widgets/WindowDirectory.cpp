#include "setup/WindowDirectory.h"

#include "common/Messenger.h"
#include "console/widgets/MatchConsole.h"
#include "data/DataModule.h"
#include "setup/widgets/ExportMatchWindow.h"
#include "setup/widgets/MatchChooserDialog.h"
#include "setup/widgets/MatchDefinitionDialog.h"
#include "setup/widgets/RefBrowser.h"

void ShowReferenceBrowser(BrowserKind kind, QWidget *owner)
{
    TRefBrowser browser(kind, *dm(), owner);
    browser.exec();
}

namespace {

void runConsole(TMatchFrm &console)
{
    console.PlaceOnScreen();
    console.exec();
    console.RememberPlace();
}

} // namespace

bool RunNewMatch(QWidget *owner)
{
    Tdm &module = *dm();
    TDataGame definition(module, MatchDefinition::NewMatch, owner);
    if (!definition.isReady() || definition.exec() != MatchDefinition::Confirmed)
        return false;
    if (!module.SaveAllDataSets())
        return false; // the new match was not stored
    module.RequestSafetyCopy();
    TMatchFrm console(owner);
    if (!console.OpenNewMatch(definition.matchId()))
        return false;
    runConsole(console);
    return true;
}

bool RunExistingMatch(QWidget *owner)
{
    TOpenDlg chooser(*dm(), owner);
    if (chooser.exec() != MatchChooser::Open)
        return false;
    TMatchFrm console(owner);
    {
        BusyCursor busy;
        if (!console.OpenExistingMatch(chooser.matchId()))
            return false;
    }
    runConsole(console);
    return true;
}

bool RunExportMatch(QWidget *owner)
{
    TExportMatchFrm window(*dm(), owner);
    return window.exec() == TExportMatchFrm::Exported;
}
