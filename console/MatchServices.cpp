/*
 * Starts, on start(), the services that run beside an open match: the live page writer and the web
 * server when publishing, and the opening backup. Both the page writer and the server read the
 * match id through callbacks to the session, so they follow whichever match is open. The web
 * server publishes each page the writer emits, so startWebServer must run after the writer exists.
 */
#include "console/MatchServices.h"

#include "common/Messenger.h"
#include "console/MatchSession.h"
#include "data/DataModule.h"
#include "data/FbClient.h"
#include "data/MatchClaims.h"
#include "publish/LivePageWriter.h"
#include "publish/LiveServer.h"

#include <QTimer>

MatchServices::MatchServices(MatchSession &session, DataModule &module, Options options, QObject *parent)
    : QObject(parent), session_(session), module_(module), options_(std::move(options))
{
}

MatchServices::~MatchServices() = default;

void MatchServices::start()
{
    if (options_.publishing) {
        // The writer is parented to this object and rewrites the page soon after each matchChanged
        // of the session.
        livePage_ = new LivePageWriter(
            module_.db(), [this] { return session_.matchId(); }, options_.exportDirectory, this);
        connect(&session_, &MatchSession::matchChanged, livePage_, &LivePageWriter::writeSoon);
        startWebServer();
    }
    if (options_.openingBackup)
        startOpeningBackup();
}

void MatchServices::writePageNow()
{
    if (livePage_)
        livePage_->write();
}

void MatchServices::startWebServer()
{
    // The match on the web, for as long as the console is open.
    QString database;
    try {
        database = databaseIdentity(module_.db());
    } catch (const fb::Error &) {
        // Unknown: a taken port is then never taken for this database's server.
    }
    LiveServer *web = startLiveServer(
        options_.exportDirectory, database, options_.servingByDefault, [this] { return session_.matchId(); },
        [this](const QString &text) { emit webStatus(text); }, this);
    // A null server means nothing is published on the web; the page is still written.
    if (web)
        connect(livePage_, &LivePageWriter::pageWritten, web,
                [this, web](const QByteArray &page) { web->publish({session_.matchId(), true}, page); });
}

void MatchServices::startOpeningBackup()
{
    // Written in the pauses of the keying.
    openingBackup_.start(module_.options().databaseLocation, module_.dataFile(QStringLiteral("bkp_proba.gbk")),
                         module_.db().credentials(), [activity = &module_.activity()] { activity->waitForQuiet(); });
    // Polls every 200 ms. An empty optional means the backup is still running; an empty string
    // means it succeeded. Any other text is shown once, and the timer then stops.
    auto *watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this, watch] {
        const std::optional<QString> outcome = openingBackup_.takeOutcome();
        if (!outcome)
            return;
        watch->stop();
        if (!outcome->isEmpty())
            showError(diskFullNote(*outcome, module_.options().dataDirectory) +
                      QStringLiteral("The backup of the database could not be written: %1").arg(*outcome));
    });
    watch->start(200);
}
