#!/usr/bin/env python3
"""Kill run: the game plays on one settings file and is killed with SIGKILL at random moments.
After every kill:

  - the store passes SQLite's integrity check;
  - the next start uses the file, not a store in memory (and does not move it aside);
  - every value the traces reported as stored (prefs_set, prefs_deleted, prefs_deleted_all)
    since the file was new is in the file as last reported once that start has ended (a
    set is kept in the store's change journal when it returns, and the next start commits
    what the journal holds into the file). A change traced prefs_not_kept was not stored:
    the file may hold it (the writer committed it later) or the value before it. A set under
    way at the kill (journalled, its trace line not yet written) may be in the file too: up
    to three keys (a camera step's axes) may hold a value that no trace ever gave (counted
    as "sets under way at a kill"); an older value, or none, is a loss.

Modes (--mode):
  kill  the game alone (--autoplay), killed at random.
  two   two instances on the same file: the first holds a camera button of the debug menu
        (three sets a frame) and is killed; the second starts a little later, plays a short
        run (--autoplay, a few hundred frames) and exits cleanly, or is killed with the
        first. Only one of them may write the file; the other plays on a copy and says so.
  disk  the game holds a camera button under a file-size limit (--fsize-kib, RLIMIT_FSIZE),
        so the store's journals and log fill up in the middle of the run, again and again;
        the trace goes through a pipe, which the limit does not apply to.

Every fifth kill starts a new file and comes within its first 50 ms; the others come between
50 ms and --max-ms. Prints a summary line per kill when --verbose, and at the end the counts;
exits 1 when anything was lost, damaged or started in memory.

Usage: scripts/kill.py [--mode kill|two|disk] [--kills 200] [--build build/release] [--seed 1]
                       [--max-ms 3000] [--fsize-kib 40]
"""

import argparse
import json
import math
import os
import random
import signal
import sqlite3
import resource
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IN_MEMORY = "kept in memory"
IN_USE = "is in use by another process"
MISSING = object()  # an acceptable state of a key: not in the file
UNDER_WAY_KEYS = 3  # a camera step journals three axes in one write, then traces them
HOLD_SCRIPT = "\n".join([
    '{"until":"fade_out_completed","timeout_s":30}',
    '{"invoke":"DebugMenu.OpenDebug"}',
    '{"frames":1}',
    '{"hold":"Up","frames":100000}',
]) + "\n"


def parse_lines(lines):
    """The trace's events in order; a last line cut short by the kill is left out."""
    events = []
    for line in lines:
        try:
            events.append(json.loads(line))
        except json.JSONDecodeError:
            pass
    return events


