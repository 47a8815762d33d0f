"""What the benchmarks that start programs under their own Xvfb share."""
import os
import shutil
import subprocess
import sys
import tempfile


def start_xvfb():
    """An Xvfb on a display number it picks itself: (process, ":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset", "-screen", "0",
         "1280x1024x24"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        number = display.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return server, ":" + number


def program_environment(display, home, **extra):
    """The environment of a measured program: the display and a home of its own."""
    return dict(os.environ, DISPLAY=display, HOME=home, QT_QPA_PLATFORM="xcb",
                XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_DATA_HOME=os.path.join(home, ".local/share"), **extra)


def interleaved(measure_first, measure_second, runs):
    """Samples of both, alternated so that a busy machine weighs on both alike; one unmeasured
    run of each first warms the page cache."""
    measure_first()
    measure_second()
    first_samples, second_samples = [], []
    for _ in range(runs):
        first_samples.append(measure_first())
        second_samples.append(measure_second())
    return first_samples, second_samples


# Instructions counted by callgrind: the figure a busy machine does not move. Programs run
# some 50 times slower under it, so these runs are separate from the timed ones.
WHOLE_RUN = "run"  # every process of the command, from exec to exit
TO_FIRST_MAP = "to-map"  # the process that maps a window, from exec to its first map request
TOGGLED = "toggled"  # between the measured program's own CALLGRIND_TOGGLE_COLLECT requests


def _callgrind_command(command, folder, interval):
    valgrind = shutil.which("valgrind")
    if valgrind is None:
        sys.exit("counting instructions needs valgrind")
    options = [valgrind, "--tool=callgrind", "--trace-children=yes", "--quiet",
               f"--callgrind-out-file={folder}/%p"]
    if interval == TO_FIRST_MAP:
        options.append("--dump-before=xcb_map_window")
    elif interval == TOGGLED:
        options.append("--collect-atstart=no")
    return options + command


def _total(path):
    with open(path) as profile:
        for line in profile:
            if line.startswith(("totals:", "summary:")):
                return int(line.split()[1])
    return 0


def count_instructions(run, command, interval=WHOLE_RUN):
    """Instructions of `interval` when run(wrapped command) runs `command` under callgrind
    (the same way the caller runs it unmeasured)."""
    with tempfile.TemporaryDirectory() as folder:
        run(_callgrind_command(command, folder, interval))
        names = os.listdir(folder)
        if interval == TO_FIRST_MAP:
            names = [name for name in names if name.endswith(".1")]
            if not names:
                sys.exit(f"{command[0]}: no window was mapped under callgrind")
        return sum(_total(os.path.join(folder, name)) for name in names)


def print_figures(rows, ours="ours", floor="floor"):
    """A table of (label, ours, floor, goal or None) rows with each ratio; labels name their
    unit. True when every goal is met."""
    met = True
    print(f"{'':<34}{ours:>16}{floor:>16}{'ratio':>8}  goal")
    for label, mine, theirs, goal in rows:
        ratio = mine / theirs
        verdict = "" if goal is None else f"<= {goal}" + ("" if ratio <= goal else "  MISSED")
        met &= goal is None or ratio <= goal
        print(f"{label:<34}{mine:>16.1f}{theirs:>16.1f}{ratio:>8.2f}  {verdict}")
    return met
