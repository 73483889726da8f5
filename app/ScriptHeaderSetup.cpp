/*
 * Finds or creates the league, clubs, players, coaches, officials and the match that a script
 * header names, going through the same reference browsers and match definition a user would. Every
 * row is first looked up by its identifying columns and inserted only when missing, and any
 * failure is thrown as a SetupFailure carrying the script line and the program's last refusal.
 * defineMatch stores the match id it makes; withdraw removes that match again but keeps the
 * reference rows. The club keys kept from defineMatch tie later players and coaches to their side.
 */
#include "app/ScriptHeaderSetup.h"

#include "data/DataModule.h"
#include "data/FbClient.h"
#include "data/MatchRecord.h"
#include "data/ReferenceTableStore.h"
#include "setup/MatchDefinition.h"
#include "setup/RefBrowserLogic.h"

int ScriptHeaderSetup::defineMatch(const ScriptHeader &h)
{
    // A league is looked up by NAZIV alone; a new one gets LIGTUR 1 as well.
    const int league = findOrAdd(BrowserKind::Leagues, {{QStringLiteral("NAZIV"), h.league}},
                                 {{QStringLiteral("NAZIV"), h.league}, {QStringLiteral("LIGTUR"), 1}}, h.leagueLine);
    for (int side = 0; side < 2; ++side) {
        const QString name = side == 0 ? h.home : h.away;
        // A club is identified by name and league, so the same name in another league is another
        // club; the league is taken from the drop-down list rather than typed.
        clubs_[size_t(side)] = findOrAdd(BrowserKind::Teams,
                                         {{QStringLiteral("NAZIV"), name}, {QStringLiteral("ID_LIGA"), league}},
                                         {{QStringLiteral("NAZIV"), name}}, side == 0 ? h.homeLine : h.awayLine,
                                         {{QStringLiteral("ID_LIGA"), league}});
    }
    for (int side = 0; side < 2; ++side) {
        // Sides are 0-based here, while addPlayer takes 1 for home and 2 for away.
        for (const ScriptPlayer &p : h.players[size_t(side)])
            addPlayer(side + 1, p.person);
        // A coach is stored only when the header names one and is tied to its side's club through
        // ID_KLUB.
        if (const auto &coach = h.coaches[size_t(side)])
            coaches_[size_t(side)] = person(BrowserKind::Coaches, *coach,
                                            {{QStringLiteral("ID_KLUB"), clubs_[size_t(side)]}});
    }

    MatchDefinition definition(module_);
    if (!definition.open(MatchDefinition::NewMatch))
        throw SetupFailure{h.matchLine, lastMessage(QStringLiteral("the match could not be defined"))};
    using C = MatchDefinition::Control;
    definition.setKey(C::League, league);
    // The club lists are refreshed after the league is set, before the home and away keys are
    // chosen from them.
    definition.refreshClubList(C::Home);
    definition.refreshClubList(C::Away);
    definition.setKey(C::Home, clubs_[0]);
    definition.setKey(C::Away, clubs_[1]);
    const C referees[] = {C::Referee1, C::Referee2, C::Referee3};
    for (int i = 0; i < h.referees.size(); ++i)
        definition.setKey(referees[i], person(BrowserKind::Referees, h.referees[i]));
    if (h.delegate)
        definition.setKey(C::Delegate, person(BrowserKind::Delegates, *h.delegate));
    const C statisticians[] = {C::Statistician1, C::Statistician2};
    for (int i = 0; i < h.statisticians.size(); ++i)
        definition.setKey(statisticians[i], person(BrowserKind::Statists, h.statisticians[i]));

    // Facts a script leaves out get plain values, so a paper scoresheet
    // with only the teams can still be keyed.
    const auto fact = [&](const char *name, const QString &otherwise) {
        // A fact the header leaves out gets the given default.
        return h.facts.value(QLatin1String(name), otherwise);
    };
    // Without a match line, failures of the facts are placed on the league line.
    const int factsLine = h.matchLine ? h.matchLine : h.leagueLine;
    // By default the caption joins both team names and is cut to 26 characters.
    definition.setText(C::Caption, fact("caption", (h.home + QStringLiteral(" - ") + h.away).left(26)));
    definition.setText(C::Round, fact("round", QStringLiteral("1")));
    definition.setText(C::City, fact("city", QStringLiteral("-")));
    definition.setText(C::Hall, fact("hall", QStringLiteral("-")));
    definition.setText(C::Spectators, fact("spectators", QStringLiteral("0")));
    definition.setText(C::Extra, fact("extra", QString()));
    // Only the exact text "1" marks a play-off.
    definition.setPlayOff(fact("playoff", QStringLiteral("0")) == QLatin1String("1"));
    // The default date is today in ISO form; text that does not parse gives an invalid date or
    // time and a SetupFailure.
    const QDate date = QDate::fromString(fact("date", QDate::currentDate().toString(Qt::ISODate)), Qt::ISODate);
    const QTime time = QTime::fromString(fact("time", QStringLiteral("00:00")), QStringLiteral("HH:mm"));
    if (!date.isValid() || !time.isValid())
        throw SetupFailure{factsLine, QStringLiteral("the date is written YYYY-MM-DD and the time HH:MM")};
    definition.setDate(date);
    definition.setTime(time);
    // The match id is read only after the definition reports it saved.
    if (!definition.confirm().saved)
        throw SetupFailure{factsLine, lastMessage(QStringLiteral("the match could not be defined"))};
    match_ = definition.matchId();
    return match_;
}

