#pragma once
// The stored matches as lists: their numbers, the match chooser's list, and
// the markers by which the web server tells that a match's events changed.

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace fb {
class Connection;
}

// Every match's number, in number order.
std::vector<int> storedMatches(fb::Connection &db);
// The numbers above `from`, in number order.
QList<int> storedMatchesAfter(fb::Connection &db, int from);
// The largest match number, 0 when there is none.
int newestMatch(fb::Connection &db);
bool anyMatchStored(fb::Connection &db);
bool anyLeagueStored(fb::Connection &db);

// The match chooser's list, newest first: number, name, result (the stored
// marker), start, home and away club, league and round, under the field
// names the columns carry.
struct MatchListing
{
    QStringList fields;
    QList<QVariantList> rows;
};
MatchListing readMatchListing(fb::Connection &db);

// What changes whenever an event is recorded, withdrawn or corrected: one
// cheap read of a match's event records (all matches' at once when `match`
// is 0), by match number.
QHash<int, QList<QVariant>> eventMarkers(fb::Connection &db, int match);
