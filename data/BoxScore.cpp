/*
 * Builds box scores from a match's event records, and holds the rounding helpers and the name
 * lookups printed beside them. BoxScoreBuilder::build starts from rosterRows and adds two grouped
 * counts from EventStore through countActed and countReceived. completeRows then derives field
 * goals, points, rebounds, the index and the percentages from the counted columns. The console
 * instead takes rosterRows and feeds its own records to addEvents, which uses the same two count
 * paths. NameLookups runs single-row queries and turns any fb::Error into empty texts.
 */
#include "data/BoxScore.h"

#include "data/ActionCodes.h"
#include "data/EventStore.h"
#include "data/Efficiency.h"
#include "data/FbClient.h"
#include "data/MatchRoster.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The columns an event counts in for the player who made it.
const std::vector<BoxColumn> &columnsOfActor(int code)
{
    // Codes absent from this map, such as starts, substitutions or time-outs, count in no column.
    // A made shot adds to both its made and its attempted column.
    static const std::map<int, std::vector<BoxColumn>> columns = {
        {EvMade1, {BC_FT_MADE, BC_FT_ATTEMPTED}},
        {EvMiss1, {BC_FT_ATTEMPTED}},
        {EvMade2, {BC_TWO_MADE, BC_TWO_ATTEMPTED}},
        {EvMiss2, {BC_TWO_ATTEMPTED}},
        {EvMade3, {BC_THREE_MADE, BC_THREE_ATTEMPTED}},
        {EvMiss3, {BC_THREE_ATTEMPTED}},
        {EvReboundDefence, {BC_DEF_REBOUNDS}},
        {EvReboundOffence, {BC_OFF_REBOUNDS}},
        {EvAssist, {BC_ASSISTS}},
        {EvSteal, {BC_STEALS}},
        {EvTurnover, {BC_TURNOVERS}},
        {EvPersonalFoul, {BC_FOULS}},
        {EvTechnicalPlayer, {BC_TECHNICALS}},
        {EvBlock, {BC_BLOCKS}},
    };
    static const std::vector<BoxColumn> none;
    const auto it = columns.find(code);
    return it == columns.end() ? none : it->second;
}

// The columns that events count; the others follow from them.
const std::vector<BoxColumn> &countedColumns()
{
    // BC_BLOCKED and BC_FOULS_DRAWN are listed although no actor's code lands in them. They are
    // filled through countReceived, and view must sum them too.
    static const std::vector<BoxColumn> columns = {
        BC_FT_MADE, BC_FT_ATTEMPTED, BC_TWO_MADE, BC_TWO_ATTEMPTED, BC_THREE_MADE, BC_THREE_ATTEMPTED, BC_DEF_REBOUNDS, BC_OFF_REBOUNDS, BC_ASSISTS,
        BC_STEALS, BC_TURNOVERS, BC_BLOCKS, BC_BLOCKED, BC_FOULS, BC_TECHNICALS, BC_FOULS_DRAWN};
    return columns;
}

