#pragma once
// The player and team statistics reports beside the basic box score:
// roster, turnovers, points by players, rebounds, fouls, second attack and
// fast break, points from the paint, points comparison by quarters, and the
// starters and bench comparison. Built from the match's stored rows.

#include "reports/ReportChoice.h"
#include "reports/ScoreFlow.h"

report::Content buildRoster(fb::Connection &db, const MatchReportRequest &request);
// Its parameters line describes the choice it counts ("At the moment" for the whole match).
report::Content buildTurnovers(fb::Connection &db, const MatchReportRequest &request, const ReportChoice &choice);
report::Content buildPointsByPlayers(fb::Connection &db, const MatchReportRequest &request);
report::Content buildRebounds(fb::Connection &db, const MatchReportRequest &request);
report::Content buildFouls(fb::Connection &db, const MatchReportRequest &request);
report::Content buildSecondAttackFastBreak(fb::Connection &db, const MatchReportRequest &request);
report::Content buildPaint(fb::Connection &db, const MatchReportRequest &request);
report::Content buildPointsComparison(fb::Connection &db, const MatchReportRequest &request);
report::Content buildStartersBench(fb::Connection &db, const MatchReportRequest &request);

// 100 × part / whole to the nearest whole number, halves to the even
// neighbour; 0 when the whole is 0.
int percent(int part, int whole);
