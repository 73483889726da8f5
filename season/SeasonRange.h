#pragma once
// Which matches a season covers: a league's matches, optionally only those
// played between two dates (both included) or in a stretch of rounds.

#include <QDate>

#include <QString>

#include <optional>
#include <stdexcept>

struct SeasonRange
{
    int league = 0;
    std::optional<QDate> from = {}, to = {};
    std::optional<int> fromRound = {}, toRound = {};

    bool operator==(const SeasonRange &) const = default;
};

// The range in words: "all matches", "rounds 3 to 7", "1 Mar 2026 to 30 Apr 2026".
QString rangeText(const SeasonRange &range);

// Why a season's output could not be made (no such league, player or match), in one line.
class SeasonError : public std::runtime_error
{
public:
    explicit SeasonError(const QString &reason) : std::runtime_error(reason.toStdString()) {}
    QString reason() const { return QString::fromStdString(what()); }
};
