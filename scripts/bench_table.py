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
    runs = {}
    for b in doc["benchmarks"]:
        if b.get("run_type", "iteration") == "iteration" and "error_occurred" not in b:
            runs[b["name"].split("/")[0]] = b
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
        "on average, the player's tank standing still, nothing drawn", f"{f_us:.1f} µs", "60 µs", f_us <= 60)
    row(f"The same frame against the bare Box2D work of its {bare['bodies']:.0f} bodies "
        f"({b_us:.1f} µs a frame, 50 steps a second)", f"{f_us / b_us:.2f} ×", "3 ×", f_us <= 3 * b_us)
    stage = seconds(get("BM_StageStartFullMap")) * 1e3
    row("Stage start on a full map of 676 cells", f"{stage:.2f} ms", "2 ms", stage <= 2)
    for name, what in (("BM_SettingsSave", "`Save`"), ("BM_SettingsLoad", "`Load`")):
        us = seconds(get(name)) * 1e6
        row(f"{what} of the progress (memory file system)", f"{us:.0f} µs", "200 µs", us <= 200)
    start = seconds(get("BM_StartUpToFirstFrame")) * 1e3
    row("Start-up to the first drawn frame (headless, up to the written screenshot and the exit)",
        f"{start:.0f} ms", "300 ms", start <= 300)
    peak = get("BM_PeakMemoryWhilePlaying")["peakMB"]
    row("Peak memory during a minute of stage 1 (headless, 1920 × 1080)", f"{peak:.1f} MB", "80 MB", peak <= 80)
    parts = shipped_bytes(build, os.path.dirname(os.path.abspath(readme)))
    total = sum(parts.values()) / 1e6
    detail = ", ".join(f"{k} {v / 1e3:.0f} kB" for k, v in parts.items())
    row(f"The executable (stripped) and every file it needs at run time: {detail}", f"{total:.2f} MB", "3 MB", total <= 3)
    for name, what in (("BM_DrawBattleScreen1080", "The battle screen drawn in software, 1920 × 1080"),
                       ("BM_DrawGameOverScreen1080", "The game-over screen drawn in software, 1920 × 1080")):
        ms = seconds(get(name)) * 1e3
        rows.append(f"| {what} | {ms:.2f} ms | | |")

    context = doc.get("context", {})
    table = "\n".join([
        BEGIN,
        f"Measured on {context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz, "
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
