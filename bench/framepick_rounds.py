#!/usr/bin/env python3
"""Times shell commands in alternating rounds and prints each one's median wall time
and the ratios that bench/framepick.sh reports.

    framepick_rounds.py RUNS SLOW_RUNS CLEAN_DIRS NAME CMD NAME CMD ...

The first three commands get RUNS rounds, the others SLOW_RUNS. Rounds alternate the
commands, so that a change of the machine's load meets all of them alike. Before each
run the files in CLEAN_DIRS (separated by ':') are deleted.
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


def measure(group, rounds, dirs):
    times = {name: [] for name, _ in group}
    for _, cmd in group:  # warms the page cache and the programs
        timed(cmd, dirs)
    for r in range(rounds):
        for name, cmd in group:
            times[name].append(timed(cmd, dirs))
        print(f"  round {r + 1}/{rounds}: " + ", ".join(f"{n} {t[-1]:.3f} s" for n, t in times.items()),
              flush=True)
    return {name: statistics.median(t) for name, t in times.items()}


def main():
    runs, slow_runs = int(sys.argv[1]), int(sys.argv[2])
    dirs = [d for d in sys.argv[3].split(":") if d]
    pairs = list(zip(sys.argv[4::2], sys.argv[5::2]))
    print(f"{runs} rounds with mplayer, {slow_runs} with the ffmpeg series; medians:", flush=True)
    median = measure(pairs[:3], runs, dirs)
    median.update(measure(pairs[3:], slow_runs, dirs))
    print()
    for name, t in median.items():
        print(f"{name:24s} {t:9.3f} s")
    print()
    for a, b in [("Framepick -m 0", "mplayer (bare)"), ("Framepick -m 10", "ffmpeg (bare)"),
                 ("Framepick -m 0", "ffmpegthumbnailer x7"), ("Framepick -m 10", "ffmpegthumbnailer x7")]:
        print(f"{a} / {b}: {median[a] / median[b]:.3f}")


if __name__ == "__main__":
    main()
