#pragma once
// The windows the main window opens. Each opener shows its window modally
// and returns when it is closed.

#include "console/widgets/MatchConsole.h"
#include "setup/BrowserKind.h"

class QWidget;

// A reference browser.
void showReferenceBrowser(BrowserKind kind, QWidget *owner);
// The match definition and then the console with the services given, to
// which the match definition and the reference lists are added; answers
// whether a console ran (after which the program restarts).
bool runNewMatch(QWidget *owner, const ConsoleServices &services);
// The match chooser and then the console; answers whether a console ran.
bool runExistingMatch(QWidget *owner, const ConsoleServices &services);
// The export window; answers whether a match was exported.
bool runExportMatch(QWidget *owner);
