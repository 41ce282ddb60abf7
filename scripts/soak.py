#!/usr/bin/env python3
"""Soak run: the autoplay bot plays level after level in one run (winning and losing in
turn); every 50 levels (--debug-every) the script opens the debug menu and changes a value. Checks:

  - every level loaded (a level_started for each, no script step failed);
  - no error in the log (no trace `log` line at level error);
  - objects alive per level back to the same count: after the warm-up, each (scene, layout)
    shows one count of engine objects alive at its start ({"dump":"objects"});
  - memory: the game measures its own resident set size at the start of every level while
    it runs ({"dump":"memory"}); from the last level of the warm-up to the last level it
    grows by at most --max-growth-kb. A run whose memory cannot be measured at every level
    (a system that gives no figure, a run that ended early) fails.

The debug value changed is the tuning page's steering smoothness ("Sensibility"), typed
into its field: 0.2 and 0.3 in turn. The menu opens with F3 on the page shown last; the first
time it steps on to the tuning page, the third.

Usage: scripts/soak.py [--levels 1000] [--warm-up 100] [--build build/release] [--max-growth-kb 64]
                       [--debug-every 50]
Exits 1 when a check fails.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def make_script(levels, every):
    lines = []
    for level in range(1, levels + 1):
        lines.append({"until": "level_started", "timeout_s": 120})
        # The last level's popup closes for 0.7 s, longer than the fade to the next level: count
        # once it is gone, or a level after a win (a popup of more parts) reads as a leak.
        lines.append({"seconds": 0.5})
        lines.append({"dump": "objects"})
        lines.append({"dump": "memory"})
        if level % every == 0:
            lines.append({"key": "F3"})  # opens the debug menu
            lines.append({"frames": 2})
            if level == every:  # the first time: on to the tuning page
                lines += [{"invoke": "ReziDozivPage.NextPage"}, {"frames": 1}] * 2
            lines.append({"type": "0.2" if level // every % 2 else "0.3", "into": "Sensibility"})
            lines.append({"frames": 3})
            lines.append({"key": "F3"})  # and closes it
    lines.append({"quit": True})
    return "\n".join(json.dumps(line) for line in lines) + "\n"


def memory_figures(events, levels, warm_up):
    """The RSS (kB) at the start of each level, as the game reported it, and what is wrong
    with them (an empty string when every level has a figure)."""
    memory = [e["memory"] for e in events if e.get("event") == "dump" and "memory" in e]
    rss = [m.get("rss_kb") if isinstance(m, dict) else None for m in memory]
    missing = sum(1 for kb in rss if not isinstance(kb, int) or isinstance(kb, bool) or kb <= 0)
    if len(rss) < levels or missing:
        return rss, ("the memory could not be measured: %d of %d levels dumped it, %d of them without a figure "
                     "(null: this system gives none)" % (len(rss), levels, missing))
    if warm_up > len(rss):
        return rss, "the memory could not be measured: the warm-up is longer than the run"
    return rss, ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--warm-up", type=int, default=100, help="levels before the memory baseline is taken")
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-growth-kb", type=int, default=64)
    parser.add_argument("--debug-every", type=int, default=50, help="levels between two debug value changes")
    options = parser.parse_args()
    warm_up = min(options.warm_up, max(1, options.levels // 2))

    work = tempfile.mkdtemp(prefix="tumblekin-soak-")
    script = os.path.join(work, "soak.jsonl")
    trace = os.path.join(work, "trace.jsonl")
    with open(script, "w") as f:
        f.write(make_script(options.levels, options.debug_every))
    command = [os.path.join(ROOT, options.build, "tumblekin"), "--headless", "--autoplay", "alternate",
               "--seed", str(options.seed), "--assets", os.path.join(ROOT, "assets"),
               "--prefs", os.path.join(work, "settings.db"), "--script", script, "--trace", trace]
    started = time.monotonic()
    process = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    elapsed = time.monotonic() - started
    events = []
    with open(trace, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.strip():
                events.append(json.loads(line))

    failures = []
    if process.returncode != 0:
        failures.append("the run ended with exit code %d: %s" % (process.returncode, process.stderr.strip()[-400:]))
    started_levels = [e for e in events if e.get("event") == "level_started"]
    if len(started_levels) < options.levels:
        failures.append("%d of %d levels started" % (len(started_levels), options.levels))
    errors = [e for e in events if e.get("event") == "log" and e.get("level") == "error"]
    if errors:
        failures.append("%d errors in the log, the first: %s" % (len(errors), errors[0].get("message")))

    changes = sum(1 for e in events if e.get("event") == "prefs_set" and e.get("key") == "DebugFloatSensibility")
    if options.levels >= options.debug_every and changes == 0:
        failures.append("the debug value was never changed")

    # Objects alive at each level's start, by (scene, layout), after the warm-up.
    counts = {}
    current = None
    seen = 0
    for e in events:
        if e.get("event") == "level_started":
            current = (e.get("scene"), e.get("layout"))
        elif e.get("event") == "dump" and "objects" in e:
            seen += 1
            if seen > warm_up and current is not None:
                counts.setdefault(current, set()).add(e["objects"]["alive"])
    drifting = {key: sorted(values) for key, values in counts.items() if len(values) > 1}
    if drifting:
        failures.append("objects alive change from level to level: %s" % drifting)

    rss, unmeasured = memory_figures(events, options.levels, warm_up)
    rss_start = rss_end = growth = peak = None
    if unmeasured:
        failures.append(unmeasured)
    else:
        rss_start, rss_end = rss[warm_up - 1], rss[-1]
        growth = rss_end - rss_start
        last = [e["memory"] for e in events if e.get("event") == "dump" and "memory" in e][-1]
        peak = last.get("peak_kb")  # the game's own: the most it held at any moment, loading included
        if growth > options.max_growth_kb:
            failures.append("RSS grew by %d kB from level %d to level %d (at most %d)" %
                            (growth, warm_up, len(rss), options.max_growth_kb))

    print("soak run: %d levels in %.0f s; RSS %s kB at level %d, %s kB at level %d (growth %s kB, goal <= %d; "
          "peak %s kB); objects alive per (scene, layout) after the warm-up: %s; "
          "%d errors in the log; %d debug value sets" %
          (len(started_levels), elapsed, rss_start, warm_up, rss_end, len(rss), growth, options.max_growth_kb, peak,
           {"%s/%s" % k: sorted(v) for k, v in sorted(counts.items())}, len(errors), changes))
    for failure in failures:
        print("soak run FAILED: " + failure)
    if failures:
        print("soak run: the script and the trace are kept in " + work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
