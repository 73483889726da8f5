#pragma once
// Lock files that several processes on one data directory take turns on.
// A lock that can never be taken (a directory in its place, a full disk, no
// permission) must not be waited for: the wait would never end.

#include <QLockFile>
#include <QString>

// Why `lock` (on `fileName`) was not taken by its last try: empty when
// another process holds it, so that waiting for it makes sense; else what
// stands in the way, in the system's words where it has them.
QString lockRefusal(const QLockFile &lock, const QString &fileName);

// Takes `lock`, waiting for another holder at most `patienceMs`; answers an
// empty text when it is taken, else why not.
QString takeLock(QLockFile &lock, const QString &fileName, int patienceMs);
