#include "console/MatchSession.h"

#include "common/MatchState.h"
#include "common/Messenger.h"
#include "data/ActionCodes.h"
#include "data/DataModule.h"
#include "data/FbClient.h"
#include "data/MatchRecord.h"
#include "data/MatchRoster.h"
#include "data/PlusMinus.h"

#include <QFileInfo>
#include <QTime>

#include <algorithm>

namespace {

const QString ClosedIncorrectly = QStringLiteral("CLOSED INCORRECTLY");

using ScriptKind = ScriptEntry::Kind;

// The journal's line of a recorded entry.
ScriptEntry journalEntry(const EventEntry &e, int foulType)
{
    ScriptEntry s{.kind = ScriptKind::Event, .side = e.side, .number = e.player, .code = e.code,
                  .parameter = e.parameter, .foulType = foulType, .seconds = e.seconds};
    switch (e.code) {
    case EvMinuteChange: s.kind = ScriptKind::MinuteChange; break;
    case EvTimeOut: s.kind = ScriptKind::TimeOut; break;
    case EvTeamOffence: case EvTeamDefence: case EvTeamTurnover: s.kind = ScriptKind::TeamEvent; break;
    case EvJumpBall: s.kind = ScriptKind::JumpBall; break;
    default: break;
    }
    return s;
}

bool isMadeShot(int code) { return code == EvMade1 || code == EvMade2 || code == EvMade3; }
bool isMissedShot(int code) { return code == EvMiss1 || code == EvMiss2 || code == EvMiss3; }
int shotValue(int code) { return (code - EvMade1) / 2 + 1; }
// The rules engine moves the clock row on these entries only.
bool movesClock(int code) { return code == EvMinuteChange || code == EvOverTime; }

// Events after which play goes on as a normal attack.
bool endsAttack(int code)
{
    switch (code) {
    case EvMade1: case EvMade2: case EvMade3: case EvReboundDefence: case EvSteal: case EvTurnover:
    case EvPersonalFoul: case EvTechnicalPlayer: case EvTimeOut:
        return true;
    default:
        return false;
    }
}

} // namespace

MatchSession::MatchSession(DataModule &module)
    : dm_(module), desk_(module.db()), store_(module.db()), statistics_(module.db()), rules_(module.db()), tables_(module.db()),
      journal_(module.db(), MatchJournal::directory(module.options().databaseLocation, module.options().dataDirectory)),
      readings_(module.db(), tables_, store_, rules_, module.actionCodes(), matchId_)
{
}

bool MatchSession::claimMatch()
{
    try {
        if (desk_.claim(matchId_))
            return true;
    } catch (const fb::Error &e) {
        showError(QStringLiteral("The match %1 could not be opened: %2").arg(matchName_, e.text()));
        return false;
    }
    showError(QStringLiteral("The match %1 is being recorded at another desk (%2). One desk records a match: "
                             "close its console there first.")
                  .arg(matchName_, desk_.holder()));
    return false;
}

void MatchSession::resetWorkingTables()
{
    readings_.forget();
    tables_.empty();
    dm_.db().commitRetaining();
}

bool MatchSession::loadMatchRow(int matchId)
{
    state_ = MatchState(); // nothing of the match open before
    const QList<QVariantMap> rows =
        dm_.table(QStringLiteral("tMatch")).rows(dm_.db(), QStringLiteral("T.ID_UTAKMICA = ?"), {matchId});
    if (rows.isEmpty()) {
        showError(QStringLiteral("Error! Can not find match!"));
        return false;
    }
    const QVariantMap &row = rows.first();
    matchId_ = matchId;
    matchName_ = row.value(QStringLiteral("NAZIV")).toString();
    homeName_ = row.value(QStringLiteral("KLUB1")).toString();
    awayName_ = row.value(QStringLiteral("KLUB2")).toString();
    const QVariant home = row.value(QStringLiteral("BOJAD")), away = row.value(QStringLiteral("BOJAG"));
    homeColor_ = home.isValid() ? home.toInt() : 0xFFFFFF;
    awayColor_ = away.isValid() ? away.toInt() : 0xFFFFFF;
    return true;
}

