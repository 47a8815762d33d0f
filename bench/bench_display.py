"""What the benchmarks that start programs under their own Xvfb share."""
import os
import subprocess
import sys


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
