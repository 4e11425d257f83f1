#!/usr/bin/env python3
"""Writes the benchmark table into README.md between its markers.

bench_table.py BENCH_JSON BUILD_DIR README
Each figure comes from the one benchmark run in BENCH_JSON; the size of what the game needs
at run time is measured on BUILD_DIR and the repository.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

BEGIN = "<!-- benchmarks: begin (scripts/bench.sh rewrites this table) -->"
END = "<!-- benchmarks: end -->"
UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
# Resources read at run time besides the generated ones: animation machines, stage maps and
# the tool scenes' texts.
RUNTIME_ASSETS = ["anim", "maps", "demo", "gallery"]


def seconds(b):
    return b["real_time"] * UNITS[b["time_unit"]]


def file_system(path):
    """The type of the file system holding path, from the longest mount point above it."""
    path = os.path.realpath(path)
    best, kind = "", "?"
    with open("/proc/mounts") as f:
        for line in f:
            parts = line.split()
            point = parts[1]
            inside = path == point or path.startswith(point.rstrip("/") + "/")
            if inside and len(point) > len(best):
                best, kind = point, parts[2]
    return kind


def cores():
    """How the benchmark ran: on one core of its own, or on all of them."""
    mine = sorted(os.sched_getaffinity(0))
    if len(mine) == 1:
        return f"on one core of its own (CPU {mine[0]}, `taskset -c {mine[0]} scripts/bench.sh`)"
    return f"on {len(mine)} cores shared with whatever else ran"


def folder_bytes(path):
    total = 0
    for root, _, files in os.walk(path):
        total += sum(os.path.getsize(os.path.join(root, f)) for f in files)
    return total


def shipped_bytes(build, repo):
    """The stripped executable, the generated resources (pictures, sounds, the font) and the
    run-time assets."""
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "brastovel")
        shutil.copy(os.path.join(build, "brastovel"), exe)
        subprocess.run(["strip", exe], check=True)
        parts = {"executable": os.path.getsize(exe)}
    parts["font"] = folder_bytes(os.path.join(build, "resources", "font"))
    parts["pictures and sounds"] = folder_bytes(os.path.join(build, "resources")) - parts["font"]
    parts["maps and other data"] = sum(folder_bytes(os.path.join(repo, "assets", a)) for a in RUNTIME_ASSETS)
    return parts


def main():
    bench_json, build, readme = sys.argv[1:4]
    with open(bench_json) as f:
        doc = json.load(f)
    runs, sized, skipped = {}, {}, {}
    for b in doc["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        name = b["name"].split("/")[0]
        if "error_occurred" in b:
            skipped[name] = b.get("error_message", "skipped")
            continue
        runs[name] = b
        size = b["name"].split("/")[1] if "/" in b["name"] else ""
        if size.isdigit():
            sized.setdefault(name, {})[int(size)] = b
    def get(name):
        if name not in runs:
            sys.exit(f"bench_table.py: no result for {name}")
        return runs[name]

    rows = []
    def row(what, figure, limit, ok):
        rows.append(f"| {what} | {figure} | {limit} | {'yes' if ok else '**no**'} |")

    frame = get("BM_BattleFrameHeadless")
    bare = get("BM_BattleFrameBareBox2D")
    f_us, b_us = seconds(frame) * 1e6, seconds(bare) * 1e6
    row(f"Headless battle frame: stage 1, {frame['enemies']:.1f} enemies and {frame['bullets']:.1f} bullets "
        "on average, the demo player driving the player's tank, nothing drawn", f"{f_us:.1f} µs", "60 µs", f_us <= 60)
    row(f"The same frame against the bare Box2D work of its {bare['bodies']:.0f} bodies, the cells standing "
        f"({b_us:.1f} µs a frame, 50 steps a second)", f"{f_us / b_us:.2f} ×", "1.5 ×", f_us <= 1.5 * b_us)
    full = get("BM_BattleFrameBox2DInFull")
    u_us = seconds(full) * 1e6
    row(f"The same frame against Box2D stepping every one of those {full['bodies']:.0f} bodies in full, nothing "
        f"static, nothing asleep ({u_us:.1f} µs a frame)", f"{f_us / u_us:.2f} ×", "0.5 ×", f_us <= 0.5 * u_us)
    stage = seconds(get("BM_StageStartFullMap")) * 1e3
    row("Stage start on a full map of 676 cells", f"{stage:.2f} ms", "2 ms", stage <= 2)
    disk = file_system(tempfile.gettempdir())
    for name, what in (("BM_SettingsSave", "`Save`"), ("BM_SettingsLoad", "`Load`")):
        us = seconds(get(name)) * 1e6
        row(f"{what} of the progress (memory file system: the game's own work)", f"{us:.0f} µs", "200 µs", us <= 200)
        us = seconds(get(name + "OnDisk")) * 1e6
        rows.append(f"| {what} of the progress on the disk ({disk}{', with its fsync' if name.endswith('Save') else ''}) "
                    f"| {us:.0f} µs | | |")
    start = seconds(get("BM_StartUpToFirstFrame")) * 1e3
    row("Start-up to the first drawn frame (headless, up to the written screenshot and the exit)",
        f"{start:.0f} ms", "300 ms", start <= 300)
    peak = get("BM_PeakMemoryWhilePlaying")["peakMB"]
    row("Peak memory of the game's own process during a minute of stage 1 (headless, nothing drawn)",
        f"{peak:.1f} MB", "80 MB", peak <= 80)
    window = "BM_PeakMemoryWhilePlayingInAWindow"
    if window in runs:
        peak = runs[window]["peakMB"]
        row(f"Peak memory of the game's own process during {runs[window]['frames'] / 60:.0f} seconds of stage 1 in a "
            "1280 × 720 window, every frame drawn (the display's driver included)", f"{peak:.1f} MB", "80 MB",
            peak <= 80)
        own = runs[window].get("privateMB", -1)
        if own >= 0:
            row("The most of it the process allocated itself in the same run (the game, its libraries and the "
                "display's driver working for it), without the libraries' code, which the system shares",
                f"{own:.1f} MB", "80 MB", own <= 80)
    else:
        rows.append(f"| Peak memory of the game in a window | not measured: {skipped.get(window, 'not run')} | 80 MB | |")
    parts = shipped_bytes(build, os.path.dirname(os.path.abspath(readme)))
    total = sum(parts.values()) / 1e6
    detail = ", ".join(f"{k} {v / 1e3:.0f} kB" for k, v in parts.items())
    row(f"The executable as `scripts/play.sh` builds it (stripped) and every file it needs at run time: {detail}",
        f"{total:.2f} MB", "2.5 MB", total <= 2.5)
    for name, what in (("BM_RemoveFirstChildUntilEmpty", "Removing the first child until none is left"),
                       ("BM_RemoveChildThenLookUp", "Removing each child in a walk of the children, a lookup after each"),
                       ("BM_RemovalCascadeHoldingRoutines", "A chain of removals, each asking for the next, each holding a routine"),
                       ("BM_CopyTemplateWithSelfHandles", "Copying a template whose children hold handles to themselves"),
                       ("BM_ReparentSiblingsOneByOne", "Moving every child of a folder to another, one by one")):
        sizes = sized.get(name)
        if not sizes:
            sys.exit(f"bench_table.py: no result for {name}")
        per = {n: seconds(b) / n * 1e9 for n, b in sorted(sizes.items())}
        small, large = per[min(per)], per[max(per)]
        figure = " / ".join(f"{v:.0f}" for v in per.values())
        counts = " / ".join(f"{n:.0e}".replace("e+0", "e") for n in per)
        row(f"{what}: ns per object at {counts} objects", figure, "linear: at most 2 × the smallest's",
            large <= 2 * small)
    for name, what in (("BM_DrawBattleScreen1080", "The battle screen drawn in software, 1920 × 1080"),
                       ("BM_DrawGameOverScreen1080", "The game-over screen drawn in software, 1920 × 1080")):
        ms = seconds(get(name)) * 1e3
        rows.append(f"| {what} | {ms:.2f} ms | | |")

    context = doc.get("context", {})
    table = "\n".join([
        BEGIN,
        f"Measured {cores()} of {context.get('num_cpus', '?')} at {context.get('mhz_per_cpu', '?')} MHz, "
        f"{context.get('date', '')}; each figure in the same run as its reference.",
        "",
        "| Measure | Figure | Limit | Within |",
        "|---|---|---|---|",
        *rows,
        END,
    ])
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    if BEGIN in text and END in text:
        text = text[:text.index(BEGIN)] + table + text[text.index(END) + len(END):]
    else:
        text = text.rstrip("\n") + "\n\n## Benchmarks\n\n" + table + "\n"
    with open(readme, "w", encoding="utf-8") as f:
        f.write(text)
    print("\n".join(rows))


if __name__ == "__main__":
    main()
