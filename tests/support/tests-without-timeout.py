#!/usr/bin/env python3
"""Lists the ctest entries of a build folder that have no TIMEOUT of their own, so that no
test can hang a run; exits 1 when there is one.

Usage: tests-without-timeout.py CTEST BUILD_DIR
"""
import json
import subprocess
import sys


def main():
    ctest, build = sys.argv[1], sys.argv[2]
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                             capture_output=True, text=True, timeout=240)
    missing = []
    for test in json.loads(listing.stdout)["tests"]:
        names = {prop["name"] for prop in test.get("properties", [])}
        if "TIMEOUT" not in names:
            missing.append(test["name"])
    for name in missing:
        print(f"no TIMEOUT: {name}")
    print(f"{len(missing)} tests without a TIMEOUT")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
