/*
 * Drives a match in the test database through its stored procedures and reads back the working
 * tables for rules tests. On first use a Desk seeds a league, two clubs and twelve players each;
 * createMatch adds a match with both rosters, and openMatch clears the working tables, fills the
 * per-jersey STAT rows and calls RE_OPEN. openMatch must come before check, undo and the readers,
 * since it sets the match id that they pass. The readers query TEMP, the PETORKA, MINUTI and STAT
 * tables and AKCIJE, while dump and firstDifference turn that state into text for comparison.
 */
#include "rules/RulesDesk.h"

#include "data/FbClient.h"
#include "data/WorkingTables.h"

#include <QStringList>

namespace rules {

// There are twelve numbers, one for each seeded home player; a std::set iterates them in ascending
// order, so jersey 100 goes to the twelfth player.
const std::set<int> &homeNumbers()
{
    static const std::set<int> numbers = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 100};
    return numbers;
}

// Twelve away numbers, 9 to 20, overlap the home numbers 9 to 14; the two sides are told apart by
// DOMGOST and by their separate tables.
const std::set<int> &awayNumbers()
{
    static const std::set<int> numbers = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    return numbers;
}

// Only a reference to the connection is kept, so the Desk must not outlive it.
Desk::Desk(fb::Connection &db) : db_(db) {}

Desk::~Desk() = default;

void Desk::seedReference()
{
    // league_ is nonzero after the first call, so each Desk seeds its reference rows once and
    // later matches reuse them.
    if (league_)
        return;
    // The new league id is one more than the largest; an empty LIGA gives 1 through coalesce, and
    // a largest id of 3 gives 4.
    league_ = db_.scalar(QStringLiteral("select coalesce(max(ID_LIGA), 0) + 1 from LIGA")).toInt();
    db_.execute(QStringLiteral("insert into LIGA (ID_LIGA, NAZIV, LIGTUR) values (?, ?, 1)"),
                {league_, QStringLiteral("Rules League %1").arg(league_)});
    auto club = [&](const QString &name) {
        db_.execute(QStringLiteral("insert into KLUB (NAZIV, ID_LIGA) values (?, ?)"), {name, league_});
        // The largest ID_KLUB after the insert is taken as the new club's id.
        return db_.scalar(QStringLiteral("select max(ID_KLUB) from KLUB")).toInt();
    };
    homeClub_ = club(QStringLiteral("Home Club"));
    awayClub_ = club(QStringLiteral("Away Club"));
    // Inserts twelve players per club, named Player 1 to Player 12, and collects their ids in
    // insertion order.
    auto players = [&](int clubId, const QString &surname, std::vector<int> &ids) {
        for (int i = 0; i < 12; ++i) {
            db_.execute(QStringLiteral("insert into IGRAC (PREZIME, IME, ID_KLUB) values (?, ?, ?)"),
                        {surname, QStringLiteral("Player %1").arg(i + 1), clubId});
            ids.push_back(db_.scalar(QStringLiteral("select max(ID_IGRAC) from IGRAC")).toInt());
        }
    };
    players(homeClub_, QStringLiteral("Domaci"), homePlayers_);
    players(awayClub_, QStringLiteral("Gost"), awayPlayers_);
}

int Desk::createMatch()
{
    seedReference();
    db_.execute(QStringLiteral("insert into UTAKMICA (NAZIV, ID_LIGA, ID_KLUB1, ID_KLUB2, REZULTAT) "
                               "values ('Rules match', ?, ?, ?, 'NOT FINISHED')"),
                {league_, homeClub_, awayClub_});
    const int match = db_.scalar(QStringLiteral("select max(ID_UTAKMICA) from UTAKMICA")).toInt();
    // Pairs the i-th jersey number, in ascending order, with the i-th seeded player; the twelve
    // numbers match the twelve ids, so with home numbers, for example, the first player gets
    // jersey 4.
    auto roster = [&](const std::set<int> &numbers, const std::vector<int> &players, int domgost) {
        size_t i = 0;
        for (int dres : numbers)
            db_.execute(QStringLiteral("insert into SASTAV (ID_IGRAC, ID_UTAKMICA, DRES, DOMGOST, SEKUNDA) "
                                       "values (?, ?, ?, ?, 0)"),
                        {players[i++], match, dres, domgost});
    };
    roster(homeNumbers(), homePlayers_, 1);
    roster(awayNumbers(), awayPlayers_, 0);
    // The commit makes the match and rosters visible before openMatch reads SASTAV.
    db_.commit();
    return match;
}

