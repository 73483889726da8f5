/*
 * Defines --report and its companion options, checks them into a ReportChoice, and writes one
 * report of a match to a PDF, with page 1 also as a JPEG on request. A caller registers the
 * options with addTo, asks requested, rejects companions given alone with misplacedFlag, then
 * calls run. run returns the process exit code: 0 on success, 2 for a bad command line, and 1 when
 * there is no match or building or writing fails. Report names are "basic" followed by the
 * catalogue's names.
 */
#include "reports/ReportCommands.h"

#include "common/AppPaths.h"
#include "data/FbClient.h"
#include "data/MatchIndex.h"
#include "publish/AtomicFile.h"
#include "reports/BasicReport.h"
#include "reports/PlayerReports.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportFrame.h"
#include "reports/ReportRenderer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace {

// "basic" is not in the catalogue, so run falls through to buildBasicReport for it.
const QString BasicReportName = QStringLiteral("basic");

QCommandLineOption flag(const char *name, const char *help)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help));
}

QCommandLineOption valued(const char *name, const char *help, const char *value)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help), QString::fromLatin1(value));
}

} // namespace

QStringList reportNames()
{
    QStringList names{BasicReportName};
    for (const CatalogueReport &report : catalogueReports())
        names << report.name;
    return names;
}

ReportCommandLine::ReportCommandLine()
    : report_(valued("report", "Write the report <name> of the match given by --match (the newest without it) to "
                               "the file given by --pdf, then end; \"list\" lists the names.",
                     "name")),
      pdf_(valued("pdf", "With --report: the PDF file to write.", "file")),
      jpeg_(valued("jpeg", "With --report: also write page 1 as a JPEG picture to <file>.", "file")),
      periodOnly_(valued("period-only", "With --report: the events of period <n> only.", "n")),
      untilPeriod_(valued("until-period", "With --report: the events up to period <n>, this one included.", "n")),
      untilOvertime_(flag("until-overtime", "With --report: the events of regular time.")),
      overtimeOnly_(flag("overtime-only", "With --report: the events of the overtimes.")),
      attack_(valued("attack", "With --report: the events of one attack type.", "normal|second|fast-break")),
      defence_(valued("defence", "With --report: the events of one defence type.", "man|zone")),
      bonus_(valued("bonus", "With --report: the events before or after the side's bonus.", "before|after"))
{
}

void ReportCommandLine::addTo(QCommandLineParser &parser) const
{
    for (const QCommandLineOption *option : {&report_, &pdf_, &jpeg_, &periodOnly_, &untilPeriod_, &untilOvertime_,
                                             &overtimeOnly_, &attack_, &defence_, &bonus_})
        parser.addOption(*option);
}

bool ReportCommandLine::requested(const QCommandLineParser &parser) const { return parser.isSet(report_); }

QString ReportCommandLine::misplacedFlag(const QCommandLineParser &parser) const
{
    // With --report present, every companion passes here; whether a report takes filter flags is
    // checked in run.
    if (parser.isSet(report_))
        return {};
    for (const QCommandLineOption *option : {&pdf_, &jpeg_, &periodOnly_, &untilPeriod_, &untilOvertime_,
                                             &overtimeOnly_, &attack_, &defence_, &bonus_})
        if (parser.isSet(*option))
            return QStringLiteral("--%1 goes with --report <name>.").arg(option->names().constFirst());
    return {};
}

std::variant<ReportChoice, QString> ReportCommandLine::choice(const QCommandLineParser &parser) const
{
    ReportChoice choice;
    // A bad number in an earlier scope option is reported before the count of scope options is
    // checked.
    int scopes = 0;
    for (const auto &[option, scope] : {std::pair{&periodOnly_, ReportScope::PeriodOnly},
                                        {&untilPeriod_, ReportScope::UntilPeriod},
                                        {&untilOvertime_, ReportScope::UntilOvertime},
                                        {&overtimeOnly_, ReportScope::OvertimeOnly}}) {
        if (!parser.isSet(*option))
            continue;
        ++scopes;
        choice.scope = scope;
        // The flag options (--until-overtime, --overtime-only) have no value name, so the
        // parameter keeps its default of 1.
        if (option->valueName().isEmpty())
            continue;
        bool isNumber = false;
        choice.parameter = parser.value(*option).toInt(&isNumber);
        // For example, "--period-only 0" and "--until-period x" fail, while "--period-only 3" sets
        // the parameter to 3.
        if (!isNumber || choice.parameter < 1 || choice.parameter > 999)
            return QStringLiteral("--%1 takes a period from 1 to 999, not \"%2\"")
                .arg(option->names().constFirst(), parser.value(*option));
    }
    if (scopes > 1)
        return QStringLiteral("give one of --period-only, --until-period, --until-overtime, --overtime-only");
    const auto pick = [&](const QCommandLineOption &option, const QStringList &values,
                          std::optional<int> &into) -> QString {
        if (!parser.isSet(option))
            return {};
        // The value's position in the list becomes the stored code, so each list's order must
        // match ReportChoice's codes: normal 0, second 1, fast-break 2; man 0, zone 1; before 0,
        // after 1.
        const qsizetype k = values.indexOf(parser.value(option));
        if (k < 0)
            return QStringLiteral("--%1 takes %2, not \"%3\"")
                .arg(option.names().constFirst(), values.join(u'|'), parser.value(option));
        into = int(k);
        return {};
    };
    std::optional<int> bonus;
    // All three picks run while the initializer list is being built, before the loop starts; the
    // first message found, in attack, defence, bonus order, is returned.
    for (const QString &problem :
         {pick(attack_, {QStringLiteral("normal"), QStringLiteral("second"), QStringLiteral("fast-break")},
               choice.attackType),
          pick(defence_, {QStringLiteral("man"), QStringLiteral("zone")}, choice.defenceType),
          pick(bonus_, {QStringLiteral("before"), QStringLiteral("after")}, bonus)})
        if (!problem.isEmpty())
            return problem;
    // Index 1 ("after") gives true, and index 0 ("before") gives false.
    if (bonus)
        choice.afterBonus = *bonus == 1;
    return choice;
}

