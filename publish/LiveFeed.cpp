/*
 * Turns a live page back into the match's JSON feed. PageLines splits the page into its DIV value
 * lists by id and percent-decodes each value. The free functions then read fixed 1-based positions
 * from "ut" (match facts), "d" and "g" (teams), "d1" to "d12" and "g1" to "g12" (players), "du"
 * and "gu" (totals) and the five event lists. LiveFeed assembles their results into document_,
 * reading the events before the state because the state is decided from them. liveFeedSince and
 * summary only reshape a document that is already built.
 */
#include "publish/LiveFeed.h"

#include "data/ActionCodes.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QUrl>

namespace {

// The page's value lists by id, each value percent-decoded.
class PageLines
{
public:
    // A line counts only when, after trimming (which also drops the CR of a CR LF ending), it
    // starts with "<DIV id=" and ends with "</DIV>"; any other line, such as the closing script,
    // is skipped.
    explicit PageLines(const QByteArray &page)
    {
        for (const QByteArray &raw : page.split('\n')) {
            const QByteArray line = raw.trimmed();
            if (!line.startsWith("<DIV id=") || !line.endsWith("</DIV>"))
                continue;
            // The id runs from position 8, just past "<DIV id=", to the first ">"; a ">" inside a
            // value cannot end it early because the page writes ">" as "%3E".
            const qsizetype close = line.indexOf('>');
            const QByteArray id = line.mid(8, close - 8);
            // The body stops short of the six characters of "</DIV>".
            const QByteArray body = line.mid(close + 1, line.size() - close - 1 - 6);
            QStringList values;
            const QList<QByteArray> pieces = body.split(';');
            // Every value is followed by ";": the last piece is empty (or the whole of a line without ";").
            for (qsizetype i = 0; i < pieces.size() - (pieces.size() > 1 ? 1 : 0); ++i)
                values << QUrl::fromPercentEncoding(pieces[i]);
            // A repeated id replaces the earlier line's values.
            lines_.insert(QString::fromLatin1(id), values);
        }
    }

