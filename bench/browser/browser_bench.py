#!/usr/bin/python3
"""The browser library against a bare QWebEngineView: time from asking for the browser
to the first load-start notification and to the load-end notification of a local page
(whose script changes its address while it loads, so both are sent), the CPU time and
the peak RSS of all engine processes. Runs alternate; medians are compared.

The floor links QtWebEngine, so it loads the engine before its clock starts; the library
loads it inside CreateBrowser. The same figures counted from starting each program (wall
time to load start and load end, CPU time of all processes) compare the same work and are
reported beside them."""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time

# Figure, label, goal (None: reported only). CPU time is what a busy machine blurs least.
FIGURES = (("start_ms", "to load start", 1.1), ("end_ms", "to load end", 1.1),
           ("cpu_ms", "CPU ms (all)", None), ("rss_kb", "peak RSS kB", 1.05),
           ("run_start_ms", "run: load start", None), ("run_end_ms", "run: load end", None),
           ("cpu_total_ms", "run: CPU (all)", None))


def start_pages(standin):
    server = subprocess.Popen([sys.executable, standin], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    for line in server.stdout:
        if line.startswith("PORT "):
            return server, int(line.split()[1])
    sys.exit("stand-in did not start")


def run(command, env):
    """The JSON line the command printed last, with its times counted from the start of
    the program too when it says when its clock started. A run that printed its figures
    and then failed while exiting is reported on stderr and its figures kept."""
    started_ms = time.monotonic() * 1000
    out = subprocess.run(command, env=env, capture_output=True, text=True, timeout=120)
    if out.returncode != 0 and "{" in out.stdout:
        print(f"{command[0]} failed at exit ({out.returncode}): {out.stderr[-300:]}",
              file=sys.stderr)
    elif out.returncode != 0:
        sys.exit(f"{command[0]} failed ({out.returncode}): {out.stderr[-2000:]}")
    figures = json.loads(out.stdout.strip().splitlines()[-1])
    if "clock_at_ms" not in figures:
        return figures
    clock_after_start = figures["clock_at_ms"] - started_ms
    figures["run_start_ms"] = clock_after_start + figures["start_ms"]
    figures["run_end_ms"] = clock_after_start + figures["end_ms"]
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--library", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--standin", required=True)
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QTWEBENGINE_DISABLE_SANDBOX="1")
    server, port = start_pages(args.standin)
    url = f"http://127.0.0.1:{port}/pages/hash?to=done"
    results = {"library": [], "floor": []}
    try:
        run([args.floor, url], env)  # warms the file cache for both
        for _ in range(args.runs):
            results["library"].append(run([args.library, url], env))
            results["floor"].append(run([args.floor, url], env))
    finally:
        server.terminate()

    print(f"load: {os.getloadavg()[0]:.2f}")
    failed = False
    print(f"{'median of ' + str(args.runs):<16}{'library':>12}{'floor':>12}{'ratio':>8}  goal")
    for key, label, goal in FIGURES:
        ours = statistics.median(r[key] for r in results["library"])
        floor = statistics.median(r[key] for r in results["floor"])
        ratio = ours / floor
        failed |= goal is not None and ratio > goal
        print(f"{label:<16}{ours:>12.1f}{floor:>12.1f}{ratio:>8.2f}  "
              + (f"<= {goal}" if goal is not None else "-"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
