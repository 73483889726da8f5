/*
 * Opens the main window's modal windows on the data module from dm(). The match openers first run
 * a definition or chooser dialog and then a MatchConsole, whose services consoleServices extends
 * with the match definition and the reference browsers. runConsole places the console, runs it and
 * then remembers its place. Each opener answers false as soon as a dialog is declined or a step
 * fails.
 */
#include "setup/widgets/WindowDirectory.h"

#include "common/Messenger.h"
#include "console/widgets/MatchConsole.h"
#include "data/DataModule.h"
#include "setup/widgets/ExportMatchWindow.h"
#include "setup/widgets/MatchChooserDialog.h"
#include "setup/widgets/MatchDefinitionDialog.h"
#include "setup/widgets/RefBrowser.h"

void showReferenceBrowser(BrowserKind kind, QWidget *owner)
{
    RefBrowser browser(kind, *dm(), owner);
    browser.exec();
}

namespace {

// A console opened from here opens the match definition and the reference
// lists in turn, beside its own windows.
ConsoleServices consoleServices(ConsoleServices services)
{
    // The console's own match is edited here, and as for a new match the dialog counts only when
    // it is ready and then confirmed; an unready dialog is never shown.
    services.dialogs.definition = [](MatchConsole &console) {
        MatchDefinitionDialog definition(*dm(), console.session().matchId(), &console);
        return definition.isReady() && definition.exec() == MatchDefinition::Confirmed;
    };
    services.dialogs.browser = [](MatchConsole &console, ReferenceList list) {
        // Each reference list maps to the browser of the same kind; a list not in this table opens
        // nothing.
        static const std::pair<ReferenceList, BrowserKind> kinds[] = {
            {ReferenceList::Players, BrowserKind::Players},     {ReferenceList::Coaches, BrowserKind::Coaches},
            {ReferenceList::Referees, BrowserKind::Referees},   {ReferenceList::Delegates, BrowserKind::Delegates},
            {ReferenceList::Statists, BrowserKind::Statists},   {ReferenceList::Leagues, BrowserKind::Leagues},
            {ReferenceList::Teams, BrowserKind::Teams}};
        for (const auto &[from, to] : kinds)
            if (from == list)
                showReferenceBrowser(to, &console);
    };
    return services;
}

void runConsole(MatchConsole &console)
{
    console.placeOnScreen();
    console.exec();
    console.rememberPlace();
}

} // namespace

bool runNewMatch(QWidget *owner, const ConsoleServices &services)
{
    DataModule &module = *dm();
    MatchDefinitionDialog definition(module, MatchDefinition::NewMatch, owner);
    if (!definition.isReady() || definition.exec() != MatchDefinition::Confirmed)
        return false;
    // The defined match is saved before any console opens, and the safety copy is asked for only
    // after that save succeeds.
    if (!module.saveAllDataSets())
        return false; // the new match was not stored
    module.requestSafetyCopy();
    MatchConsole console(owner, consoleServices(services));
    if (!console.openNewMatch(definition.matchId()))
        return false;
    runConsole(console);
    return true;
}

bool runExistingMatch(QWidget *owner, const ConsoleServices &services)
{
    MatchChooserDialog chooser(*dm(), owner);
    if (chooser.exec() != MatchChooser::Open)
        return false;
    MatchConsole console(owner, consoleServices(services));
    {
        // The busy cursor covers only the loading and ends before the modal run, on the early
        // return too.
        BusyCursor busy;
        if (!console.openExistingMatch(chooser.matchId()))
            return false;
    }
    runConsole(console);
    return true;
}

bool runExportMatch(QWidget *owner)
{
    ExportMatchWindow window(*dm(), owner);
    return window.exec() == ExportMatchWindow::Exported;
}
