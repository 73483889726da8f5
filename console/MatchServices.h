#pragma once
// What runs beside an open match, without a window: the live page written
// after every change of the match, the match on the web, and the server
// backup of the database taken while the statistician starts work. Whatever
// becomes of them is said once; the keying goes on. The console, a replay or
// a test makes one beside its session.

#include "data/BackgroundBackup.h"

#include <QObject>
#include <QString>

class LivePageWriter;
class MatchSession;
class DataModule;

class MatchServices final : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // Where the live page goes; nothing is published without it (an
        // export directory that was not there at start).
        QString exportDirectory;
        bool publishing = false;
        // On the web without QUINTARA_LIVE_LISTEN: a console is, a replay only when asked.
        bool servingByDefault = true;
        // The server backup at opening.
        bool openingBackup = true;
    };

    MatchServices(MatchSession &session, DataModule &module, Options options, QObject *parent = nullptr);
    ~MatchServices() override;

    // Starts them, once whoever shows webStatus listens.
    void start();

    // Writes the live page now (the console shows the match).
    void writePageNow();

signals:
    // Where the match is on the web, or why it is not.
    void webStatus(const QString &text);

private:
    void startWebServer();
    void startOpeningBackup();

    MatchSession &session_;
    DataModule &module_;
    Options options_;
    LivePageWriter *livePage_ = nullptr;
    BackgroundBackup openingBackup_;
};
