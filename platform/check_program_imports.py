#!/usr/bin/env python3
"""Fails when a program binds a suite library, Qt, Xlib or the network stack at start-up,
or imports their data.

The suite libraries, libcurl, libcrypto and Xlib are bound lazily through import stubs,
which carry functions only. A DT_NEEDED entry on one of them (or on Qt, which lives behind
the suite libraries, or libssl, which comes with libcurl) loads it at start-up. Data the
program takes from a library appears as an R_X86_64_COPY relocation or as an undefined
OBJECT/TLS dynamic symbol; it is allowed only from the other libraries the program needs
(the C and C++ runtimes, ...).

Usage: check_program_imports.py PROGRAM [--readelf READELF]
"""

import argparse
import re
import subprocess
import sys

SUITE_LIBRARIES = {"libTavBL80.so", "libTavAtlExt80.so", "libTavIMM80.so", "libTavWebBrowser.so"}
LAZY_PREFIXES = ("libQt6", "libcurl.", "libcrypto.", "libssl.", "libX11.")
DATA_TYPES = {"OBJECT", "TLS"}


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def bare_name(symbol):
    return symbol.split("@", 1)[0]


def is_lazily_bound(library):
    return library in SUITE_LIBRARIES or library.startswith(LAZY_PREFIXES)


def needed_libraries(readelf, program):
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run(readelf, "-d", "-W", program))


def copy_relocated(readelf, program):
    symbols = set()
    for line in run(readelf, "-r", "-W", program).splitlines():
        fields = line.split()
        if len(fields) >= 5 and fields[2] == "R_X86_64_COPY":
            symbols.add(bare_name(fields[4]))
    return symbols


def dynamic_symbols(readelf, binary):
    """(type, defined, name) of every dynamic symbol."""
    symbols = []
    for line in run(readelf, "--dyn-syms", "-W", binary).splitlines():
        fields = line.split()
        if len(fields) >= 8 and fields[0].endswith(":") and fields[0][:-1].isdigit():
            symbols.append((fields[3], fields[6] != "UND", bare_name(fields[7])))
    return symbols


def library_paths(program):
    """Where the dynamic loader finds each library the program needs."""
    paths = {}
    for line in run("ldd", program).splitlines():
        match = re.match(r"\s*(\S+) => (/\S+)", line)
        if match:
            paths[match.group(1)] = match.group(2)
    return paths


def data_provided_by(readelf, program, libraries):
    paths = library_paths(program)
    provided = set()
    for library in libraries:
        if library in paths:
            provided |= {name for kind, defined, name in dynamic_symbols(readelf, paths[library])
                         if defined and kind in DATA_TYPES}
    return provided


def violations(readelf, program):
    needed = needed_libraries(readelf, program)
    found = [f"needs {library} at start-up; bind it through its import stub"
             for library in needed if is_lazily_bound(library)]

    copied = copy_relocated(readelf, program)
    undefined_data = {name for kind, defined, name in dynamic_symbols(readelf, program)
                      if not defined and kind in DATA_TYPES}
    imported = copied | undefined_data
    if imported:
        allowed = data_provided_by(
            readelf, program, [library for library in needed if not is_lazily_bound(library)])
        for name in sorted(imported - allowed):
            how = "copy relocation" if name in copied else "undefined data symbol"
            found.append(f"imports data {name} ({how}); libraries export functions only")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--readelf", default="readelf")
    args = parser.parse_args()

    found = violations(args.readelf, args.program)
    for problem in found:
        print(f"{args.program}: {problem}", file=sys.stderr)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
