#!/usr/bin/python3
"""The Facebook sign-in window against a bare QWebEngineView: from the window's start
(the floor: creating the view) to the stand-in's sign-in form on screen, with the CPU
time and the peak RSS of all processes of each run. Runs alternate; medians are
compared with the goal."""
import argparse
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "browser"))
from browser_bench import run, start_pages  # noqa: E402

GOAL = 1.2
FIGURES = (("wall_ms", "wall ms"), ("cpu_ms", "CPU ms (all)"), ("rss_kb", "peak RSS kB"))


def run_in_own_config(command, env):
    """A run with a registry of its own, which the dialog's settings go into."""
    with tempfile.TemporaryDirectory() as config:
        return run(command, dict(env, XDG_CONFIG_HOME=config))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dialog", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--standin", required=True)
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QTWEBENGINE_DISABLE_SANDBOX="1",
               QTWEBENGINE_CHROMIUM_FLAGS='--host-resolver-rules="MAP *.facebook.test 127.0.0.1"')
    server, port = start_pages(args.standin)
    host = f"facebook.test:{port}"
    page = (f"http://graph.{host}/oauth/authorize?client_id=140512609330761"
            f"&redirect_uri=http://www.{host}/connect/login_success.html"
            "&type=user_agent&display=popup&scope=email,publish_stream,offline_access")
    dialog = [args.dialog, args.module, host]
    floor = [args.floor, page]
    results = {"dialog": [], "floor": []}
    try:
        run_in_own_config(floor, env)  # warms the file cache for both
        run_in_own_config(dialog, env)
        for _ in range(args.runs):
            results["dialog"].append(run_in_own_config(dialog, env))
            results["floor"].append(run_in_own_config(floor, env))
    finally:
        server.terminate()

    print(f"load: {os.getloadavg()[0]:.2f}")
    failed = False
    print(f"{'median of ' + str(args.runs):<16}{'dialog':>12}{'floor':>12}{'ratio':>8}  goal <= {GOAL}")
    for key, label in FIGURES:
        ours = statistics.median(r[key] for r in results["dialog"])
        floor_value = statistics.median(r[key] for r in results["floor"])
        ratio = ours / floor_value
        failed |= ratio > GOAL
        print(f"{label:<16}{ours:>12.1f}{floor_value:>12.1f}{ratio:>8.2f}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
