#!/usr/bin/python3
"""Wall time from tav-host start to a compose dialog mapped, and peak RSS, of a post launch
(Twitter, or Facebook with --service 2) whose account skips the password prompt, against
the start-up floor program showing the same dialog template; both started through tav-host
under Xvfb, alternately, so that a busy machine weighs on both alike. Also checks that the
program showing the compose dialog maps no QtWebEngine library."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bench_display import interleaved, program_environment, start_xvfb  # noqa: E402

GOAL_WALL = 1.25
GOAL_RSS = 1.2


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
    parser.add_argument("--title", default="Tweet", help="the compose dialog's title")
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()

    server, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as home:
            env = program_environment(display, home, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                                      TAV_FLOOR_TEMPLATE=args.template)
            subprocess.run([args.store_account, args.service], env=env, check=True)
            post = [args.host, "--service", args.service, "--host-kind", "1", "--action", "2",
                    "--account", "0"]
            floor = [args.host, "--program", args.floor, "--host-kind", "1"]
            post_samples, floor_samples = interleaved(
                lambda: measure(args.watcher, args.title, post, env),
                lambda: measure(args.watcher, args.title, floor, env), args.runs)
    finally:
        server.terminate()
        server.wait()

    post_wall, post_wall_min, post_wall_max = summary(post_samples, 0)
    floor_wall, floor_wall_min, floor_wall_max = summary(floor_samples, 0)
    post_rss, _, _ = summary(post_samples, 1)
    floor_rss, _, _ = summary(floor_samples, 1)
    post_cpu, _, _ = summary(post_samples, 3)
    floor_cpu, _, _ = summary(floor_samples, 3)
    web_engine_runs = sum(s[2] for s in post_samples)
    wall_ratio = post_wall / floor_wall
    rss_ratio = post_rss / floor_rss
    print(f"runs: {args.runs} each (median, [min-max])")
    print(f"TavSNS post launch to compose mapped: {post_wall * 1000:.1f} ms "
          f"[{post_wall_min * 1000:.1f}-{post_wall_max * 1000:.1f}], {post_rss / 1024:.1f} MB")
    print(f"template floor to dialog mapped: {floor_wall * 1000:.1f} ms "
          f"[{floor_wall_min * 1000:.1f}-{floor_wall_max * 1000:.1f}], {floor_rss / 1024:.1f} MB")
    print(f"wall ratio {wall_ratio:.2f} (goal <= {GOAL_WALL}), "
          f"peak RSS ratio {rss_ratio:.2f} (goal <= {GOAL_RSS})")
    print(f"CPU time of a whole run (less affected by a busy machine): {post_cpu * 1000:.1f} ms "
          f"against {floor_cpu * 1000:.1f} ms, ratio {post_cpu / floor_cpu:.2f}")
    print(f"runs with a QtWebEngine library mapped: {web_engine_runs}")
    met = wall_ratio <= GOAL_WALL and rss_ratio <= GOAL_RSS and web_engine_runs == 0
    print("goals met" if met else "goals NOT met")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
