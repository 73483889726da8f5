/*
 * Builds and runs the queries over DTT event records. DttCondition collects WHERE clauses with
 * their bound values in marker order. EventStore inserts records, copies or deletes them through
 * DTT_DEL, and counts, sums or groups the rows a condition selects. EventStatistics turns match,
 * side and event codes into conditions and passes them to its own EventStore. Apart from
 * insertEventRecord and eventRowsAfter, EventStore's operations catch fb::Error and answer false,
 * 0 or empty results. Savepoint makes a unit of statements that is rolled back unless release() is
 * called first.
 */
#include "data/EventStore.h"

#include "common/GameClock.h"
#include "data/ActionCodes.h"
#include "data/FbClient.h"
#include "data/Side.h"


int lineupSnapshotKey(int period, int clockMinute)
{
    // The key depends only on what gameMinute answers, so two clock readings that fall in the same
    // game minute share one snapshot key.
    return 100 + gameMinute(period, clockMinute);
}

QString dttColumnName(DttColumn column)
{
    // This is the only place a column name becomes SQL text; every enumerator maps to its own
    // literal name.
    switch (column) {
    case DttColumn::HG: return QStringLiteral("HG");
    case DttColumn::NODR: return QStringLiteral("NODR");
    case DttColumn::P: return QStringLiteral("P");
    case DttColumn::M: return QStringLiteral("M");
    case DttColumn::RES: return QStringLiteral("RES");
    case DttColumn::PAR1: return QStringLiteral("PAR1");
    case DttColumn::PAR2: return QStringLiteral("PAR2");
    case DttColumn::PAR4: return QStringLiteral("PAR4");
    case DttColumn::DTYPE: return QStringLiteral("DTYPE");
    case DttColumn::I1: return QStringLiteral("I1");
    case DttColumn::I2: return QStringLiteral("I2");
    case DttColumn::RBACTION: return QStringLiteral("RBACTION");
    case DttColumn::ISBONUS: return QStringLiteral("ISBONUS");
    case DttColumn::STARTER: return QStringLiteral("STARTER");
    case DttColumn::LGTYPE: return QStringLiteral("LGTYPE");
    }
    return {};
}

// ------------------------------------------------------------ DttCondition

DttCondition::DttCondition(int match)
{
    // The match test is always the first clause and the match is params_[0]. Each later test
    // appends its values in the order of its markers, which sql() and params() depend on.
    clauses_ << QStringLiteral("(IDM = ?)");
    params_ << match;
}

DttCondition::DttCondition(int match, Side side) : DttCondition(match)
{
    // The side is tested through equals(), so HG is bound as the side's number.
    equals(DttColumn::HG, side.number());
}

DttCondition &DttCondition::test(DttColumn column, const char *comparison, int value)
{
    // Example: test(P, ">=", 3) appends "(P >= ?)" to the clauses and 3 to the values.
    clauses_ << QStringLiteral("(%1 %2 ?)").arg(dttColumnName(column), QLatin1String(comparison));
    params_ << value;
    return *this;
}

DttCondition &DttCondition::equals(DttColumn column, int value) { return test(column, "=", value); }
DttCondition &DttCondition::atLeast(DttColumn column, int value) { return test(column, ">=", value); }
DttCondition &DttCondition::atMost(DttColumn column, int value) { return test(column, "<=", value); }

DttCondition &DttCondition::oneOf(DttColumn column, std::initializer_list<int> values)
{
    // One marker is added for each value. Example: oneOf(P, {1, 2}) appends "(P IN (?, ?))" and
    // the values 1 and 2.
    QStringList markers;
    for (int value : values) {
        markers << QStringLiteral("?");
        params_ << value;
    }
    clauses_ << QStringLiteral("(%1 IN (%2))").arg(dttColumnName(column), markers.join(QStringLiteral(", ")));
    return *this;
}

DttCondition &DttCondition::upToClockMinute(int period, int clockMinute)
{
    // Example: period 3 and minute 5 select every record of periods 1 and 2, and the records of
    // period 3 with M of 5 or more. The period is bound twice because it appears in two markers.
    clauses_ << QStringLiteral("((P < ?) OR ((P = ?) AND (M >= ?)))");
    params_ << period << period << clockMinute;
    return *this;
}