void MatchSession::setResult(const QString &result)
{
    // Called while the console opens and closes: a database that cannot
    // write (a full disk) is said, and the console still opens or closes.
    try {
        setMatchResult(dm_.db(), matchId_, result);
        dm_.db().commitRetaining();
    } catch (const fb::Error &e) {
        try {
            dm_.db().rollbackRetaining();
        } catch (const fb::Error &) {
        }
        showError(QStringLiteral("The result of the match could not be stored: %1").arg(e.text()));
    }
}

bool MatchSession::openExistingMatch(int matchId)
{
    if (!loadMatchRow(matchId) || !claimMatch())
        return false;
    setResult(ClosedIncorrectly);
    // The rules engine rebuilds the clock row, one statistic line per roster
    // player, and the players on court from the match's events.
    readings_.forget();
    tables_.resetClock();
    rules_.rebuildWorkingTables(matchId_);
    dm_.db().commitRetaining();
    journal_.open(matchId_, false);
    prepareCalls();
    return true;
}

bool MatchSession::openNewMatch(int matchId)
{
    if (!loadMatchRow(matchId) || !claimMatch())
        return false;
    readings_.forget();
    tables_.resetClock();
    setResult(ClosedIncorrectly);
    journal_.open(matchId_, true);
    prepareCalls();
    return true;
}

void MatchSession::prepareCalls()
{
    try {
        rules_.prepare();
    } catch (const fb::Error &) {
        // Each is prepared at its first run then, which says what fails.
    }
}

void MatchSession::resetShowingState()
{
    log_.invalidate();
    readings_.forgetCounts();
    readings_.forget();
    fouls_.reset();
    eventCounter_ = 0;
    reloadRoster();
    refreshCourtPanels();
}

void MatchSession::reloadRoster()
{
    fillRosterTables(state_, readMatchRoster(dm_.db(), matchId_));
}

BoxScoreSet MatchSession::boxScore()
{
    BoxScoreSet box = readings_.boxScore();
    for (int side : {1, 2})
        box.markOnCourt(side, state_.onCourt(side));
    return box;
}

std::array<QHash<int, int>, 2> MatchSession::plusMinusBalances() { return readings_.plusMinusBalances(); }

std::array<QHash<int, TimeOnCourt>, 2> MatchSession::timesOnCourt()
{
    const MatchClock now = clock();
    return StatLines(dm_.db()).playingTimes(matchId_, state_, elapsedSeconds(now.period, now.minute, 0));
}

std::array<MatchSession::TimeOutCount, 2> MatchSession::timeOutsOfHalf()
{
    const MatchClock now = clock();
    const DttCondition all = DttCondition(matchId_).equals(DttColumn::RES, EvTimeOut);
    DttCondition timeOuts = all;
    if (now.period > RegularPeriods)
        timeOuts.equals(DttColumn::P, now.period);
    else if (now.period <= 2)
        timeOuts.atMost(DttColumn::P, 2);
    else
        timeOuts.atLeast(DttColumn::P, 3).atMost(DttColumn::P, RegularPeriods);
    const std::array<int, 2> taken = store_.countBySide(timeOuts);
    const std::array<int, 2> lastTwoMinutes =
        store_.countBySide(DttCondition(all).equals(DttColumn::P, RegularPeriods).atMost(DttColumn::M, 1));
    std::array<TimeOutCount, 2> counts;
    for (size_t i : {0u, 1u})
        counts[i] = {taken[i], ::timeOutsLeft(now, taken[i], lastTwoMinutes[i])};
    return counts;
}

void MatchSession::reloadMatchRow()
{
    if (loadMatchRow(matchId_))
        announce(MatchChange::Details);
}

void MatchSession::changed(MatchChanges what)
{
    readings_.forget();
    // Only an added event leaves the events in force and the counts as they
    // were below it.
    if (what & ~MatchChanges(MatchChange::EventAdded | MatchChange::Clock | MatchChange::Details | MatchChange::Colours))
        readings_.forgetCounts();
    if (what & MatchChange::EventsWithdrawn)
        recountRecords();
    announce(what);
}