// The figures that follow from the counts: field goals, points, all
// rebounds, the efficiency index and the percentages.
void completeRow(BoxRow &row)
{
    auto c = [&row](BoxColumn column) { return row.count(column); };
    row[BC_FG_MADE] = c(BC_TWO_MADE) + c(BC_THREE_MADE);
    row[BC_FG_ATTEMPTED] = c(BC_TWO_ATTEMPTED) + c(BC_THREE_ATTEMPTED);
    // Points come only from made shots: 3 free throws, 4 twos and 2 threes give 3 + 8 + 6 = 17.
    row[BC_POINTS] = c(BC_FT_MADE) + 2 * c(BC_TWO_MADE) + 3 * c(BC_THREE_MADE);
    row[BC_REBOUNDS] = c(BC_DEF_REBOUNDS) + c(BC_OFF_REBOUNDS);
    row[BC_INDEX] = efficiencyIndex({.p1Made = c(BC_FT_MADE), .p1Attempted = c(BC_FT_ATTEMPTED), .p2Made = c(BC_TWO_MADE),
                                      .p2Attempted = c(BC_TWO_ATTEMPTED), .p3Made = c(BC_THREE_MADE), .p3Attempted = c(BC_THREE_ATTEMPTED),
                                      .rebounds = c(BC_REBOUNDS), .assists = c(BC_ASSISTS),
                                      .steals = c(BC_STEALS), .turnovers = c(BC_TURNOVERS), .blocks = c(BC_BLOCKS),
                                      .shotsBlocked = c(BC_BLOCKED), .fouls = c(BC_FOULS), .technicals = c(BC_TECHNICALS),
                                      .foulsDrawn = c(BC_FOULS_DRAWN)});
    row[BC_FT_PERCENT] = percentHalfEven(row.count(BC_FT_MADE), row.count(BC_FT_ATTEMPTED));
    row[BC_TWO_PERCENT] = percentHalfEven(row.count(BC_TWO_MADE), row.count(BC_TWO_ATTEMPTED));
    row[BC_THREE_PERCENT] = percentHalfEven(row.count(BC_THREE_MADE), row.count(BC_THREE_ATTEMPTED));
    // Unlike the three rounded percentages above, the field-goal percentage stays an unrounded
    // double. A row with no attempts keeps its previous value, which is 0 on a new row.
    if (row.count(BC_FG_ATTEMPTED) > 0)
        row[BC_FG_PERCENT] = 100.0 * row[BC_FG_MADE] / row[BC_FG_ATTEMPTED];
}

} // namespace

// Rounds by the remainder. 2 of 3 gives 200 / 3 = 66 rest 2; twice 2 is 4, which exceeds 3, so the
// result is 67. 1 of 3 gives 33 rest 1; twice 1 is 2, under 3, so it stays 33.
int percentHalfEven(int made, int attempted)
{
    if (attempted <= 0)
        return 0;
    const int scaled = 100 * made;
    const int whole = scaled / attempted;
    const int twiceRest = 2 * (scaled % attempted);
    if (twiceRest > attempted || (twiceRest == attempted && whole % 2 != 0))
        return whole + 1;
    return whole;
}

// floor keeps the fraction in [0, 1) for negatives too. 2.5 gives 2 and 3.5 gives 4. For -2.5 the
// floor is -3 with fraction 0.5; -3 is odd, so the result is -2.
int roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        return int(below) + 1;
    return int(below);
}

// A linear scan; with duplicate shirt numbers the first row in order is returned.
const BoxRow *BoxSide::player(int shirtNumber) const
{
    const auto row = std::find_if(players.begin(), players.end(),
                                  [&](const BoxRow &r) { return r.count(BC_SHIRT) == shirtNumber; });
    return row == players.end() ? nullptr : &*row;
}

// Works on a copy, and the players keep their order. For shown totals, only the counted columns
// are summed into a fresh zero row and the rest is derived, since percentages cannot be added
// across rows. For example, players at 1-of-2 and 2-of-4 on twos give totals of 3-of-6, which is
// 50 percent, not 100.
BoxSide BoxSide::view(bool onCourtOnly, bool totalsOfShownOnly) const
{
    BoxSide shown;
    std::copy_if(players.begin(), players.end(), std::back_inserter(shown.players),
                 [&](const BoxRow &row) { return !onCourtOnly || row.count(BC_ON_COURT) == 1; });
    if (!totalsOfShownOnly) {
        shown.totals = totals;
        return shown;
    }
    for (const BoxRow &row : shown.players)
        for (BoxColumn column : countedColumns())
            shown.totals[column] += row[column];
    completeRow(shown.totals);
    return shown;
}

