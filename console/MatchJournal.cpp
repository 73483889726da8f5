#include "console/MatchJournal.h"

#include "common/AppPaths.h"
#include "common/Messenger.h"
#include "data/BoxScore.h"
#include "data/FbClient.h"
#include "data/MatchRecord.h"
#include "data/MatchRoster.h"
#include "data/RulesEngine.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <unistd.h>

namespace {

// A person the match names by key; nothing for an empty key or a missing row.
std::optional<ScriptPerson> person(const QVariant &key, PersonName (NameLookups::*lookup)(int), NameLookups &names)
{
    if (key.isNull())
        return std::nullopt;
    const PersonName name = (names.*lookup)(key.toInt());
    if (name.surname.isEmpty())
        return std::nullopt;
    return ScriptPerson{name.surname, name.firstName, name.city};
}

QString rosterKey(int side, int number, const ScriptPerson &p)
{
    return QStringLiteral("%1 %2 %3 %4").arg(side).arg(number).arg(p.surname, p.firstName);
}

// Writes `bytes` whole and through to the disk; answers the system's reason
// when it could not. A disk that takes part of a write says nothing of why:
// the rest is written again, which fails with the reason (a full disk).
QString writeThrough(QFile &file, const QByteArray &bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 wrote = file.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0)
            return file.errorString();
        done += wrote;
    }
    if (::fsync(file.handle()) != 0)
        return qt_error_string(errno);
    return QString();
}

} // namespace

ScriptHeader readScriptHeader(fb::Connection &db, int matchId)
{
    ScriptHeader h;
    const std::optional<DefinedMatch> match = readDefinedMatch(db, matchId);
    if (!match)
        return h;
    h.league = match->league.trimmed();
    h.home = match->home.trimmed();
    h.away = match->away.trimmed();
    NameLookups names(db);
    for (int side = 0; side < 2; ++side)
        h.coaches[size_t(side)] = person(match->coaches[size_t(side)], &NameLookups::coachName, names);
    for (const QVariant &key : match->referees)
        if (const auto referee = person(key, &NameLookups::refereeName, names))
            h.referees << *referee;
    h.delegate = person(match->delegate, &NameLookups::delegateName, names);
    for (const QVariant &key : match->statisticians)
        if (const auto statistician = person(key, &NameLookups::statisticianName, names))
            h.statisticians << *statistician;

    auto fact = [&](const char *name, const QVariant &value) {
        if (!value.isNull() && !value.toString().trimmed().isEmpty())
            h.facts.insert(QLatin1String(name), value.toString().trimmed());
    };
    fact("caption", match->caption);
    fact("round", match->round);
    if (match->start.isValid()) {
        h.facts.insert(QStringLiteral("date"), match->start.date().toString(Qt::ISODate));
        h.facts.insert(QStringLiteral("time"), match->start.time().toString(QStringLiteral("HH:mm")));
    }
    fact("city", match->city);
    fact("hall", match->hall);
    fact("spectators", match->spectators);
    fact("extra", match->extra);
    fact("playoff", match->playoff);
    if (!match->colours[0].isNull() && !match->colours[1].isNull())
        h.colors = std::array<int, 2>{match->colours[0].toInt(), match->colours[1].toInt()};

    const std::array<QList<RosterName>, 2> roster = rosterNames(db, matchId);
    for (size_t side = 0; side < roster.size(); ++side)
        for (const RosterName &player : roster[side])
            h.players[side] << ScriptPlayer{player.shirtNumber, {player.surname, player.firstName, {}, 0}};
    // The starters are the rules engine's starter events in force.
    h.starters = RulesEngine(db).startersInForce(matchId);
    return h;
}

MatchJournal::MatchJournal(fb::Connection &db, QString directory) : db_(db), directory_(std::move(directory))
{
    // Space freed while nothing is keyed: the lines go to the disk all the same.
    retry_.setInterval(2000);
    QObject::connect(&retry_, &QTimer::timeout, [this] {
        if (unwritten_.isEmpty())
            retry_.stop();
        else
            write(QString());
    });
}

MatchJournal::~MatchJournal() { close(); }

QString MatchJournal::directory(const QString &databaseLocation, const QString &dataDirectory)
{
    return AppPaths::isServerLocation(databaseLocation) ? dataDirectory : QFileInfo(databaseLocation).absolutePath();
}

QString MatchJournal::fileName(int matchId) const
{
    return QDir(directory_).filePath(QStringLiteral("journal-%1.qms").arg(matchId));
}

