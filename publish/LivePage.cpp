/*
 * Builds the live page's lines from the database. LivePageBuilder::build reads the match row and
 * the recorded events, wraps the events in a MatchTimeline, and hands both to a PageComposer.
 * compose emits the lines in a fixed order: a version line, match facts "ut", team lines "d" and
 * "g", twelve player lines and one totals line per side, the entry count "br_akc", the five event
 * lists and a closing script. Every line is a Values list whose positions readers count, so adding
 * or dropping a value shifts every later one. livePageBytes and writeLivePage then turn the lines
 * into the file.
 */
#include "publish/LivePage.h"

#include "data/ActionCodes.h"
#include "data/BoxScore.h"
#include "data/EventStore.h"
#include "data/FbClient.h"
#include "data/MatchRecord.h"
#include "data/PlusMinus.h"
#include "publish/AtomicFile.h"
#include "publish/MatchTimeline.h"

#include <algorithm>

namespace {

constexpr int PlayerLines = 12;
// Periods with a value of their own in a team line: four quarters, four overtimes.
constexpr int PagePeriods = 8;
// Minute changes of a regulation match, and those of each overtime.
constexpr int RegulationMinuteChanges = 44;
constexpr int OvertimeMinuteChanges = 7;

// One value list; every value is followed by ";".
class Values
{
public:
    // Every value, empty or not, ends in ";", so n values give n semicolons.
    Values &number(int value)
    {
        text_ += QString::number(value) + u';';
        return *this;
    }
    // Text goes through livePageText, so a ";" inside it cannot split the value.
    Values &text(const QString &value)
    {
        text_ += livePageText(value) + u';';
        return *this;
    }
    Values &empty()
    {
        text_ += u';';
        return *this;
    }
    Values &numbers(const EventStatistics::FieldGoalCounts &counts)
    {
        for (int count : counts)
            number(count);
        return *this;
    }
    QString div(const QString &id) const { return QStringLiteral("<DIV id=%1>%2</DIV>").arg(id, text_); }

private:
    QString text_;
};

class PageComposer
{
public:
    // The composer keeps references to the connection, row and timeline, so these must outlive it,
    // as they do inside build. The clock is copied once, so every line of one page reads the same
    // period and minute.
    PageComposer(fb::Connection &db, int match, const MatchRow &row, const MatchTimeline &timeline)
        : db_(db), statistics_(db), names_(db), match_(match), row_(row), timeline_(timeline),
          clock_(timeline.clock())
    {
    }

    QStringList compose()
    {
        QStringList page{QStringLiteral("<DIV id=ver>6.1</DIV>"), matchFacts()};
        // Indexed by side number, 1 for home and 2 for away; index 0 stays unused.
        std::array<int, 3> overtime{};
        for (int side : {1, 2})
            for (int period = RegularPeriods + 1; period <= PagePeriods; ++period)
                overtime[size_t(side)] += timeline_.pointsInPeriod(side, period);
        // The overtime total is written only when a side scored after regulation; otherwise both
        // team lines leave it empty.
        const bool overtimePlayed = overtime[1] > 0 || overtime[2] > 0;
        // Fouls in the current period: [0] for home, [1] for away.
        const std::array<int, 2> fouls = statistics_.teamFouls(match_, clock_.period);
        page << teamLine(Side::home(), fouls[0], overtimePlayed ? &overtime[1] : nullptr)
             << teamLine(Side::away(), fouls[1], overtimePlayed ? &overtime[2] : nullptr);
        BoxScoreSet box = BoxScoreBuilder(db_).build(match_);
        const auto balances = PlusMinus(db_).balances(match_);
        for (int side : {1, 2}) {
            // The five now on court are marked before the player lines are written; playerLines
            // also rewrites each row's minutes in this box.
            box.markOnCourt(side, five(timeline_.fiveNow(side)));
            page << playerLines(Side(side), box.side(side), balances);
        }
        page << eventLists();
        page << QStringLiteral("<script language=\"JavaScript\" type=\"text/JavaScript\">parent.pageOK = true;</script>");
        return page;
    }

private:
    using Balances = std::map<std::pair<int, int>, int>;

    // Exactly CourtSize places: players past that many are dropped, and missing places stay 0.
    static CourtNumbers five(const QList<int> &players)
    {
        CourtNumbers places{};
        std::copy_n(players.begin(), std::min<qsizetype>(players.size(), CourtSize), places.begin());
        return places;
    }

    void person(Values &values, int id, PersonName (NameLookups::*lookup)(int), bool withCity)
    {
        // An id of 0 writes empty names, so the values after it keep their positions.
        const PersonName name = id != 0 ? (names_.*lookup)(id) : PersonName{};
        values.text(name.surname).text(name.firstName);
        if (withCity)
            values.text(name.city);
    }

