#pragma once
// Reading a match file back, for a league checking a desk's file by eye and
// for the tests: the decoded values, or where and why the bytes are wrong.

#include "publish/QntFormat.h"

#include <variant>

class QIODevice;

struct QntReadError
{
    qint64 offset = 0; // the byte at which the file went wrong
    QString reason;

    QString text() const { return QStringLiteral("byte %1: %2").arg(offset).arg(reason); }
};

// Decodes a whole file. A short file, a wrong marker, a count or a length
// that the rest of the file or the largest match cannot hold, a flag other
// than 0 or 1, bytes after the last minute record and a file larger than the
// largest match answer the offset and the reason, in words that say which
// part of the file is wrong and what was expected; nothing else is assumed.
std::variant<QntMatch, QntReadError> readMatchStream(const QByteArray &bytes);
// The same from a device, read no further than needed: a device that does
// not begin with the marker is answered after its first 7 bytes, and one
// longer than the largest match file without reading it whole.
std::variant<QntMatch, QntReadError> readMatchFile(QIODevice &device);

// The decoded file as text: the header one field a line, then every event,
// player and minute record on a line of its own, each field named as
// docs/match-export.md names it.
QString qntMatchText(const QntMatch &match);