def read_trace(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return parse_lines(f)
    except FileNotFoundError:
        return []


def apply_events(expected, events):
    """expected: key -> the values the file may hold for it (MISSING: not there)."""
    for e in events:
        kind = e.get("event")
        if kind == "prefs_set":
            expected[e["key"]] = [e["value"]]
        elif kind == "prefs_deleted":
            expected[e["key"]] = [MISSING]
        elif kind == "prefs_deleted_all":
            for key in expected:
                expected[key] = [MISSING]
        elif kind == "prefs_not_kept":
            change = e.get("change")
            if change == "set":
                expected.setdefault(e["key"], [MISSING]).append(e.get("value"))
            elif change == "delete":
                expected.setdefault(e["key"], [MISSING]).append(MISSING)
            else:
                for key in expected:
                    expected[key].append(MISSING)


def remember(history, events):
    """Every value the traces ever gave each key (stored or not kept)."""
    for e in events:
        if e.get("event") in ("prefs_set", "prefs_not_kept") and "key" in e and "value" in e:
            history.setdefault(e["key"], []).append(e["value"])


def is_copy(events):
    """Whether the run was the second instance on the file, playing on a copy."""
    return any(e.get("event") == "log" and IN_USE in e.get("message", "") for e in events)


def same_value(reported, stored):
    if isinstance(reported, (int, float)) and not isinstance(reported, bool) and isinstance(stored, (int, float)):
        return math.isclose(float(reported), float(stored), rel_tol=1e-6, abs_tol=1e-6)
    if isinstance(stored, bytes):
        stored = stored.decode("utf-8", errors="replace")
    return reported == stored


def check_file(db, expected):
    """(damaged, lost keys) for the store at db."""
    if not os.path.exists(db):
        return (False, sorted(expected))  # nothing written yet: lost only if something was reported
    con = sqlite3.connect(db)
    try:
        ok = con.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
        # A kill before the store had made its table leaves a whole file without one.
        made = con.execute("SELECT count(*) FROM sqlite_schema WHERE name = 'settings'").fetchone()[0] == 1
        stored = dict(con.execute("SELECT key, value FROM settings").fetchall()) if made else {}
    except sqlite3.DatabaseError:
        return (True, sorted(expected))
    finally:
        con.close()
    def held(key, values):
        return any((v is MISSING and key not in stored) or
                   (v is not MISSING and key in stored and same_value(v, stored[key])) for v in values)
    lost = [k for k, v in expected.items() if not held(k, v)]
    return (not ok, sorted(lost))


def stored_value(db, key):
    con = sqlite3.connect(db)
    try:
        row = con.execute("SELECT value FROM settings WHERE key = ?", (key,)).fetchone()
        return "(none)" if row is None else row[0]
    except sqlite3.DatabaseError as e:
        return "(unreadable: %s)" % e
    finally:
        con.close()


def game(build, args):
    return [os.path.join(ROOT, build, "tumblekin"), "--headless", "--assets", os.path.join(ROOT, "assets")] + args


class PipedRun:
    """A run whose trace comes through a pipe (--trace /dev/stdout), read as it is written."""

    def __init__(self, command, fsize_bytes=None):
        def limit():
            if fsize_bytes is not None:
                resource.setrlimit(resource.RLIMIT_FSIZE, (fsize_bytes, fsize_bytes))
        self.lines = []
        self.process = subprocess.Popen(command + ["--trace", "/dev/stdout"], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, preexec_fn=limit)
        self.reader = threading.Thread(target=self._read)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.decode("utf-8", errors="replace"))

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self.reader.join()
        return parse_lines(self.lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-ms", type=int, default=3000)
    parser.add_argument("--autoplay", default="alternate", help="the bot's mode; none: the game alone")
    parser.add_argument("--mode", choices=["kill", "two", "disk"], default="kill")
    parser.add_argument("--fsize-kib", type=int, default=40, help="disk mode: the file-size limit")
    parser.add_argument("--verbose", action="store_true")
    options = parser.parse_args()
    rng = random.Random(options.seed)

    work = tempfile.mkdtemp(prefix="tumblekin-kill-")
    db = os.path.join(work, "settings.db")
    hold = os.path.join(work, "hold.jsonl")
    with open(hold, "w") as f:
        f.write(HOLD_SCRIPT)
    expected = {}
    history = {}
    counts = {"kills": 0, "early": 0, "lost": 0, "damaged": 0, "in_memory": 0, "moved_aside": 0, "sets": 0,
              "not_kept": 0, "copies": 0, "under_way": 0}
    started = time.monotonic()
    for i in range(options.kills):
        early = i % 5 == 0
        if early:
            for suffix in ("", "-wal", "-shm", "-changes-0", "-changes-1", "-lock"):
                if os.path.exists(db + suffix):
                    os.remove(db + suffix)
            expected = {}
            history = {}
            delay = rng.uniform(0.0, 0.050)
            counts["early"] += 1
        else:
            delay = rng.uniform(0.050, options.max_ms / 1000.0)
        autoplay = ["--autoplay", options.autoplay] if options.autoplay != "none" else []
        if options.mode == "kill":
            first = PipedRun(game(options.build, autoplay + ["--seed", str(i + 1), "--prefs", db]))
            time.sleep(delay)
            runs = [first.kill()]
        elif options.mode == "two":
            first = PipedRun(game(options.build, ["--seed", str(i + 1), "--prefs", db, "--script", hold]))
            second_at = rng.uniform(0.0, delay)
            time.sleep(second_at)
            frames = rng.randint(30, 400)
            second = PipedRun(game(options.build, ["--autoplay", "alternate", "--seed", str(i + 1001), "--frames",
                                                   str(frames), "--prefs", db]))
            time.sleep(delay - second_at)
            if rng.random() < 0.5:
                second.process.wait()  # a clean exit of the second, then the kill of the first
            runs = [second.kill(), first.kill()]
        else:
            first = PipedRun(game(options.build, ["--seed", str(i + 1), "--prefs", db, "--script", hold]),
                             fsize_bytes=options.fsize_kib * 1024)
            time.sleep(delay)
            runs = [first.kill()]
        counts["kills"] += 1
        # The copy's changes first: only the run that wrote the file can have stored any.
        runs.sort(key=lambda events: 0 if is_copy(events) else 1)
        events = [e for run in runs for e in run]
        counts["copies"] += sum(1 for run in runs if is_copy(run))
        counts["sets"] += sum(1 for e in events if e.get("event") == "prefs_set")
        counts["not_kept"] += sum(1 for e in events if e.get("event") == "prefs_not_kept")
        for run in runs:
            apply_events(expected, run)
            remember(history, run)
        killed = any(not any(e.get("event") == "run_ended" for e in run) for run in runs)

        damaged, _ = check_file(db, expected)
        # The next start: it must open the file (no store in memory, nothing moved aside).
        check_trace = os.path.join(work, "check-%d.jsonl" % i)
        run = subprocess.run(game(options.build, ["--frames", "1", "--seed", "1", "--prefs", db, "--trace", check_trace]),
                             capture_output=True, text=True)
        in_memory = IN_MEMORY in run.stderr or run.returncode != 0
        moved = [n for n in os.listdir(work) if n.startswith("settings.db.unreadable-")]
        apply_events(expected, read_trace(check_trace))
        damaged_after, lost = check_file(db, expected)
        damaged = damaged or damaged_after
        # A set under way at the kill (journalled, its trace line not yet written) leaves a
        # value no trace ever gave; an older value, or none, is a set that was lost.
        under_way = []
        for key in lost:
            value = stored_value(db, key)
            if (killed and len(under_way) < UNDER_WAY_KEYS and value != "(none)" and
                    not any(same_value(v, value) for v in history.get(key, []))):
                under_way.append(key)
                expected[key] = [value]
                history.setdefault(key, []).append(value)
        lost = [key for key in lost if key not in under_way]
        counts["under_way"] += len(under_way)
        if moved:
            counts["moved_aside"] += len(moved)
            damaged = True
            for n in moved:
                os.rename(os.path.join(work, n), os.path.join(work, "kept-%d-%s" % (i, n)))
        counts["lost"] += len(lost)
        counts["damaged"] += 1 if damaged else 0
        counts["in_memory"] += 1 if in_memory else 0
        if options.verbose or lost or damaged or in_memory:
            print("kill %3d at %6.1f ms%s: %d events, lost %s, damaged %s, in memory %s" %
                  (i, delay * 1000.0, " (new file)" if early else "", len(events), lost or "none", damaged, in_memory))
            for key in lost:
                print("  %s: reported %s, the file holds %s" %
                      (key, ["(none)" if v is MISSING else v for v in expected[key]][-3:], stored_value(db, key)))
        if os.path.exists(check_trace):
            os.remove(check_trace)
    elapsed = time.monotonic() - started
    print(("kill run (%s): " % options.mode) +
          "%(kills)d kills (%(early)d in the first 50 ms of a new file), %(sets)d sets reported, %(not_kept)d not "
          "kept, %(copies)d runs on a copy, %(under_way)d sets under way at a kill; lost %(lost)d, damaged %(damaged)d, started in memory %(in_memory)d" % counts +
          " (%.0f s, files in %s)" % (elapsed, work))
    return 1 if counts["lost"] or counts["damaged"] or counts["in_memory"] else 0


if __name__ == "__main__":
    sys.exit(main())
