/*
 * Turns one stored match into the content of its ".qnt" file and writes it, alone or for every
 * stored match. build reads the match row and the event records, replays the records in a
 * MatchTimeline, and hands both to ExportComposer, which fills each QntMatch field from the row,
 * the timeline and further database reads; the finished content is then checked against the
 * largest match a file may hold. exportMatch serialises that content into memory and saves the
 * event log and then the file, each through saveAtomically. exportAllMatches runs exportMatch for
 * each stored match under a unique name and reports every outcome to its callback.
 */
#include "publish/MatchExport.h"

#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/FbClient.h"
#include "data/MatchClaims.h"
#include "data/MatchIndex.h"
#include "data/MatchRecord.h"
#include "data/PlusMinus.h"
#include "publish/AtomicFile.h"
#include "publish/MatchTimeline.h"
#include "publish/QntWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <limits>

namespace {

// Turns an absent row into an ExportError, so build and proposedExportFileName refuse an unknown
// match with the same message.
MatchRow existingMatchRow(fb::Connection &db, int match)
{
    std::optional<MatchRow> row = readMatchRow(db, match);
    if (!row)
        throw ExportError(QStringLiteral("there is no match %1").arg(match));
    return *std::move(row);
}

// A number of a 16-bit field; a null one is 0, one that does not fit is
// refused rather than written wrong.
qint16 int16Field(int match, const char *field, int value)
{
    // For example, an audience of 40000 throws and names the field, while any value from -32768 to
    // 32767 passes unchanged.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw ExportError(QStringLiteral("match %1: %2 %3 does not fit the file's 16-bit field (at most 32767)")
                              .arg(match)
                              .arg(QLatin1String(field))
                              .arg(value));
    return qint16(value);
}

// Holds references to the row and the timeline rather than copies; build keeps both as locals that
// outlive compose. Each compose call reads the database again for claims, names, box score and
// plus-minus.
class ExportComposer
{
public:
    ExportComposer(fb::Connection &db, int match, const MatchRow &row, const MatchTimeline &timeline)
        : db_(db), match_(match), row_(row), timeline_(timeline)
    {
    }

    QntMatch compose() const
    {
        // The order of these assignments does not matter to the file, whose field order is fixed
        // by describeQntMatch.
        QntMatch file;
        file.leagueMainId = row_.leagueMainId;
        file.leagueName = row_.leagueName;
        file.homeRegistration = row_.home.registration;
        file.homeName = row_.home.name;
        file.awayRegistration = row_.away.registration;
        file.awayName = row_.away.name;
        file.round = int16("round", row_.round);
        file.city = row_.city;
        file.hall = row_.hall;
        file.dateTime = qntDateTime(row_.start);
        file.audience = int16("audience", row_.audience);
        // A match keyed at another desk right now is said to be in progress, with its score so far.
        file.result = MatchClaims(db_).keyedNow().contains(match_)
                          ? inProgressResult(timeline_.points(1), timeline_.points(2))
                          : row_.result;
        // A role whose id is 0 comes out as an unnamed person with key 0.
        file.delegate = person(row_.delegate, &NameLookups::delegateName);
        file.referee1 = person(row_.referees[0], &NameLookups::refereeName);
        file.referee2 = person(row_.referees[1], &NameLookups::refereeName);
        file.referee3 = person(row_.referees[2], &NameLookups::refereeName);
        file.statistician1 = person(row_.statisticians[0], &NameLookups::statisticianName);
        file.statistician2 = person(row_.statisticians[1], &NameLookups::statisticianName);
        file.homeCoach = person(row_.home.coach, &NameLookups::coachName);
        file.awayCoach = person(row_.away.coach, &NameLookups::coachName);
        file.homeColour = row_.home.colour;
        file.awayColour = row_.away.colour;
        file.playoff = int16("playoff", row_.playoff);
        // The score written is recomputed from the event records (side 1 home, 2 away), not taken
        // from the stored result text.
        file.homePoints = int16("home points", timeline_.points(1));
        file.awayPoints = int16("away points", timeline_.points(2));
        file.events = events();
        // The box score and the plus-minus balances are read once and serve both sides.
        const BoxScoreSet box = BoxScoreBuilder(db_).build(match_);
        const auto balances = PlusMinus(db_).balances(match_);
        file.homePlayers = players(1, box.home, balances);
        file.awayPlayers = players(2, box.away, balances);
        // One minute record per game minute from 1 to lastMinute; before the tip-off lastMinute is
        // 0 and the list stays empty.
        for (int t = 1; t <= timeline_.lastMinute(); ++t)
            file.minutes.push_back(minute(t));
        return file;
    }

private:
    // Binds the match number, so an overflow error names the match and the field.
    qint16 int16(const char *field, int value) const { return int16Field(match_, field, value); }

