/*
 * Builds the main window: a black banner with the version and an EXIT label, three groups of
 * action buttons, a hidden advice label, and File, Tools and Info menus whose entries call the
 * same member functions as the buttons. The constructor stores the pickers and the export
 * directory in consoleServices_, which is handed to every console run from here. Widgets and
 * actions that need the database are gathered into databaseWidgets_ and databaseActions_; on each
 * show, once dm() exists, showAdvice enables or disables them by the connection state and shows
 * the starting advice. An action that ran a console calls afterConsole, which quits the
 * application when MainActions::restartApplication returns true.
 */
#include "setup/widgets/MainWindow.h"

#include "common/AppPaths.h"
#include "common/Messenger.h"
#include "data/DataModule.h"
#include "setup/widgets/AboutDialog.h"
#include "setup/MainActions.h"
#include "setup/widgets/Pictures.h"
#include "common/VersionInfo.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A label that acts when clicked (the banner's "EXIT").
class ClickableLabel final : public QLabel
{
public:
    ClickableLabel(const QString &text, std::function<void()> onClick)
        : QLabel(text), onClick_(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Any mouse release over the label runs the callback; the button pressed is not checked.
    void mouseReleaseEvent(QMouseEvent *) override { onClick_(); }

private:
    std::function<void()> onClick_;
};

} // namespace

