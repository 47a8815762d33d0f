"""Watches what the program does with the secrets it handles while a demo runs: the command
lines of tav-host and every process under it (TavSNS, xdg-open and the browser it runs,
the browser engine's processes) and the files the program writes into the demo's temporary
folder (TMPDIR: its registry, data and runtime folders, temporary files).

The watching process becomes the subreaper of what it starts: a process the program leaves
behind (its opener runs from a short-lived shell) is adopted by the watcher rather than by
init, so it is still told apart from the demo's own helpers (xdotool, which types the
passwords, Xvfb, the stand-ins), which all stay under the demo's process.
"""

import ctypes
import os
import stat
import threading
import time

POLL_SECONDS = 0.1
# Files of the demo's own in its work folder (tav-demo-*), not written by the program.
PROGRAM_FOLDERS = ("config", "data", "runtime")


def _children(parents):
    """pid -> parent pid of every process now running."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as status:
                # The name may hold blanks and parentheses: the fields follow the last ")".
                fields = status.read().rsplit(b")", 1)[1].split()
        except (OSError, IndexError):
            continue
        parents[int(entry)] = int(fields[1])


def _read(path):
    try:
        with open(path, "rb") as source:
            return source.read()
    except OSError:
        return None


PR_SET_CHILD_SUBREAPER = 36


def become_subreaper():
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


class SecretWatch:
    def __init__(self, temp_root, demo_pid):
        self.temp_root = temp_root
        self.demo_pid = demo_pid
        # Processes found to be the program's, kept so their children count even after they
        # end and the children are adopted.
        self._program = set()
        # Every command line seen under tav-host, as bytes with NULs between arguments.
        self.command_lines = set()
        # path -> (every mode bit seen, every content seen joined, (mtime, size) last read)
        self.files = {}
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join()
        self._poll()

    def _run(self):
        while not self._stop.is_set():
            self._poll()
            time.sleep(POLL_SECONDS)

    def _poll(self):
        self._watch_processes()
        self._watch_files()

    def _is_program(self, pid, parents, watcher):
        """Under the demo's tav-host, or adopted by the watcher: left behind by the program."""
        chain, ancestor, host = [], pid, None
        while ancestor in parents and len(chain) < 64:
            if ancestor in self._program:
                host = len(chain)
                break
            if ancestor == self.demo_pid:
                break
            chain.append(ancestor)
            if (_read("/proc/%d/cmdline" % ancestor) or b"").split(b"\0")[0].endswith(
                    b"/tav-host"):
                host = len(chain)
            if parents[ancestor] == watcher:
                host = len(chain)
                break
            ancestor = parents[ancestor]
        else:
            return False
        if host is None:
            return False
        self._program.update(chain[:host])
        return True

    def _watch_processes(self):
        parents = {}
        _children(parents)
        watcher = os.getpid()
        for pid in parents:
            if pid != watcher and self._is_program(pid, parents, watcher):
                line = _read("/proc/%d/cmdline" % pid)
                if line:
                    self.command_lines.add(line)

    def _program_paths(self):
        for entry in os.listdir(self.temp_root):
            top = os.path.join(self.temp_root, entry)
            roots = ([os.path.join(top, name) for name in PROGRAM_FOLDERS]
                     if entry.startswith("tav-demo-") else [top])
            for root in roots:
                if os.path.isfile(root):
                    yield root
                for folder, _, names in os.walk(root):
                    for name in names:
                        yield os.path.join(folder, name)

    def _watch_files(self):
        for path in self._program_paths():
            try:
                info = os.lstat(path)
            except OSError:
                continue
            if not stat.S_ISREG(info.st_mode):
                continue
            mode, contents, seen = self.files.get(path, (0, b"", None))
            version = (info.st_mtime_ns, info.st_size)
            if version != seen:
                data = _read(path)
                if data is not None and data not in contents:
                    contents += b"\0" + data
            self.files[path] = (mode | stat.S_IMODE(info.st_mode), contents, version)


def forms(secret):
    """The byte forms a text secret may take in a command line, output or file."""
    return [secret.encode("utf-8"), secret.encode("utf-16-le")]
