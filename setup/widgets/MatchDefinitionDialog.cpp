/*
 * Builds the match definition form: the match group on the left, teams and people on the right,
 * each control stored in controls_ under its Control key. Every user edit is forwarded at once to
 * MatchDefinition, which holds the values; the dialog reads them back through loadValues and
 * fillList. OK asks MatchDefinition to confirm and closes on a save, or moves focus to the control
 * it names. The constructor must build every control before naming them, setting the tab order and
 * loading values, since those steps look controls up in controls_.
 */
#include "setup/widgets/MatchDefinitionDialog.h"

#include "setup/widgets/RefBrowser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The controls' names on the form.
QString formName(MatchDefinition::Control c)
{
    // The 18 names are read by int(c), so their order has to follow the values of
    // MatchDefinition::Control.
    static const char *const names[] = {"Liga",    "Kolo",    "PlayOff", "Datum",   "Vreme",
                                        "Grad",    "Hala",    "Gledalaca", "Naziv", "Extra",
                                        "Domacin", "Gost",    "Sudija1", "Sudija2", "tMatchID_SUDIJA3",
                                        "Delegat", "Statisticar1", "Statisticar2"};
    return QString::fromLatin1(names[int(c)]);
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the default window
// buttons, so the dialog ends through OK, Cancel or Esc.
MatchDefinitionDialog::MatchDefinitionDialog(DataModule &module, int matchId, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), module_(module),
      definition_(module)
{
    setWindowTitle(QStringLiteral("Match Definition"));
    setObjectName(QStringLiteral("MatchDefinitionDialog"));

    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    columns->addWidget(buildMatchGroup(), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(buildTeamsGroup());
    right->addWidget(buildPeopleGroup());
    right->addStretch();
    columns->addLayout(right, 1);
    layout->addLayout(columns);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Potvrdi = new QPushButton(QStringLiteral("OK"), this);
    Potvrdi->setObjectName(QStringLiteral("Potvrdi"));
    Potvrdi->setDefault(true);
    Potvrdi->setMinimumSize(110, 32);
    Odustani = new QPushButton(QStringLiteral("Cancel"), this);
    Odustani->setObjectName(QStringLiteral("Odustani"));
    Odustani->setAutoDefault(false);
    Odustani->setMinimumSize(110, 32);
    connect(Potvrdi, &QPushButton::clicked, this, &MatchDefinitionDialog::potvrdiClick);
    connect(Odustani, &QPushButton::clicked, this, &MatchDefinitionDialog::odustaniClick);
    buttons->addWidget(Potvrdi);
    buttons->addWidget(Odustani);
    layout->addLayout(buttons);

    // Done after all three groups are built, when controls_ holds every control.
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it)
        it.value()->setObjectName(formName(it.key()));
    setTabOrders();
    // When open fails the fields are left empty; the caller is expected to check isReady and not
    // show the dialog.
    ready_ = definition_.open(matchId);
    if (ready_)
        loadValues();
    // Focus goes to the league even when the dialog is not ready.
    control(Control::League)->setFocus();
}

QLineEdit *MatchDefinitionDialog::textEdit(Control c, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setMaxLength(maxLength);
    // textEdited fires only on user edits, so setText in loadValues does not write the loaded text
    // back.
    connect(edit, &QLineEdit::textEdited, this, [this, c](const QString &text) { definition_.setText(c, text); });
    controls_.insert(c, edit);
    return edit;
}

QComboBox *MatchDefinitionDialog::listBox(Control c)
{
    auto *combo = new QComboBox(this);
    combo->setMinimumContentsLength(22);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated fires only on user choice, not on setCurrentIndex in fillList; choosing the blank
    // first entry sends a null key.
    connect(combo, &QComboBox::activated, this,
            [this, c, combo](int index) { definition_.setKey(c, combo->itemData(index)); });
    controls_.insert(c, combo);
    return combo;
}

QWidget *MatchDefinitionDialog::withClearButton(Control person)
{
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(listBox(person), 1);
    auto *clear = new QToolButton(row);
    clear->setText(QStringLiteral("X"));
    clear->setToolTip(QStringLiteral("Brisanje"));
    // Without focus the clear button stays out of the tab chain built in setTabOrders.
    clear->setFocusPolicy(Qt::NoFocus); // the blank entry of the list does the same from the keyboard
    // The clear goes to definition_ first, then the list is rebuilt from it, so the shown choice
    // follows the stored key.
    connect(clear, &QToolButton::clicked, this, [this, person] {
        definition_.clear(person);
        fillList(person);
    });
    clearButtons_.insert(person, clear);
    line->addWidget(clear);
    return row;
}

QWidget *MatchDefinitionDialog::buildMatchGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Match"), this);
    auto *form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight);

    form->addRow(QStringLiteral("LEAGUE"), listBox(Control::League));

    QLineEdit *round = textEdit(Control::Round, 5);
    // Together with the maximum length of 5 this allows whole numbers 0 to 32767.
    round->setValidator(new QIntValidator(0, 32767, round));
    PlayOff = new QCheckBox(QStringLiteral("PLAY OFF"), this);
    connect(PlayOff, &QCheckBox::toggled, this, [this](bool on) { definition_.setPlayOff(on); });
    // Registered so that naming, tab order and confirm's focus reach it; loadValues sets it
    // separately because it is neither a line edit nor a list.
    controls_.insert(Control::PlayOff, PlayOff);
    auto *roundRow = new QHBoxLayout;
    roundRow->addWidget(round);
    roundRow->addSpacing(16);
    roundRow->addWidget(PlayOff);
    roundRow->addStretch();
    form->addRow(QStringLiteral("ROUND"), roundRow);

    Datum = new QDateEdit(this);
    Datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    Datum->setCalendarPopup(true);
    // dateChanged also fires when loadValues sets the date, which writes the loaded date back into
    // definition_; the time and play-off signals do the same.
    connect(Datum, &QDateEdit::dateChanged, this, [this](const QDate &d) { definition_.setDate(d); });
    controls_.insert(Control::Date, Datum);
    Vreme = new QTimeEdit(this);
    Vreme->setDisplayFormat(QStringLiteral("HH:mm"));
    connect(Vreme, &QTimeEdit::timeChanged, this, [this](const QTime &t) { definition_.setTime(t); });
    controls_.insert(Control::Time, Vreme);
    form->addRow(QStringLiteral("DATE:"), Datum);
    form->addRow(QStringLiteral("TIME:"), Vreme);

    form->addRow(QStringLiteral("CITY"), textEdit(Control::City, 26));
    form->addRow(QStringLiteral("HALL"), textEdit(Control::Hall, 26));
    QLineEdit *audience = textEdit(Control::Spectators, 7);
    // The validator and the maximum length of 7 both allow up to 9999999 spectators.
    audience->setValidator(new QIntValidator(0, 9999999, audience));
    form->addRow(QStringLiteral("AUDITORY"), audience);
    form->addRow(QStringLiteral("CAPTION:"), textEdit(Control::Caption, 26));
    form->addRow(QStringLiteral("Additional Information:"), textEdit(Control::Extra, 26));
    return group;
}