// The steps depend on each other: Label3 is made in buildBanner and the admin group and buttons in
// buildActionGroups, so both must run before the version text and the admin visibility are set
// below.
MainWindow::MainWindow(ParameterPickers pickers, QWidget *parent) : QMainWindow(parent)
{
    // Stored first: consoleServices_ is what createNewMatch and openExistingMatch pass to each
    // console.
    consoleServices_.pickers = pickers;
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(buildBanner());
    layout->addWidget(buildActionGroups());
    lbAdvice = new QLabel;
    lbAdvice->setObjectName(QStringLiteral("lbAdvice"));
    lbAdvice->setWordWrap(true);
    lbAdvice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbAdvice->setStyleSheet(QStringLiteral("background: rgb(255, 250, 205); border: 1px solid rgb(200, 180, 90); "
                                           "padding: 6px"));
    // Stays hidden until showAdvice finds advice text to show.
    lbAdvice->hide();
    layout->addWidget(lbAdvice);
    setCentralWidget(central);
    // After the groups, because buildMenus fills databaseActions_ and toolsMenu_, which showAdvice
    // and addTool need.
    buildMenus();

    // Without a version the title has no version and an error is shown, but the window is still
    // built and usable.
    if (const QString version = shownVersion(); !version.isEmpty()) {
        setWindowTitle(QStringLiteral("Quintara (QNT %1)").arg(version));
        Label3->setText(version);
    } else {
        setWindowTitle(QStringLiteral("Quintara"));
        showError(QStringLiteral("Can't get file version information for ") + QApplication::applicationFilePath());
    }

    // One check sets all three widgets, so the admin group and both admin buttons are shown or
    // hidden together.
    const bool admin = MainActions::adminMode(AppPaths::dataDirectory());
    grpAdminActions->setVisible(admin);
    bitBtnTeams->setVisible(admin);
    bitBtnLeagues->setVisible(admin);

    // The console writes its live files only where the export directory was there at start.
    consoleServices_.match.exportDirectory = AppPaths::exportDirectory();
    // The result of preparing the directory decides whether consoles publish; the directory itself
    // is stored either way.
    consoleServices_.match.publishing = MainActions::prepareExportDirectory(consoleServices_.match.exportDirectory);

    // A fixed window in the middle of the screen.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // adjustSize must come before the move, so rect() holds the final size; for example, a 600×400
    // window has rect centre (299,199), and a screen centre of (959,519) puts its top-left at
    // (660,320).
    adjustSize();
    // With no primary screen the window keeps its default position.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget *MainWindow::buildBanner()
{
    auto *banner = new QWidget;
    // Needed for the palette's Window colour to be painted behind the banner; without it the black
    // would not show.
    banner->setAutoFillBackground(true);
    QPalette black = banner->palette();
    black.setColor(QPalette::Window, Qt::black);
    banner->setPalette(black);

    auto *row = new QHBoxLayout(banner);
    auto *leftPicture = new QLabel;
    leftPicture->setPixmap(Pictures::basketball(72));
    row->addWidget(leftPicture);

    auto *titles = new QVBoxLayout;
    auto *product = new QLabel(QStringLiteral("QUINTARA"));
    QFont big = product->font();
    big.setPointSize(28);
    big.setBold(true);
    product->setFont(big);
    product->setStyleSheet(QStringLiteral("color: silver"));
    product->setAlignment(Qt::AlignCenter);
    titles->addWidget(product);
    // Created empty; the constructor sets the version, or leaves it blank when there is none.
    Label3 = new QLabel;
    Label3->setStyleSheet(QStringLiteral("color: silver"));
    Label3->setAlignment(Qt::AlignCenter);
    titles->addWidget(Label3);
    // A stretch factor of 1 gives the titles all spare width, so the pictures keep their own size
    // at the edges.
    row->addLayout(titles, 1);

    auto *rightPicture = new QLabel;
    rightPicture->setPixmap(Pictures::court(128, 72));
    row->addWidget(rightPicture);

    // Closing the window here does the same as File > Exit.
    auto *exitLabel = new ClickableLabel(QStringLiteral("EXIT"), [this] { close(); });
    exitLabel->setStyleSheet(QStringLiteral("color: aqua; font-weight: bold"));
    exitLabel->setObjectName(QStringLiteral("ExitLabel"));
    row->addWidget(exitLabel, 0, Qt::AlignTop);
    return banner;
}

// Buttons made from a member function pointer; browserButton below makes the same button but calls
// openBrowser with a kind.
QPushButton *MainWindow::actionButton(const QString &caption, void (MainWindow::*slot)())
{
    auto *button = new QPushButton(caption);
    button->setMinimumHeight(32);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

QWidget *MainWindow::buildActionGroups()
{
    auto *groups = new QWidget;
    auto *grid = new QGridLayout(groups);

    // kind is captured by value, so each button keeps its own browser kind after this lambda
    // returns.
    auto browserButton = [this](const QString &caption, BrowserKind kind) {
        auto *button = new QPushButton(caption);
        button->setMinimumHeight(32);
        connect(button, &QPushButton::clicked, this, [this, kind] { openBrowser(kind); });
        return button;
    };

    auto *quintara = new QGroupBox(QStringLiteral("Quintara Actions"));
    quintara->setObjectName(QStringLiteral("grpQNTActions"));
    auto *q = new QGridLayout(quintara);
    q->addWidget(browserButton(QStringLiteral("Players"), BrowserKind::Players), 0, 0);
    q->addWidget(browserButton(QStringLiteral("Player Positions"), BrowserKind::PlayerPositions), 0, 1);
    q->addWidget(browserButton(QStringLiteral("Coaches"), BrowserKind::Coaches), 1, 0);
    q->addWidget(browserButton(QStringLiteral("Referees"), BrowserKind::Referees), 1, 1);
    q->addWidget(browserButton(QStringLiteral("Delegates"), BrowserKind::Delegates), 2, 0);
    q->addWidget(browserButton(QStringLiteral("Statists"), BrowserKind::Statists), 2, 1);
    grid->addWidget(quintara, 0, 0);

    grpAdminActions = new QGroupBox(QStringLiteral("Admin Actions"));
    grpAdminActions->setObjectName(QStringLiteral("grpAdminActions"));
    auto *admin = new QVBoxLayout(grpAdminActions);
    bitBtnTeams = browserButton(QStringLiteral("Teams"), BrowserKind::Teams);
    bitBtnLeagues = browserButton(QStringLiteral("Leagues"), BrowserKind::Leagues);
    admin->addWidget(bitBtnTeams);
    admin->addWidget(bitBtnLeagues);
    admin->addStretch();
    grid->addWidget(grpAdminActions, 0, 1);

    auto *match = new QGroupBox(QStringLiteral("Match Actions"));
    match->setObjectName(QStringLiteral("grpMatchActions"));
    auto *m = new QHBoxLayout(match);
    m->addWidget(actionButton(QStringLiteral("Create New Match"), &MainWindow::createNewMatch));
    m->addWidget(actionButton(QStringLiteral("Open Existing Match"), &MainWindow::openExistingMatch));
    m->addWidget(actionButton(QStringLiteral("Export Match ..."), &MainWindow::exportMatch));
    // The match group spans both columns of row 1, under the Quintara and admin groups in row 0.
    grid->addWidget(match, 1, 0, 1, 2);
    // These three groups are turned on or off by the connection in showAdvice; the admin group is
    // also hidden in non-admin mode, and the two settings are independent.
    databaseWidgets_ = {quintara, grpAdminActions, match};
    return groups;
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Create New Match"), QKeySequence(Qt::CTRL | Qt::Key_N), this,
                    &MainWindow::createNewMatch);
    file->addAction(QStringLiteral("Open Existing Match"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                    &MainWindow::openExistingMatch);
    file->addSeparator();
    // Adds a File entry that opens the browser of that kind; keys defaults to no shortcut.
    auto browser = [this, file](const QString &caption, BrowserKind kind, const QKeySequence &keys = {}) {
        file->addAction(caption, keys, this, [this, kind] { openBrowser(kind); });
    };
    browser(QStringLiteral("Players"), BrowserKind::Players, QKeySequence(Qt::CTRL | Qt::Key_P));
    browser(QStringLiteral("Coaches"), BrowserKind::Coaches, QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    browser(QStringLiteral("Referees"), BrowserKind::Referees, QKeySequence(Qt::CTRL | Qt::Key_R));
    browser(QStringLiteral("Delegates"), BrowserKind::Delegates, QKeySequence(Qt::CTRL | Qt::Key_D));
    browser(QStringLiteral("Statists"), BrowserKind::Statists, QKeySequence(Qt::CTRL | Qt::Key_I));
    file->addSeparator();
    browser(QStringLiteral("Player Positions"), BrowserKind::PlayerPositions);
    browser(QStringLiteral("Coach Roles"), BrowserKind::CoachRoles);
    file->addSeparator();
    // Taken before Exit is added, so Exit stays enabled without a database; the list also holds
    // the separators added so far.
    databaseActions_ = file->actions();
    file->addAction(QStringLiteral("Exit"), QKeySequence(Qt::Key_Escape), this, &QWidget::close);

    // Kept so addTool can insert into this menu later.
    QMenu *tools = toolsMenu_ = menuBar()->addMenu(QStringLiteral("&Tools"));
    // Export joins the database actions; the backup entries below are not added, so they stay
    // enabled without a connection.
    databaseActions_ << tools->addAction(QStringLiteral("Export Match ..."), this, &MainWindow::exportMatch);
    // addTool inserts before this separator, placing higher-layer tools between Export and the
    // backup entries.
    toolsSeparator_ = tools->addSeparator();
    tools->addAction(QStringLiteral("RETRIEVE Data Base from BACKUP"), this, [this] { retrieveFromBackup(false); });
    tools->addAction(QStringLiteral("RETRIEVE Data Base from Additional BACKUP"), this,
                     [this] { retrieveFromBackup(true); });
    tools->addAction(QStringLiteral("Backup RESTORE!"), this, &MainWindow::restoreFromServerBackup);

    QMenu *info = menuBar()->addMenu(QStringLiteral("&Info"));
    info->addAction(QStringLiteral("About ..."), this, &MainWindow::showAbout);
}

void MainWindow::showEvent(QShowEvent *event)
{
    // The base handler runs first, then the advice and enabled states are refreshed on every show
    // event.
    QMainWindow::showEvent(event);
    showAdvice();
}

void MainWindow::showAdvice()
{
    // The data module starts after this window is made: its state is known when the window shows.
    if (!dm())
        return;
    // One connection state drives every database widget and action, on and off alike.
    const bool connected = dm()->connected();
    for (QWidget *w : databaseWidgets_)
        w->setEnabled(connected);
    for (QAction *a : databaseActions_)
        a->setEnabled(connected);
    const QString advice = MainActions::startingAdvice(*dm(), AppPaths::dataDirectory());
    lbAdvice->setText(advice);
    // An empty advice hides the label, so the layout closes up.
    lbAdvice->setVisible(!advice.isEmpty());
}

void MainWindow::openBrowser(BrowserKind kind)
{
    // The browser is opened through the callback given to runReferenceBrowser, owned by this
    // window.
    MainActions::runReferenceBrowser(*dm(), [this, kind] { showReferenceBrowser(kind, this); });
}

void MainWindow::afterConsole(bool consoleRan)
{
    // Every match begins in a fresh process.
    if (consoleRan && MainActions::restartApplication())
        QApplication::quit();
}

// runNewMatch's result tells afterConsole whether a console ran.
void MainWindow::createNewMatch() { afterConsole(runNewMatch(this, consoleServices_)); }

void MainWindow::openExistingMatch()
{
    // Without stored matches nothing is opened and afterConsole is not called.
    if (MainActions::hasMatches(*dm()))
        afterConsole(runExistingMatch(this, consoleServices_));
}

void MainWindow::addTool(const QString &caption, std::function<void(QWidget *owner)> open)
{
    // Owned by this window; the triggered handler passes this window to open as the owner.
    auto *action = new QAction(caption, this);
    connect(action, &QAction::triggered, this, [this, open = std::move(open)] { open(this); });
    toolsMenu_->insertAction(toolsSeparator_, action);
    // Listed with the database actions, so its enabled state is set by the next showAdvice, not at
    // insertion.
    databaseActions_ << action;
}

void MainWindow::exportMatch()
{
    // The data sets are closed both before and after the export window, which runs between two
    // closed states.
    dm()->closeAllDataSets();
    const bool exported = runExportMatch(this);
    dm()->closeAllDataSets();
    // Only a successful export reports; a cancelled or failed one shows nothing here.
    if (exported)
        showInformation(QStringLiteral("EXPORT FINISHED SUCCESSFULLY!"));
}

void MainWindow::retrieveFromBackup(bool additional)
{
    // The main window closes only when the retrieve reports true.
    if (MainActions::retrieveFromBackup(*dm(), additional))
        close();
}

void MainWindow::restoreFromServerBackup()
{
    // The dialog starts in the data directory and lists files matching *.gbk*; an empty result
    // means the user cancelled.
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Backup RESTORE!"),
                                                      AppPaths::dataDirectory(),
                                                      QStringLiteral("Backup files (*.gbk*)"));
    if (!file.isEmpty())
        MainActions::restoreFromServerBackup(*dm(), file);
}

void MainWindow::showAbout()
{
    // Shown modally; the dialog is destroyed when this function returns.
    AboutDialog about(this);
    about.exec();
}
