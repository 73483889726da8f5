#pragma once
// A league's season on the web: self-contained HTML pages (standings,
// players, leaders; every text escaped) and the season as JSON, made from
// one Season value. The league server serves them under /league/ID/.

#include <QByteArray>

struct Season;

enum class LeaguePage { Standings, Players, Leaders };

QByteArray SeasonJson(const Season &season);
QByteArray LeaguePageHtml(const Season &season, LeaguePage page);
