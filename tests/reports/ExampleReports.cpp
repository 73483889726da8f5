/*
 * Shared helpers for the report tests, built on the example match. replayExampleMatch() parses the
 * example script, replays it and returns the stored match number, or 0 after failing the running
 * test. compareWithReference() checks a report's text against a reference file and reports the
 * first line where they differ.
 */
#include "reports/ExampleReports.h"

#include "matchscript/MatchScript.h"
#include "app/MatchReplay.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int replayExampleMatch()
{
    // An unreadable file gives empty bytes, which then fail to parse.
    const auto parsed = parseMatchScript(QString::fromUtf8(fileBytes(QStringLiteral(QUINTARA_EXAMPLE_MATCH))));
    if (!std::holds_alternative<MatchScript>(parsed)) {
        QTest::qFail("the example match does not parse", __FILE__, __LINE__);
        return 0;
    }
    const MatchReplay::Outcome outcome = MatchReplay().run(std::get<MatchScript>(parsed));
    if (!outcome.succeeded()) {
        QTest::qFail("the example match was refused", __FILE__, __LINE__);
        return 0;
    }
    return outcome.matchId;
}

void compareWithReference(const QString &text, const QString &reference)
{
    const QString expected = QString::fromUtf8(fileBytes(QStringLiteral(QUINTARA_REPORT_REFERENCES "/") + reference));
    if (text != expected) {
        QFile made(QDir::current().filePath(reference));
        if (made.open(QIODevice::WriteOnly))
            made.write(text.toUtf8());
        const QStringList got = text.split(u'\n'), want = expected.split(u'\n');
        // Shows the first differing line; if every shared line matches, the whole-text QCOMPARE
        // catches a difference in line count.
        for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
            QCOMPARE(got[i], want[i]);
    }
    QCOMPARE(text, expected);
}
