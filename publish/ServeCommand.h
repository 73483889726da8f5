#pragma once
// quintara --serve: the matches on the web without a console. It follows the
// database as statisticians record matches in other programs and pushes
// every change to the viewers: every match the database holds, or the one
// named by --match.

#include <QString>

class QTextStream;
namespace fb {
class Connection;
}

// How often the database is looked at: a commit reaches the viewers within
// this and the time to build the changed match's page.
inline constexpr int ServeLookMs = 250;

// Serves the match `matchId` (every match when empty) until the program is
// asked to end; answers the exit code.
int ServeCommand(fb::Connection &db, const QString &matchId, const QString &directory, QTextStream &out,
                 QTextStream &errors);
