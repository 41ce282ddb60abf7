#!/usr/bin/env python3
"""Kill run: the game plays on its own (--autoplay) on one settings file and is killed with
SIGKILL at random moments. After every kill:

  - the store passes SQLite's integrity check;
  - the next start uses the file, not a store in memory (and does not move it aside);
  - every value the traces reported as stored (prefs_set, prefs_deleted, prefs_deleted_all)
    since the file was new is in the file as last reported once that start has ended (a
    set is kept in the store's change journal when it returns, and the next start commits
    what the journal holds into the file).

Every fifth kill starts a new file and comes within its first 50 ms; the others come between
50 ms and --max-ms. Prints a summary line per kill when --verbose, and at the end the counts;
exits 1 when anything was lost, damaged or started in memory.

Usage: scripts/kill.py [--kills 200] [--build build/release] [--seed 1] [--max-ms 3000]
"""

import argparse
import json
import math
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IN_MEMORY = "kept in memory"


def read_trace(path):
    """The trace's events in order; a last line cut short by the kill is left out."""
    events = []
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                try:
                    events.append(json.loads(line))
                except json.JSONDecodeError:
                    pass
    except FileNotFoundError:
        pass
    return events


def apply_events(expected, events):
    for e in events:
        kind = e.get("event")
        if kind == "prefs_set":
            expected[e["key"]] = e["value"]
        elif kind == "prefs_deleted":
            expected.pop(e["key"], None)
        elif kind == "prefs_deleted_all":
            expected.clear()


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
    lost = [k for k, v in expected.items() if k not in stored or not same_value(v, stored[k])]
    return (not ok, sorted(lost))


def game(build, args):
    return [os.path.join(ROOT, build, "tumblekin"), "--headless", "--assets", os.path.join(ROOT, "assets")] + args


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-ms", type=int, default=3000)
    parser.add_argument("--autoplay", default="alternate", help="the bot's mode; none: the game alone")
    parser.add_argument("--verbose", action="store_true")
    options = parser.parse_args()
    rng = random.Random(options.seed)

    work = tempfile.mkdtemp(prefix="tumblekin-kill-")
    db = os.path.join(work, "settings.db")
    expected = {}
    counts = {"kills": 0, "early": 0, "lost": 0, "damaged": 0, "in_memory": 0, "moved_aside": 0, "sets": 0}
    started = time.monotonic()
    for i in range(options.kills):
        early = i % 5 == 0
        if early:
            for suffix in ("", "-wal", "-shm", "-changes-0", "-changes-1"):
                if os.path.exists(db + suffix):
                    os.remove(db + suffix)
            expected = {}
            delay = rng.uniform(0.0, 0.050)
            counts["early"] += 1
        else:
            delay = rng.uniform(0.050, options.max_ms / 1000.0)
        trace = os.path.join(work, "trace-%d.jsonl" % i)
        process = subprocess.Popen(
            game(options.build, (["--autoplay", options.autoplay] if options.autoplay != "none" else []) +
                 ["--seed", str(i + 1), "--prefs", db, "--trace", trace]),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(delay)
        process.send_signal(signal.SIGKILL)
        process.wait()
        counts["kills"] += 1
        events = read_trace(trace)
        counts["sets"] += sum(1 for e in events if e.get("event") == "prefs_set")
        apply_events(expected, events)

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
        for path in (trace, check_trace):
            if os.path.exists(path):
                os.remove(path)
    elapsed = time.monotonic() - started
    print("kill run: %(kills)d kills (%(early)d in the first 50 ms of a new file), %(sets)d sets reported; "
          "lost %(lost)d, damaged %(damaged)d, started in memory %(in_memory)d" % counts +
          " (%.0f s, files in %s)" % (elapsed, work))
    return 1 if counts["lost"] or counts["damaged"] or counts["in_memory"] else 0


if __name__ == "__main__":
    sys.exit(main())