    QString matchFacts()
    {
        Values ut;
        ut.text(row_.leagueName).number(row_.round).text(row_.city);
        const QDateTime when = row_.start;
        ut.text(when.toString(QStringLiteral("dd.MM.yyyy."))).text(when.toString(QStringLiteral("HH:mm")));
        ut.text(row_.hall).number(row_.audience);
        // The feed reads three referees and two statisticians at fixed positions (8, 11, 14 and
        // 20, 23), each three values wide, so other counts shift every later fact.
        for (int referee : row_.referees)
            person(ut, referee, &NameLookups::refereeName, true);
        person(ut, row_.delegate, &NameLookups::delegateName, true);
        for (int statistician : row_.statisticians)
            person(ut, statistician, &NameLookups::statisticianName, true);
        ut.number(row_.playoff).text(row_.extra).number(clock_.period);
        ut.number(gameMinute(clock_.period, clock_.minute));
        return ut.div(QStringLiteral("ut"));
    }

    // A period's points are shown once it is over: an earlier period, or
    // the current one when play has ended.
    bool periodOver(int period) const { return period < clock_.period || (period == clock_.period && clock_.ended()); }

    QString teamLine(Side side, int teamFouls, const int *overtimePoints)
    {
        Values line;
        line.text(row_.team(side).name);
        // Example: while period 3 runs, periods 1 and 2 get their points and 3 to 8 stay empty;
        // once play ends in period 3, it gets its points too.
        for (int period = 1; period <= PagePeriods; ++period) {
            if (periodOver(period))
                line.number(timeline_.pointsInPeriod(side.number(), period));
            else
                line.empty();
        }
        if (overtimePoints)
            line.number(*overtimePoints);
        else
            line.empty();
        line.number(timeline_.points(side.number())).text(row_.team(side).registration);
        line.number(statistics_.rosterSize(match_, side));
        line.number(teamFouls);
        const int timeOuts = statistics_.timeOutsInHalf(match_, side, clock_.period);
        // In a period after regulation the time-outs shown are capped at 1.
        line.number(clock_.period > RegularPeriods ? std::min(timeOuts, 1) : timeOuts);
        line.number(row_.team(side).colour);
        return line.div(side.isHome() ? QStringLiteral("d") : QStringLiteral("g"));
    }

    QStringList playerLines(Side side, BoxSide &box, const Balances &balances)
    {
        const QString prefix = side.isHome() ? QStringLiteral("d") : QStringLiteral("g");
        QStringList lines;
        int minutes = 0, seconds = 0;
        for (int k = 1; k <= PlayerLines; ++k) {
            // A line past the box's players is 30 empty values; its empty shirt value makes the
            // feed skip it.
            if (size_t(k) > box.players.size()) {
                lines << QStringLiteral("<DIV id=%1%2>%3</DIV>").arg(prefix).arg(k).arg(QString(30, u';'));
                continue;
            }
            BoxRow &row = box.players[size_t(k - 1)];
            const int shirt = row.count(BC_SHIRT);
            const int onCourt = timeline_.secondsOnCourt(side.number(), shirt);
            // Half a minute and more counts as a whole one.
            row[BC_MINUTES] = onCourt / 60 + (onCourt % 60 >= 30 ? 1 : 0);
            // Whole minutes and leftover seconds are summed separately for the totals: 90 s and
            // 100 s give minutes 2 and seconds 70, so the totals show 2 + 70 / 60 = 3.
            minutes += onCourt / 60;
            seconds += onCourt % 60;
            Values line;
            if (shirt == 100)
                line.text(QStringLiteral("00"));
            else
                line.number(shirt);
            line.text(row.surname).text(row.firstName);
            // Counts are rounded half to even before they are written.
            for (int column = BC_POINTS; column <= BC_ON_COURT; ++column)
                line.number(roundHalfEven(row.columns[size_t(column)]));
            // Time played then goes out unrounded, as whole minutes and leftover seconds.
            line.number(onCourt / 60).number(onCourt % 60).text(row.registration);
            line.numbers(statistics_.fieldGoalChart(match_, side, shirt));
            const auto balance = balances.find({side.number(), shirt});
            // A player with no plus-minus balance for (side, shirt) gets 0.
            line.number(balance == balances.end() ? 0 : balance->second);
            lines << line.div(prefix + QString::number(k));
        }
        lines << totalsLine(side, box.totals, minutes + seconds / 60);
        return lines;
    }

