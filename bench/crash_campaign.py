#!/usr/bin/env python3
"""Crash campaign: replays of the example match killed with SIGKILL at chosen
moments, each checked afterwards:

  valid    the database validates (gfix -v -full) and is in no backup state
  starts   the program starts on the directory without help
  journal  the journal and the database agree: the database holds the
           journal's events in the same order and at most one more
  replays  the journal replays strictly (every line accepted) to the same events
  copies   the next safety copy is made (a short match keyed on the directory)

A first replay, run whole, measures when its database is in place, how many
entries its journal holds and how long a safety copy takes. Then each run
kills a replay in one of these modes, in turn:

  creation       at a random moment before the first start's database is in place
  mid-match      within the entry after a random one of the journal, before the last
  during a copy  at a random moment of a safety copy taken during the match (the
                 replay held for moments, as a statistician pauses, until one begins)
  closing copy   at a random moment of the safety copy taken after the last entry

A copy holds the copy lock beside the database (CopyTurnFileName in
data/SafetyCopier.cpp) from the start of the database's backup state until
it ends, so the copy modes wait for that file. Where each kill fell is read
from what it left: no database yet (inside creation), no entry in the journal
(before the first entry), fewer entries than the whole match (mid-match) or
all of them (after the end); and the copy lock left behind (inside a copy).
The summary counts both, and the checks.

Usage: bench/crash_campaign.py [RUNS] [--build DIR] [--seed N]
Runs outside CTest; prints one line per run and a summary.
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXAMPLE = os.path.join(ROOT, "examples", "example-match.qms")
PASSWORD = "tolvaring"

# A short match: the next safety copy after a crash is made while it is keyed.
SHORT = """league "Campaign League"
home "Campaign Home"
away "Campaign Away"
player H 4 "Home" "Four"
player H 5 "Home" "Five"
player H 6 "Home" "Six"
player H 7 "Home" "Seven"
player H 8 "Home" "Eight"
player A 4 "Away" "Four"
player A 5 "Away" "Five"
player A 6 "Away" "Six"
player A 7 "Away" "Seven"
player A 8 "Away" "Eight"
starters H 4 5 6 7 8
starters A 4 5 6 7 8
play
JUMP H
+
H 4 6 3
A 5 4
"""


def environment(home):
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "FIREBIRD", "FIREBIRD_LOCK", "FIREBIRD_TMP", "QUINTARA_DATABASE"):
        env.pop(name, None)
    # No web server: a port another program on the machine holds would be a notice, and a failed replay.
    env.update(QT_QPA_PLATFORM="offscreen", QUINTARA_HOME=home, HOME=home, QUINTARA_LIVE_LISTEN="off")
    return env


def tool_environment(home):
    env = dict(os.environ)
    env.update(FIREBIRD=os.path.join(home, ".firebird"), FIREBIRD_LOCK=os.path.join(home, ".firebird", "lock"))
    return env


def run(program, arguments, home, timeout=300):
    return subprocess.run([program] + arguments, env=environment(home), cwd=home, capture_output=True,
                          text=True, errors="replace", timeout=timeout)


def isql(home, database, sql):
    r = subprocess.run(["isql-fb", "-user", "SYSDBA", "-password", PASSWORD, "-q", "-pag", "0", database],
                       input="set list off;\nset heading off;\n" + sql, env=tool_environment(home),
                       capture_output=True, text=True, errors="replace", timeout=120)
    if r.returncode != 0 or r.stderr.strip():
        raise RuntimeError("isql: " + (r.stderr.strip() or r.stdout.strip())[:300])
    return [" ".join(line.split()) for line in r.stdout.splitlines() if line.strip()]


def engine_log_validation(home):
    """What the engine's log says of the last validation: which page, which table."""
    try:
        with open(os.path.join(home, ".firebird", "firebird.log"), errors="replace") as f:
            log = f.read()
    except OSError:
        return ""
    last = log[log.rfind("Database:"):]
    return " | " + " ".join(line.strip() for line in last.splitlines() if "arning" in line or "rror" in line)[:300]


