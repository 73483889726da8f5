/*
 * Backs the match definition dialog. open loads the choice lists and, for a new match, sets
 * defaults; for a stored match it reads the row into texts_, keys_ and the date, colour and result
 * fields. check validates these, and confirm writes the row and commits it. The Binding tables tie
 * each control to its column of UTAKMICA; open and write both walk them, so a control added there
 * is both read and written. shownText resolves a chosen key against that control's list in lists_.
 */
#include "setup/MatchDefinition.h"

#include "common/AppPaths.h"
#include "common/Messenger.h"
#include "common/NameOrder.h"
#include "data/DataModule.h"
#include "data/FbClient.h"
#include "data/MatchRecord.h"
#include "data/ReferenceTableStore.h"
#include "data/TextColumns.h"
#include "setup/MainActions.h"

#include <QDateTime>

namespace {

using Control = MatchDefinition::Control;

// The columns of UTAKMICA behind the controls.
struct Binding
{
    Control control;
    const char *column;
};

const Binding TextColumns[] = {{Control::Caption, "NAZIV"}, {Control::Round, "KOLO"},   {Control::Extra, "EXTRA"},
                               {Control::City, "GRAD"},   {Control::Hall, "MESTO"}, {Control::Spectators, "BR_GLEDALACA"}};

const Binding KeyColumns[] = {{Control::League, "ID_LIGA"},          {Control::Home, "ID_KLUB1"},
                              {Control::Away, "ID_KLUB2"},         {Control::Referee1, "ID_SUDIJA1"},
                              {Control::Referee2, "ID_SUDIJA2"},    {Control::Referee3, "ID_SUDIJA3"},
                              {Control::Delegate, "ID_DELEGAT"},    {Control::Statistician1, "ID_STAT1"},
                              {Control::Statistician2, "ID_STAT2"}};

const Control People[] = {Control::Referee1, Control::Referee2,      Control::Referee3,
                          Control::Delegate, Control::Statistician1, Control::Statistician2};

const QString NotFinished = QStringLiteral("NOT FINISHED");

// A key counts as chosen only when it holds a non-null value; an empty QVariant and a database
// null both count as none.
bool chosen(const QVariant &key) { return key.isValid() && !key.isNull(); }

// A whole number typed into a control, or nothing.
std::optional<int> wholeNumber(const QString &text, int highest)
{
    bool ok = false;
    // Spaces around the number are ignored, and negative numbers or numbers above highest are
    // refused. Example: " 12 " with highest 32767 gives 12, while "-1" or "12a" give nothing.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > highest)
        return std::nullopt;
    return n;
}

} // namespace

MatchDefinition::MatchDefinition(DataModule &module) : module_(module) {}

QList<ListChoice> MatchDefinition::readList(const QString &tableObject, const QString &keyColumn,
                                            const QString &textColumn, const QString &where,
                                            const QVariantList &params) const
{
    QList<ListChoice> list;
    // rows() takes the where clause and its parameters. Each row becomes a choice of its key
    // column's value and its text column as a string.
    for (const QVariantMap &row : module_.table(tableObject).rows(module_.db(), where, params))
        list.append({row.value(keyColumn), row.value(textColumn).toString()});
    return list;
}