    bool has(const QString &id) const { return lines_.contains(id); }
    // Value n (1-based, as docs/live-page.md counts) of line `id`.
    QString text(const QString &id, int n) const { return lines_.value(id).value(n - 1); }
    // A missing line, a position past the end, an empty value and a non-numeric one all give 0,
    // just as text gives an empty string for the first two.
    int number(const QString &id, int n) const { return text(id, n).toInt(); }
    // A number, or null where the page leaves the value empty.
    QJsonValue optional(const QString &id, int n) const
    {
        const QString value = text(id, n);
        // Only an empty value becomes null; a non-empty value that is not a number still becomes
        // 0.
        return value.isEmpty() ? QJsonValue() : QJsonValue(value.toInt());
    }
    // 0 when there is no such line.
    qsizetype count(const QString &id) const { return lines_.value(id).size(); }

private:
    QHash<QString, QStringList> lines_;
};

// Five and more team fouls in a foul period put the opponent in the bonus.
constexpr int BonusTeamFouls = 5;
// Player lines per team; a line whose shirt value is empty is left out of the feed.
constexpr int PagePlayerLines = 12;
// Team line values 2 to 9 hold the points of periods 1 to 8.
constexpr int PagePeriods = 8;
// Zones of the field-goal chart: two-pointers in 1-6, three-pointers in 1-4 and 6.
constexpr int TwoPointZones[] = {1, 2, 3, 4, 5, 6};
constexpr int ThreePointZones[] = {1, 2, 3, 4, 6};

// Reads consecutive values: a referee at 8 with city spans 8 to 10, so the next one begins at 11.
QJsonObject person(const PageLines &p, const QString &id, int from, bool withCity)
{
    QJsonObject person{{"surname", p.text(id, from)}, {"firstName", p.text(id, from + 1)}};
    if (withCity)
        person.insert("city", p.text(id, from + 2));
    return person;
}

QJsonObject shots(const PageLines &p, const QString &id, int from)
{
    // Three consecutive values, so freeThrows from 5 reads 5, 6 and 7.
    return {{"made", p.number(id, from)}, {"attempted", p.number(id, from + 1)}, {"percent", p.number(id, from + 2)}};
}

// The columns a player line and a totals line share: values 4 to 27.
void columns(QJsonObject &line, const PageLines &p, const QString &id)
{
    line.insert("points", p.number(id, 4));
    line.insert("freeThrows", shots(p, id, 5));
    line.insert("twoPointers", shots(p, id, 8));
    line.insert("threePointers", shots(p, id, 11));
    line.insert("fieldGoals", shots(p, id, 14));
    line.insert("rebounds", QJsonObject{{"defensive", p.number(id, 17)},
                                        {"offensive", p.number(id, 18)},
                                        {"total", p.number(id, 19)}});
    line.insert("assists", p.number(id, 20));
    line.insert("steals", p.number(id, 21));
    line.insert("turnovers", p.number(id, 22));
    line.insert("blocks", p.number(id, 23));
    line.insert("shotsBlocked", p.number(id, 24));
    line.insert("fouls", p.number(id, 25));
    line.insert("technicalFouls", p.number(id, 26));
    line.insert("foulsDrawn", p.number(id, 27));
}

// The field-goal chart, 22 values from `from`.
QJsonObject chart(const PageLines &p, const QString &id, int from)
{
    // Two-point pairs take values from to from+11 and three-point pairs the next ten, so a chart
    // from 35 ends at 56, the value just before plusMinus in a player line and timeOutsInMatch in
    // a totals line.
    QJsonArray two, three;
    int n = from;
    for (int zone : TwoPointZones) {
        two.append(QJsonObject{{"zone", zone}, {"made", p.number(id, n)}, {"attempted", p.number(id, n + 1)}});
        n += 2;
    }
    for (int zone : ThreePointZones) {
        three.append(QJsonObject{{"zone", zone}, {"made", p.number(id, n)}, {"attempted", p.number(id, n + 1)}});
        n += 2;
    }
    return {{"twoPointers", two}, {"threePointers", three}};
}

QJsonObject player(const PageLines &p, const QString &id)
{
    // The shirt stays text so that the page's "00" is not read as 0.
    QJsonObject player{{"shirt", p.text(id, 1)}, {"surname", p.text(id, 2)}, {"firstName", p.text(id, 3)}};
    columns(player, p, id);
    player.insert("minutes", p.number(id, 28));
    player.insert("efficiency", p.number(id, 29));
    // Flags are true only for the value 1; any other value, an empty one included, gives false.
    player.insert("starter", p.number(id, 30) == 1);
    player.insert("onCourt", p.number(id, 31) == 1);
    player.insert("timePlayed", QJsonObject{{"minutes", p.number(id, 32)}, {"seconds", p.number(id, 33)}});
    player.insert("registration", p.text(id, 34));
    player.insert("shotChart", chart(p, id, 35));
    player.insert("plusMinus", p.number(id, 57));
    return player;
}

QJsonObject totals(const PageLines &p, const QString &id)
{
    QJsonObject totals;
    columns(totals, p, id);
    totals.insert("minutes", p.number(id, 28));
    totals.insert("efficiency", p.number(id, 29));
    totals.insert("teamOffence", p.number(id, 30));
    totals.insert("teamDefence", p.number(id, 31));
    totals.insert("teamRebounds", p.number(id, 32));
    totals.insert("teamTurnovers", p.number(id, 33));
    totals.insert("jumpBalls", p.number(id, 34));
    totals.insert("shotChart", chart(p, id, 35));
    return totals;
}

// The page's colour is 0x00BBGGRR.
QString colour(int value)
{
    // Reorders the bytes into "#RRGGBB" with lowercase hex: 0x332211 gives red 0x11, green 0x22
    // and blue 0x33, hence "#112233".
    return QStringLiteral("#%1%2%3")
        .arg(value & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((value >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((value >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

QJsonObject team(const PageLines &p, const QString &team)
{
    // Team "d" has totals line "du", which also carries the coach at values 1 to 3 and, after the
    // chart, time-outs at 57 and possession at 58.
    const QString totalsId = team + u'u';
    QJsonArray periods;
    for (int period = 1; period <= PagePeriods; ++period)
        periods.append(p.optional(team, 1 + period));
    QJsonArray players;
    for (int k = 1; k <= PagePlayerLines; ++k)
        if (const QString id = team + QString::number(k); !p.text(id, 1).isEmpty())
            players.append(player(p, id));
    // Example: 5 team fouls gives bonus true, 4 gives false.
    const int teamFouls = p.number(team, 14);
    return {
        {"name", p.text(team, 1)},
        {"registration", p.text(team, 12)},
        {"colour", colour(p.number(team, 16))},
        {"score", p.number(team, 11)},
        {"periods", periods},
        {"overtimes", p.optional(team, 10)},
        {"teamFouls", teamFouls},
        {"bonus", teamFouls >= BonusTeamFouls},
        {"timeOutsInHalf", p.number(team, 15)},
        {"timeOutsInMatch", p.number(totalsId, 57)},
        {"possession", p.number(totalsId, 58) == 1},
        {"rosterSize", p.number(team, 13)},
        {"coach", QJsonObject{{"surname", p.text(totalsId, 2)},
                              {"firstName", p.text(totalsId, 3)},
                              {"technicalFouls", p.number(totalsId, 1)}}},
        {"players", players},
        {"totals", totals(p, totalsId)},
    };
}

QJsonArray events(const PageLines &p)
{
    QJsonArray events;
    // The entry count is the length of list "a0"; the other four lists are read at the same
    // positions, so a list shorter than a0 gives 0 or an empty code there.
    const qsizetype count = p.count(QStringLiteral("a0"));
    // seq is the entry's 1-based position, the number liveFeedSince compares against.
    for (int i = 1; i <= count; ++i) {
        // A closing entry whose code the page left empty becomes a null code with empty words.
        const QString code = p.text(QStringLiteral("sifra"), i);
        events.append(QJsonObject{
            {"seq", i},
            {"side", p.number(QStringLiteral("a0"), i)},
            {"player", p.number(QStringLiteral("a1"), i)},
            {"code", code.isEmpty() ? QJsonValue() : QJsonValue(code.toInt())},
            {"words", code.isEmpty() ? QString() : eventLogName(code.toInt())},
            {"parameter", p.number(QStringLiteral("a3"), i)},
            {"detail", p.number(QStringLiteral("a4"), i)},
        });
    }
    return events;
}

// "DD.MM.YYYY." as the page writes it, ISO as JSON readers expect.
QString isoDate(const QString &pageDate)
{
    // The format includes the trailing dot; a date not in that form gives an empty string.
    const QDate date = QDate::fromString(pageDate, QStringLiteral("dd.MM.yyyy."));
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString stateText(const LiveMatchState &state, const QJsonArray &events)
{
    // A last entry of match finish makes the match final even while a desk still keys it; a null
    // code reads as 0 here.
    if (!events.isEmpty() && events.last().toObject().value(QLatin1String("code")).toInt() == EvMatchFinish)
        return QLatin1String(StateFinal);
    if (state.keyedNow)
        return QLatin1String(StateInProgress);
    // The match start and the ten starters are on every page.
    constexpr int OpeningEntries = 11;
    // Example: exactly 11 entries are only the opening ones, so not started; a 12th entry makes it
    // not finished.
    return QLatin1String(events.size() > OpeningEntries ? StateNotFinished : StateNotStarted);
}

} // namespace

LiveFeed::LiveFeed(const QByteArray &page, const LiveMatchState &state)
{
    // format and match are set before the page is checked, so a page without a "ut" line still
    // yields these two.
    document_ = {{"format", LiveFeedFormat}, {"match", state.match}};
    const PageLines p(page);
    if (!p.has(QStringLiteral("ut")))
        return;
    const QString ut = QStringLiteral("ut");
    const QJsonArray pageEvents = events(p);
    document_.insert("state", stateText(state, pageEvents));
    document_.insert("keyedNow", state.keyedNow);
    document_.insert("facts", QJsonObject{
                                  {"league", p.text(ut, 1)},
                                  {"round", p.number(ut, 2)},
                                  {"city", p.text(ut, 3)},
                                  {"date", isoDate(p.text(ut, 4))},
                                  {"time", p.text(ut, 5)},
                                  {"venue", p.text(ut, 6)},
                                  {"attendance", p.number(ut, 7)},
                                  {"referees", QJsonArray{person(p, ut, 8, true), person(p, ut, 11, true),
                                                          person(p, ut, 14, true)}},
                                  {"delegate", person(p, ut, 17, true)},
                                  {"statisticians", QJsonArray{person(p, ut, 20, true), person(p, ut, 23, true)}},
                                  {"playoff", p.number(ut, 26)},
                                  {"extra", p.text(ut, 27)},
                              });
    document_.insert("period", p.number(ut, 28));
    document_.insert("minute", p.number(ut, 29));
    document_.insert("home", team(p, QStringLiteral("d")));
    document_.insert("away", team(p, QStringLiteral("g")));
    // eventCount stays the full count even in a feed trimmed by liveFeedSince.
    document_.insert("eventCount", pageEvents.size());
    document_.insert("events", pageEvents);
}

QJsonObject liveFeedSince(const QJsonObject &feed, int since)
{
    // The copy keeps every other field, eventCount included; a since of 0 or less keeps every
    // event.
    QJsonObject part = feed;
    QJsonArray later;
    for (const QJsonValue &event : feed.value(QLatin1String("events")).toArray())
        if (event.toObject().value(QLatin1String("seq")).toInt() > since)
            later.append(event);
    part.insert("since", since);
    part.insert("events", later);
    return part;
}

QJsonObject LiveFeed::summary() const
{
    QJsonObject line{{"id", document_.value(QLatin1String("match"))}, {"url", QStringLiteral("/match/%1/").arg(document_.value(QLatin1String("match")).toInt())}};
    const QJsonObject facts = document_.value(QLatin1String("facts")).toObject();
    for (const char *fact : {"league", "round", "date", "time", "venue"})
        line.insert(QLatin1String(fact), facts.value(QLatin1String(fact)));
    for (const char *side : {"home", "away"}) {
        const QJsonObject team = document_.value(QLatin1String(side)).toObject();
        line.insert(QLatin1String(side), QJsonObject{{"name", team.value(QLatin1String("name"))},
                                                     {"score", team.value(QLatin1String("score"))},
                                                     {"colour", team.value(QLatin1String("colour"))}});
    }
    for (const char *field : {"state", "keyedNow", "period", "minute", "eventCount"})
        line.insert(QLatin1String(field), document_.value(QLatin1String(field)));
    return line;
}

QByteArray liveJsonBytes(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }
