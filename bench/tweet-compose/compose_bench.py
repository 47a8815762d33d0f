#!/usr/bin/python3
"""Time from construction to first paint and peak RSS of the tweet compose dialog with a
140-unit launch message, against a bare Qt program that shows the same template.

Both run on the offscreen platform in a private config home, alternately, so that a busy
machine weighs on both alike; each reports its own time, peak RSS comes from wait4."""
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
    return float(output.split()[0]), usage.ru_maxrss


def medians(samples):
    return (statistics.median(s[0] for s in samples),
            statistics.median(s[1] for s in samples))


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

    (dialog_ms, dialog_rss), (floor_ms, floor_rss) = medians(dialog_samples), medians(floor_samples)
    time_ratio, rss_ratio = dialog_ms / floor_ms, dialog_rss / floor_rss
    print(f"compose dialog: {dialog_ms:.1f} ms to first paint, {dialog_rss / 1024:.1f} MB peak RSS")
    print(f"Qt floor:       {floor_ms:.1f} ms to first paint, {floor_rss / 1024:.1f} MB peak RSS")
    print(f"ratios: time {time_ratio:.2f}x, RSS {rss_ratio:.2f}x (goal at most {GOAL}x)")
    return 0 if time_ratio <= GOAL and rss_ratio <= GOAL else 1


if __name__ == "__main__":
    sys.exit(main())
