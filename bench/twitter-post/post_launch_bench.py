#!/usr/bin/python3
"""Wall time from tav-host start to a dialog mapped, and peak RSS, of a launch (a post, whose
account skips the password prompt, or with --action 1 the accounts list; Twitter, or
Facebook with --service 2), against the start-up floor program showing the same dialog
template; both started through tav-host under Xvfb, alternately, so that a busy machine
weighs on both alike. Then both run under callgrind, which counts the instructions of the
program's process up to its first window map request: the figure a busy machine does not
move. Also checks that the program showing the dialog maps no QtWebEngine library."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bench_display import (TO_FIRST_MAP, count_instructions, interleaved,  # noqa: E402
                           print_figures, program_environment, start_xvfb)

GOAL_WALL = 1.25
GOAL_RSS = 1.2
GOAL_INSTRUCTIONS = 1.1


def measure(watcher, title, command, env):
    """(seconds to map, peak RSS kB, WebEngine mapped, CPU seconds) of one run."""
    result = subprocess.run([watcher, title] + command, env=env, stdout=subprocess.PIPE,
                            text=True, timeout=120)
    if result.returncode != 0:
        sys.exit(f"{command} failed ({result.returncode})")
    seconds, rss, web_engine, cpu = result.stdout.split()
    return float(seconds), int(rss), web_engine == "1", float(cpu)


def summary(samples, index):
    values = [s[index] for s in samples]
    return statistics.median(values), min(values), max(values)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--watcher", required=True)
    parser.add_argument("--store-account", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--template", required=True)
    parser.add_argument("--service", default="1")
    parser.add_argument("--action", default="2", help="2: post, 1: accounts list")
    parser.add_argument("--title", default="Tweet", help="the dialog's title")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--counted-runs", type=int, default=3)
    args = parser.parse_args()

    server, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as home:
            env = program_environment(display, home, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                                      TAV_FLOOR_TEMPLATE=args.template)
            subprocess.run([args.store_account, args.service], env=env, check=True)
            post = [args.host, "--service", args.service, "--host-kind", "1", "--action",
                    args.action, "--account", "0"]
            floor = [args.host, "--program", args.floor, "--host-kind", "1"]
            post_samples, floor_samples = interleaved(
                lambda: measure(args.watcher, args.title, post, env),
                lambda: measure(args.watcher, args.title, floor, env), args.runs)
            post_counts, floor_counts = [], []
            for _ in range(args.counted_runs):
                for command, counts in ((post, post_counts), (floor, floor_counts)):
                    counts.append(count_instructions(
                        lambda c: measure(args.watcher, args.title, c, env), command,
                        TO_FIRST_MAP))
    finally:
        server.terminate()
        server.wait()

    post_wall, post_wall_min, post_wall_max = summary(post_samples, 0)
    floor_wall, floor_wall_min, floor_wall_max = summary(floor_samples, 0)
    web_engine_runs = sum(s[2] for s in post_samples)
    print(f"runs: {args.runs} each (median), under callgrind {args.counted_runs} each (median)")
    print(f"wall [min-max]: TavSNS [{post_wall_min * 1000:.1f}-{post_wall_max * 1000:.1f}] ms, "
          f"floor [{floor_wall_min * 1000:.1f}-{floor_wall_max * 1000:.1f}] ms")
    met = print_figures([
        ("wall to dialog mapped, ms", post_wall * 1000, floor_wall * 1000, GOAL_WALL),
        ("CPU of the whole run, ms", summary(post_samples, 3)[0] * 1000,
         summary(floor_samples, 3)[0] * 1000, None),
        ("instructions to first map, M", statistics.median(post_counts) / 1e6,
         statistics.median(floor_counts) / 1e6, GOAL_INSTRUCTIONS),
        ("peak RSS, MB", summary(post_samples, 1)[0] / 1024, summary(floor_samples, 1)[0] / 1024,
         GOAL_RSS),
    ], ours="TavSNS launch", floor="template floor")
    print(f"runs with a QtWebEngine library mapped: {web_engine_runs}")
    met &= web_engine_runs == 0
    print("goals met" if met else "goals NOT met")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
