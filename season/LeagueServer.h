#pragma once
// The league's pages on the league server (quintara --serve):
//   /league/ID/             standings
//   /league/ID/players      players
//   /league/ID/leaders      leaders
//   /league/ID/season.json  the season as JSON
// Each league's season is built on the command's thread when its matches
// change, at most once every RebuildMs, and kept; viewers get the kept bytes.
// Lines a league's matches lack are made LinesBudgetMs at a time, one look
// after the other, so that the matches' pages keep following the desks; the
// league's pages appear once all are made.

#include "publish/ServeCommand.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <mutex>

struct LiveAnswer;

class LeagueSeasonServer final : public ServeExtension
{
public:
    static constexpr int RebuildMs = 5000;
    static constexpr int LinesBudgetMs = 200;

    void addRoutes(LiveServer &server) override;
    void matchesChanged(fb::Connection &db, const QSet<int> &matches) override;

    // What a request below /league answers; any thread.
    LiveAnswer answer(const QString &rest) const;
    // How many times the leagues' seasons were built.
    int builds() const;

private:
    struct Pages
    {
        QByteArray standings, players, leaders, json;
    };
    // False when lines were still to be made at the budget's end.
    bool build(fb::Connection &db, int league, QDeadlineTimer budget);

    mutable std::mutex mutex_; // guards pages_ and builds_
    QHash<int, Pages> pages_;
    int builds_ = 0;
    // The command's thread alone.
    QSet<int> dirty_;
    bool firstLook_ = true;
    bool linesPending_ = false;
    QElapsedTimer sinceBuild_;
};