    QString totalsLine(Side side, const BoxRow &totals, int minutes)
    {
        Values line;
        // Coach technical fouls come first, then the coach's name without a city, so the shared
        // columns begin at value 4, as in a player line.
        line.number(statistics_.countByCode(match_, side, EvTechnicalCoach));
        person(line, row_.team(side).coach, &NameLookups::coachName, false);
        for (int column = BC_POINTS; column <= BC_FOULS_DRAWN; ++column)
            line.number(roundHalfEven(totals.columns[size_t(column)]));
        // minutes is the sum built in playerLines, not a sum of the rounded player minutes.
        line.number(minutes).number(roundHalfEven(totals[BC_INDEX]));
        const int offence = statistics_.countByCode(match_, side, EvTeamOffence);
        const int defence = statistics_.countByCode(match_, side, EvTeamDefence);
        // Team rebounds are offence plus defence.
        line.number(offence).number(defence).number(offence + defence);
        line.number(statistics_.countByCode(match_, side, EvTeamTurnover));
        line.number(statistics_.countByCode(match_, side, EvJumpBall));
        line.numbers(statistics_.sideFieldGoalChart(match_, side));
        // The last value is 1 for the side the match row records for the jump ball, otherwise 0.
        line.number(statistics_.timeOuts(match_, side)).number(row_.jumpBall == side.number() ? 1 : 0);
        return line.div(side.isHome() ? QStringLiteral("du") : QStringLiteral("gu"));
    }

    // The fifth value of an event's entry.
    static int lastParameter(const RecordedEvent &e)
    {
        switch (e.code) {
        case EvMade2:
        case EvMade3:
            return e.attackType;
        case EvPersonalFoul: // the page counts foul types from 0; a type not recorded gives 0
            return e.foulType > 0 ? e.foulType - 1 : 0;
        case EvPlayerChange:
            return e.seconds;
        default:
            return 0;
        }
    }

    QStringList eventLists() const
    {
        // Five parallel lists holding side, player, code, parameter and last value; every add
        // writes all five, so they stay the same length.
        std::array<Values, 5> lists;
        int entries = 0;
        const auto add = [&](int side, int player, int code, int parameter, int last) {
            lists[0].number(side);
            lists[1].number(player);
            lists[2].number(code);
            lists[3].number(parameter);
            lists[4].number(last);
            ++entries;
        };
        // Side 3 with player 0 marks a match-wide entry.
        add(3, 0, EvMatchStart, 0, 0);
        for (int side : {1, 2})
            for (int shirt : five(timeline_.fiveAt(side, 0)))
                add(side, shirt, EvStarters, 0, 0);
        for (const RecordedEvent &e : timeline_.events())
            add(e.side, e.player, e.code, e.parameter, lastParameter(e));
        const auto &events = timeline_.events();
        if (!events.empty() && events.back().code == EvMinuteChange) {
            // After a minute change that ends play the page closes with the
            // match finish; any other closing entry keeps its code empty, so
            // the five lists stay of one length.
            const auto changes = std::count_if(events.begin(), events.end(),
                                               [](const RecordedEvent &e) { return e.code == EvMinuteChange; });
            // Example: with one overtime, a finish needs 44 + 7 × 1 = 51 minute changes; at 50,
            // the closing entry gets an empty code.
            const int overtimes = std::max(clock_.period - RegularPeriods, 0);
            const bool finish = changes == RegulationMinuteChanges ||
                                (changes > RegulationMinuteChanges &&
                                 changes == RegulationMinuteChanges + OvertimeMinuteChanges * overtimes);
            lists[0].number(3);
            lists[1].number(0);
            if (finish)
                lists[2].number(EvMatchFinish);
            else
                lists[2].empty();
            lists[3].number(0);
            lists[4].number(0);
            ++entries;
        }
        // The count includes the closing entry when there is one.
        QStringList lines{QStringLiteral("<DIV id=br_akc>%1</DIV>").arg(entries)};
        const std::array<const char *, 5> ids{"a0", "a1", "sifra", "a3", "a4"};
        for (size_t i = 0; i < ids.size(); ++i)
            lines << lists[i].div(QLatin1String(ids[i]));
        return lines;
    }

    fb::Connection &db_;
    EventStatistics statistics_;
    NameLookups names_;
    int match_;
    const MatchRow &row_;
    const MatchTimeline &timeline_;
    MatchClock clock_;
};

} // namespace

QStringList LivePageBuilder::build(int match) const
{
    // The row and the timeline are locals that the composer references, and both live until
    // compose returns.
    const std::optional<MatchRow> row = readMatchRow(db_, match);
    if (!row)
        throw LivePageError(QStringLiteral("there is no match %1").arg(match));
    const MatchTimeline timeline(readRecordedEvents(db_, match));
    return PageComposer(db_, match, *row, timeline).compose();
}

QString livePageText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    // Example: "A;B<C" becomes "A%3BB%3CC"; every other character, non-ASCII included, passes
    // unchanged.
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'%': escaped += QStringLiteral("%25"); break;
        case u';': escaped += QStringLiteral("%3B"); break;
        case u'<': escaped += QStringLiteral("%3C"); break;
        case u'>': escaped += QStringLiteral("%3E"); break;
        case u'&': escaped += QStringLiteral("%26"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QByteArray livePageBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

void writeLivePage(const QString &fileName, const QByteArray &bytes)
{
    // saveAtomically reports a failure as a non-empty message, which becomes the exception's
    // reason.
    if (const QString error = saveAtomically(fileName, bytes); !error.isEmpty())
        throw LivePageError(error);
}