def events(home, match):
    """The event records and the rules engine's events in force of a match."""
    database = os.path.join(home, "QNDB.FDB")
    records = isql(home, database, "select RBACTION, HG, NODR, P, M, RES, PAR1 from DTT where IDM = %d "
                                   "order by RBACTION;\n" % match)
    in_force = isql(home, database, "select A0, A1, SIFRA, A3 from AKCIJE where ID_UTAKMICA = %d and UNDO = 0 "
                                    "order by ID_AKCIJE;\n" % match)
    return records, in_force


DATABASE = "QNDB.FDB"
COPY_LOCK = DATABASE + ".copy.lock"
JOURNAL = "journal-1.qms"
MODES = ["creation", "mid-match", "during a copy", "closing copy"]
PLACES = ["inside creation", "before the first entry", "mid-match", "after the end"]


def journal_entries(home):
    """The entries of the journal, whole lines after its header; None without a journal."""
    try:
        with open(os.path.join(home, JOURNAL), "rb") as f:
            text = f.read()
    except FileNotFoundError:
        return None
    lines = text[:text.rfind(b"\n") + 1].decode("utf-8", "replace").splitlines()
    if "play" not in lines:
        return 0
    return sum(1 for line in lines[lines.index("play") + 1:] if line.strip() and not line.startswith("starters "))


def place_of_kill(home, whole):
    """Where a kill fell, from what it left behind: (place, inside a copy)."""
    if not os.path.exists(os.path.join(home, DATABASE)):
        place = PLACES[0]
    else:
        entries = journal_entries(home) or 0
        place = PLACES[1] if entries == 0 else PLACES[2] if entries < whole else PLACES[3]
    return place, os.path.exists(os.path.join(home, COPY_LOCK))


def start_replay(program, home):
    with open(os.path.join(home, "..", "replay.err"), "wb") as errors:
        return subprocess.Popen([program, "--replay", EXAMPLE], env=environment(home), cwd=home,
                                stdout=subprocess.DEVNULL, stderr=errors)


def replay_errors(home):
    """The last line the killed replay printed, when it ended by itself."""
    with open(os.path.join(home, "..", "replay.err"), errors="replace") as f:
        lines = f.read().strip().splitlines()
    return lines[-1][:200] if lines else ""


class Watch:
    """Polls a replay's directory: its database, its journal's entries and the copy lock."""

    def __init__(self, home):
        self.home = home
        self.entries = None
        self.journal_size = -1

    def database(self):
        return os.path.exists(os.path.join(self.home, DATABASE))

    def copying(self):
        return os.path.exists(os.path.join(self.home, COPY_LOCK))

    def journal(self):
        """The journal's entries, read again only when the file has grown."""
        try:
            size = os.stat(os.path.join(self.home, JOURNAL)).st_size
        except FileNotFoundError:
            return None
        if size != self.journal_size:
            self.journal_size = size
            self.entries = journal_entries(self.home)
        return self.entries


def hold_for_a_moment(p):
    """A statistician's pause: the replay held still long enough for the
    keying to count as paused, so that a copy asked for may start. A replay
    keys without a pause, so its copies otherwise start only ten seconds
    after they were asked for, and on a fast machine the match is over by then."""
    p.send_signal(signal.SIGSTOP)
    time.sleep(0.4)
    p.send_signal(signal.SIGCONT)


def measure(program, scratch):
    """A whole replay: when the database is in place, the entries of the whole
    journal, and how long the copies held the copy lock, those begun during
    the match apart from those begun after its last entry."""
    home = os.path.join(scratch, "measured")
    os.makedirs(home)
    watch = Watch(home)
    p = start_replay(program, home)
    start = time.monotonic()
    in_place = None
    copies = []  # (entries in the journal when it began, seconds)
    began = None
    held = time.monotonic()
    while p.poll() is None:
        now = time.monotonic()
        # Held for moments until a copy has begun during the match.
        if not copies and began is None and (watch.journal() or 0) > 0 and now - held > 0.5:
            hold_for_a_moment(p)
            held = now = time.monotonic()
        if in_place is None and watch.database():
            in_place = now - start
        entries = watch.journal() or 0
        copying = watch.copying()
        if copying and began is None and entries > 0:
            began = (entries, now)
        elif not copying and began is not None:
            copies.append((began[0], now - began[1]))
            began = None
        time.sleep(0.0005)
    whole = journal_entries(home)
    during = sorted(d for e, d in copies if e < whole)
    closing = sorted(d for e, d in copies if e == whole)
    if p.returncode != 0 or not whole or in_place is None or not during or not closing:
        raise SystemExit("the measuring replay failed: status %s, %s entries, copies %s" % (p.returncode, whole, copies))
    return {"in place": in_place, "entries": whole, "during": during, "closing": closing,
            "whole": time.monotonic() - start}