bool MatchDefinition::open(int matchId)
{
    try {
        lists_.insert(Control::League, readList(QStringLiteral("tLea"), QStringLiteral("ID_LIGA"), QStringLiteral("NAZIV")));
        // Every club at first, so that the stored clubs show their names.
        QList<ListChoice> clubs =
            readList(QStringLiteral("tTea"), QStringLiteral("ID_KLUB"), QStringLiteral("NAZIV"));
        // stable_sort keeps the read order of clubs that nameBefore holds equal.
        std::stable_sort(clubs.begin(), clubs.end(),
                         [](const ListChoice &a, const ListChoice &b) { return nameBefore(a.text, b.text); });
        lists_.insert(Control::Home, clubs);
        // Home and Away start with the same full list; refreshClubList later narrows one side to
        // the chosen league.
        lists_.insert(Control::Away, clubs);
        const QList<ListChoice> referees =
            readList(QStringLiteral("tRef"), QStringLiteral("ID_SUDIJA"), QStringLiteral("FullName"));
        for (const Control c : {Control::Referee1, Control::Referee2, Control::Referee3})
            lists_.insert(c, referees);
        lists_.insert(Control::Delegate,
                      readList(QStringLiteral("tDel"), QStringLiteral("ID_DELEGAT"), QStringLiteral("FullName")));
        reloadStatists();

        // A new match gets today's date, the current time cut to whole minutes, White for both
        // sides and the not-finished result.
        if (matchId == NewMatch) {
            const QTime now = QTime::currentTime();
            date_ = QDate::currentDate();
            time_ = QTime(now.hour(), now.minute());
            homeColour_ = awayColour_ = White;
            result_ = NotFinished;
            playOff_ = false;
            matchId_ = NewMatch;
            return true;
        }

        // No row for the id means open fails and shows the message.
        const QList<QVariantMap> rows =
            module_.table(QStringLiteral("tMatch")).rows(module_.db(), QStringLiteral("T.ID_UTAKMICA = ?"), {matchId});
        if (rows.isEmpty()) {
            showError(QStringLiteral("Match can not be found! MatchRefU"));
            return false;
        }
        const QVariantMap &row = rows.first();
        // A match whose league id is not in LIGA is refused before any field is filled.
        if (!ReferenceTableStore(module_.db(), QStringLiteral("LIGA"), QStringLiteral("ID_LIGA"))
                 .exists(row.value("ID_LIGA"))) {
            showError(QStringLiteral("League of this match can not be found! MatchRefU"));
            return false;
        }
        for (const Binding &b : TextColumns)
            texts_.insert(b.control, row.value(QString::fromLatin1(b.column)).toString());
        for (const Binding &b : KeyColumns)
            keys_.insert(b.control, row.value(QString::fromLatin1(b.column)));
        // A match stored without a date shows today, as a new one does.
        const QDateTime when = row.value("DATUMVREME").isNull() ? QDateTime(QDate::currentDate(), QTime(0, 0))
                                                                 : row.value("DATUMVREME").toDateTime();
        date_ = when.date();
        time_ = when.time();
        // Any nonzero PLAYOFF is true; write stores 1 or 0.
        playOff_ = row.value("PLAYOFF").toInt() != 0;
        homeColour_ = row.value("BOJAD").toInt();
        awayColour_ = row.value("BOJAG").toInt();
        result_ = row.value("REZULTAT").toString();
        matchId_ = matchId;
        return true;
    } catch (const fb::Error &e) {
        showError(e.text());
        return false;
    }
}

QList<ListChoice> MatchDefinition::choices(Control control) const { return lists_.value(control); }

// With no league chosen, the side's list becomes empty. On a database error the old list stays and
// the error is shown.
void MatchDefinition::refreshClubList(Control side)
{
    const QVariant league = key(Control::League);
    try {
        lists_.insert(side, chosen(league) ? readList(QStringLiteral("tTea"), QStringLiteral("ID_KLUB"),
                                                      QStringLiteral("NAZIV"), QStringLiteral("T.ID_LIGA = ?"),
                                                      {league})
                                           : QList<ListChoice>());
    } catch (const fb::Error &e) {
        showError(e.text());
    }
}

void MatchDefinition::reloadStatists()
{
    const QList<ListChoice> statists =
        readList(QStringLiteral("tSta"), QStringLiteral("ID_STAT"), QStringLiteral("FullName"));
    lists_.insert(Control::Statistician1, statists);
    lists_.insert(Control::Statistician2, statists);
}

// Returns the text of the list entry whose key equals the chosen one. An unchosen key, or a key
// missing from the list, gives an empty text, which check treats as not defined.
QString MatchDefinition::shownText(Control control) const
{
    const QVariant k = key(control);
    if (!chosen(k))
        return QString();
    for (const ListChoice &choice : lists_.value(control))
        if (choice.key == k)
            return choice.text;
    return QString();
}

void MatchDefinition::clear(Control person)
{
    // Only controls listed in People are cleared; league and clubs are left as they are.
    if (std::find(std::begin(People), std::end(People), person) != std::end(People))
        keys_.insert(person, QVariant());
}