void MatchSession::rosterEdited()
{
    journal_.appendRosterChanges();
    reloadRoster();
    saveAndCopy();
    changed(MatchChange::Roster);
}

void MatchSession::lineUpEdited(int side)
{
    refreshCourtPanels();
    if (!matchStarted()) {
        markStarters(side);
        changed(MatchChange::Roster);
    }
    saveAndCopy();
}

void MatchSession::referencesEdited()
{
    saveAndCopy();
    reloadRoster();
    changed(MatchChange::Roster);
}

void MatchSession::definitionEdited()
{
    saveAndCopy();
    reloadMatchRow();
}

void MatchSession::eventsReviewed(bool recordsChanged)
{
    if (recordsChanged)
        dm_.requestSafetyCopy();
}

void MatchSession::saveAndCopy()
{
    // A refused commit has been said; no copy of work not stored.
    if (dm_.saveAllDataSets())
        dm_.requestSafetyCopy();
}

void MatchSession::recordDeleted()
{
    readings_.recordDeleted();
    recountRecords();
    announce(MatchChange::EventsWithdrawn);
}

void MatchSession::eventRemoved()
{
    // The clock may have gone back into an earlier foul period.
    readings_.eventRemoved();
    fouls_.recount(clock().period);
    refreshCourtPanels(); // the shared on-court sets follow the court
    announce(MatchChange::EventsWithdrawn | MatchChange::Roster);
}

void MatchSession::recountRecords()
{
    // Team fouls and the log are read anew from the records that remain.
    fouls_.recount(clock().period);
    log_.invalidate();
}

bool MatchSession::changesNumbers(const EventEntry &entry)
{
    // The engine puts players on court or takes them off with the starters,
    // a substitution and an exit; and it gives a line to a player an entry
    // names who has none (the one who acts, and the one fouled or blocked).
    if (entry.code == EvStarters || entry.code == EvPlayerChange || entry.code == EvExitWithoutChanges)
        return true;
    if (entry.code < EvMade1 || entry.code > EvBlock)
        return false;
    const auto hasLine = [this](int side, int shirtNumber) {
        return (side == 1 || side == 2) && numbers(Side(side)).withLines.contains(shirtNumber);
    };
    if (!hasLine(entry.side, entry.player))
        return true;
    return (entry.code == EvPersonalFoul || entry.code == EvBlock) && !hasLine(3 - entry.side, entry.parameter);
}

void MatchSession::announce(MatchChanges what)
{
    if (stepDepth_ > 0)
        heldChanges_ |= what;
    else
        emit matchChanged(what);
}

MatchSession::OneStep::~OneStep()
{
    if (--session_.stepDepth_ == 0 && session_.heldChanges_)
        session_.announce(std::exchange(session_.heldChanges_, {}));
}

void MatchSession::setTeamColor(int side, int value)
{
    int &current = side == 1 ? homeColor_ : awayColor_;
    if (value < 0 || value == current)
        return;
    setTeamColour(dm_.db(), matchId_, Side(side), value);
    dm_.db().commitRetaining();
    current = value;
    journal_.append({.kind = ScriptKind::Color, .side = side, .value = value});
    announce(MatchChange::Colours);
}

void MatchSession::setAttackType(int type)
{
    attackType_ = type;
    journal_.append({.kind = ScriptKind::AttackType, .value = type});
}

void MatchSession::setDefenceType(int type)
{
    defenceType_ = type;
    journal_.append({.kind = ScriptKind::DefenceType, .value = type});
}

bool MatchSession::bothSidesOnCourt()
{
    return tables_.hasPlayersOnCourt(Side::home()) && tables_.hasPlayersOnCourt(Side::away());
}

bool MatchSession::matchStarted() { return clock().started(); }

bool MatchSession::periodStart() { return clock().atPeriodStart(); }

QString MatchSession::periodText() { return clock().periodText(); }

int MatchSession::isTeam(int side, int shirtNumber)
{
    // As the rules engine's ISTEAM answers, from the numbers read once.
    const WorkingTables::SideNumbers &players = numbers(Side(side));
    if (!players.withLines.contains(shirtNumber))
        return 0;
    return players.onCourt.contains(shirtNumber) ? 1 : 2;
}

