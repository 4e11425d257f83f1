#!/usr/bin/env python3
"""Checks a frame trace (brastovel --trace FILE) of a long battle, frame by frame:

- at most four enemy tanks on the field (six with two players);
- no gun with more bullets in flight than its limit (nor fewer than none);
- no kill counter above what the stage's roster holds of that kind (nor below 0), and no
  more than 20 in all (a stage without a roster is held to that alone); with two players
  their kills together;
- nothing left over across stage starts: each start of a stage has as many live objects as
  the first start of that stage in the run;
- memory flat: after the first minute the resident memory grows by no more than the allowance.

Usage: soak-check.py [--rosters battle/Rosters.cpp] [--growth-kb N] TRACE...
Prints one line per trace; exits with 1 if any check fails, 2 if a trace is unreadable.
"""
import argparse
import json
import re
import sys

MAX_ENEMIES = 4
MAX_ENEMIES_TWO_PLAYERS = 6
WARM_UP_SECONDS = 60


def read_rosters(path):
    """Per stage, how many tanks of each kind (1 to 4) its roster lets in."""
    rows = []
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                m = re.match(r"\s*\{((?:\s*\d\s*,){19}\s*\d\s*)\},?\s*$", line)
                if m:
                    kinds = [int(k) for k in m.group(1).split(",")]
                    rows.append([kinds.count(k) for k in (1, 2, 3, 4)])
    except OSError:
        pass
    return rows


def check(trace, rosters, growth_kb):
    problems = []
    starts = {}  # stage -> objects at its first start
    last_stage = None
    rss_after_warm_up = None
    rss_max = 0
    frames = 0
    stages_seen = []

    seen_problems = {}  # what -> [first frame, frames]

    def problem(frame, what):
        if what in seen_problems:
            seen_problems[what][1] += 1
        else:
            seen_problems[what] = [frame, 1]

    with open(trace, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            try:
                t = json.loads(line)
            except ValueError:
                problem(number, "not a JSON line")
                continue
            frames += 1
            frame = t.get("frame", number)
            stage = t.get("stage", 0)
            if t.get("scene") == "Main":
                two = t.get("players", 1) == 2
                if t["enemies"] > (MAX_ENEMIES_TWO_PLAYERS if two else MAX_ENEMIES):
                    problem(frame, "%d enemies on the field" % t["enemies"])
                for gun in t["guns"]:
                    if not 0 <= gun["bullets"] <= gun["max"]:
                        problem(frame, "%s has %d bullets, its limit %d" % (gun["tank"], gun["bullets"], gun["max"]))
                roster = rosters[stage - 1] if 1 <= stage <= len(rosters) else [20, 20, 20, 20]
                second = t.get("kills2", [0, 0, 0, 0])
                if min(second) < 0:
                    problem(frame, "the second player's kills below 0")
                kills = [a + b for a, b in zip(t["kills"], second)]
                for kind, (killed, limit) in enumerate(zip(kills, roster), 1):
                    if not 0 <= killed <= limit:
                        problem(frame, "%d kills of kind %d, the roster has %d" % (killed, kind, limit))
                if sum(kills) > 20:
                    problem(frame, "%d kills in one stage" % sum(kills))
                # A stage starts when its tune plays or the stage number changes.
                if "StageStart" in t["sounds"] or stage != last_stage:
                    if stage not in starts:
                        starts[stage] = t["objects"]
                        stages_seen.append(stage)
                    elif t["objects"] != starts[stage]:
                        problem(frame, "stage %d starts with %d objects, first time %d" %
                                (stage, t["objects"], starts[stage]))
                last_stage = stage
            rss = t.get("rssKb", 0)
            if t.get("time", 0) >= WARM_UP_SECONDS:
                if rss_after_warm_up is None:
                    rss_after_warm_up = rss
                rss_max = max(rss_max, rss)
    for what, (first, count) in seen_problems.items():
        problems.append("from frame %d (%d frames): %s" % (first, count, what) if count > 1 else
                        "frame %d: %s" % (first, what))
    if frames == 0:
        problems.append("empty trace")
    if rss_after_warm_up is not None and rss_max - rss_after_warm_up > growth_kb:
        problems.append("memory grew by %d kB after the first minute (from %d kB)" %
                        (rss_max - rss_after_warm_up, rss_after_warm_up))
    return frames, stages_seen, problems


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--rosters", default="battle/Rosters.cpp", help="source of the stage rosters")
    p.add_argument("--growth-kb", type=int, default=16 * 1024, help="allowed memory growth after the first minute")
    p.add_argument("traces", nargs="+")
    a = p.parse_args()
    rosters = read_rosters(a.rosters)
    if not rosters:
        print("soak-check: no roster table in %s; kill counters checked against 20 only" % a.rosters,
              file=sys.stderr)
    failed = False
    for trace in a.traces:
        try:
            frames, stages, problems = check(trace, rosters, a.growth_kb)
        except (OSError, KeyError, TypeError) as e:
            print("%s: unreadable trace (%s)" % (trace, e))
            return 2
        played = " ".join(str(s) for s in stages) or "none"
        if problems:
            failed = True
            print("%s: FAILED after %d frames (stages %s)" % (trace, frames, played))
            for line in problems[:20]:
                print("  " + line)
            if len(problems) > 20:
                print("  ... and %d more" % (len(problems) - 20))
        else:
            print("%s: ok, %d frames (stages %s)" % (trace, frames, played))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
