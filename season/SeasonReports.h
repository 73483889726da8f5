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

report::Content standingsReport(const Season &season);
report::Content seasonPlayersReport(const Season &season);
report::Content seasonTeamsReport(const Season &season);
report::Content leadersReport(const Season &season);
report::Content gameLogReport(const GameLog &log);
// In the match's own frame; `pictureDirectory` may hold the league picture.
report::Content advancedReport(fb::Connection &db, const MatchAdvanced &advanced, const QString &pictureDirectory);

// The --report names of the season: "standings", "season-players",
// "season-teams", "leaders" (of a league), "game-log" (of a player),
// "advanced" (of a match).
QStringList seasonReportNames();
// The league reports by name; an empty content for another name.
report::Content seasonReport(const Season &season, const QString &name);
