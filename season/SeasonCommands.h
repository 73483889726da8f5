#pragma once
// The season from the command line, without windows:
//   quintara --report standings|season-players|season-teams|leaders --league ID|NAME --pdf FILE
//   quintara --report game-log --league ID|NAME --player ID --pdf FILE
//   quintara --report advanced --match ID --pdf FILE
//   quintara --csv standings|season-players|season-teams|leaders --league ID|NAME --out FILE
//   quintara --csv box-score --match ID --out FILE
// with --from, --to (dates) and --from-round, --to-round narrowing a league's
// matches. "--report list" names the match reports and these. A failure is
// one line on `errors`: exit status 1 for what the database does not hold
// (a league, a player, a match), 2 for a wrong argument.

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;
class QTextStream;
namespace fb {
class Connection;
}

class SeasonCommandLine
{
public:
    SeasonCommandLine();

    // Adds --league, --player, --csv and the range's options; --report,
    // --pdf, --match and --out are the program's own.
    void addTo(QCommandLineParser &parser) const;
    // A season report or CSV is asked for, or the list of reports.
    bool requested(const QCommandLineParser &parser) const;
    // A season option given without a season output, said in one line; empty when none.
    QString misplacedOption(const QCommandLineParser &parser) const;

    int run(fb::Connection &db, const QCommandLineParser &parser, QTextStream &out, QTextStream &errors) const;

private:
    QCommandLineOption league_, player_, csv_, from_, to_, fromRound_, toRound_;
};