// Every row is set, so a player not in onCourt is cleared to 0 rather than left at a value from an
// earlier call.
void BoxScoreSet::markOnCourt(int s, const CourtNumbers &onCourt)
{
    for (BoxRow &row : side(s).players)
        row[BC_ON_COURT] = std::find(onCourt.begin(), onCourt.end(), row.count(BC_SHIRT)) != onCourt.end() ? 1 : 0;
}

void BoxScoreSet::count(int s, int shirtNumber, BoxColumn column, int times)
{
    // side() maps any value but 1 to away, so other values are dropped here instead of being
    // counted on the away table.
    if (s != 1 && s != 2)
        return;
    BoxSide &table = side(s);
    const auto row = std::find_if(table.players.begin(), table.players.end(),
                                  [&](const BoxRow &r) { return r.count(BC_SHIRT) == shirtNumber; });
    // A shirt with no row is still counted in the totals, so the totals can exceed the sum of the
    // player rows.
    if (row != table.players.end())
        (*row)[column] += times;
    table.totals[column] += times;
}

// Adds `times` to each column the code's actor counts in; a code that has no columns does nothing.
void BoxScoreSet::countActed(int s, int player, int code, int times)
{
    for (BoxColumn column : columnsOfActor(code))
        count(s, player, column, times);
}

// 3 - s turns side 1 into 2 and side 2 into 1. Any other side gives a value that count() drops.
void BoxScoreSet::countReceived(int s, int namedPlayer, int code, int times)
{
    // A foul or a block names the other side's player it was on.
    if (code == EvPersonalFoul || code == EvBlock)
        count(3 - s, namedPlayer, code == EvPersonalFoul ? BC_FOULS_DRAWN : BC_BLOCKED, times);
}

void BoxScoreSet::completeRows()
{
    // The totals row derives its figures from its own counts, so that its
    // field goals, percentages, points and index agree with the counts it
    // shows, whichever players those counts cover.
    for (BoxSide *table : {&home, &away}) {
        for (BoxRow &row : table->players)
            completeRow(row);
        completeRow(table->totals);
    }
}

void BoxScoreSet::addEvents(const std::vector<EventRow> &rows)
{
    // The same records as the build's two grouped counts: a side and a
    // code, and the player or the named player the count is keyed by.
    for (const EventRow &row : rows) {
        // A record without a side or a code cannot be placed and is skipped.
        if (!row.side || !row.code)
            continue;
        // One record may count twice: once for its player and once, through its parameter, for the
        // named player of the other side. countReceived ignores every code except fouls and
        // blocks.
        if (row.player)
            countActed(*row.side, *row.player, *row.code, 1);
        if (row.parameter)
            countReceived(*row.side, *row.parameter, *row.code, 1);
    }
    // Derived figures are recomputed over the whole set after each batch, so they match the counts
    // gathered across calls.
    completeRows();
}

// ---------------------------------------------------------- BoxScoreBuilder

BoxScoreSet BoxScoreBuilder::build(int match, const EventFilter &filter) const
{
    BoxScoreSet set = rosterRows(match);
    // Two grouped counts give every column: what each player did, and the
    // fouls drawn and shots blocked, which the other side's events name in
    // their parameter.
    EventStore store(db_);
    // RES from EvMade1 to EvBlock is the range 4..17, which are the codes columnsOfActor knows.
    const DttCondition acted = DttCondition(match).atLeast(DttColumn::RES, EvMade1).atMost(DttColumn::RES, EvBlock);
    for (const EventCount &group : store.countByPlayer(DttCondition(acted).filter(filter)))
        set.countActed(group.side, group.key, group.code, group.count);
    const DttCondition received = DttCondition(match).oneOf(DttColumn::RES, {EvPersonalFoul, EvBlock});
    for (const EventCount &group : store.countByParameter(DttCondition(received).filter(filter)))
        set.countReceived(group.side, group.key, group.code, group.count);
    set.completeRows();
    return set;
}