DttCondition &DttCondition::filter(const EventFilter &events)
{
    // Only the filter fields that are set add a test; inBonus and starters are bound as 1 or 0.
    if (events.fromPeriod)
        atLeast(DttColumn::P, *events.fromPeriod);
    if (events.toPeriod)
        atMost(DttColumn::P, *events.toPeriod);
    if (events.attackType)
        equals(DttColumn::PAR4, *events.attackType);
    if (events.defenceType)
        equals(DttColumn::DTYPE, *events.defenceType);
    if (events.inBonus)
        equals(DttColumn::ISBONUS, *events.inBonus ? 1 : 0);
    if (events.starters)
        equals(DttColumn::STARTER, *events.starters ? 1 : 0);
    return *this;
}

QString DttCondition::sql() const
{
    // The constructor always adds the match clause, so the text always has at least one test after
    // WHERE.
    return QStringLiteral("WHERE ") + clauses_.join(QStringLiteral(" AND "));
}

// -------------------------------------------------------------- EventStore

EventStore::EventStore(fb::Connection &db) : db_(db) {}

void EventStore::insertEventRecord(const EventRecord &r)
{
    // Seventeen columns and seventeen values in the same order; PAR3 is not written here.
    db_.execute(QStringLiteral("INSERT INTO DTT (IDM, RBACTION, HG, NODR, P, M, RES, PAR1, PAR2, PAR4, DTYPE, I1, I2, "
                               "S1, ISBONUS, STARTER, LGTYPE) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.match, r.number, r.side, r.player, r.period, r.clockMinute, r.code, r.parameter, r.elapsedSeconds,
                 r.attackType, r.defenceType, r.pointsMade, r.pointsMissed, r.stamp, r.inBonus, r.starter,
                 r.foulType});
}

std::vector<EventRow> EventStore::eventRowsAfter(int match, int afterNumber)
{
    fb::Query rows(db_, QStringLiteral("SELECT RBACTION, HG, NODR, RES, PAR1 FROM DTT "
                                       "WHERE (IDM = ?) AND (RBACTION > ?) ORDER BY RBACTION"));
    rows.exec({match, afterNumber});
    // Null columns come back from Query::read as invalid QVariants, so they become empty
    // optionals; RBACTION is read with toInt directly.
    auto optional = [](const QVariant &v) { return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt; };
    std::vector<EventRow> found;
    while (rows.next())
        found.push_back({rows.value(0).toInt(), optional(rows.value(1)), optional(rows.value(2)),
                         optional(rows.value(3)), optional(rows.value(4))});
    return found;
}

bool EventStore::copyEventToDeleted(int match, int eventNumber) { return toDeleted(match, eventNumber, false); }

bool EventStore::deleteEventRecord(int match, int eventNumber) { return toDeleted(match, eventNumber, true); }

bool EventStore::toDeleted(int match, int eventNumber, bool deleting)
{
    // One statement: the copy and the deletion happen together or not at
    // all, and on a server it is one round trip.
    const QString copy = QStringLiteral(
        "INSERT INTO DTT_DEL (IDM, RBACTION, HG, NODR, P, M, RES, PAR1, PAR2, PAR3, "
        "PAR4, DTYPE, I1, I2, S1, ISBONUS, STARTER, LGTYPE) "
        "SELECT IDM, RBACTION, COALESCE(HG, 0), COALESCE(NODR, 0), COALESCE(P, 0), "
        "COALESCE(M, 0), COALESCE(RES, 0), COALESCE(PAR1, 0), COALESCE(PAR2, 0), 1, "
        "COALESCE(PAR4, 0), COALESCE(DTYPE, 0), COALESCE(I1, 0), COALESCE(I2, 0), "
        "COALESCE(S1, ''), COALESCE(ISBONUS, 0), COALESCE(STARTER, 0), "
        "COALESCE(LGTYPE, 0) "
        "FROM DTT WHERE (IDM = :M) AND (RBACTION = :N);");
    // When only copying, %2 is empty and the block runs the INSERT alone.
    const QString deletion =
        deleting ? QStringLiteral("DELETE FROM DTT WHERE (IDM = :M) AND (RBACTION = :N);") : QString();
    try {
        // The block binds the match and number to :M and :N. DONE becomes 1 only when exactly one
        // row matched and the copy (and the deletion) ran. Zero or duplicate rows leave DONE at 0,
        // nothing is written, and the call answers false.
        return db_.scalar(QStringLiteral("EXECUTE BLOCK (M INTEGER = ?, N INTEGER = ?) RETURNS (DONE INTEGER) AS "
                                         "BEGIN DONE = 0; "
                                         "IF ((SELECT COUNT(*) FROM DTT WHERE (IDM = :M) AND (RBACTION = :N)) = 1) "
                                         "THEN BEGIN %1 %2 DONE = 1; END SUSPEND; END")
                              .arg(copy, deletion),
                          {match, eventNumber})
                   .toInt() == 1;
    } catch (const fb::Error &) {
        return false;
    }
}

