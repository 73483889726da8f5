#pragma once
// The season's reports in the reports' frame (A4, PDF, preview, print):
// "Standings", "Season players", "Season teams", "Leaders", a player's
// "Game log" and a match's "Advanced" figures; and which name --report
// gives each.

#include "reports/ReportContent.h"

#include <QString>
#include <QStringList>

struct Season;
struct GameLog;
struct MatchAdvanced;
namespace fb {
class Connection;
}

report::Content StandingsReport(const Season &season);
report::Content SeasonPlayersReport(const Season &season);
report::Content SeasonTeamsReport(const Season &season);
report::Content LeadersReport(const Season &season);
report::Content GameLogReport(const GameLog &log);
// In the match's own frame; `pictureDirectory` may hold the league picture.
report::Content AdvancedReport(fb::Connection &db, const MatchAdvanced &advanced, const QString &pictureDirectory);

// The --report names of the season: "standings", "season-players",
// "season-teams", "leaders" (of a league), "game-log" (of a player),
// "advanced" (of a match).
QStringList SeasonReportNames();
// The league reports by name; an empty content for another name.
report::Content SeasonReport(const Season &season, const QString &name);
