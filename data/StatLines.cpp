/*
 * Reads the statistic lines of the open match and derives the grid fields from them. A StatLine
 * holds its stored counters by column name, in the order counterColumns builds. Its derived fields
 * (zone sums, percentages, points, turnovers, rebounds, index) are computed on every call, and
 * field() serves stored and derived fields alike by name, in the order and with the captions
 * statLineFields gives. StatLines queries the side's tables through one connection; lines, totals
 * and playing times fall back to empty or zero on a database error. actorLines remembers the last
 * on-court set per side between calls, so its answer depends on earlier calls.
 */
#include "data/StatLines.h"

#include "common/MatchState.h"
#include "data/ActionCodes.h"
#include "data/Efficiency.h"
#include "data/EventStore.h"
#include "data/FbClient.h"
#include "data/MatchRoster.h"
#include "data/Side.h"

#include <QSet>

#include <span>

namespace {

// The order of the zones fixes the order of the zone columns in counterColumns, and so their place
// in the SELECT and in readLine.
constexpr std::array<int, 6> TwoPointZones{1, 2, 3, 4, 5, 6};
// Zone 5 is left out, so no P35OK or P35UK column is ever read, summed or shown.
constexpr std::array<int, 5> ThreePointZones{1, 2, 3, 4, 6}; // zone 5 is inside the arc

// The counter of shots of one value from one zone, made ("OK") or attempted ("UK"): P23OK.
QString zoneColumn(int shotValue, int zone, const char *kind)
{
    // For example, zoneColumn(3, 6, "UK") gives "P36UK": the shot value, the zone and the kind,
    // written one after another.
    return QStringLiteral("P%1%2%3").arg(shotValue).arg(zone).arg(QLatin1String(kind));
}

// Keeps the order of `zones`: for two-point made shots the list runs P21OK, P22OK, ... P26OK.
QStringList zoneColumns(int shotValue, std::span<const int> zones, const char *kind)
{
    QStringList columns;
    for (int zone : zones)
        columns << zoneColumn(shotValue, zone, kind);
    return columns;
}

// A column the line never read counts 0, because counter() reads the hash with a default value.
int counterSum(const StatLine &line, const QStringList &columns)
{
    int total = 0;
    for (const QString &column : columns)
        total += line.counter(column);
    return total;
}

// Takes the counters from consecutive result columns, starting at `firstCounter`, in
// counterColumns order, so the query must select them in exactly that order. lines() passes 2 to
// skip ID_STAT and DRES; totals() passes 0. A null column becomes 0 through toInt.
StatLine readLine(const fb::Query &row, int firstCounter)
{
    StatLine line;
    const QStringList &columns = StatLine::counterColumns();
    for (int i = 0; i < columns.size(); ++i)
        line.setCounter(columns[i], row.value(firstCounter + i).toInt());
    return line;
}

} // namespace

// Integer division truncates: 29 of 50 gives 2900 / 50 = 58, and 2 of 3 gives 66. When there are
// no attempts it answers 0 instead of dividing.
int truncatedPercent(int made, int attempted)
{
    return attempted > 0 ? 100 * made / attempted : 0;
}

// ---------------------------------------------------------------- StatLine

const QStringList &StatLine::counterColumns()
{
    // Built once, on the first call. It holds 2 free-throw columns, 12 two-point zone columns (six
    // made, then six attempted), 10 three-point ones, 4 more counters, IZG1..IZG11, and 6 more,
    // which makes 45. lines() and totals() select the columns in this order.
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("P1OK"), QStringLiteral("P1UK")};
        c << zoneColumns(2, TwoPointZones, "OK") << zoneColumns(2, TwoPointZones, "UK")
          << zoneColumns(3, ThreePointZones, "OK") << zoneColumns(3, ThreePointZones, "UK");
        c << QStringLiteral("SKOKO") << QStringLiteral("SKOKN") << QStringLiteral("ASISTENCIJA")
          << QStringLiteral("UKRADENA");
        for (int type = 1; type <= 11; ++type)
            c << QStringLiteral("IZG%1").arg(type);
        c << QStringLiteral("BLOK") << QStringLiteral("BLOKNA") << QStringLiteral("LG") << QStringLiteral("TG")
          << QStringLiteral("LGNA") << QStringLiteral("MINUTA");
        return c;
    }();
    return columns;
}