int EventStore::maxEventNumber(int match)
{
    try {
        // MAX over no rows is NULL, which reads as an invalid QVariant, and toInt turns that into
        // 0.
        return db_.scalar(QStringLiteral("SELECT MAX(RBACTION) FROM DTT WHERE (IDM = ?)"), {match}).toInt();
    } catch (const fb::Error &) {
        return 0;
    }
}

int EventStore::lastEventPeriod(int match)
{
    try {
        return db_.scalar(QStringLiteral("SELECT MAX(P) FROM DTT WHERE (IDM = ?)"), {match}).toInt();
    } catch (const fb::Error &) {
        return 0;
    }
}

std::array<CourtNumbers, 2> EventStore::lineupAtMinute(int period, int clockMinute)
{
    // The same key is looked up in each side's table.
    const int key = lineupSnapshotKey(period, clockMinute);
    std::array<CourtNumbers, 2> lineups{};
    for (int side : {1, 2}) {
        CourtNumbers &lineup = lineups[size_t(side - 1)];
        try {
            // Only the table name comes from Side::courtTable; the key is bound. With the newest
            // rows first, FIRST 5 takes the latest five snapshot rows.
            fb::Query rows(db_, QStringLiteral("SELECT FIRST 5 DRES FROM %1 WHERE (VREME = ?) ORDER BY ID_PETORKA DESC")
                                    .arg(Side(side).courtTable()));
            rows.exec({key});
            // Places are filled from the last one down while rows remain, so with three rows,
            // places 4, 3 and 2 are filled and places 0 and 1 stay 0. If one side fails, its
            // lineup stays zeroed and the other side is still read.
            for (int place = CourtSize - 1; place >= 0 && rows.next(); --place)
                lineup[size_t(place)] = rows.value(0).toInt();
        } catch (const fb::Error &) {
        }
    }
    return lineups;
}

int EventStore::countWhere(const DttCondition &condition)
{
    try {
        // condition.sql() begins with WHERE, so it follows the table name directly.
        return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM DTT ") + condition.sql(), condition.params()).toInt();
    } catch (const fb::Error &) {
        return 0;
    }
}

std::array<int, 2> EventStore::countBySide(const DttCondition &condition)
{
    std::array<int, 2> counts{};
    try {
        // HG IN (1, 2) joins the condition as one more AND clause, so only the two sides reach
        // index(). A side with no rows stays 0, and any error answers both 0.
        fb::Query rows(db_, QStringLiteral("SELECT HG, COUNT(*) FROM DTT ") + condition.sql() +
                                QStringLiteral(" AND (HG IN (1, 2)) GROUP BY HG"));
        rows.exec(condition.params());
        while (rows.next())
            counts[Side(rows.value(0).toInt()).index()] = rows.value(1).toInt();
    } catch (const fb::Error &) {
        return {};
    }
    return counts;
}

int EventStore::sumWhere(DttColumn summed, const DttCondition &condition)
{
    try {
        // SUM over no rows is NULL and reads as 0, as does any error.
        return db_.scalar(QStringLiteral("SELECT SUM(%1) FROM DTT ").arg(dttColumnName(summed)) + condition.sql(),
                          condition.params())
            .toInt();
    } catch (const fb::Error &) {
        return 0;
    }
}

std::vector<EventCount> EventStore::countByPlayer(const DttCondition &condition)
{
    return countGrouped(DttColumn::NODR, condition);
}

std::vector<EventCount> EventStore::countByParameter(const DttCondition &condition)
{
    return countGrouped(DttColumn::PAR1, condition);
}

std::vector<EventCount> EventStore::countGrouped(DttColumn key, const DttCondition &condition)
{
    std::vector<EventCount> groups;
    try {
        const QString column = dttColumnName(key);
        // The grouping column fills all three %1 places. Example for PAR1: "SELECT HG, PAR1, RES,
        // COUNT(*) FROM DTT WHERE ... AND (PAR1 IS NOT NULL) GROUP BY HG, PAR1, RES ORDER BY HG,
        // PAR1, RES".
        fb::Query rows(db_, QStringLiteral("SELECT HG, %1, RES, COUNT(*) FROM DTT %2 AND (%1 IS NOT NULL) "
                                           "GROUP BY HG, %1, RES ORDER BY HG, %1, RES")
                                .arg(column, condition.sql()));
        rows.exec(condition.params());
        while (rows.next())
            groups.push_back({rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(),
                              rows.value(3).toInt()});
    } catch (const fb::Error &) {
        // Groups read before an error are dropped, so a failure never answers a partial list.
        groups.clear();
    }
    return groups;
}