    // The person the match names in the role, looked up in his table.
    QntPerson person(int id, PersonName (NameLookups::*lookup)(int)) const
    {
        if (id == 0)
            return {};
        // Calls the chosen lookup through a member pointer on a fresh NameLookups over the same
        // connection.
        const PersonName name = (NameLookups(db_).*lookup)(id);
        return {.named = true, .key = id, .firstName = name.firstName, .surname = name.surname};
    }

    // The match start, the starting fives (-1 in a place not filled), every
    // record, and the finish once play has ended.
    std::vector<QntEvent> events() const
    {
        // Side 3 marks a record of the match itself rather than of a team.
        std::vector<QntEvent> events{{3, 0, EvMatchStart, 0, 0, 0}};
        for (int side : {1, 2}) {
            // Minute 0 yields the starters; each side always gets CourtSize starter records, so
            // four starters give a fifth record with player -1.
            const QList<int> starters = timeline_.fiveAt(side, 0);
            for (int place = 0; place < CourtSize; ++place)
                events.push_back({qint16(side), int16("starter", place < starters.size() ? starters[place] : -1),
                                  EvStarters, 0, 0, 0});
        }
        for (const RecordedEvent &e : timeline_.events()) {
            // Only a time-out carries its game minute; every other record gets 0, as the format
            // requires.
            const int minute = e.code == EvTimeOut ? gameMinute(e.clock.period, e.clock.minute) : 0;
            events.push_back({int16("event side", e.side), int16("event player", e.player),
                              int16("event code", e.code), int16("event parameter", e.parameter),
                              int16("event minute", minute), 0});
        }
        // The finish record is added only when the replayed clock has ended; an unfinished match
        // has none.
        if (timeline_.clock().ended())
            events.push_back({3, 0, EvMatchFinish, 0, 0, 0});
        return events;
    }

    using Balances = std::map<std::pair<int, int>, int>;

    // Players come out in the box score's order.
    std::vector<QntPlayer> players(int side, const BoxSide &box, const Balances &balances) const
    {
        std::vector<QntPlayer> players;
        for (const BoxRow &row : box.players)
            players.push_back(player(side, row, balances));
        return players;
    }

