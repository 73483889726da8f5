#pragma once
// quintara --serve: the matches on the web without a console. It follows the
// database as statisticians record matches in other programs and pushes
// every change to the viewers: every match the database holds, or the one
// named by --match.

#include <QSet>
#include <QString>

class LiveServer;
class QTextStream;
namespace fb {
class Connection;
}

// Pages of a higher layer served beside the matches (a league's season):
// its routes are added before the server listens, and after every look at
// the database it hears, on the command's thread and with its connection,
// which matches changed, so that it builds its pages once per change and
// never per viewer.
class ServeExtension
{
public:
    virtual ~ServeExtension() = default;
    virtual void addRoutes(LiveServer &server) = 0;
    // The matches whose records or state changed since the last look (at the
    // first look every match); called after every look, also with none.
    virtual void matchesChanged(fb::Connection &db, const QSet<int> &matches) = 0;
};

// How often the database is looked at: a commit reaches the viewers within
// this and the time to build the changed match's page.
inline constexpr int ServeLookMs = 250;

// Serves the match `matchId` (every match when empty) until the program is
// asked to end, with the extension's pages when one is given; answers the exit code.
int serveCommand(fb::Connection &db, const QString &matchId, const QString &directory, QTextStream &out,
                 QTextStream &errors, ServeExtension *extension = nullptr);
