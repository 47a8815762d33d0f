"""Plays the user at an X display with xdotool: finds the program's windows, types, presses
keys and takes screenshots, each step with a time limit.

Keys reach a window only while the program is idle: during a network job it shows its wait
window and drops user input, as it should for a real user's double click. So every input
first waits until the program has settled (no job thread, main thread asleep).

Jobs run on unnamed threads, which carry the program's name; so do a few threads that live
as long as the program (the graphics driver's, for a launch that may show the embedded
browser, and the browser engine's once it started). Those are the resident threads: the
unnamed ones found when the program first settles, and those present when the demo says
no job runs (`rest`).
"""

import os
import subprocess
import time

STEP_SECONDS = 60
POLL_SECONDS = 0.1
# Samples in a row that must find the program idle: one could fall between two events.
IDLE_SAMPLES = 3
KEY_DELAY_MS = "60"


class DriverError(Exception):
    pass


class X11Driver:
    def __init__(self, env, host):
        self.env = env
        self.host = host
        self._pid = None
        self._resident = None

    def _run(self, arguments, seconds=STEP_SECONDS):
        try:
            done = subprocess.run(arguments, env=self.env, capture_output=True, text=True,
                                  timeout=seconds)
        except subprocess.TimeoutExpired:
            raise DriverError("%s did not finish in %d s" % (arguments[0], seconds))
        return done

    def check_alive(self):
        code = self.host.poll()
        if code is not None:
            # One launch block per machine: a second launch at the same time takes it over.
            raise DriverError("the program ended early (tav-host exit status %d; was another "
                              "TavSNS launched at the same time?)" % code)

    def program_pid(self):
        """TavSNS, the child tav-host started."""
        if self._pid is None:
            deadline = time.monotonic() + STEP_SECONDS
            while self._pid is None:
                self._pid = child_named(self.host.pid, "TavSNS")
                if self._pid is None:
                    self.check_alive()
                    if time.monotonic() > deadline:
                        raise DriverError("TavSNS did not start")
                    time.sleep(POLL_SECONDS)
        return self._pid

    def settle(self):
        """Waits until TavSNS runs no job and its main thread waits for events."""
        pid = self.program_pid()
        if self._resident is None:
            self._resident = _unnamed_threads(pid)
        deadline = time.monotonic() + STEP_SECONDS
        idle = 0
        while idle < IDLE_SAMPLES:
            self.check_alive()
            idle = idle + 1 if _is_idle(pid, self._resident) else 0
            if time.monotonic() > deadline:
                raise DriverError("the program stayed busy for %d s" % STEP_SECONDS)
            time.sleep(POLL_SECONDS)

    def wait_window(self, title):
        """The program's visible window of exactly that title, once it has settled."""
        pid = self.program_pid()
        deadline = time.monotonic() + STEP_SECONDS
        while True:
            self.check_alive()
            # By the program's windows and their names as UTF-8: xdotool's own name search
            # reads the legacy title property, which holds no Korean title intact.
            found = self._run(["xdotool", "search", "--onlyvisible", "--pid",
                               str(pid)]).stdout.split()
            for window in found:
                name = self._run(["xdotool", "getwindowname", window]).stdout
                if name.rstrip("\n") == title:
                    self.settle()
                    return window
            if time.monotonic() > deadline:
                raise DriverError('no window "%s" appeared within %d s' % (title, STEP_SECONDS))
            time.sleep(POLL_SECONDS)

    def rest(self):
        """Called when no job runs: the unnamed threads now are resident ones."""
        self._resident = _unnamed_threads(self.program_pid())

    def wait_gone(self, window):
        deadline = time.monotonic() + STEP_SECONDS
        while self._is_viewable(window):
            self.check_alive()
            if time.monotonic() > deadline:
                raise DriverError("window %s stayed open for %d s" % (window, STEP_SECONDS))
            time.sleep(POLL_SECONDS)

    def is_open(self, window):
        return self._is_viewable(window)

    def _is_viewable(self, window):
        info = self._run(["xwininfo", "-id", window])
        return info.returncode == 0 and "IsViewable" in info.stdout

    def keys(self, window, *keys):
        self.settle()
        self._input(window, ["key", "--clearmodifiers", "--delay", KEY_DELAY_MS] + list(keys))

    def type(self, window, text):
        self.settle()
        self._input(window, ["type", "--delay", KEY_DELAY_MS, "--", text])

    def click(self, window, x, y):
        """A left click at (x, y) inside the window."""
        self.settle()
        self._input(window, ["mousemove", "--window", window, "--sync", str(x), str(y),
                             "click", "1"])

    def _input(self, window, action):
        done = self._run(["xdotool", "windowfocus", "--sync", window] + action)
        if done.returncode != 0:
            raise DriverError("xdotool failed: %s" % done.stderr.strip())

    def screenshot(self, window, path):
        if window != "root":
            self.settle()
        done = self._run(["import", "-window", window, "png:" + path])
        if done.returncode != 0 or not os.path.exists(path) or os.path.getsize(path) == 0:
            raise DriverError("cannot save the screenshot %s: %s" % (path, done.stderr.strip()))


def _stat_fields(path):
    """Fields after the command name of a /proc stat file (the name may hold blanks)."""
    with open(path) as stat:
        text = stat.read()
    return text[text.rindex(")") + 2:].split()


def child_named(parent, name):
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/comm" % entry) as comm:
                if comm.read().strip() != name:
                    continue
            if _stat_fields("/proc/%s/stat" % entry)[1] == str(parent):
                return int(entry)
        except (OSError, ValueError, IndexError):
            continue
    return None


def _unnamed_threads(pid):
    """The threads other than the main one that carry the program's name (Qt and GLib name
    their own)."""
    unnamed = set()
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/comm" % (pid, task)) as comm:
                if comm.read().strip() == "TavSNS" and task != str(pid):
                    unnamed.add(task)
    except OSError:
        pass
    return unnamed


def _is_idle(pid, resident):
    """No job thread (an unnamed thread that is not resident) and the main thread asleep in
    the event loop."""
    try:
        state = _stat_fields("/proc/%d/task/%d/stat" % (pid, pid))[0]
    except (OSError, ValueError, IndexError):
        return False
    return state == "S" and not (_unnamed_threads(pid) - resident)