    // The counts the box score holds, and what it does not break down: the
    // zones, the turnover types, the plus-minus and the time on court.
    QntPlayer player(int side, const BoxRow &row, const Balances &balances) const
    {
        // The shirt number is the key that links this box row to the event records, the plus-minus
        // balances and the time on court.
        const int shirt = row.count(BC_SHIRT);
        QntPlayer p;
        p.registration = row.registration;
        p.firstName = row.firstName;
        p.surname = row.surname;
        p.shirtNumber = int16("shirt number", shirt);
        p.freeThrows = {int16("free throws", row.count(BC_FT_MADE)), int16("free throws", row.count(BC_FT_ATTEMPTED))};
        // Index z of the array holds zone QntTwoPointZones[z]; for three-pointers index 4 holds
        // zone 6.
        for (size_t z = 0; z < QntTwoPointZones.size(); ++z)
            p.twoPointZones[z] = shots(side, shirt, EvMade2, QntTwoPointZones[z]);
        for (size_t z = 0; z < QntThreePointZones.size(); ++z)
            p.threePointZones[z] = shots(side, shirt, EvMade3, QntThreePointZones[z]);
        p.defensiveRebounds = int16("rebounds", row.count(BC_DEF_REBOUNDS));
        p.offensiveRebounds = int16("rebounds", row.count(BC_OFF_REBOUNDS));
        p.assists = int16("assists", row.count(BC_ASSISTS));
        p.steals = int16("steals", row.count(BC_STEALS));
        // Turnovers come from the events, with the turnover type in the parameter; a type that
        // maps to no group is not counted.
        for (const RecordedEvent &e : timeline_.events())
            if (e.side == side && e.player == shirt && e.code == EvTurnover)
                if (const int group = qntTurnoverGroup(e.parameter); group >= 0)
                    ++p.turnovers[size_t(group)];
        p.blocks = int16("blocks", row.count(BC_BLOCKS));
        p.shotsBlocked = int16("blocks", row.count(BC_BLOCKED));
        p.fouls = int16("fouls", row.count(BC_FOULS));
        p.technicalFouls = int16("fouls", row.count(BC_TECHNICALS));
        p.foulsDrawn = int16("fouls", row.count(BC_FOULS_DRAWN));
        // Balances are keyed by (side, shirt); a player without an entry gets 0.
        const auto balance = balances.find({side, shirt});
        p.plusMinus = int16("plus-minus", balance == balances.end() ? 0 : balance->second);
        // Whole minutes; 30 seconds and more count as one.
        const int seconds = timeline_.secondsOnCourt(side, shirt);
        // For example, 89 seconds give 1 + 0 = 1 minute, and 90 seconds give 1 + 1 = 2.
        p.minutes = int16("minutes", seconds / 60 + (seconds % 60 > 29 ? 1 : 0));
        return p;
    }

    // Made and attempted shots of one zone: `made` and the miss code after it.
    QntShots shots(int side, int shirt, int made, int zone) const
    {
        // For example, two made and one missed shot in the zone give made 2 and attempted 3;
        // events in other zones or of other players are skipped.
        QntShots zoneShots;
        for (const RecordedEvent &e : timeline_.events()) {
            if (e.side != side || e.player != shirt || e.parameter != zone)
                continue;
            if (e.code == made || e.code == made + 1)
                ++zoneShots.attempted;
            if (e.code == made)
                ++zoneShots.made;
        }
        return zoneShots;
    }

    // The points are cumulative from the tip-off to the end of minute t, while the time-outs count
    // only those taken within minute t.
    QntMinute minute(int t) const
    {
        QntMinute record;
        record.minute = int16("minute", t);
        for (int side : {1, 2}) {
            record.points[size_t(side - 1)] = int16("points", timeline_.pointsUpTo(side, t));
            record.timeOuts[size_t(side - 1)] = int16("time-outs", timeline_.timeOutsIn(side, t));
            // Places without a player lead with 0, as the rules engine reads a five of four.
            QList<int> five = timeline_.fiveAt(side, t).mid(0, CourtSize);
            // mid has cut any surplus beyond CourtSize; for a five of four, 4 7 12 13 becomes "0 4
            // 7 12 13".
            while (five.size() < CourtSize)
                five.prepend(0);
            QStringList numbers;
            for (int shirt : five)
                numbers << QString::number(shirt);
            record.lineups[size_t(side - 1)] = numbers.join(u' ');
        }
        return record;
    }

    // Every lookup in compose goes through this connection.
    fb::Connection &db_;
    int match_;
    // References to build's locals; valid only while build runs.
    const MatchRow &row_;
    const MatchTimeline &timeline_;
};

} // namespace