int StatLine::P2OK() const
{
    // Each derived sum keeps its column list in a local static, so the names are built only once.
    static const QStringList columns = zoneColumns(2, TwoPointZones, "OK");
    return counterSum(*this, columns);
}
int StatLine::P2UK() const
{
    static const QStringList columns = zoneColumns(2, TwoPointZones, "UK");
    return counterSum(*this, columns);
}
int StatLine::P3OK() const
{
    static const QStringList columns = zoneColumns(3, ThreePointZones, "OK");
    return counterSum(*this, columns);
}
int StatLine::P3UK() const
{
    static const QStringList columns = zoneColumns(3, ThreePointZones, "UK");
    return counterSum(*this, columns);
}
// Free throws have no zones, so the percentage reads the stored pair directly.
int StatLine::P1PROC() const
{
    return truncatedPercent(counter(QStringLiteral("P1OK")), counter(QStringLiteral("P1UK")));
}
int StatLine::P2PROC() const { return truncatedPercent(P2OK(), P2UK()); }
int StatLine::P3PROC() const { return truncatedPercent(P3OK(), P3UK()); }
int StatLine::PIZIGREOK() const { return P2OK() + P3OK(); }
int StatLine::PIZIGREUK() const { return P2UK() + P3UK(); }
int StatLine::P23PROC() const { return truncatedPercent(PIZIGREOK(), PIZIGREUK()); }
// For example, 3 free throws, 4 twos and 2 threes give 3 + 8 + 6 = 17.
int StatLine::POENI() const { return counter(QStringLiteral("P1OK")) + 2 * P2OK() + 3 * P3OK(); }
int StatLine::IZGUBLJENA() const
{
    // The same IZG1..IZG11 columns that counterColumns lists, summed over all eleven types.
    static const QStringList columns = [] {
        QStringList c;
        for (int type = 1; type <= 11; ++type)
            c << QStringLiteral("IZG%1").arg(type);
        return c;
    }();
    return counterSum(*this, columns);
}
int StatLine::SKOKOVI() const { return counter(QStringLiteral("SKOKO")) + counter(QStringLiteral("SKOKN")); }

// c reads one stored counter by name. The shot sums, rebounds and turnovers come from the derived
// members, so a change to the zones or turnover types also reaches the index.
int StatLine::INDEKS() const
{
    auto c = [this](const char *name) { return counter(QLatin1String(name)); };
    return efficiencyIndex({.p1Made = c("P1OK"), .p1Attempted = c("P1UK"), .p2Made = P2OK(), .p2Attempted = P2UK(),
                            .p3Made = P3OK(), .p3Attempted = P3UK(), .rebounds = SKOKOVI(),
                            .assists = c("ASISTENCIJA"), .steals = c("UKRADENA"), .turnovers = IZGUBLJENA(),
                            .blocks = c("BLOK"), .shotsBlocked = c("BLOKNA"), .fouls = c("LG"), .technicals = c("TG"),
                            .foulsDrawn = c("LGNA")});
}

// ID_STAT and DRES are plain members rather than counters, so they are checked first. Next the
// table of derived fields maps a name to a pointer to a member function. Any other name falls
// through to counter(), which answers 0 for a column it does not hold.
int StatLine::field(const QString &name) const
{
    static const QHash<QString, int (StatLine::*)() const> derived = {
        {QStringLiteral("P2OK"), &StatLine::P2OK},           {QStringLiteral("P2UK"), &StatLine::P2UK},
        {QStringLiteral("P3OK"), &StatLine::P3OK},           {QStringLiteral("P3UK"), &StatLine::P3UK},
        {QStringLiteral("P1PROC"), &StatLine::P1PROC},       {QStringLiteral("P2PROC"), &StatLine::P2PROC},
        {QStringLiteral("P3PROC"), &StatLine::P3PROC},       {QStringLiteral("PIZIGREOK"), &StatLine::PIZIGREOK},
        {QStringLiteral("PIZIGREUK"), &StatLine::PIZIGREUK}, {QStringLiteral("P23PROC"), &StatLine::P23PROC},
        {QStringLiteral("POENI"), &StatLine::POENI},         {QStringLiteral("IZGUBLJENA"), &StatLine::IZGUBLJENA},
        {QStringLiteral("SKOKOVI"), &StatLine::SKOKOVI},     {QStringLiteral("INDEKS"), &StatLine::INDEKS},
    };
    if (name == QLatin1String("ID_STAT"))
        return ID_STAT;
    if (name == QLatin1String("DRES"))
        return DRES;
    // Calls the derived member through the pointer-to-member stored in the table.
    if (const auto it = derived.constFind(name); it != derived.cend())
        return (this->*it.value())();
    return counter(name);
}

