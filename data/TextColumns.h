#pragma once
// The database keeps its text in Windows-1250 (WIN1250), in columns of a
// fixed number of letters. The engine refuses a longer text or a letter the
// code page lacks with words that name neither the field nor the letter
// ("string right truncation", "Cannot transliterate character between
// character sets"), so texts are checked before they are written.

#include <QString>

namespace fb {
class Connection;
}

// What keeps `text` out of a text column of `limit` letters, said after the
// field's name ("is 32 letters long; it holds at most 25"); empty when it fits.
QString textColumnRefusal(const QString &text, int limit);

// The letters a text column of `table` holds, from the catalogue; 0 for
// another column.
int textColumnLength(fb::Connection &db, const QString &table, const QString &column);
