#pragma once
// What the benchmarks of several desks on one database share: a Firebird
// server of their own, the league's database before the round, and the
// environment of a program started beside them.

#include <QProcessEnvironment>
#include <QString>

class ReplayBench;

// A Firebird server of the benchmark's own (scripts/fbserver.sh), its root
// and databases under `directory`, on a loopback port that was free when it
// started (another program may hold any fixed one); stopped when this goes.
class PrivateFirebirdServer
{
public:
    // Throws when no server could be started.
    explicit PrivateFirebirdServer(const QString &directory);
    ~PrivateFirebirdServer();
    PrivateFirebirdServer(const PrivateFirebirdServer &) = delete;
    PrivateFirebirdServer &operator=(const PrivateFirebirdServer &) = delete;

    // The connection string of the database `fileName` in the server's directory.
    QString location(const QString &fileName) const;
    // The file itself, for its size.
    QString path(const QString &fileName) const;
    quint16 port() const { return port_; }

private:
    QString directory_;
    quint16 port_ = 0;
};

// The league's database before the round (its league, clubs and players, from
// one replay of the example match into a file under `directory`) as a backup
// file there, ready to be restored onto a server or into a shared file.
QString leagueBackup(const ReplayBench &bench, const QString &directory);

// This process's environment without the engine settings it made for itself:
// a desk or a server started beside it finds its own.
QProcessEnvironment environmentOfItsOwn();