// The grid order is: identity and shirt, points, then each shot group as made, attempted and
// percentage, then rebounds, assists and steals. After these come the turnover total with its
// eleven types, then blocks through minutes, the index, and the zone columns last.
QList<StatLineField> statLineFields()
{
    // Captions a basketball person reads without a legend; the stored
    // column's name is the field's name.
    QList<StatLineField> fields = {
        {QStringLiteral("ID_STAT"), QStringLiteral("ID_STAT")},
        {QStringLiteral("DRES"), QStringLiteral("No")},
        {QStringLiteral("POENI"), QStringLiteral("PTS")},
        {QStringLiteral("P1OK"), QStringLiteral("FTM")},
        {QStringLiteral("P1UK"), QStringLiteral("FTA")},
        {QStringLiteral("P1PROC"), QStringLiteral("FT%")},
        {QStringLiteral("P2OK"), QStringLiteral("2PM")},
        {QStringLiteral("P2UK"), QStringLiteral("2PA")},
        {QStringLiteral("P2PROC"), QStringLiteral("2P%")},
        {QStringLiteral("P3OK"), QStringLiteral("3PM")},
        {QStringLiteral("P3UK"), QStringLiteral("3PA")},
        {QStringLiteral("P3PROC"), QStringLiteral("3P%")},
        {QStringLiteral("PIZIGREOK"), QStringLiteral("FGM")},
        {QStringLiteral("PIZIGREUK"), QStringLiteral("FGA")},
        {QStringLiteral("P23PROC"), QStringLiteral("FG%")},
        {QStringLiteral("SKOKO"), QStringLiteral("DR")},
        {QStringLiteral("SKOKN"), QStringLiteral("OR")},
        {QStringLiteral("SKOKOVI"), QStringLiteral("REB")},
        {QStringLiteral("ASISTENCIJA"), QStringLiteral("AST")},
        {QStringLiteral("UKRADENA"), QStringLiteral("STL")},
        {QStringLiteral("IZGUBLJENA"), QStringLiteral("TO")},
    };
    // Each turnover type is captioned by its number; for example, IZG7 gets "TO t7".
    for (int type = 1; type <= 11; ++type)
        fields.append({QStringLiteral("IZG%1").arg(type), QStringLiteral("TO t%1").arg(type)});
    fields.append({{QStringLiteral("BLOK"), QStringLiteral("BLK")},
                   {QStringLiteral("BLOKNA"), QStringLiteral("BLKA")},
                   {QStringLiteral("LG"), QStringLiteral("PF")},
                   {QStringLiteral("TG"), QStringLiteral("TF")},
                   {QStringLiteral("LGNA"), QStringLiteral("FD")},
                   {QStringLiteral("MINUTA"), QStringLiteral("MIN")},
                   {QStringLiteral("INDEKS"), QStringLiteral("EFF")}});
    // The zone columns, each made column followed by its attempted column.
    const auto appendZones = [&](int shotValue, std::span<const int> zones) {
        // For example, shot value 3 and zone 6 give P36OK captioned "3PM z6", followed by P36UK
        // captioned "3PA z6". The first letter of `kind` picks M or A.
        for (int zone : zones)
            for (const char *kind : {"OK", "UK"})
                fields.append({zoneColumn(shotValue, zone, kind),
                               QStringLiteral("%1P%2 z%3")
                                   .arg(shotValue)
                                   .arg(QLatin1String(kind[0] == 'O' ? "M" : "A"))
                                   .arg(zone)});
    };
    // The zone columns follow every other field, with the two-point zones first.
    appendZones(2, TwoPointZones);
    appendZones(3, ThreePointZones);
    return fields;
}

// --------------------------------------------------------------- StatLines

StatLines::StatLines(fb::Connection &db) : db_(db) {}

// Reads ID_STAT, DRES and all the counters in one query, ordered by shirt number. The table name
// comes from Side and is placed in the text, because an identifier cannot be a bound parameter.
std::vector<StatLine> StatLines::lines(Side side)
{
    std::vector<StatLine> lines;
    try {
        fb::Query rows(db_, QStringLiteral("SELECT ID_STAT, DRES, %1 FROM %2 ORDER BY DRES")
                                .arg(StatLine::counterColumns().join(QStringLiteral(", ")), side.statTable()));
        rows.exec();
        while (rows.next()) {
            // Offset 2 skips ID_STAT and DRES, which come first in the select.
            StatLine line = readLine(rows, 2);
            line.ID_STAT = rows.value(0).toInt();
            line.DRES = rows.value(1).toInt();
            lines.push_back(std::move(line));
        }
    } catch (const fb::Error &) {
        // Drops any lines read before the error, so the caller gets either every line or none.
        lines.clear();
    }
    return lines;
}

// Answers nullopt both on a database error and when no row has VREME 0. actorLines therefore
// treats the two alike and keeps its earlier filter.
std::optional<QList<int>> StatLines::onCourtNow(Side side)
{
    try {
        fb::Query rows(db_, QStringLiteral("SELECT DRES FROM %1 WHERE VREME = 0").arg(side.courtTable()));
        rows.exec();
        QList<int> numbers;
        while (rows.next())
            numbers << rows.value(0).toInt();
        if (!numbers.isEmpty())
            return numbers;
    } catch (const fb::Error &) {
    }
    return std::nullopt;
}