void ScriptHeaderSetup::withdraw()
{
    auto &db = module_.db();
    try {
        // Uncommitted work is discarded first, the match is removed only if one was saved, and the
        // result is committed; a database error is shown, not thrown.
        db.rollbackRetaining();
        if (match_ >= 0)
            withdrawMatch(db, match_);
        db.commit();
    } catch (const fb::Error &e) {
        showError(QStringLiteral("The match made for the script's header could not be removed: %1").arg(e.text()));
    }
    // Reset even after an error, so a second withdraw does not touch the match again.
    match_ = -1;
}

int ScriptHeaderSetup::addPlayer(int side, const ScriptPerson &p)
{
    return person(BrowserKind::Players, p,
                  {{QStringLiteral("ID_KLUB"), clubs_[size_t(side - 1)]}});
}

QString ScriptHeaderSetup::lastMessage(const QString &otherwise) const
{
    // The most recent refusal is used, being the one that answered the failed step.
    return messages_.refusals.isEmpty() ? otherwise : messages_.refusals.last();
}

int ScriptHeaderSetup::find(BrowserKind kind, const Values &equals)
{
    const BrowserMember &browser = member(kind);
    ReferenceTableStore rows(module_.db(), module_.table(browser.tableObject).table(), browser.keyColumn);
    try {
        const QVariant id = rows.findKey(equals);
        // A missing row reads as 0, which callers take as not found.
        return id.isNull() ? 0 : id.toInt();
    } catch (const fb::Error &) {
        return 0; // a name its column cannot hold is in no row; adding it tells why
    }
}

int ScriptHeaderSetup::findOrAdd(BrowserKind kind, const Values &equals, const Values &values, int line, const Values &choices)
{
    // An existing row is reused and nothing is inserted.
    if (const int id = find(kind, equals))
        return id;
    RefBrowserLogic browser(kind, module_);
    browser.open();
    // If the insert cannot start, nothing is typed and the failure below is thrown.
    if (browser.run(RefBrowserLogic::Command::Insert)) {
        for (const auto &[column, value] : values)
            browser.setValue(column, value);
        for (const auto &[column, key] : choices)
            browser.choose(column, key);
        // The refusal count before posting lets a refusal from the post be dropped again.
        const qsizetype said = messages_.refusals.size();
        if (browser.run(RefBrowserLogic::Command::Post)) {
            // The row is looked up again after posting to obtain its key; if it is still not
            // found, the failure below is thrown.
            if (const int id = find(kind, equals))
                return id;
        } else if (const int id = find(kind, equals)) {
            // Another desk stored the same row meanwhile: it is this one too.
            messages_.refusals.resize(said);
            return id;
        }
    }
    // The message names the first identifying value and the browser's caption in lower case,
    // unless the program already said why.
    throw SetupFailure{line, lastMessage(QStringLiteral("\"%1\" could not be added to the %2")
                                             .arg(equals.value(0).second.toString(), member(kind).caption.toLower()))};
}

int ScriptHeaderSetup::person(BrowserKind kind, const ScriptPerson &p, const Values &choices)
{
    // The club choices belong to the identity, so the same name in another club is another person;
    // the city is typed but not matched, so a person found with a different city is reused.
    Values values{{QStringLiteral("PREZIME"), p.surname}, {QStringLiteral("IME"), p.firstName}};
    const Values equals = values + choices;
    if (!p.city.isEmpty())
        values << qMakePair(QStringLiteral("GRAD"), QVariant(p.city));
    return findOrAdd(kind, equals, values, p.line, choices);
}