def kill_replay(program, home, mode, rng, measured):
    """Starts a replay of the example match on `home` and kills it as `mode` says;
    answers when, and whether it had ended by itself."""
    watch = Watch(home)
    p = start_replay(program, home)
    start = time.monotonic()
    whole = measured["entries"]

    def running():
        return p.poll() is None

    def copy_moment(after_entries, length, pause=False):
        # A copy begun once the journal holds `after_entries`; the kill falls
        # at a random moment within `length`. A copy that ends before that
        # moment is let go and the next one waited for. With `pause`, the
        # replay is held every half second until a copy begins.
        while running():
            held = time.monotonic()
            while running() and not ((watch.journal() or 0) >= after_entries and watch.copying()):
                if pause and (watch.journal() or 0) >= after_entries and time.monotonic() - held > 0.5:
                    hold_for_a_moment(p)
                    held = time.monotonic()
                time.sleep(0.0005)
            time.sleep(rng.uniform(0.0, length))
            if watch.copying():
                return
            # The copy ended meanwhile: during the match a later one will do.

    if mode == "creation":
        # Within the first two thirds of the time measured: a first start
        # takes its time differently from one run to the next.
        time.sleep(rng.uniform(0.0, 2.0 / 3.0 * measured["in place"]))
    elif mode == "mid-match":
        # After a random entry, at a random moment of the time an entry takes.
        target = rng.randint(1, whole - 1)
        while running() and (watch.journal() or 0) < target:
            time.sleep(0.0005)
        time.sleep(rng.uniform(0.0, measured["whole"] / whole))
    elif mode == "during a copy":
        # The first copy during the match, within the shortest measured.
        copy_moment(1, 0.9 * measured["during"][0], pause=True)
    else:
        # After the last entry there is one copy, and none after it to wait
        # for: within the first half of the one measured, as copies differ.
        copy_moment(whole, 0.5 * measured["closing"][0])
    finished = not running()
    p.kill()  # nothing to do once the replay has ended by itself
    p.wait()
    return time.monotonic() - start, finished