BoxScoreSet BoxScoreBuilder::rosterRows(int match) const
{
    BoxScoreSet set;
    for (const RosterPlayer &p : readMatchRoster(db_, match)) {
        BoxRow row;
        row[BC_SHIRT] = p.shirtNumber;
        row[BC_STARTER] = p.starter ? 1 : 0;
        row.playerId = p.playerId;
        row.surname = p.surname;
        row.firstName = p.firstName;
        row.registration = p.registration;
        set.side(p.side).players.push_back(row);
    }
    // stable_sort keeps the roster's read order among equal shirt numbers.
    for (BoxSide *table : {&set.home, &set.away})
        std::stable_sort(table->players.begin(), table->players.end(),
                         [](const BoxRow &a, const BoxRow &b) { return a.count(BC_SHIRT) < b.count(BC_SHIRT); });
    return set;
}

// ------------------------------------------------------------- NameLookups

NameLookups::NameLookups(fb::Connection &db) : db_(db) {}

QString NameLookups::text(const QString &sql, int key)
{
    try {
        return db_.scalar(sql, {key}).toString();
    } catch (const fb::Error &) {
        return {};
    }
}

PersonName NameLookups::person(const QString &table, const QString &keyColumn, bool hasCity, int key)
{
    PersonName name;
    try {
        // The table and column names go into the query text, while the key is bound as a
        // parameter. GRAD is selected only when hasCity is set, so value(2) is read only then.
        fb::Query row(db_, QStringLiteral("SELECT PREZIME, IME%1 FROM %2 WHERE (%3 = ?)")
                               .arg(hasCity ? QStringLiteral(", GRAD") : QString(), table, keyColumn));
        row.exec({key});
        if (row.next()) {
            name.surname = row.value(0).toString();
            name.firstName = row.value(1).toString();
            if (hasCity)
                name.city = row.value(2).toString();
        }
    } catch (const fb::Error &) {
        // Reset so that an error after some values were read does not return a half-filled name.
        name = PersonName();
    }
    return name;
}

QString NameLookups::clubRegistrationNumber(int clubId)
{
    return text(QStringLiteral("SELECT EBR FROM KLUB WHERE (ID_KLUB = ?)"), clubId);
}

QString NameLookups::playerRegistrationNumber(int playerId)
{
    return text(QStringLiteral("SELECT EBR FROM IGRAC WHERE (ID_IGRAC = ?)"), playerId);
}

PersonName NameLookups::refereeName(int refereeId)
{
    return person(QStringLiteral("SUDIJA"), QStringLiteral("ID_SUDIJA"), true, refereeId);
}

PersonName NameLookups::delegateName(int delegateId)
{
    return person(QStringLiteral("DELEGAT"), QStringLiteral("ID_DELEGAT"), true, delegateId);
}

PersonName NameLookups::statisticianName(int statisticianId)
{
    return person(QStringLiteral("STATISTICARI"), QStringLiteral("ID_STAT"), true, statisticianId);
}

PersonName NameLookups::coachName(int coachId)
{
    return person(QStringLiteral("TRENER"), QStringLiteral("ID_TRENER"), false, coachId);
}

QString NameLookups::nameByShirt(int match, int domgost, int shirtNumber)
{
    try {
        fb::Query row(db_, QStringLiteral("SELECT IGRAC.PREZIME, IGRAC.IME "
                                          "FROM IGRAC INNER JOIN SASTAV ON IGRAC.ID_IGRAC = SASTAV.ID_IGRAC "
                                          "WHERE (SASTAV.ID_UTAKMICA = ?) AND (SASTAV.DOMGOST = ?) "
                                          "AND (SASTAV.DRES = ?)"));
        row.exec({match, domgost, shirtNumber});
        // Only the first matching row is used; no row, or an error, gives an empty text.
        if (row.next())
            return row.value(0).toString() + u' ' + row.value(1).toString();
    } catch (const fb::Error &) {
    }
    return {};
}
