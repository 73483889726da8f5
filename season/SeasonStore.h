#pragma once
// Every statement of the season: the league's matches with the state of
// their stored lines, the lines written when a finished match lacks them or
// its records changed since, and the aggregate reads of the season tables.
// Every value is bound; the only text put into a statement is fixed here.

#include "season/MatchLines.h"
#include "season/SeasonRange.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace fb {
class Connection;
}

struct League
{
    int id = 0;
    QString name;
};

// A match of the season as the match row has it.
struct SeasonMatch
{
    int match = 0;
    QString name;
    int homeClub = 0, awayClub = 0;
    QString homeName, awayName;
    QDateTime start;
    int round = 0;
    QString result; // REZULTAT as stored
    bool linesStored = false;  // lines of the match are stored
    bool linesCurrent = false; // stored lines made from the match's present records and result
    QVariant changeStamp;      // the sum of its change stamps (records, roster); null when none was taken
};

// The sums of a player's lines at one club.
struct PlayerClubTotals
{
    int playerId = 0;
    QString surname, name;
    int clubId = 0;
    QString club;
    StatCounts counts;
};

// The sums of a club's side lines and of its opponents' in the same matches.
struct ClubTotals
{
    int clubId = 0;
    QString club;
    SideLine own, opponents;
};

// One match of a player's game log.
struct GameLogLine
{
    int match = 0;
    QDateTime start;
    int round = 0;
    int clubId = 0;
    QString club, opponent;
    bool home = true;
    QString result; // as stored, home first
    StatCounts counts;
};

class SeasonStore
{
public:
    explicit SeasonStore(fb::Connection &db) : db_(db) {}

    // A league by its number or its name (case and outer spaces ignored).
    std::optional<League> findLeague(const QString &idOrName);
    std::vector<League> leagues();
    // The leagues of the matches; every league when `matches` is empty.
    QSet<int> leaguesOf(const QSet<int> &matches);
    // The player's "Surname Name", empty when there is no such player.
    QString playerName(int playerId);

    // The range's matches in the order they were played.
    std::vector<SeasonMatch> matches(const SeasonRange &range);
    // One match row; nothing when the match does not exist.
    std::optional<SeasonMatch> match(int match);
    // Makes and stores the lines of the finished matches among `matches`
    // whose stored lines are not current, and removes those of matches no
    // longer finished (a match opened again in a console): the stored lines
    // are those of the finished matches. Answers how many it made. Two
    // readers making the same match's lines at once: the later one waits
    // for the earlier's and finds them current. Past `until` no more lines
    // are made (a caller that must stay responsive goes on later).
    int refreshLines(const std::vector<SeasonMatch> &matches, QDeadlineTimer until = QDeadlineTimer::Forever);

    // Over the finished matches of the range (refreshLines first).
    std::vector<PlayerClubTotals> playerTotals(const SeasonRange &range);
    std::vector<ClubTotals> clubTotals(const SeasonRange &range);
    std::vector<GameLogLine> gameLog(const SeasonRange &range, int playerId);

private:
    void removeLines(int match);
    void storeLines(const MatchLines &lines, const QVariant &stamp, const QString &result);

    fb::Connection &db_;
};

// The two numbers of a stored final score ("76 : 73"): a match ends with a
// winner, so a level score is no final score.
std::optional<std::pair<int, int>> finalScore(const QString &result);
