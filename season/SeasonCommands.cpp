/*
 * Handles the season options of the command line. The constructor defines the options, addTo
 * registers them, requested tells whether a season report or CSV was asked for, and
 * misplacedOption rejects season options used without one. run builds the SeasonRange from the
 * league, date and round options only on paths that need it. It writes the CSV or PDF through
 * saveAtomically and prints the path of the written file. Argument mistakes end with status 2 and
 * other failures with status 1, each with one line on the error stream.
 */
#include "season/SeasonCommands.h"

#include "common/AppPaths.h"
#include "publish/AtomicFile.h"
#include "reports/ReportCommands.h"
#include "reports/ReportFrame.h"
#include "reports/ReportRenderer.h"
#include "season/Season.h"
#include "season/SeasonCsv.h"
#include "season/SeasonReports.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace {

// A wrong argument: said and answered with exit status 2.
struct ArgumentError
{
    QString reason;
};

// Builds an option that takes a value from Latin-1 name, help and value-name text.
QCommandLineOption valued(const char *name, const char *help, const char *value)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help), QString::fromLatin1(value));
}

// Option names that addTo does not add; requested and run read them by name.
const QString Report = QStringLiteral("report"), Pdf = QStringLiteral("pdf"), Match = QStringLiteral("match"),
              Out = QStringLiteral("out");

// Rejects any value that does not read fully as an int, such as "3a", with an ArgumentError that
// quotes the text given.
int numberOption(const QCommandLineParser &parser, const QString &option, const QString &what)
{
    bool isNumber = false;
    const int value = parser.value(option).toInt(&isNumber);
    if (!isNumber)
        throw ArgumentError{QStringLiteral("--%1 takes %2, not \"%3\"").arg(option, what, parser.value(option))};
    return value;
}

// Prints the path, with native separators, only when saveAtomically reports no problem. A problem
// becomes a SeasonError, which run answers with status 1.
void save(const QString &file, const QByteArray &bytes, QTextStream &out)
{
    if (const QString problem = saveAtomically(file, bytes); !problem.isEmpty())
        throw SeasonError(problem);
    out << QDir::toNativeSeparators(file) << '\n';
}

} // namespace

SeasonCommandLine::SeasonCommandLine()
    : league_(valued("league", "With --report or --csv: the league, by its number or its name.", "id|name")),
      player_(valued("player", "With --report game-log: the player's number.", "id")),
      csv_(valued("csv", "Write the season table <name> of --league (standings, season-players, season-teams, "
                         "leaders), or box-score of --match, as CSV to the file given by --out, then end.",
                  "name")),
      from_(valued("from", "With --league: matches from this date on (YYYY-MM-DD).", "date")),
      to_(valued("to", "With --league: matches up to this date (YYYY-MM-DD).", "date")),
      fromRound_(valued("from-round", "With --league: matches from this round on.", "n")),
      toRound_(valued("to-round", "With --league: matches up to this round.", "n"))
{
}

void SeasonCommandLine::addTo(QCommandLineParser &parser) const
{
    for (const QCommandLineOption *option : {&league_, &player_, &csv_, &from_, &to_, &fromRound_, &toRound_})
        parser.addOption(*option);
}

bool SeasonCommandLine::requested(const QCommandLineParser &parser) const
{
    const QString report = parser.value(Report);
    // A season request is --csv, --report list, or a report listed in seasonReportNames.
    return parser.isSet(csv_) || report == QLatin1String("list") || seasonReportNames().contains(report);
}

QString SeasonCommandLine::misplacedOption(const QCommandLineParser &parser) const
{
    if (requested(parser))
        return {};
    // --csv needs no check here, because setting it already makes requested true.
    for (const QCommandLineOption *option : {&league_, &player_, &from_, &to_, &fromRound_, &toRound_})
        if (parser.isSet(*option))
            return QStringLiteral("--%1 goes with a season report or --csv.").arg(option->names().first());
    return {};
}