// --------------------------------------------------------- EventStatistics

EventStatistics::EventStatistics(fb::Connection &db) : db_(db), store_(db) {}

EventStatistics::FieldGoalCounts EventStatistics::fieldGoalChart(int match, Side side, int shirtNumber)
{
    // equals() narrows the temporary condition, and fieldGoals receives it as its own copy.
    return fieldGoals(DttCondition(match, side).equals(DttColumn::NODR, shirtNumber));
}

EventStatistics::FieldGoalCounts EventStatistics::sideFieldGoalChart(int match, Side side)
{
    return fieldGoals(DttCondition(match, side));
}

EventStatistics::FieldGoalCounts EventStatistics::fieldGoals(DttCondition condition)
{
    // Three-point zones in chart order; zone 5 is inside the arc.
    static constexpr std::array<int, 5> ThreePointZones{1, 2, 3, 4, 6};
    // Each array is indexed by zone number directly, so index 0 is unused and zones 1 to 6 fit in
    // seven entries.
    std::array<int, 7> twoMade{}, twoMissed{}, threeMade{}, threeMissed{};
    // oneOf() narrows the local copy, and shots copies the result; the four shot codes are the
    // only codes counted.
    const DttCondition shots = condition.oneOf(DttColumn::RES, {EvMade2, EvMiss2, EvMade3, EvMiss3});
    for (const EventCount &g : store_.countByParameter(shots)) {
        // Parameters outside zones 1 to 6 are not counted.
        if (g.key < 1 || g.key > 6)
            continue;
        switch (g.code) {
        case EvMade2: twoMade[size_t(g.key)] += g.count; break;
        case EvMiss2: twoMissed[size_t(g.key)] += g.count; break;
        case EvMade3: threeMade[size_t(g.key)] += g.count; break;
        case EvMiss3: threeMissed[size_t(g.key)] += g.count; break;
        }
    }
    // Entries 0 to 11 hold the six two-point pairs and entries 12 to 21 the five three-point
    // pairs. Example: 3 made and 2 missed two-pointers in zone 2 give chart[2] = 3 and chart[3] =
    // 5.
    FieldGoalCounts chart{};
    size_t at = 0;
    for (size_t zone = 1; zone <= 6; ++zone) {
        chart[at++] = twoMade[zone];
        chart[at++] = twoMade[zone] + twoMissed[zone];
    }
    for (int zone : ThreePointZones) {
        chart[at++] = threeMade[size_t(zone)];
        chart[at++] = threeMade[size_t(zone)] + threeMissed[size_t(zone)];
    }
    return chart;
}

int EventStatistics::countByCode(int match, Side side, int code)
{
    return store_.countWhere(DttCondition(match, side).equals(DttColumn::RES, code));
}

int EventStatistics::timeOuts(int match, Side side)
{
    return countByCode(match, side, EvTimeOut);
}

int EventStatistics::timeOutsInHalf(int match, Side side, int period)
{
    DttCondition timeOuts = DttCondition(match, side).equals(DttColumn::RES, EvTimeOut);
    // Periods 1 and 2 count together, periods 3 up to RegularPeriods count as {3, 4}, and each
    // later period counts alone.
    if (period <= 2)
        timeOuts.oneOf(DttColumn::P, {1, 2});
    else if (period <= RegularPeriods)
        timeOuts.oneOf(DttColumn::P, {3, 4});
    else
        timeOuts.equals(DttColumn::P, period);
    return store_.countWhere(timeOuts);
}

std::array<int, 2> EventStatistics::teamFouls(int match, int period)
{
    DttCondition fouls = DttCondition(match).oneOf(DttColumn::RES, {EvPersonalFoul, EvTechnicalPlayer});
    // From RegularPeriods on, every period at or above it counts together, so the last regular
    // quarter and all overtimes share one foul count.
    if (period >= RegularPeriods)
        fouls.atLeast(DttColumn::P, RegularPeriods);
    else
        fouls.equals(DttColumn::P, period);
    return store_.countBySide(fouls);
}

int EventStatistics::rosterSize(int match, Side side)
{
    try {
        // The old away code 2 is the side's number.
        return db_
            .scalar(QStringLiteral("SELECT COUNT(DRES) FROM SASTAV WHERE (ID_UTAKMICA = ?) AND (DOMGOST IN (?, ?))"),
                    {match, side.rosterCode(), side.number()})
            .toInt();
    } catch (const fb::Error &) {
        return 0;
    }
}