std::optional<MatchDefinition::Refusal> MatchDefinition::check() const
{
    auto empty = [this](Control c) { return text(c).trimmed().isEmpty(); };
    // Two people controls clash only when both are chosen and equal, so two empty ones pass.
    auto sameChosen = [this](Control a, Control b) {
        return chosen(key(a)) && chosen(key(b)) && key(a) == key(b);
    };
    // The checks run in a fixed order and stop at the first failure; its focus names the control
    // to return to.
    if (shownText(Control::League).isEmpty())
        return Refusal{QStringLiteral("League is not defined!"), Control::League};
    if (empty(Control::Caption))
        return Refusal{QStringLiteral("Match name is not defined!"), Control::Caption};
    if (empty(Control::Round))
        return Refusal{QStringLiteral("Round is not defined!"), Control::Round};
    if (shownText(Control::Home).isEmpty())
        return Refusal{QStringLiteral("Home Team is not defined!"), Control::Home};
    if (shownText(Control::Away).isEmpty())
        return Refusal{QStringLiteral("Away team is not defined!"), Control::Away};
    // Both clubs have shown names by now and so are chosen; equal keys mean the same club on both
    // sides.
    if (key(Control::Home) == key(Control::Away))
        return Refusal{QStringLiteral("Home and Away team have to be different!"), Control::Away};
    if (sameChosen(Control::Referee1, Control::Referee2))
        return Refusal{QStringLiteral("Referees definitions have to be different!"), Control::Referee2};
    if (sameChosen(Control::Statistician1, Control::Statistician2))
        return Refusal{QStringLiteral("Statists definitions have to be different!"), Control::Statistician1};
    if (empty(Control::Hall))
        return Refusal{QStringLiteral("HALL is not defined!"), Control::Hall};
    if (empty(Control::City))
        return Refusal{QStringLiteral("City is not defined!"), Control::City};
    if (empty(Control::Spectators))
        return Refusal{QStringLiteral("Auditory is not defined!"), Control::Spectators};
    // The texts as the match row can hold them, said before the engine refuses them in its words.
    const std::pair<Control, const char *> fields[] = {{Control::Caption, "The match name"},
                                                       {Control::City, "The city"},
                                                       {Control::Hall, "The hall"},
                                                       {Control::Extra, "The additional information"}};
    // Only the four controls listed in fields are measured. Each is checked against the length of
    // its UTAKMICA column read from the database, and a refusal puts the field's name before
    // textColumnRefusal's reason.
    for (const Binding &b : TextColumns)
        for (const auto &[control, field] : fields)
            if (b.control == control)
                if (const QString why = textColumnRefusal(
                        text(control), textColumnLength(module_.db(), QStringLiteral("UTAKMICA"),
                                                        QString::fromLatin1(b.column)));
                    !why.isEmpty())
                    return Refusal{QStringLiteral("%1 %2.").arg(QLatin1String(field), why), control};
    return std::nullopt;
}

MatchDefinition::Outcome MatchDefinition::confirm()
{
    if (const auto refusal = check()) {
        // With no league at all, the refusal says how to get one.
        const QString advice =
            refusal->focus == Control::League ? MainActions::leagueAdvice(module_, AppPaths::dataDirectory()) : QString();
        showError(advice.isEmpty() ? refusal->message : refusal->message + QLatin1Char('\n') + advice);
        return {false, refusal->focus};
    }
    // The round and the audience are numbers of the row.
    for (const auto &[control, highest] : {std::pair{Control::Round, 32767}, std::pair{Control::Spectators, 9999999}}) {
        if (!wholeNumber(text(control), highest)) {
            showError(QStringLiteral("'%1' is not a valid integer value").arg(text(control).trimmed()));
            return {false, control};
        }
    }
    try {
        write();
        // The write is committed right away. A database error in either step shows the message and
        // returns with no focus.
        module_.db().commitRetaining();
    } catch (const fb::Error &e) {
        showError(QStringLiteral("The match can not be saved:\n%1").arg(e.text()));
        return {false, std::nullopt};
    }
    return {true, std::nullopt};
}

void MatchDefinition::write()
{
    QStringList columns;
    QVariantList values;
    for (const Binding &b : TextColumns) {
        columns << QString::fromLatin1(b.column);
        const QString t = text(b.control).trimmed();
        // Round and audience are stored as numbers, which confirm has already checked. Other texts
        // are stored untrimmed, or as NULL when blank.
        if (b.control == Control::Round || b.control == Control::Spectators)
            values << QVariant(t.toInt());
        else
            values << (t.isEmpty() ? QVariant() : QVariant(text(b.control)));
    }
    for (const Binding &b : KeyColumns) {
        columns << QString::fromLatin1(b.column);
        // An unchosen key is written as NULL.
        values << (chosen(key(b.control)) ? key(b.control) : QVariant());
    }
    columns << QStringLiteral("DATUMVREME") << QStringLiteral("PLAYOFF");
    values << QDateTime(date_, time_) << (playOff_ ? 1 : 0);

    fb::Connection &db = module_.db();
    if (isNew()) {
        columns << QStringLiteral("BOJAD") << QStringLiteral("BOJAG") << QStringLiteral("REZULTAT");
        values << homeColour_ << awayColour_ << result_;
        // A new row also gets the colours and result, and matchId_ takes the id that insertMatch
        // returns.
        matchId_ = insertMatch(db, columns, values);
        return;
    }
    // Only the columns of this dialog: the possession arrow and the result
    // written by the console stay as they are.
    updateMatch(db, matchId_, columns, values);
}
