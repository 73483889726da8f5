#pragma once
// The match row (UTAKMICA): what the console writes into it, the row as
// stored with its league and clubs, and a match taken back whole.

#include "data/Side.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace fb {
class Connection;
}

// The match row with the names of its league and clubs, as the reports, the
// live page and the export read it. Null columns read as 0 or empty text.
struct MatchRow
{
    struct Team
    {
        QString name;         // KLUB.NAZIV
        QString registration; // KLUB.EBR
        int coach = 0;        // ID_TRENER1 / ID_TRENER2
        int colour = 0;       // BOJAD / BOJAG, 0x00BBGGRR
    };

    int leagueMainId = 0;
    QString leagueName, leagueSymbol;
    Team home, away;
    int round = 0;
    QString city, hall;
    QDateTime start;
    int audience = 0;
    QString result;
    int delegate = 0;
    std::array<int, 3> referees{};
    std::array<int, 2> statisticians{};
    int playoff = 0;
    QString extra;
    int jumpBall = 0; // the side holding the jump-ball possession, 0 when none

    const Team &team(Side side) const { return side.isHome() ? home : away; }
};

// Nothing when the match does not exist; a failed read throws fb::Error.
std::optional<MatchRow> readMatchRow(fb::Connection &db, int match);

// The match row as the match definition wrote it, with the names of its
// league and clubs; a column left empty stays a null value.
struct DefinedMatch
{
    QString league, home, away;
    std::array<QVariant, 2> coaches; // home, away
    std::array<QVariant, 3> referees;
    QVariant delegate;
    std::array<QVariant, 2> statisticians;
    QVariant caption, round;
    QDateTime start;
    QVariant city, hall, spectators, extra, playoff;
    std::array<QVariant, 2> colours; // home, away
};

// Nothing when the match, its league or one of its clubs is missing.
std::optional<DefinedMatch> readDefinedMatch(fb::Connection &db, int match);

// JUMPBAL: the side holding the jump-ball possession.
void setJumpBall(fb::Connection &db, int match, Side side);
// -1 when the match does not exist or names no side yet.
int jumpBall(fb::Connection &db, int match);

// The match definition's columns of a new match row; answers its number.
int insertMatch(fb::Connection &db, const QStringList &columns, const QVariantList &values);
// The given columns of the match row; the others stay as they are.
void updateMatch(fb::Connection &db, int match, const QStringList &columns, const QVariantList &values);

// REZULTAT: "CLOSED INCORRECTLY" while a console has the match open, then the
// score or "NOT FINISHED".
void setMatchResult(fb::Connection &db, int match, const QString &result);
// A team colour, 0x00BBGGRR.
void setTeamColour(fb::Connection &db, int match, Side side, int value);

// Deletes the match and everything recorded for it (its event records, the
// deleted ones too, the rules engine's events, the roster, the plus-minus
// and its history) in one statement. The league, clubs and people it names
// stay: other matches and other desks on the same database may use them.
void withdrawMatch(fb::Connection &db, int match);