// actors_ lasts between calls and is replaced only when the court table has players now. For
// example, after home 4, 5, 7, 9, 12 are seen, an empty court still shows those five lines. A side
// never seen on court has no filter, and all its lines show.
std::vector<StatLine> StatLines::actorLines(Side side)
{
    // This is a reference, so the assignment below updates the stored filter.
    std::optional<QList<int>> &actors = actors_[side.index()];
    if (std::optional<QList<int>> now = onCourtNow(side))
        actors = now;
    std::vector<StatLine> sideLines = lines(side);
    if (actors)
        std::erase_if(sideLines, [&](const StatLine &line) { return !actors->contains(line.DRES); });
    return sideLines;
}

// Sums each counter column in a single row and reads it from offset 0, so ID_STAT and DRES stay 0.
// The percentages and points derived from it are therefore of the team sums. SUM over an empty
// table gives null, which reads as 0.
StatLine StatLines::totals(Side side)
{
    StatLine totals;
    try {
        QStringList sums;
        for (const QString &column : StatLine::counterColumns())
            sums << QStringLiteral("SUM(%1)").arg(column);
        fb::Query row(db_, QStringLiteral("SELECT %1 FROM %2").arg(sums.join(QStringLiteral(", ")), side.statTable()));
        row.exec();
        if (row.next())
            totals = readLine(row, 0);
    } catch (const fb::Error &) {
        // A database error answers every counter as 0.
        totals = StatLine();
    }
    return totals;
}

TimeOnCourt StatLines::playingTime(int match, Side side, int shirtNumber, const MatchState &now, int elapsedSecondsNow)
{
    // Reads the whole change list for a single player. A shirt with no changes and not on court
    // gets the default TimeOnCourt, which is 0 seconds.
    return playingTimes(match, now, elapsedSecondsNow)[side.index()].value(shirtNumber);
}

std::array<QHash<int, TimeOnCourt>, 2> StatLines::playingTimes(int match, const MatchState &now, int elapsedSecondsNow)
{
    // A change names the player who goes off (NODR), the one who comes on
    // (PAR1) and the elapsed seconds (PAR2).
    std::array<QHash<int, TimeOnCourt>, 2> times;
    try {
        // Selects only the match's player-change events. HG is limited to 1 and 2, so the clock's
        // side value 3 never reaches Side.
        const DttCondition condition = DttCondition(match).equals(DttColumn::RES, EvPlayerChange);
        fb::Query changes(db_, QStringLiteral("SELECT HG, NODR, PAR1, PAR2 FROM DTT ") + condition.sql() +
                                   QStringLiteral(" AND (HG IN (1, 2))"));
        changes.exec(condition.params());
        while (changes.next()) {
            // HG 1 goes to index 0 (home) and HG 2 to index 1 (away).
            QHash<int, TimeOnCourt> &side = times[Side(changes.value(0).toInt()).index()];
            const int at = changes.value(3).toInt();
            // A player who comes on at 120 s and goes off at 300 s gets -120 + 300 = 180. A
            // starter who goes off at 300 s has only +300, because nothing is subtracted for him.
            side[changes.value(1).toInt()].seconds += at;
            side[changes.value(2).toInt()].seconds -= at;
        }
    } catch (const fb::Error &) {
        // On an error both sides answer empty, and the running time below is not added.
        return {};
    }
    // The QSet counts a shirt listed twice on court only once. For example, a player who came on
    // at 120 s and is still on court at 400 s ends with -120 + 400 = 280.
    for (int side : {1, 2}) {
        const CourtNumbers &onCourt = now.onCourt(side);
        for (const int shirt : QSet<int>(onCourt.begin(), onCourt.end()))
            if (now.isOnCourt(side, shirt))
                times[size_t(side - 1)][shirt].seconds += elapsedSecondsNow;
    }
    return times;
}

// The starter check runs first. After it come events naming the shirt as actor (NODR), then change
// events naming it as the entering player (PAR1); the first match answers true.
bool StatLines::playerTookPart(int match, Side side, int shirtNumber)
{
    if (starterNumbers(db_, match, side).contains(shirtNumber))
        return true;
    EventStore store(db_);
    return store.countWhere(DttCondition(match, side).equals(DttColumn::NODR, shirtNumber)) > 0 ||
           store.countWhere(DttCondition(match, side)
                                .equals(DttColumn::RES, EvPlayerChange)
                                .equals(DttColumn::PAR1, shirtNumber)) > 0;
}
