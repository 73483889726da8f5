/*
 * Drives a headless Chromium with its own profile directory through the DevTools protocol. start
 * reads the debugging port the browser prints on stderr, asks its /json/list endpoint for the
 * targets and opens a WebSocket to the first page target. open and evaluate send numbered commands
 * through call, and the message handler keeps the value of the reply whose id matches the last
 * command sent. facts reads names, score, clock and one box-score cell from the shown page;
 * expectedFacts pulls values in the same order from a published page, so the two lists can be
 * compared.
 */
#include "ViewerBrowser.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

QString pageValue(const QByteArray &page, const QString &id, int n)
{
    // The DIV's text runs to the end of its line; its fields are split on ";" and the n-th,
    // counted from 1, is percent-decoded. A missing DIV or field gives an empty string.
    const QRegularExpression line(u"<DIV id=%1>([^\r\n]*)</DIV>"_s.arg(id));
    const QString values = line.match(QString::fromUtf8(page)).captured(1);
    return QUrl::fromPercentEncoding(values.split(u';').value(n - 1).toUtf8());
}

QStringList expectedFacts(const QByteArray &page, const QString &clock)
{
    // The order follows facts(): the first fields of d and g, their 11th fields, the clock
    // supplied by the caller, then the 4th field of d1.
    return {pageValue(page, u"d"_s, 1), pageValue(page, u"g"_s, 1), pageValue(page, u"d"_s, 11),
            pageValue(page, u"g"_s, 11), clock, pageValue(page, u"d1"_s, 4)};
}

ViewerBrowser::ViewerBrowser()
{
    browser_.setProgram(QStandardPaths::findExecutable(u"chromium"_s));
    // Port 0 has the browser pick a free port and print it, which is why start reads the port from
    // stderr.
    browser_.setArguments({u"--headless"_s, u"--no-sandbox"_s, u"--disable-gpu"_s, u"--no-first-run"_s,
                           u"--remote-debugging-port=0"_s, u"--user-data-dir="_s + profile_.path(),
                           u"--window-size=1920,1080"_s, u"about:blank"_s});
}

ViewerBrowser::~ViewerBrowser()
{
    browser_.kill();
    // Waiting after the kill makes sure the process has exited before the object goes away.
    browser_.waitForFinished();
}

QString ViewerBrowser::start()
{
    browser_.start();
    QByteArray said;
    QElapsedTimer t;
    t.start();
    const QRegularExpression listening(u"DevTools listening on ws://[^:]+:(\\d+)/"_s);
    QRegularExpressionMatch m;
    // Stderr may arrive in pieces, so it is collected and searched again every 200 ms, for up to
    // 30 s.
    while (!(m = listening.match(QString::fromUtf8(said))).hasMatch() && t.elapsed() < 30000) {
        browser_.waitForReadyRead(200);
        said += browser_.readAllStandardError();
    }
    // The error includes the last 500 bytes the browser wrote, to show why it failed.
    if (!m.hasMatch())
        return u"the browser did not open its DevTools port: "_s + QString::fromUtf8(said.right(500));
    QNetworkAccessManager net;
    std::unique_ptr<QNetworkReply> reply(net.get(QNetworkRequest(QUrl(u"http://127.0.0.1:%1/json/list"_s.arg(m.captured(1))))));
    // qWait keeps the event loop running so the network reply can finish; after 10 s the code goes
    // on with whatever has arrived.
    for (t.restart(); !reply->isFinished() && t.elapsed() < 10000;)
        QTest::qWait(20);
    for (const QJsonValue &target : QJsonDocument::fromJson(reply->readAll()).array())
        if (target[u"type"_s].toString() == u"page"_s) {
            page_.open(QUrl(target[u"webSocketDebuggerUrl"_s].toString()));
            for (t.restart(); page_.state() != QAbstractSocket::ConnectedState && t.elapsed() < 10000;)
                QTest::qWait(20);
            // Only the reply carrying the id of the last command is kept; events and replies to
            // earlier commands are ignored.
            QObject::connect(&page_, &QWebSocket::textMessageReceived, [this](const QString &text) {
                const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
                if (message[u"id"_s].toInt() == asked_)
                    answer_ = message[u"result"_s].toObject()[u"result"_s].toObject()[u"value"_s].toString();
            });
            // An empty string means the browser is ready.
            return {};
        }
    return u"the browser has no page"_s;
}

// The navigate command is only sent; nothing here waits for the page to load.
void ViewerBrowser::open(const QUrl &url) { call(u"Page.navigate"_s, {{u"url"_s, url.toString()}}); }

QString ViewerBrowser::evaluate(const QString &expression)
{
    // Clearing the answer first means the loop waits for this reply and not an earlier one; after
    // 5 s with no reply the result is an empty string.
    answer_.reset();
    call(u"Runtime.evaluate"_s, {{u"expression"_s, expression}, {u"returnByValue"_s, true}});
    QElapsedTimer t;
    t.start();
    while (!answer_ && t.elapsed() < 5000)
        QTest::qWait(5);
    return answer_.value_or(QString());
}

QStringList ViewerBrowser::facts()
{
    // Names, score, clock line, the points in the home team's first row.
    const QString shown = evaluate(QLatin1String(
        "JSON.stringify([document.getElementById('homeName').textContent,"
        " document.getElementById('awayName').textContent, document.getElementById('homePts').textContent,"
        " document.getElementById('awayPts').textContent, document.getElementById('clock').textContent,"
        " (document.querySelector('#boxHome tr[data-shirt] td:nth-child(3)') || {}).textContent || ''])"));
    return QJsonDocument::fromJson(shown.toUtf8()).toVariant().toStringList();
}

void ViewerBrowser::call(const QString &method, const QJsonObject &params)
{
    // Pre-incrementing asked_ gives each command a new id, and the message handler matches replies
    // against it.
    page_.sendTextMessage(QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"id"_s, ++asked_}, {u"method"_s, method}, {u"params"_s, params}})
            .toJson(QJsonDocument::Compact)));
}
