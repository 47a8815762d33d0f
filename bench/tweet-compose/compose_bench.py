#!/usr/bin/python3
"""Time from construction to first paint and peak RSS of the tweet compose dialog with a
140-unit launch message, against a bare Qt program that shows the same template.

Both run on the offscreen platform in a private config home, alternately, so that a busy
machine weighs on both alike; each reports its own wall and CPU time, peak RSS comes from
wait4. The goal is on wall time; the CPU time of the same interval, which a busy machine
moves less, is printed beside it."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

GOAL = 1.2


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

    dialog_ms, dialog_rss, dialog_cpu = medians(dialog_samples)
    floor_ms, floor_rss, floor_cpu = medians(floor_samples)
    time_ratio, rss_ratio = dialog_ms / floor_ms, dialog_rss / floor_rss
    print(f"runs: {args.runs} each (median, [min-max])")
    print(f"compose dialog: {dialog_ms:.1f} ms {spread(dialog_samples, 0)} to first paint, "
          f"{dialog_cpu:.1f} ms CPU, {dialog_rss / 1024:.1f} MB peak RSS")
    print(f"Qt floor:       {floor_ms:.1f} ms {spread(floor_samples, 0)} to first paint, "
          f"{floor_cpu:.1f} ms CPU, {floor_rss / 1024:.1f} MB peak RSS")
    print(f"ratios: time {time_ratio:.2f}x, RSS {rss_ratio:.2f}x (goal at most {GOAL}x); "
          f"CPU time {dialog_cpu / floor_cpu:.2f}x")
    return 0 if time_ratio <= GOAL and rss_ratio <= GOAL else 1


if __name__ == "__main__":
    sys.exit(main())