void Desk::openMatch(int match)
{
    // match_ is set first because reOpen and every later procedure call pass it.
    match_ = match;
    WorkingTables tables(db_);
    tables.empty();
    tables.resetClock();
    // One STATDOMACI row, with only DRES filled, is made for each home jersey of the match; the
    // STATGOSTI rows below come from DOMGOST 0.
    db_.execute(QStringLiteral("insert into STATDOMACI (DRES) "
                               "select DRES from SASTAV where ID_UTAKMICA = ? and DOMGOST = 1"),
                {match});
    db_.execute(QStringLiteral("insert into STATGOSTI (DRES) "
                               "select DRES from SASTAV where ID_UTAKMICA = ? and DOMGOST = 0"),
                {match});
    // The rows are committed before RE_OPEN runs, and RE_OPEN's work is committed after it.
    db_.commit();
    reOpen();
    db_.commit();
}

int Desk::newMatch()
{
    const int match = createMatch();
    openMatch(match);
    return match;
}

int Desk::check(int a0, int a1, int code, int a3)
{
    // The CHECKACTION query is prepared on first use and then reused for every later call.
    if (!checkAction_)
        checkAction_ = std::make_unique<fb::Query>(db_, QStringLiteral("execute procedure CHECKACTION(?, ?, ?, ?, ?)"));
    // The current match is always the first parameter; the value returned is the first column of
    // the procedure's result.
    checkAction_->exec({match_, a0, a1, code, a3});
    checkAction_->next();
    return checkAction_->value(0).toInt();
}

int Desk::undo()
{
    return db_.scalar(QStringLiteral("execute procedure UNDO(?)"), {match_}).toInt();
}

void Desk::deleteAction(int eventId)
{
    db_.execute(QStringLiteral("execute procedure DELETEACTION(?, ?)"), {eventId, match_});
}

void Desk::reOpen()
{
    db_.execute(QStringLiteral("execute procedure RE_OPEN(?)"), {match_});
}

// Unlike the other procedure calls, this one does not pass the current match.
int Desk::isTeam(int a0, int a1)
{
    return db_.scalar(QStringLiteral("execute procedure ISTEAM(?, ?)"), {a0, a1}).toInt();
}

std::pair<int, int> Desk::tgTrener(int period)
{
    fb::Query q(db_, QStringLiteral("execute procedure TGTRENER(?, ?)"));
    q.exec({match_, period});
    q.next();
    return {q.value(0).toInt(), q.value(1).toInt()};
}

// Sends one opening call, then for each side a call for each of its first five jersey numbers in
// ascending order (home 4 to 8, away 9 to 13), then optionally the same call that minuteChanges
// repeats.
void Desk::startMatch(bool clock)
{
    check(3, 0, 1, 0);
    for (int side = 1; side <= 2; ++side) {
        auto it = (side == 1 ? homeNumbers() : awayNumbers()).begin();
        for (int i = 0; i < 5; ++i, ++it)
            check(side, *it, 2, 0);
    }
    if (clock)
        check(3, 0, 3, 0);
}

// Returns the result of the last call, or 0 when count is zero or negative.
int Desk::minuteChanges(int count)
{
    int result = 0;
    for (int i = 0; i < count; ++i)
        result = check(3, 0, 3, 0);
    return result;
}

Desk::Clock Desk::clock()
{
    fb::Query q(db_, QStringLiteral("select VREME, PERIOD, KRAJ, A4 from TEMP"));
    q.exec();
    // A TEMP table with no row gives -1 in all four fields; only the first row is read.
    if (!q.next())
        return {-1, -1, -1, -1};
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
}

std::vector<int> Desk::court(int side, int vreme)
{
    // Side 1 reads PETORKADOM and any other side reads PETORKAGOSTI, in ID_PETORKA order.
    fb::Query q(db_, QStringLiteral("select DRES from %1 where VREME = ? order by ID_PETORKA")
                         .arg(side == 1 ? QStringLiteral("PETORKADOM") : QStringLiteral("PETORKAGOSTI")));
    q.exec({vreme});
    std::vector<int> out;
    while (q.next())
        out.push_back(q.value(0).toInt());
    return out;
}

// The column name is spliced into the SQL as text; with a minute given the per-minute table is
// filtered by VREME, otherwise the match totals are read, and an invalid scalar gives -1.
int Desk::counter(int side, int dres, const char *column, std::optional<int> vreme)
{
    const QString table = vreme ? (side == 1 ? QStringLiteral("MINUTID") : QStringLiteral("MINUTIG"))
                                : (side == 1 ? QStringLiteral("STATDOMACI") : QStringLiteral("STATGOSTI"));
    QString sql = QStringLiteral("select %1 from %2 where DRES = ?").arg(QString::fromLatin1(column), table);
    QVariantList params{dres};
    if (vreme) {
        sql += QStringLiteral(" and VREME = ?");
        params << *vreme;
    }
    const QVariant v = db_.scalar(sql, params);
    return v.isValid() ? v.toInt() : -1;
}