int EventStatistics::foulsOfType(int match, Side side, int foulType, std::optional<int> shirtNumber)
{
    DttCondition fouls = DttCondition(match, side).equals(DttColumn::LGTYPE, foulType);
    // Without a shirt number the count covers the whole side.
    if (shirtNumber)
        fouls.equals(DttColumn::NODR, *shirtNumber);
    return store_.countWhere(fouls);
}

int EventStatistics::pointsByAttackType(int match, Side side, int shirtNumber, std::optional<int> code,
                                        std::optional<int> attackType)
{
    return shotSum(DttColumn::I1, match, side, shirtNumber, code, attackType);
}

int EventStatistics::missesByAttackType(int match, Side side, int shirtNumber, std::optional<int> code,
                                        std::optional<int> attackType)
{
    return shotSum(DttColumn::I2, match, side, shirtNumber, code, attackType);
}

int EventStatistics::shotSum(DttColumn points, int match, Side side, int shirtNumber, std::optional<int> code,
                             std::optional<int> attackType)
{
    // The player is always tested; the code and the attack type add tests only when they are
    // given.
    DttCondition shots = DttCondition(match, side).equals(DttColumn::NODR, shirtNumber);
    if (code)
        shots.equals(DttColumn::RES, *code);
    if (attackType)
        shots.equals(DttColumn::PAR4, *attackType);
    return store_.sumWhere(points, shots);
}

std::array<int, 2> EventStatistics::matchPoints(int match)
{
    std::array<int, 2> points{};
    try {
        // Only sides 1 and 2 are grouped, so HG - 1 is always index 0 or 1; a side with no rows
        // stays 0, as do both sides after any error.
        fb::Query sums(db_, QStringLiteral("SELECT HG, SUM(I1) FROM DTT WHERE (IDM = ?) AND (HG IN (1, 2)) GROUP BY HG"));
        sums.exec({match});
        while (sums.next())
            points[size_t(sums.value(0).toInt() - 1)] = sums.value(1).toInt();
    } catch (const fb::Error &) {
    }
    return points;
}

int EventStatistics::pointsInPeriod(int match, int period, Side side)
{
    return store_.sumWhere(DttColumn::I1, DttCondition(match, side).equals(DttColumn::P, period));
}

int EventStatistics::pointsUntil(int match, int period, int clockMinute, Side side)
{
    return store_.sumWhere(DttColumn::I1, DttCondition(match, side).upToClockMinute(period, clockMinute));
}

int EventStatistics::pointsUntilMinute(int match, int gameMinute, Side side)
{
    // A minute past RegularPeriods * QuarterMinutes sums the records of every period after the
    // regular ones. Any other minute is turned back into a period and clock minute for
    // pointsUntil.
    const int regularEnd = RegularPeriods * QuarterMinutes;
    if (gameMinute > regularEnd)
        return store_.sumWhere(DttColumn::I1, DttCondition(match, side).atLeast(DttColumn::P, RegularPeriods + 1));
    const ClockReading end = clockOfGameMinute(gameMinute);
    return pointsUntil(match, end.period, end.minute, side);
}

int EventStatistics::pointsUntilEvent(int match, Side side, int eventNumber)
{
    // atMost includes the record numbered eventNumber itself.
    return store_.sumWhere(DttColumn::I1, DttCondition(match, side).atMost(DttColumn::RBACTION, eventNumber));
}

// ---------------------------------------------------------------- Savepoint

Savepoint::Savepoint(fb::Connection &db) : db_(db)
{
    // Unique names, so that units may nest.
    static int serial = 0;
    // The counter is static, so it is shared by every Savepoint and each new guard gets a name no
    // open guard uses.
    name_ = QStringLiteral("QNT_UNIT_%1").arg(++serial);
    // If this statement throws, construction fails and no destructor runs, so no rollback is tried
    // for a savepoint that was never made.
    db_.execute(QStringLiteral("SAVEPOINT ") + name_);
}

Savepoint::~Savepoint()
{
    // A released unit has nothing left to undo.
    if (released_)
        return;
    try {
        // Rolling back keeps the savepoint, so RELEASE ... ONLY then removes it. Errors are
        // swallowed because the destructor may run while an exception is already unwinding.
        db_.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name_);
        db_.execute(QStringLiteral("RELEASE SAVEPOINT ") + name_ + QStringLiteral(" ONLY"));
    } catch (const fb::Error &) {
    }
}

void Savepoint::release()
{
    // released_ is set only after the release succeeds, so if it throws the destructor still rolls
    // the unit back.
    db_.execute(QStringLiteral("RELEASE SAVEPOINT ") + name_ + QStringLiteral(" ONLY"));
    released_ = true;
}
