#pragma once
// The event records (DTT) of a stored match read as values: the course of the
// match, the points per period, the shots and the play by play.

#include "common/GameClock.h"

#include <QString>

#include <vector>

namespace fb {
class Connection;
}

// The fields of one event record that tell the course of the match.
struct RecordedEvent
{
    int number = 0;     // RBACTION
    int side = 0;       // HG: 1 home, 2 away, 3 the match
    int player = 0;     // NODR
    ClockReading clock{}; // P, M: the clock after the event
    int code = 0;       // RES
    int parameter = 0;  // PAR1: zone, type, opponent or entering player
    int seconds = 0;    // PAR2: the game second of a player change
    int points = 0;     // I1
    int attackType = 0; // PAR4
    int foulType = 0;   // LGTYPE

    bool operator==(const RecordedEvent &) const = default;
};

// The match's records in ascending RBACTION; a null column reads 0.
std::vector<RecordedEvent> readRecordedEvents(fb::Connection &db, int match);

// The points a side (HG as stored) scored in a period, in no particular order.
struct PeriodSidePoints
{
    int period = 0;
    int side = 0;
    int points = 0;
};
// One grouped read, not the match's rows.
std::vector<PeriodSidePoints> readPointsByPeriod(fb::Connection &db, int match);

// A record that names a parameter (zone, type, ...): its side as stored, the
// points made (I1) and missed (I2) and the parameter.
struct ParameterRecord
{
    int side = 0;
    int made = 0;
    int missed = 0;
    int parameter = 0;
};
std::vector<ParameterRecord> readParameterRecords(fb::Connection &db, int match);

// A player's event (codes 3 to 21) whose shirt number is on the side's
// roster, with the player's name and the event's symbol, in record order.
struct PlayByPlayEvent
{
    int period = 0, clockMinute = 0;
    int side = 0; // HG as stored
    QString firstName, surname;
    QString symbol; // AKCIJA.OZNAKA
    int attackType = 0;
    int defenceType = 0;
    int points = 0;
};
std::vector<PlayByPlayEvent> readPlayByPlay(fb::Connection &db, int match);
