#pragma once
// A league's season on the web: self-contained HTML pages (standings,
// players, leaders; every text escaped) and the season as JSON, made from
// one Season value. The league server serves them under /league/ID/.

#include <QByteArray>

struct Season;

enum class LeaguePage { Standings, Players, Leaders };

QByteArray seasonJson(const Season &season);
QByteArray leaguePageHtml(const Season &season, LeaguePage page);
