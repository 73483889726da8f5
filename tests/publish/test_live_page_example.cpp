// The live page of the example match, replayed through the console, at the
// end of the second quarter and at the end of the match, against reference
// pages whose figures were checked against the console's box score (score
// by period, shooting, rebounds, assists, steals, turnovers, blocks, fouls,
// efficiency, minutes and the field-goal charts of both teams). The JSON feed
// read off each page against reference feeds checked the same way, and its
// "since" part.
#include "matchscript/MatchScript.h"
#include "app/MatchReplay.h"
#include "publish/LiveFeed.h"
#include "publish/LivePage.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLivePageExample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDatabase::prepareEngine(); }
    void pageAsChecked_data();
    void pageAsChecked();
};

void TestLivePageExample::pageAsChecked_data()
{
    QTest::addColumn<int>("scriptLines"); // of the example's script, 0 for all
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("feed");

    QTest::newRow("end of the second quarter") << 260 << u"example-second-quarter.htm"_s
                                               << u"example-second-quarter.json"_s;
    QTest::newRow("end of the match") << 0 << u"example-end.htm"_s << u"example-end.json"_s;
}

void TestLivePageExample::pageAsChecked()
{
    QFETCH(int, scriptLines);
    QFETCH(QString, reference);
    QFETCH(QString, feed);
    QStringList lines = QString::fromUtf8(fileBytes(QStringLiteral(QUINTARA_EXAMPLE_MATCH))).split(u'\n');
    if (scriptLines > 0)
        lines = lines.mid(0, scriptLines);
    const auto parsed = parseMatchScript(lines.join(u'\n'));
    QVERIFY(std::holds_alternative<MatchScript>(parsed));
    Sandbox sb;
    sb.dm();
    const MatchReplay::Outcome outcome = MatchReplay().run(std::get<MatchScript>(parsed));
    QVERIFY(outcome.succeeded());
    const QByteArray page = livePageBytes(LivePageBuilder(sb.dm().db()).build(outcome.matchId));
    const QByteArray expected = fileBytes(QStringLiteral(QUINTARA_LIVE_PAGE_REFERENCES "/") + reference);
    QVERIFY(!expected.isEmpty());
    if (page != expected) {
        const QList<QByteArray> got = page.split('\n'), want = expected.split('\n');
        for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
            QCOMPARE(got[i], want[i]);
    }
    QCOMPARE(page, expected);

    // The feed, labelled as match 1 by no desk.
    const QJsonObject got = LiveFeed(page, {1, false}).document();
    const QByteArray checked = fileBytes(QStringLiteral(QUINTARA_LIVE_PAGE_REFERENCES "/") + feed);
    if (qEnvironmentVariableIsSet("QUINTARA_WRITE_FEEDS")) { // to look at by hand before storing
        QFile out(feed);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(got).toJson(QJsonDocument::Indented));
    }
    QCOMPARE(got, QJsonDocument::fromJson(checked).object());
    // Since an event: exactly the later ones.
    const QJsonArray all = got.value(u"events"_s).toArray();
    for (int since : {0, 11, int(all.size()) - 3, int(all.size())}) {
        const QJsonObject part = liveFeedSince(got, since);
        QCOMPARE(part.value(u"since"_s).toInt(), since);
        QCOMPARE(part.value(u"events"_s).toArray(), QJsonArray::fromVariantList(all.toVariantList().mid(since)));
        QCOMPARE(part.value(u"eventCount"_s), got.value(u"eventCount"_s));
    }
}

QTEST_MAIN(TestLivePageExample)
#include "test_live_page_example.moc"
