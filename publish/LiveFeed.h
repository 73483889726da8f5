#pragma once
// The JSON feed of a match (data.json) for scoreboards, broadcast graphics
// and league sites: everything the live page holds, in named fields
// (docs/live-feed.md tells every field). It is read off the live page
// itself, so the page stays the one place where the figures are decided,
// and whoever holds a page (the console's web server, quintara --serve)
// can answer the feed without the database.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The feed's version: a reader checks it before anything else.
inline constexpr int LiveFeedFormat = 1;

// What the page does not say about a match: whether a desk keys it now.
struct LiveMatchState
{
    int match = 0;
    bool keyedNow = false;
};

// The state's words as the index and the feed show them.
inline constexpr char StateInProgress[] = "in progress";
inline constexpr char StateFinal[] = "final";
inline constexpr char StateNotStarted[] = "not started";
inline constexpr char StateNotFinished[] = "not finished";

class LiveFeed
{
public:
    // Reads a live page; a page that is not one gives a feed with no values
    // beside "format" and "match".
    LiveFeed(const QByteArray &page, const LiveMatchState &state);

    // The whole feed.
    const QJsonObject &document() const { return document_; }
    // The match's line in the index (/matches.json): facts, clubs, score, state.
    QJsonObject summary() const;
    // "in progress", "final", "not started" or "not finished".
    QString state() const { return document_.value(QLatin1String("state")).toString(); }
    bool finished() const { return state() == QLatin1String(StateFinal); }

private:
    QJsonObject document_;
};

// A feed with only the events numbered after `since` (and "since" itself).
QJsonObject liveFeedSince(const QJsonObject &feed, int since);

// JSON as the feeds send it: compact UTF-8.
QByteArray liveJsonBytes(const QJsonObject &object);