QWidget *MatchDefinitionDialog::buildTeamsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Teams"), this);
    auto *form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight);
    for (const Control side : {Control::Home, Control::Away}) {
        QComboBox *clubs = listBox(side);
        // The filter is this dialog's eventFilter, which reacts only to focus entering these two
        // lists.
        clubs->installEventFilter(this); // entering the list offers the league's clubs
        form->addRow(side == Control::Home ? QStringLiteral("HOME TEAM") : QStringLiteral("GUEST TEAM"), clubs);
    }
    return group;
}

QWidget *MatchDefinitionDialog::buildPeopleGroup()
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);

    auto *referees = new QGroupBox(QStringLiteral("REFEREES"), box);
    auto *refereeForm = new QFormLayout(referees);
    refereeForm->setLabelAlignment(Qt::AlignRight);
    refereeForm->addRow(QStringLiteral("FIRST:"), withClearButton(Control::Referee1));
    refereeForm->addRow(QStringLiteral("SECOND:"), withClearButton(Control::Referee2));
    refereeForm->addRow(QStringLiteral("THIRD:"), withClearButton(Control::Referee3));
    column->addWidget(referees);

    auto *delegate = new QGroupBox(QStringLiteral("DELEGATE"), box);
    auto *delegateForm = new QFormLayout(delegate);
    delegateForm->addRow(withClearButton(Control::Delegate));
    column->addWidget(delegate);

    auto *statists = new QGroupBox(QStringLiteral("STATISTS"), box);
    auto *statistForm = new QFormLayout(statists);
    statistForm->setLabelAlignment(Qt::AlignRight);
    statistForm->addRow(QStringLiteral("FIRST:"), withClearButton(Control::Statistician1));
    statistForm->addRow(QStringLiteral("SECOND:"), withClearButton(Control::Statistician2));
    btnEditStatists = new QPushButton(QStringLiteral("..."), statists);
    btnEditStatists->setObjectName(QStringLiteral("btnEditStatists"));
    btnEditStatists->setToolTip(QStringLiteral("Statists"));
    btnEditStatists->setAutoDefault(false);
    // Wide enough for the text "...." plus 24 pixels of padding.
    btnEditStatists->setFixedWidth(btnEditStatists->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
    connect(btnEditStatists, &QPushButton::clicked, this, &MatchDefinitionDialog::editStatists);
    auto *more = new QHBoxLayout;
    more->addStretch();
    more->addWidget(btnEditStatists);
    statistForm->addRow(more);
    column->addWidget(statists);
    return box;
}