def check(program, home, scratch):
    """The checks after a kill; answers {check: (passed, note)}."""
    results = {}
    database = os.path.join(home, "QNDB.FDB")

    # valid: gfix on the file as the kill left it (absent when killed before its creation).
    if os.path.exists(database):
        r = subprocess.run(["gfix", "-v", "-full", "-user", "SYSDBA", "-password", PASSWORD, database],
                           env=tool_environment(home), capture_output=True, text=True, errors="replace")
        said = (r.stdout + r.stderr).strip()
        results["valid"] = (r.returncode == 0 and not said, said[:200] + engine_log_validation(home))
    else:
        results["valid"] = (True, "no database yet")

    # starts: the program on the directory, unaided.
    r = run(program, ["--startup-time"], home)
    results["starts"] = (r.returncode == 0 and "main window shown" in r.stdout, (r.stderr or r.stdout).strip()[:200])
    if not results["starts"][0]:
        return results
    state = isql(home, database, "select MON$BACKUP_STATE from MON$DATABASE;\n")
    if state != ["0"]:
        results["valid"] = (False, "backup state %s after the start" % state)
    if os.path.exists(database + ".delta"):
        results["valid"] = (False, "delta file left after the start")

    # journal and replays: the match's events against its journal's replay.
    journal = os.path.join(home, "journal-1.qms")
    records, in_force = events(home, 1)
    if not os.path.exists(journal):
        ok = len(records) <= 1 and len(in_force) <= 1
        results["journal"] = (ok, "no journal; %d records, %d events in force" % (len(records), len(in_force)))
        results["replays"] = (True, "no journal")
    else:
        rebuilt = os.path.join(scratch, "rebuilt")
        shutil.rmtree(rebuilt, ignore_errors=True)
        os.makedirs(rebuilt)
        with open(journal, "rb") as f:
            text = f.read()
        # A line the kill cut short was never reported as recorded.
        text = text[:text.rfind(b"\n") + 1]
        copy = os.path.join(scratch, "journal.qms")
        with open(copy, "wb") as f:
            f.write(text)
        r = run(program, ["--replay", copy], rebuilt)
        again_records, again_in_force = events(rebuilt, 1) if os.path.exists(os.path.join(rebuilt, "QNDB.FDB")) \
            else ([], [])
        results["replays"] = (r.returncode == 0, r.stderr.strip()[-200:])
        notes = []
        ok = True
        for name, stored, replayed in (("records", records, again_records), ("in force", in_force, again_in_force)):
            if stored[:len(replayed)] != replayed or not 0 <= len(stored) - len(replayed) <= 1:
                ok = False
                notes.append("%s: %d stored, %d from the journal" % (name, len(stored), len(replayed)))
        results["journal"] = (ok, "; ".join(notes))

    # copies: a short match keyed on the directory makes a fresh, whole safety copy.
    backup = os.path.join(home, "BACKUP_QNDB.FDB")
    before = os.path.getmtime(backup) if os.path.exists(backup) else 0
    short = os.path.join(scratch, "short.qms")
    with open(short, "w") as f:
        f.write(SHORT)
    time.sleep(0.01)
    r = run(program, ["--replay", short], home)
    fresh = os.path.exists(backup) and os.path.getmtime(backup) > before
    copy_ok = False
    note = r.stderr.strip()[-200:]
    if r.returncode == 0 and fresh:
        copied = isql(home, backup, "select count(*) from UTAKMICA where NAZIV starting with 'Campaign';\n")
        copy_ok = copied == ["1"]
        note = note or "copy holds %s" % copied
    results["copies"] = (copy_ok, note if not copy_ok else "")
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("runs", nargs="?", type=int, default=50)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--seed", type=int, default=int(time.time()))
    args = parser.parse_args()
    program = os.path.join(args.build, "quintara")
    rng = random.Random(args.seed)
    counts = {name: 0 for name in ("valid", "starts", "journal", "replays", "copies")}
    places = {name: 0 for name in PLACES}
    inside_copy = 0
    hits = {mode: [0, 0] for mode in MODES}  # kills of the mode that fell where it names, and all
    print("seed %d, %d runs, %s" % (args.seed, args.runs, program))
    with tempfile.TemporaryDirectory(prefix="crash-") as scratch:
        measured = measure(program, scratch)
    print("measured: database in place at %.2f s, %d entries, whole replay %.1f s, %d copies during the match "
          "(%.2f-%.2f s), closing copy %.2f s"
          % (measured["in place"], measured["entries"], measured["whole"], len(measured["during"]),
             measured["during"][0], measured["during"][-1], measured["closing"][0]), flush=True)
    for i in range(args.runs):
        mode = MODES[i % len(MODES)]
        with tempfile.TemporaryDirectory(prefix="crash-") as scratch:
            home = os.path.join(scratch, "home")
            os.makedirs(home)
            when, finished = kill_replay(program, home, mode, rng, measured)
            place, copying = place_of_kill(home, measured["entries"])
            places[place] += 1
            inside_copy += copying
            hit = {"creation": place == PLACES[0], "mid-match": place == PLACES[2],
                   "during a copy": copying and place == PLACES[2],
                   "closing copy": copying and place == PLACES[3]}[mode]
            hits[mode][0] += hit
            hits[mode][1] += 1
            try:
                results = check(program, home, scratch)
            except Exception as e:  # a check that could not run counts as failed
                results = {"error": (False, str(e)[:200])}
            for name in counts:
                if results.get(name, (False,))[0]:
                    counts[name] += 1
            failed = {k: v[1] for k, v in results.items() if not v[0]}
            print("%3d %-13s killed at %6.2f s%s, %s%s  %s"
                  % (i + 1, mode, when, " (had ended: %s)" % replay_errors(home) if finished else "", place,
                     ", inside a copy" if copying else "",
                     "ok" if not failed and len(results) >= 5 else failed), flush=True)
    print("kills: " + ", ".join("%s %d" % (k, v) for k, v in places.items()) + ", inside a copy %d" % inside_copy)
    print("modes: " + ", ".join("%s %d/%d where named" % (k, v[0], v[1]) for k, v in hits.items()))
    print("summary: " + ", ".join("%s %d/%d" % (k, v, args.runs) for k, v in counts.items()))
    return 0 if all(v == args.runs for v in counts.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