int SeasonCommandLine::run(fb::Connection &db, const QCommandLineParser &parser, QTextStream &out,
                           QTextStream &errors) const
{
    const QString report = parser.value(Report);
    // The listing prints the general and the season report names, and needs neither a league nor
    // any reading of matches.
    if (!parser.isSet(csv_) && report == QLatin1String("list")) {
        for (const QString &name : reportNames() + seasonReportNames())
            out << name << '\n';
        return 0;
    }
    // Prefix for every error line, chosen by whether a CSV was asked for.
    const QString what = parser.isSet(csv_) ? QStringLiteral("csv failed: ") : QStringLiteral("report failed: ");
    try {
        // range is a lambda, so the league, date and round options are only checked on paths that
        // call it. --csv box-score and --report advanced therefore work without --league.
        const auto range = [&] {
            if (!parser.isSet(league_))
                throw ArgumentError{QStringLiteral("--league <id|name> names the league")};
            // An unknown league is a SeasonError with status 1, while a missing --league is an
            // ArgumentError with status 2.
            const auto league = SeasonStore(db).findLeague(parser.value(league_));
            if (!league)
                throw SeasonError(QStringLiteral("there is no league \"%1\"").arg(parser.value(league_)));
            SeasonRange r{.league = league->id};
            const auto date = [&](const QCommandLineOption &option) -> std::optional<QDate> {
                if (!parser.isSet(option))
                    return std::nullopt;
                // Only ISO dates are accepted; any text QDate cannot read that way is an
                // ArgumentError naming the option.
                const QDate d = QDate::fromString(parser.value(option), Qt::ISODate);
                if (!d.isValid())
                    throw ArgumentError{QStringLiteral("--%1 takes a date as YYYY-MM-DD, not \"%2\"")
                                            .arg(option.names().first(), parser.value(option))};
                return d;
            };
            r.from = date(from_);
            r.to = date(to_);
            if (parser.isSet(fromRound_))
                r.fromRound = numberOption(parser, fromRound_.names().first(), QStringLiteral("a round number"));
            if (parser.isSet(toRound_))
                r.toRound = numberOption(parser, toRound_.names().first(), QStringLiteral("a round number"));
            return r;
        };
        // --csv takes precedence: when both --csv and --report are set, only the CSV is written.
        if (parser.isSet(csv_)) {
            const QString name = parser.value(csv_);
            if (!parser.isSet(Out))
                throw ArgumentError{QStringLiteral("--csv needs --out <file>")};
            // The box-score CSV needs only --match, not a season range.
            if (name == QLatin1String("box-score")) {
                if (!parser.isSet(Match))
                    throw ArgumentError{QStringLiteral("--csv box-score needs --match <id>")};
                save(parser.value(Out), boxScoreCsv(db, numberOption(parser, Match, QStringLiteral("a match number"))), out);
                return 0;
            }
            // Any other name must be one of seasonCsvNames; the error lists them together with
            // box-score.
            if (!seasonCsvNames().contains(name))
                throw ArgumentError{QStringLiteral("there is no CSV \"%1\" (%2, box-score)")
                                        .arg(name, seasonCsvNames().join(QStringLiteral(", ")))};
            save(parser.value(Out), seasonCsv(Season::read(db, range()), name), out);
            return 0;
        }
        // Every report path writes a PDF, so --pdf is checked before anything is read.
        if (!parser.isSet(Pdf))
            throw ArgumentError{QStringLiteral("--report needs --pdf <file>")};
        report::Content content;
        if (report == QLatin1String("advanced")) {
            if (!parser.isSet(Match))
                throw ArgumentError{QStringLiteral("--report advanced needs --match <id>")};
            const MatchAdvanced advanced = readMatchAdvanced(db, numberOption(parser, Match, QStringLiteral("a match number")));
            content = advancedReport(db, advanced, AppPaths::dataDirectory());
        } else if (report == QLatin1String("game-log")) {
            if (!parser.isSet(player_))
                throw ArgumentError{QStringLiteral("--report game-log needs --player <id>")};
            const int player = numberOption(parser, player_.names().first(), QStringLiteral("a player number"));
            content = gameLogReport(GameLog::read(db, range(), player));
        } else {
            // Any other report name goes to seasonReport as given, together with the season read
            // for the range.
            content = seasonReport(Season::read(db, range()), report);
        }
        save(parser.value(Pdf), report::pdfOf({&content}), out);
    } catch (const ArgumentError &e) {
        errors << what << e.reason << '\n';
        return 2;
    } catch (const SeasonError &e) {
        errors << what << e.reason() << '\n';
        return 1;
    } catch (const ReportError &e) {
        errors << what << e.reason() << '\n';
        return 1;
    } catch (const std::exception &e) { // the database's errors among them
        errors << what << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}