// Rebuilds a list: a blank entry with a null key, then the choices, reselecting the stored key.
// For example, a key found at index 3 selects 3; a key no longer listed makes findData return -1,
// which std::max turns into 0, the blank entry.
void MatchDefinitionDialog::fillList(Control c)
{
    auto *combo = static_cast<QComboBox *>(controls_.value(c));
    // Read before the list is cleared, so the selection can be restored by key, not by position.
    const QVariant key = definition_.key(c);
    combo->clear();
    combo->addItem(QString(), QVariant());
    for (const ListChoice &choice : definition_.choices(c))
        combo->addItem(choice.text, choice.key);
    const int at = key.isNull() ? 0 : combo->findData(key);
    combo->setCurrentIndex(std::max(at, 0));
}

void MatchDefinitionDialog::loadValues()
{
    // Only line edits and lists are handled here; the play-off box, date and time are set below
    // from their own getters.
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        if (auto *edit = qobject_cast<QLineEdit *>(it.value()))
            edit->setText(definition_.text(it.key()));
        else if (qobject_cast<QComboBox *>(it.value()))
            fillList(it.key());
    }
    PlayOff->setChecked(definition_.playOff());
    Datum->setDate(definition_.date());
    Vreme->setTime(definition_.time());
}

void MatchDefinitionDialog::setTabOrders()
{
    // Eighteen controls in form order; the clear buttons have no focus, so they never enter this
    // chain.
    const Control order[] = {Control::League,    Control::Round,    Control::PlayOff,      Control::Date,
                             Control::Time,   Control::City,    Control::Hall,         Control::Spectators,
                             Control::Caption,   Control::Extra,   Control::Home,      Control::Away,
                             Control::Referee1, Control::Referee2, Control::Referee3,      Control::Delegate,
                             Control::Statistician1, Control::Statistician2};
    QWidget *previous = nullptr;
    for (const Control c : order) {
        if (previous)
            setTabOrder(previous, control(c));
        previous = control(c);
    }
    // After the last statistician list come the "..." button, OK and Cancel.
    setTabOrder(previous, btnEditStatists);
    setTabOrder(btnEditStatists, Potvrdi);
    setTabOrder(Potvrdi, Odustani);
}

bool MatchDefinitionDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (const Control side : {Control::Home, Control::Away}) {
            if (watched == control(side)) {
                // Each time focus enters a club list, the club choices are refreshed and the list
                // refilled, so the list reflects the league chosen since.
                definition_.refreshClubList(side);
                fillList(side);
            }
        }
    }
    // The event is always passed on, so the list still takes the focus.
    return QDialog::eventFilter(watched, event);
}

void MatchDefinitionDialog::potvrdiClick()
{
    // OK is disabled while confirm runs, so a second click cannot start another confirm.
    Potvrdi->setEnabled(false);
    const MatchDefinition::Outcome outcome = definition_.confirm();
    Potvrdi->setEnabled(true);
    if (outcome.saved) {
        done(MatchDefinition::Confirmed);
        return;
    }
    // With no focus control named, the dialog stays open and focus does not move.
    if (outcome.focus) {
        QWidget *at = control(*outcome.focus);
        at->setFocus();
        // Selecting the text lets the user type over the rejected value at once.
        if (auto *edit = qobject_cast<QLineEdit *>(at))
            edit->selectAll();
    }
}

void MatchDefinitionDialog::odustaniClick() { done(MatchDefinition::Cancelled); }

// Esc returns MatchDefinition::Cancelled, not QDialog::Rejected.
void MatchDefinitionDialog::reject() { odustaniClick(); }

void MatchDefinitionDialog::editStatists()
{
    {
        RefBrowser browser(BrowserKind::Statists, module_, this);
        browser.exec();
    }
    definition_.reloadStatists();
    // Both lists are refilled; each keeps its selection when its key is still among the reloaded
    // choices.
    fillList(Control::Statistician1);
    fillList(Control::Statistician2);
}
