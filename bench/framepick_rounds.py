#!/usr/bin/env python3
"""Times shell commands in alternating rounds and prints each one's median wall time
and the ratios that bench/framepick.sh reports.

    framepick_rounds.py RUNS SLOW_RUNS CLEAN_DIRS NAME CMD NAME CMD ...

Every round runs every command in turn, so that a change of the machine's load meets
all of them alike; a command whose name ends in "*" (a slow one) runs only in the first
SLOW_RUNS rounds. Before each run the files in CLEAN_DIRS (separated by ':') are
deleted. A ratio compares the medians of two commands over the rounds that ran both.
"""
import glob
import os
import statistics
import subprocess
import sys
import time


def clean(dirs):
    for d in dirs:
        for f in glob.glob(os.path.join(d, "*")):
            os.remove(f)


def timed(cmd, dirs):
    clean(dirs)
    start = time.monotonic()
    subprocess.run(cmd, shell=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    return time.monotonic() - start


def measure(commands, runs, slow_runs, dirs):
    times = {name: {} for name, _ in commands}
    for _, cmd in commands:  # warms the page cache and the programs
        timed(cmd, dirs)
    for r in range(runs):
        for name, cmd in commands:
            if r < slow_runs or not name.endswith("*"):
                times[name][r] = timed(cmd, dirs)
        print(f"  round {r + 1}/{runs}: " +
              ", ".join(f"{n} {t[r]:.3f} s" for n, t in times.items() if r in t), flush=True)
    return times


def ratio(times, a, b):
    rounds = times[a].keys() & times[b].keys()
    return (statistics.median(times[a][r] for r in rounds) /
            statistics.median(times[b][r] for r in rounds))


def main():
    runs, slow_runs = int(sys.argv[1]), int(sys.argv[2])
    dirs = [d for d in sys.argv[3].split(":") if d]
    commands = list(zip(sys.argv[4::2], sys.argv[5::2]))
    print(f"{runs} rounds, {slow_runs} of them with the commands marked *; medians:", flush=True)
    times = measure(commands, runs, slow_runs, dirs)
    print()
    for name, t in times.items():
        print(f"{name:34s} {statistics.median(t.values()):9.3f} s")
    print()
    whole = "ffmpeg whole-file series (bare) *"
    # The ratios of the commands that this run timed (framepick.sh, framepick_gaps.sh).
    for a, b in [("Framepick -m 0", "mplayer (bare)"), ("Framepick -m 10", whole),
                 ("Framepick -m 0", "ffmpegthumbnailer x7"),
                 ("Framepick -m 10", "ffmpegthumbnailer x7"),
                 ("Framepick -m 0, MPEG-PS", "mplayer (bare), MPEG-PS"),
                 ("Framepick -m 0, MPEG-PS", "Framepick -m 10, MPEG-PS")]:
        if a in times and b in times:
            print(f"{a} / {b}: {ratio(times, a, b):.3f}")
    if whole in times:
        print(f"{whole} / Framepick -m 10: {ratio(times, whole, 'Framepick -m 10'):.2f}x")


if __name__ == "__main__":
    main()