bool MatchSession::recorded(int code, int result)
{
    if (code == EvMinuteChange)
        return result == CheckResult::Accepted || result == CheckResult::QuarterEnded ||
               result == CheckResult::PlayEnded;
    return result == CheckResult::Accepted;
}

int MatchSession::record(const EventEntry &entry)
{
    auto &db = dm_.db();
    const MatchScore before = score();
    const int attackBefore = attackType_, newestNumber = log_.lastNumber(), newestCode = log_.lastCode();
    int result = 0;
    try {
        // What the entry cannot change is kept: the engine moves the clock
        // on a minute change only, and who is on court and who has a line
        // only as changesNumbers says.
        const bool numbersChange = changesNumbers(entry);
        result = rules_.check(matchId_, entry.side, entry.player, entry.code, entry.parameter);
        readings_.entryChecked(movesClock(entry.code), numbersChange);
        if (!recorded(entry.code, result))
            return result; // the engine wrote nothing
        const int points = insertEventRecord(entry, before);
        // The score is the sum of the records' points: this record moves it.
        MatchScore after = before;
        if (entry.side == 1 || entry.side == 2)
            (entry.side == 1 ? after.home : after.away) += points;
        readings_.recordStored(after);
        // A full commit: a transaction kept open by retaining commits holds
        // back the cleanup of old record versions over a whole match.
        db.commit();
    } catch (const fb::Error &e) {
        // Neither table keeps a half-recorded event.
        try {
            db.rollbackRetaining();
        } catch (const fb::Error &) {
        }
        readings_.forget();
        // Nor does the session: the attack type, the newest event, the
        // number to give and the team fouls are as before the entry.
        attackType_ = attackBefore;
        log_.recorded(newestNumber, newestCode);
        eventCounter_ = 0;
        try {
            fouls_.recount(clock().period);
        } catch (const fb::Error &) {
            fouls_.reset(); // read when the database answers again
        }
        showError(diskFullNote(e.text(), QFileInfo(dm_.options().databaseLocation).absolutePath()) +
                  QStringLiteral("The event was not recorded: %1").arg(e.text()));
        return -1;
    }
    if (entry.code == EvMatchStart)
        journal_.begin();
    else if (entry.code == EvStarters)
        journal_.starterRecorded(entry.side);
    else
        journal_.append(journalEntry(entry, lastFoulType_));
    if (entry.code == EvReboundOffence)
        attackType_ = 1;
    if (entry.code == EvStarters || entry.code == EvPlayerChange || entry.code == EvExitWithoutChanges)
        refreshCourtPanels(); // the shared on-court sets follow the court
    dm_.requestSafetyCopy();
    announce(movesClock(entry.code) ? MatchChange::EventAdded | MatchChange::Clock
                                    : MatchChanges(MatchChange::EventAdded));
    return result;
}

int MatchSession::insertEventRecord(const EventEntry &entry, const MatchScore &before)
{
    const MatchClock now = clock();
    const int defence = defenceType_;
    const int attack = attackType_;
    if (endsAttack(entry.code))
        attackType_ = 0;
    const int foulType = entry.code == EvPersonalFoul ? askFoulType() : 0;
    lastFoulType_ = foulType;
    const int number = nextEventNumber();
    updateTeamFouls(entry.side, now.period, entry.code);
    const int bonus = (entry.side == 1 || entry.side == 2) && inBonus(entry.side) ? 1 : 0;
    const QString stamp = QStringLiteral("%1;%2:%3")
                              .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))
                              .arg(before.home)
                              .arg(before.away);
    // Before the clock runs in a period the change happens at its very start.
    const int elapsed = entry.code == EvPlayerChange
                            ? std::max(elapsedSeconds(now.period, now.minute, entry.seconds),
                                       elapsedSeconds(now.period, periodStartMinute(now.period), 0))
                            : 0;

    const int pointsMade = isMadeShot(entry.code) ? shotValue(entry.code) : 0;
    store_.insertEventRecord({.match = matchId_,
                              .number = number,
                              .side = entry.side,
                              .player = entry.player,
                              .period = now.period,
                              .clockMinute = now.minute,
                              .code = entry.code,
                              .parameter = entry.parameter,
                              .elapsedSeconds = elapsed,
                              .attackType = attack,
                              .defenceType = defence,
                              .pointsMade = pointsMade,
                              .pointsMissed = isMissedShot(entry.code) ? shotValue(entry.code - 1) : 0,
                              .stamp = stamp,
                              .inBonus = bonus,
                              .starter = state_.isStarter(entry.side, entry.player),
                              .foulType = foulType});
    log_.recorded(number, entry.code);
    if (isMadeShot(entry.code)) {
        readings_.basketCounted();
        // The ten players on court share the basket; a failure here keeps the event.
        try {
            PlusMinus(dm_.db()).addPlusMinus(matchId_, number, shotValue(entry.code), Side(entry.side), state_);
        } catch (const std::exception &) {
        }
    }
    return pointsMade;
}