QntMatch MatchExportBuilder::build(int match) const
{
    // The row is read first, so an unknown match fails before any event record is read.
    const MatchRow row = existingMatchRow(db_, match);
    const MatchTimeline timeline(readRecordedEvents(db_, match));
    QntMatch file = ExportComposer(db_, match, row, timeline).compose();
    // A reader refuses a file beyond the largest match as damaged, so none is written.
    if (const QString beyond = qntBeyondLargest(file); !beyond.isEmpty())
        throw ExportError(QStringLiteral("match %1: %2").arg(match).arg(beyond));
    return file;
}

QString proposedExportFileName(fb::Connection &db, int match)
{
    const MatchRow row = existingMatchRow(db, match);
    // For example, symbol "A", home club "Club" and round 7 give "AClub 7", and then "AClub
    // 7.qnt".
    QString name = row.leagueSymbol + row.home.name + u' ' + QString::number(row.round);
    static const QString Forbidden = QStringLiteral("/\\:*?\"<>|");
    // Characters below 0x20 are replaced as well as the listed ones.
    for (QChar &c : name)
        if (Forbidden.contains(c) || c.unicode() < 0x20)
            c = u'_';
    return name + QStringLiteral(".qnt");
}

QString eventLogFileName(int match) { return QStringLiteral("temp_exp_%1.txt").arg(match); }

namespace {

// saveAtomically reports failure as a non-empty message; this turns it into an ExportError.
void saveOrRefuse(const QString &fileName, const QByteArray &content)
{
    if (const QString error = saveAtomically(fileName, content); !error.isEmpty())
        throw ExportError(error);
}

} // namespace

void exportMatch(fb::Connection &db, int match, const QString &fileName, const QString &logDirectory)
{
    // The content is built and checked first, so a refused match writes neither the log nor the
    // file.
    const QntMatch content = MatchExportBuilder(db).build(match);
    QBuffer bytes;
    // A QBuffer with no array of its own writes into an internal one, which data() returns
    // afterwards.
    bytes.open(QIODevice::WriteOnly);
    writeMatchStream(bytes, content);
    // The log is saved before the match file; when the file save then fails, the new log stays.
    saveOrRefuse(QDir(logDirectory).filePath(eventLogFileName(match)), eventLogText(content));
    saveOrRefuse(fileName, bytes.data());
}

void exportAllMatches(fb::Connection &db, const QString &directory, const QString &logDirectory,
                      const std::function<void(const ExportedFile &)> &exported)
{
    // A mistyped directory is said rather than made: the files would land where nobody looks.
    if (!QFileInfo::exists(directory))
        throw ExportError(QStringLiteral("the directory %1 does not exist").arg(QDir::toNativeSeparators(directory)));
    if (!QFileInfo(directory).isDir())
        throw ExportError(QStringLiteral("%1 is not a directory").arg(QDir::toNativeSeparators(directory)));
    const std::vector<int> matches = storedMatches(db);
    // Holds case-folded names, so "AClub 7.qnt" and "ACLUB 7.qnt" count as the same name.
    QSet<QString> taken;
    for (int match : matches) {
        // An empty error means the file was written.
        ExportedFile file{.match = match, .fileName = {}, .error = {}};
        try {
            QString name = proposedExportFileName(db, match);
            if (taken.contains(name.toCaseFolded()))
                name.insert(name.size() - int(qstrlen(".qnt")), QStringLiteral("_%1").arg(match));
            taken.insert(name.toCaseFolded());
            file.fileName = QDir(directory).filePath(name);
            exportMatch(db, match, file.fileName, logDirectory);
        } catch (const ExportError &e) {
            // An ExportError already names the match or the file, so its reason is kept as it is.
            file.error = e.reason();
        } catch (const std::exception &e) { // the database's errors among them
            file.error = QStringLiteral("match %1: %2").arg(match).arg(QString::fromUtf8(e.what()));
        }
        // Reported after each match whether it succeeded or failed; an exception not derived from
        // std::exception is not caught and ends the run.
        exported(file);
    }
}