int ReportCommandLine::run(fb::Connection &db, const QCommandLineParser &parser, const QString &match,
                           QTextStream &out, QTextStream &errors) const
{
    const QString name = parser.value(report_);
    // "list" is handled before names are checked, prints one name per line, and needs no --pdf.
    if (name == QLatin1String("list")) {
        for (const QString &known : reportNames())
            out << known << '\n';
        return 0;
    }
    if (!reportNames().contains(name)) {
        errors << "report failed: there is no report \"" << name << "\" (quintara --report list names them)\n";
        return 2;
    }
    if (!parser.isSet(pdf_)) {
        errors << "report failed: --report needs --pdf <file>\n";
        return 2;
    }
    const auto chosen = choice(parser);
    if (const auto *problem = std::get_if<QString>(&chosen)) {
        errors << "report failed: " << *problem << '\n';
        return 2;
    }
    // The basic and the turnovers report take the chooser's filters.
    const bool takesFilters = name == BasicReportName || name == QLatin1String("turnovers");
    // Comparing with a default-constructed choice catches any filter flag, since each flag changes
    // the scope, parameter or an optional field.
    if (!takesFilters && std::get<ReportChoice>(chosen) != ReportChoice{}) {
        errors << "report failed: the report \"" << name << "\" takes no filter flags\n";
        return 2;
    }
    int matchId = 0;
    try {
        // An empty --match means the newest match; newestMatch returns 0 when there is none.
        if (match.isEmpty()) {
            matchId = newestMatch(db);
            if (matchId == 0) {
                errors << "report failed: the database holds no match\n";
                return 1;
            }
        } else {
            bool isNumber = false;
            // Only the form is checked here; a number with no match behind it raises ReportError
            // while the report is built, which gives exit code 1 below.
            matchId = match.toInt(&isNumber);
            if (!isNumber) {
                errors << "report failed: --match takes a match number, not \"" << match << "\"\n";
                return 2;
            }
        }
        std::vector<report::Content> contents;
        // The request's own turnovers choice stays at its default, which is why turnovers is built
        // separately below, with the command-line filters.
        const MatchReportRequest request{.match = matchId, .colour = true,
                                         .pictureDirectory = AppPaths::dataDirectory()};
        const ReportChoice &filters = std::get<ReportChoice>(chosen);
        // Turnovers is built straight from the command-line filters, because buildEntryReports
        // would pass the request's default turnovers choice. Other catalogue names go through
        // buildEntryReports. Any remaining name is "basic" (already checked above), built with the
        // same filters.
        if (ReportEntry entry{}; catalogueEntry(name, entry) && entry == ReportEntry::Turnovers)
            contents.push_back(buildTurnovers(db, request, filters));
        else if (catalogueEntry(name, entry))
            contents = buildEntryReports(db, entry, request);
        else
            contents.push_back(buildBasicReport(db, {.match = matchId,
                                                     .choice = std::get<ReportChoice>(chosen),
                                                     .colour = true,
                                                     .pictureDirectory = AppPaths::dataDirectory()}));
        // Every content goes into one PDF. The JPEG is made from the first content only, which for
        // "graphical-view" is the table summary.
        const QByteArray pdf = report::pdfOf(contents);
        const QByteArray jpeg = parser.isSet(jpeg_) ? report::Renderer(contents.front()).jpeg() : QByteArray();
        // saveAtomically returns an empty string on success; any message becomes a ReportError,
        // caught below with exit code 1. Each file that is written is reported on out.
        const auto save = [&](const QString &file, const QByteArray &bytes) {
            if (const QString problem = saveAtomically(file, bytes); !problem.isEmpty())
                throw ReportError(problem);
            out << "match " << matchId << ": " << QDir::toNativeSeparators(file) << '\n';
        };
        // The PDF is saved before the JPEG, so a failed JPEG write still leaves the PDF in place.
        save(parser.value(pdf_), pdf);
        if (parser.isSet(jpeg_))
            save(parser.value(jpeg_), jpeg);
    } catch (const ReportError &e) {
        // matchId is still 0 if the failure came before the match was settled.
        errors << "report failed: match " << matchId << ": " << e.reason() << '\n';
        return 1;
    } catch (const std::exception &e) { // the database's errors among them
        errors << "report failed: match " << matchId << ": " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}
