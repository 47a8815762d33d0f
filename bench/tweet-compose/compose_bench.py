#!/usr/bin/python3
"""Time from construction to first paint and peak RSS of the tweet compose dialog with a
140-unit launch message, against a bare Qt program that shows the same template.

Both run on the offscreen platform in a private config home, alternately, so that a busy
machine weighs on both alike; each reports its own wall and CPU time, peak RSS comes from
wait4. Then each runs under callgrind, which counts the instructions of the same interval:
the figure a busy machine does not move."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bench_display import TOGGLED, count_instructions, print_figures  # noqa: E402

GOAL_WALL = 1.2
GOAL_RSS = 1.2
GOAL_INSTRUCTIONS = 1.1


def measure(command, env):
    child = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, text=True)
    output = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0 or not output.strip():
        sys.exit(f"{command} exited with {os.waitstatus_to_exitcode(status)}")
    wall, cpu = (float(value) for value in output.split()[:2])
    return wall, usage.ru_maxrss, cpu


def medians(samples):
    return tuple(statistics.median(s[i] for s in samples) for i in range(3))


def spread(samples, index):
    values = [s[index] for s in samples]
    return f"[{min(values):.1f}-{max(values):.1f}]"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dialog", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--template", required=True)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--counted-runs", type=int, default=3)
    args = parser.parse_args()

    dialog = [args.dialog, args.module]
    floor = [args.floor, args.template]
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   QT_QPA_PLATFORM="offscreen")
        measure(dialog, env)  # warm the page cache
        measure(floor, env)
        dialog_samples, floor_samples = [], []
        for _ in range(args.runs):
            dialog_samples.append(measure(dialog, env))
            floor_samples.append(measure(floor, env))
        dialog_instructions, floor_instructions = [], []
        for _ in range(args.counted_runs):
            for command, counts in ((dialog, dialog_instructions), (floor, floor_instructions)):
                counts.append(count_instructions(lambda c: measure(c, env), command, TOGGLED))

    dialog_ms, dialog_rss, dialog_cpu = medians(dialog_samples)
    floor_ms, floor_rss, floor_cpu = medians(floor_samples)
    print(f"runs: {args.runs} each (median), under callgrind {args.counted_runs} each (median)")
    print(f"time to first paint [min-max]: compose dialog {spread(dialog_samples, 0)} ms, "
          f"Qt floor {spread(floor_samples, 0)} ms")
    met = print_figures([
        ("time to first paint, ms", dialog_ms, floor_ms, GOAL_WALL),
        ("CPU time to first paint, ms", dialog_cpu, floor_cpu, None),
        ("instructions to first paint, M", statistics.median(dialog_instructions) / 1e6,
         statistics.median(floor_instructions) / 1e6, GOAL_INSTRUCTIONS),
        ("peak RSS, MB", dialog_rss / 1024, floor_rss / 1024, GOAL_RSS),
    ], ours="compose dialog", floor="Qt floor")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