bool Desk::hasLine(int side, int dres, int vreme)
{
    return db_.scalar(QStringLiteral("select count(*) from %1 where DRES = ? and VREME = ?")
                          .arg(side == 1 ? QStringLiteral("MINUTID") : QStringLiteral("MINUTIG")),
                      {dres, vreme})
               .toInt() > 0;
}

// Only actions whose UNDO is 0 are returned, in id order, with fields in the order A0, A1, SIFRA,
// A3, ID_AKCIJE, A4.
std::vector<Event> Desk::eventsInForce()
{
    fb::Query q(db_, QStringLiteral("select A0, A1, SIFRA, A3, ID_AKCIJE, A4 from AKCIJE "
                                    "where ID_UTAKMICA = ? and UNDO = 0 order by ID_AKCIJE"));
    q.exec({match_});
    std::vector<Event> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                       q.value(4).toInt(), q.value(5).toInt()});
    return out;
}

// Counts every action row of the match, undone ones included, unlike eventsInForce.
int Desk::eventCount()
{
    return db_.scalar(QStringLiteral("select count(*) from AKCIJE where ID_UTAKMICA = ?"), {match_}).toInt();
}

int Desk::lastEventId()
{
    return db_.scalar(QStringLiteral("select max(ID_AKCIJE) from AKCIJE where ID_UTAKMICA = ?"), {match_}).toInt();
}

QString Desk::dump()
{
    QStringList out;
    QStringList counters;
    for (const char *n : ColumnNames)
        counters << QString::fromLatin1(n);
    // Each counter column is joined in SQL with single spaces, so every row becomes one string.
    const QString row = counters.join(QStringLiteral(" || ' ' || "));
    auto rows = [&](const QString &prefix, const QString &sql) {
        fb::Query q(db_, sql);
        q.exec();
        while (q.next())
            out << prefix + q.value(0).toString();
    };
    rows(QStringLiteral("TEMP "), QStringLiteral("select VREME || ' ' || PERIOD || ' ' || KRAJ || ' ' || PERIOD_NO "
                                                 "|| ' ' || PERIOD_TIME || ' ' || EXTRA_TIME || ' ' || A4 from TEMP"));
    rows(QStringLiteral("STAT 1 "), QStringLiteral("select DRES || ' ' || %1 from STATDOMACI order by DRES").arg(row));
    rows(QStringLiteral("STAT 2 "), QStringLiteral("select DRES || ' ' || %1 from STATGOSTI order by DRES").arg(row));
    rows(QStringLiteral("LINE 1 "),
         QStringLiteral("select VREME || ' ' || DRES || ' ' || %1 from MINUTID order by VREME, DRES").arg(row));
    rows(QStringLiteral("LINE 2 "),
         QStringLiteral("select VREME || ' ' || DRES || ' ' || %1 from MINUTIG order by VREME, DRES").arg(row));
    // Court rows are grouped into one line per side and VREME; rows (0,4), (0,5) and (1,4) for
    // side 1 give "COURT 1 0 4 5" and "COURT 1 1 4".
    for (int side = 1; side <= 2; ++side) {
        fb::Query q(db_, QStringLiteral("select VREME, DRES from %1 order by VREME, ID_PETORKA")
                             .arg(side == 1 ? QStringLiteral("PETORKADOM") : QStringLiteral("PETORKAGOSTI")));
        q.exec();
        // INT_MIN matches no real VREME, so the first row always starts a new line.
        int vreme = INT_MIN;
        QString line;
        while (q.next()) {
            const int v = q.value(0).toInt();
            if (v != vreme) {
                if (!line.isEmpty())
                    out << line;
                vreme = v;
                line = QStringLiteral("COURT %1 %2").arg(side).arg(v);
            }
            line += QLatin1Char(' ') + q.value(1).toString();
        }
        // Writes out the last group, which the loop itself never flushes.
        if (!line.isEmpty())
            out << line;
    }
    return out.join(QLatin1Char('\n'));
}

QString firstDifference(const QString &expected, const QString &actual)
{
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString le = i < e.size() ? e[i] : QStringLiteral("<none>");
        const QString la = i < a.size() ? a[i] : QStringLiteral("<none>");
        if (le != la)
            return QStringLiteral("line %1\n expected: %2\n actual:   %3").arg(i + 1).arg(le, la);
    }
    return QString();
}

} // namespace rules