int MatchSession::nextEventNumber()
{
    if (eventCounter_ <= 0)
        eventCounter_ = store_.maxEventNumber(matchId_);
    return ++eventCounter_;
}

const ActionCodes &MatchSession::codes() const { return dm_.actionCodes(); }

fb::Connection &MatchSession::db() { return dm_.db(); }

bool MatchSession::undoOffered() const
{
    const int last = log_.lastCode();
    return (last >= 0 && last < EvMade1) || last == EvExitWithoutChanges || last == EvMatchFinish;
}

MatchSession::CourtPanels MatchSession::refreshCourtPanels()
{
    CourtPanels panels;
    for (int i = 0; i < 2; ++i) {
        const Side side(i + 1);
        panels.court[i] = numbers(side).onCourt.mid(0, CourtSize);
        for (int number : numbers(side).withLines)
            if (!panels.court[i].contains(number) && panels.bench[i].size() < BenchMarkers)
                panels.bench[i] << number;
        // An empty place holds 0 (nobody), never the player who left it.
        auto &onCourt = state_.onCourt(side.number());
        for (int place = 0; place < CourtSize; ++place)
            onCourt[size_t(place)] = place < panels.court[i].size() ? panels.court[i][place] : 0;
    }
    return panels;
}

void MatchSession::markStarters(int side)
{
    if (!matchStarted()) {
        markStartersFromCourt(dm_.db(), matchId_, Side(side));
        dm_.db().commitRetaining();
    }
    auto &starters = state_.starters(side);
    starters.fill(-1);
    const QList<int> marked = starterNumbers(dm_.db(), matchId_, Side(side));
    for (size_t place = 0; place < starters.size() && place < size_t(marked.size()); ++place)
        starters[place] = marked[qsizetype(place)];
}

bool MatchSession::startersDefined(int side)
{
    return !matchStarted() || starterNumbers(dm_.db(), matchId_, Side(side)).size() > 4;
}

void MatchSession::storeOnCourtNumbers()
{
    refreshCourtPanels();
    const MatchClock c = clock();
    state_.elapsedSecondsMarker = elapsedSeconds(c.period, c.minute, 0);
}

void MatchSession::setPossession(int side)
{
    try {
        setJumpBall(dm_.db(), matchId_, Side(side));
        dm_.db().commitRetaining();
    } catch (const fb::Error &) {
    }
    journal_.append({.kind = ScriptKind::Possession, .side = side});
    announce(MatchChange::Details);
}

int MatchSession::possession()
{
    try {
        return jumpBall(dm_.db(), matchId_);
    } catch (const fb::Error &) {
        return -1;
    }
}

void MatchSession::close(bool matchEnded)
{
    // Only the result is written, so a possession value set meanwhile stays.
    const MatchScore finalScore = score();
    setResult(matchEnded ? QStringLiteral("%1 : %2").arg(finalScore.home).arg(finalScore.away)
                         : QStringLiteral("NOT FINISHED"));
    journal_.close();
    try {
        desk_.release();
    } catch (const fb::Error &) {
        // Left to the next desk, which takes over a claim whose connection ended.
    }
}
