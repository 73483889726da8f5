#pragma once
#include <QMainWindow>

#include <functional>

#include "setup/widgets/WindowDirectory.h"

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class DataModule;

// The main window: the hub between matches.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    // The pickers go to every console opened from here; without them a
    // click on the court asks for no zone or type.
    explicit MainWindow(ParameterPickers pickers = {}, QWidget *parent = nullptr);

    // What a console opened from here gets: the pickers, and the live files
    // where the export directory was there at start.
    const ConsoleServices &consoleServices() const { return consoleServices_; }

    // Shown when the administrator marker file is present.
    QGroupBox *grpAdminActions = nullptr;
    QPushButton *bitBtnTeams = nullptr;
    QPushButton *bitBtnLeagues = nullptr;
    QLabel *Label3 = nullptr; // the version under the product name
    // Beneath the actions: what stands in the way, or what to do first.
    QLabel *lbAdvice = nullptr;

    // The actions, as the menus and buttons run them.
    void openBrowser(BrowserKind kind);
    void createNewMatch();
    void openExistingMatch();
    void exportMatch();
    void retrieveFromBackup(bool additional);
    void restoreFromServerBackup();
    void showAbout();
    // A window of a higher layer in the Tools menu, after the export window;
    // like the export, it needs the database.
    void addTool(const QString &caption, std::function<void(QWidget *owner)> open);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showAdvice();
    void buildMenus();
    QWidget *buildBanner();
    QWidget *buildActionGroups();
    QPushButton *actionButton(const QString &caption, void (MainWindow::*slot)());
    void afterConsole(bool consoleRan);

    // What every console opened from here gets.
    ConsoleServices consoleServices_;
    // The actions that need a database: off while there is none.
    QList<QWidget *> databaseWidgets_;
    QList<QAction *> databaseActions_;
    QMenu *toolsMenu_ = nullptr;
    QAction *toolsSeparator_ = nullptr; // tools of higher layers go before it
};
