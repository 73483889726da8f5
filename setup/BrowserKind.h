#pragma once

// The reference lists a browser shows.
enum class BrowserKind { Players, PlayerPositions, Coaches, Referees, Delegates, Statists, CoachRoles, Teams, Leagues };
