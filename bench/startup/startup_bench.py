#!/usr/bin/python3
"""Wall time and peak RSS of a TavSNS launch that shows nothing (action 0), started
through tav-host under Xvfb, against a bare Qt Widgets program started the same way.

Both run through tav-host, so the host's own share cancels out; peak RSS is the larger
of the host and the program (the program's, in practice)."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bench_display import interleaved, program_environment, start_xvfb  # noqa: E402

GOAL_WALL = 1.3
GOAL_RSS = 1.2


def chromium_processes(home):
    """Browser engine processes of programs started with this home: on a shared machine
    other programs' engines come and go meanwhile."""
    found = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as comm, open(f"/proc/{pid}/environ", "rb") as environ:
                found += (comm.read().startswith("QtWebEngine") and
                          f"HOME={home}".encode() in environ.read().split(b"\0"))
        except OSError:
            pass
    return found


def measure(command, env):
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command} exited with {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_maxrss


def medians(samples):
    return (statistics.median(s[0] for s in samples),
            statistics.median(s[1] for s in samples))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()

    server, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as home:
            env = program_environment(display, home)
            chromium_before = chromium_processes(home)
            launch = [args.host, "--service", "1", "--host-kind", "1", "--action", "0"]
            floor = [args.host, "--program", args.floor, "--host-kind", "1"]
            sns_samples, floor_samples = interleaved(
                lambda: measure(launch, env), lambda: measure(floor, env), args.runs)
            (sns_wall, sns_rss), (floor_wall, floor_rss) = medians(sns_samples), medians(
                floor_samples)
            chromium_started = chromium_processes(home) - chromium_before
    finally:
        server.terminate()
        server.wait()

    wall_ratio = sns_wall / floor_wall
    rss_ratio = sns_rss / floor_rss
    print(f"runs: {args.runs} each (median)")
    print(f"TavSNS action 0 via tav-host: {sns_wall * 1000:.1f} ms, {sns_rss / 1024:.1f} MB")
    print(f"Qt Widgets floor via tav-host: {floor_wall * 1000:.1f} ms, {floor_rss / 1024:.1f} MB")
    print(f"wall ratio {wall_ratio:.2f} (goal <= {GOAL_WALL}), "
          f"peak RSS ratio {rss_ratio:.2f} (goal <= {GOAL_RSS})")
    print(f"Chromium processes started: {chromium_started}")
    met = wall_ratio <= GOAL_WALL and rss_ratio <= GOAL_RSS and chromium_started == 0
    print("goals met" if met else "goals NOT met")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
