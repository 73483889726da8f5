/*
 * Reads a stored match row and the names of the people it refers to into MatchFacts, then lays
 * those facts out as the frame every report prints. MatchFacts::read is the only part that reads
 * the database, and it throws ReportError when the row is missing. matchFrame works from the facts
 * alone, apart from checking whether the league picture file exists.
 */
#include "reports/ReportFrame.h"

#include "data/BoxScore.h"
#include "data/FbClient.h"
#include "data/MatchRecord.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Words joined by single spaces, the empty ones left out.
QString joined(std::initializer_list<QString> words)
{
    // Each word is trimmed before it is kept, so {" Smith ", "", "Jo"} gives "Smith Jo".
    QStringList kept;
    for (const QString &word : words)
        if (!word.trimmed().isEmpty())
            kept << word.trimmed();
    return kept.join(u' ');
}

// Delegates and referees are printed with their city; coaches are printed without one.
QString withCity(const PersonName &name) { return joined({name.surname, name.firstName, name.city}); }
QString withoutCity(const PersonName &name) { return joined({name.surname, name.firstName}); }

} // namespace

MatchFacts MatchFacts::read(fb::Connection &db, int match)
{
    const std::optional<MatchRow> row = readMatchRow(db, match);
    if (!row)
        throw ReportError(QStringLiteral("there is no match %1").arg(match));
    MatchFacts facts;
    facts.match = match;
    facts.city = row->city.trimmed();
    facts.venue = row->hall.trimmed();
    facts.start = row->start;
    facts.spectators = row->audience;
    facts.round = row->round;
    facts.league = row->leagueName.trimmed();
    facts.extra = row->extra.trimmed();
    facts.teams = {QString(), row->home.name.trimmed(), row->away.name.trimmed()};
    // Only a jumpBall of 1 gives side 1; any other value, 0 included, gives side 2.
    facts.possessionSide = row->jumpBall == 1 ? 1 : 2;
    const std::array<int, 2> coaches{row->home.coach, row->away.coach};
    NameLookups names(db);
    // An id of 0 names nobody, so the string stays empty and the frame prints the caption with no
    // value.
    if (row->delegate != 0)
        facts.commissioner = withCity(names.delegateName(row->delegate));
    for (size_t i = 0; i < row->referees.size(); ++i)
        if (row->referees[i] != 0)
            facts.referees[i] = withCity(names.refereeName(row->referees[i]));
    // Coaches go to index 1 (home) and 2 (away), leaving index 0 empty in the same way as teams.
    for (size_t i = 0; i < coaches.size(); ++i)
        if (coaches[i] != 0)
            facts.coaches[i + 1] = withoutCity(names.coachName(coaches[i]));
    return facts;
}

report::Frame matchFrame(const MatchFacts &facts, const QString &title, bool colour, const QString &pictureDirectory)
{
    report::Frame frame;
    frame.title = title;
    frame.match = facts.teams[1] + QStringLiteral(" - ") + facts.teams[2];
    // The venue follows the city only when it is present: city "Town" with venue "Hall" gives
    // "Town, Hall", and with no venue just "Town".
    const QString place = facts.venue.isEmpty() ? facts.city : facts.city + QStringLiteral(", ") + facts.venue;
    frame.facts = {
        {{QStringLiteral("Place:"), place},
         {QStringLiteral("Time:"), facts.start.toString(QStringLiteral("HH:mm"))},
         {QStringLiteral("Date:"), facts.start.toString(QStringLiteral("dd/MM/yyyy"))}},
        {{QStringLiteral("Spectators:"), QString::number(facts.spectators)},
         {QStringLiteral("Round:"), QStringLiteral("%1.").arg(facts.round)},
         {QStringLiteral("Commissioner:"), facts.commissioner}},
        {{QStringLiteral("Referee:"), facts.referees[0]},
         {QStringLiteral("Referee:"), facts.referees[1]},
         {QStringLiteral("Referee:"), facts.referees[2]}},
    };
    // The league line gets the extra text only when there is some, joined in the same way as the
    // place.
    frame.leagueLine = facts.extra.isEmpty() ? facts.league : facts.league + QStringLiteral(", ") + facts.extra;
    // QDir of an empty path refers to the current directory, so the emptiness check below is what
    // keeps a picture found there out of the frame.
    const QString picture = QDir(pictureDirectory).filePath(QString::fromLatin1(LeaguePictureName));
    if (!pictureDirectory.isEmpty() && QFileInfo::exists(picture))
        frame.leaguePicture = picture;
    // Two footer lines; the renderer sizes the footer from this count.
    frame.footer = {QStringLiteral("Quintara basketball statistics"),
                    QStringLiteral("Official statistics of match %1, made from the statisticians' records.")
                        .arg(facts.match)};
    frame.colour = colour;
    return frame;
}
