#pragma once
// The season's tables as CSV files for spreadsheets: RFC 4180 (fields with a
// comma, a quote or a line break in double quotes, quotes doubled, CRLF
// line ends), UTF-8, a header row, a dot as the decimal mark. Every column
// is listed in docs/season.md.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct Season;
namespace fb {
class Connection;
}

// A table as CSV bytes.
QByteArray csvDocument(const QStringList &header, const std::vector<QStringList> &rows);

// "standings", "season-players", "season-teams", "leaders".
QStringList seasonCsvNames();
// The header row of a season CSV.
QStringList seasonCsvHeader(const QString &name);
// The file of one of seasonCsvNames(); empty for another name.
QByteArray seasonCsv(const Season &season, const QString &name);

// "box-score": a match's players and each side's totals.
QStringList boxScoreCsvHeader();
// Raises SeasonError for a match that does not exist.
QByteArray boxScoreCsv(fb::Connection &db, int match);