void MatchJournal::open(int matchId, bool newMatch)
{
    close();
    match_ = matchId;
    failureShown_ = false;
    headerWritten_ = false;
    unjournaled_ = false;
    roster_.clear();
    waiting_.clear();
    const QString name = fileName(matchId);
    if (newMatch && QFile::exists(name)) {
        // A number used again by a new database: the older journal is kept aside.
        QString aside = name + QStringLiteral(".old");
        for (int n = 2; QFile::exists(aside); ++n)
            aside = name + QStringLiteral(".old%1").arg(n);
        QFile::rename(name, aside);
    }
    file_.setFileName(name);
    if (file_.exists() && file_.size() > 0 && file_.open(QIODevice::ReadOnly)) {
        QByteArray written = file_.readAll();
        file_.close();
        // A line cut short by a crash was never reported as recorded: it goes.
        if (!written.endsWith('\n')) {
            written.truncate(written.lastIndexOf('\n') + 1);
            file_.resize(written.size());
        }
        headerWritten_ = true;
        const auto script = parseMatchScript(QString::fromUtf8(written));
        if (const auto *read = std::get_if<MatchScript>(&script)) {
            rememberRoster(read->header);
            for (const ScriptEntry &e : read->entries)
                if (e.kind == ScriptEntry::Kind::RosterPlayer)
                    roster_ << rosterKey(e.side, e.number, e.person);
        }
    } else if (!newMatch) {
        unjournaled_ = RulesEngine(db_).anyEventBeyondOpening(matchId);
    }
}

void MatchJournal::close()
{
    if (!unwritten_.isEmpty())
        write(QString()); // a last try for lines a full disk held back
    unwritten_.clear();
    retry_.stop();
    if (file_.isOpen())
        file_.close();
    match_ = -1;
}

void MatchJournal::rememberRoster(const ScriptHeader &header)
{
    for (int side = 1; side <= 2; ++side)
        for (const ScriptPlayer &p : header.players[size_t(side - 1)])
            roster_ << rosterKey(side, p.number, p.person);
}

void MatchJournal::writeHeader()
{
    const ScriptHeader header = readScriptHeader(db_, match_);
    rememberRoster(header);
    QString text = QStringLiteral("# Quintara journal of match %1, begun %2\n")
                       .arg(match_)
                       .arg(QDateTime::currentDateTime().toString(Qt::ISODate)) +
                   scriptHeaderText(header);
    if (unjournaled_)
        text += QStringLiteral("# the events before this line were recorded without a journal\n");
    headerWritten_ = true; // on the disk now, or with the next line that can be written
    write(text);
}

void MatchJournal::begin()
{
    if (match_ < 0 || headerWritten_)
        return;
    writeHeader();
    for (const QString &line : std::exchange(waiting_, {}))
        write(line + QLatin1Char('\n'));
}

void MatchJournal::starterRecorded(int side)
{
    if (match_ < 0)
        return;
    if (!headerWritten_)
        return begin(); // the header names the starters recorded so far
    const QList<int> five = RulesEngine(db_).startersInForce(match_)[Side(side).index()];
    if (five.size() == 5)
        append({.kind = ScriptEntry::Kind::Starters, .side = side, .five = five});
}

void MatchJournal::append(const ScriptEntry &entry)
{
    if (match_ < 0)
        return;
    if (!headerWritten_) {
        // Until the match's first event the colours are the header's, and
        // other choices wait for it.
        if (!RulesEngine(db_).anyEvent(match_)) {
            if (entry.kind != ScriptEntry::Kind::Color)
                waiting_ << scriptLine(entry);
            return;
        }
        begin();
    }
    if (entry.kind == ScriptEntry::Kind::RosterPlayer)
        roster_ << rosterKey(entry.side, entry.number, entry.person);
    write(scriptLine(entry) + QLatin1Char('\n'));
}

void MatchJournal::appendRosterChanges()
{
    if (match_ < 0 || !headerWritten_)
        return; // the header, when it is written, holds the roster
    const ScriptHeader now = readScriptHeader(db_, match_);
    for (int side = 1; side <= 2; ++side)
        for (const ScriptPlayer &p : now.players[size_t(side - 1)])
            if (!roster_.contains(rosterKey(side, p.number, p.person)))
                append({.kind = ScriptEntry::Kind::RosterPlayer, .side = side, .number = p.number, .person = p.person});
}

bool MatchJournal::write(const QString &text)
{
    // Lines that could not be written (a full disk) wait here and go first
    // when the disk takes them again, so the journal has no gap.
    unwritten_ += text.toUtf8();
    if (!file_.isOpen() && !file_.open(QIODevice::Append | QIODevice::Unbuffered)) {
        if (!retry_.isActive())
            retry_.start();
        return failed(file_.errorString());
    }
    const qint64 whole = file_.size();
    // On the disk before the entry is reported: a crash right after loses nothing reported.
    if (const QString reason = writeThrough(file_, unwritten_); !reason.isEmpty()) {
        file_.resize(whole); // no line cut short in the middle of the journal
        file_.close();
        if (!retry_.isActive())
            retry_.start();
        return failed(reason);
    }
    unwritten_.clear();
    retry_.stop();
    if (failureShown_)
        showInformation(QStringLiteral("The match journal %1 is written again.")
                            .arg(QDir::toNativeSeparators(file_.fileName())));
    failureShown_ = false;
    return true;
}

bool MatchJournal::failed(const QString &reason)
{
    if (!failureShown_) {
        const AfterStoredWork entryStored;
        showError(diskFullNote(reason, directory_) +
                  QStringLiteral("The match journal %1 can not be written: %2\nIts lines are kept and written "
                                 "as soon as the disk takes them.")
                      .arg(QDir::toNativeSeparators(file_.fileName()), reason));
        failureShown_ = true;
    }
    return false;
}
