#!/usr/bin/python3
"""The Debian package as a user of a Debian desktop meets it: built, checked by lintian,
installed with apt, used, and purged.

    package_test.py --build-dir DIR --output DIR [--deb FILE]

Builds the package (scripts/package) unless --deb names one, runs lintian (no error and no
warning may remain), installs it with apt-get, checks its files, versions, man pages and
desktop entries, then runs the installed program under its own Xvfb against the stand-in
services: each service's account list from its desktop entry, a compose dialog with a
picture from the installed tav-host, and the file manager's "Share to Facebook" started
as a file manager starts it (gio launch with the picture), each post checked at the
stand-in byte for byte. Finally it purges the package and checks that none of its files is
left and that the user's settings are as they were. Screenshots and lintian's report are
kept in the output folder.

Run it as root, in a private /dev/shm and a D-Bus session of its own (scripts/test-package
does both); the build folder gives the test's helpers (settings, a stored account).
"""

import argparse
import base64
import hashlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tools", "demo"))

from demo_files import write_png  # noqa: E402
from tav_demo import DemoError, Standin, start_xvfb, stop_process  # noqa: E402
from x11_driver import DriverError, X11Driver, child_named  # noqa: E402

PACKAGE = "tavsns"
PROGRAM = "/usr/lib/tavsns/TavSNS/TavSNS"
HOST = "/usr/bin/tav-host"
# The Graph stand-in's default user holds this token.
GRAPH_TOKEN = "EAAGstandinToken0123"
FACEBOOK_SERVICES = ("GraphApi", "FacebookWeb")
STEP_SECONDS = 60
# apt-get waits this long for another apt or dpkg run to finish instead of failing.
APT = ["apt-get", "-o", "DPkg::Lock::Timeout=600", "-y", "-q"]
# Nothing of a test, benchmark, stand-in or demo may be in the package.
NOT_PRODUCT = ("test", "bench", "standin", "demo")


class Failure(Exception):
    pass


def log(text):
    print("package test: " + text, flush=True)


def run(command, env=None, timeout=600, check=True):
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=timeout)
    if check and done.returncode != 0:
        raise Failure("%s failed (%d): %s" % (" ".join(command), done.returncode,
                                              (done.stderr or done.stdout).strip()[-2000:]))
    return done


def installed(package):
    done = run(["dpkg-query", "-W", "-f=${Status}", package], check=False)
    return done.returncode == 0 and "ok installed" in done.stdout


def owned_by_a_package(path):
    return run(["dpkg-query", "-S", path], check=False).returncode == 0


def tree_digest(folder):
    """Every file and folder under `folder` with its mode and contents, as one digest."""
    digest = hashlib.sha256()
    for root, folders, files in sorted(os.walk(folder)):
        folders.sort()
        for name in sorted(folders + files):
            path = os.path.join(root, name)
            digest.update(os.path.relpath(path, folder).encode() + b"\0")
            digest.update(oct(os.lstat(path).st_mode).encode() + b"\0")
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as content:
                    digest.update(hashlib.sha256(content.read()).digest())
    return digest.hexdigest()


class LaunchedHost:
    """A tav-host another program started (here: gio, as a file manager does), found by
    its process id; what the driver needs of a child process."""

    def __init__(self, pid):
        self.pid = pid

    def poll(self):
        try:
            with open("/proc/%d/stat" % self.pid) as stat:
                state = stat.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            return -1
        return -1 if state in ("Z", "X") else None


def host_pids(home):
    """The running tav-host processes whose HOME is `home`: this test's, not those other
    runs on the machine start."""
    marker = b"HOME=" + home.encode() + b"\0"
    pids = set()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/comm" % entry) as comm:
                if comm.read().strip() != "tav-host":
                    continue
            with open("/proc/%s/environ" % entry, "rb") as environ:
                if marker in b"\0" + environ.read():
                    pids.add(int(entry))
        except OSError:
            continue
    return pids


class PackageTest:
    def __init__(self, args, workdir):
        self.args = args
        self.workdir = workdir
        self.output = os.path.abspath(args.output)
        self.build = os.path.abspath(args.build_dir)
        self.settings_tool = os.path.join(self.build, "tools", "demo", "tav-demo-settings")
        self.account_tool = os.path.join(self.build, "tests", "package",
                                         "tav-package-test-account")
        self.times = []
        self.files = []
        self.standin = None
        self.xvfb = None
        self.env = None
        self.hosts = []
        self.shots = 0

    def timed(self, name, step):
        start = time.monotonic()
        step()
        self.times.append((name, time.monotonic() - start))

    # --- the package -------------------------------------------------------------------

    def build_package(self):
        if self.args.deb:
            self.deb = os.path.abspath(self.args.deb)
            return
        log("building the package (scripts/package)")
        with open(os.path.join(self.output, "package-build.log"), "w") as build_log:
            done = subprocess.run([os.path.join(REPO, "scripts", "package"), "--output",
                                   self.output], stdout=subprocess.PIPE, stderr=build_log,
                                  text=True, cwd=REPO, timeout=3600)
        if done.returncode != 0:
            raise Failure("scripts/package failed (see %s/package-build.log)" % self.output)
        self.deb = done.stdout.strip().splitlines()[-1]

    def lintian(self):
        done = run(["lintian", "--fail-on", "error,warning", "--display-info", "--tag-display-limit",
                    "0", self.deb], check=False)
        report = os.path.join(self.output, "lintian.txt")
        with open(report, "w") as out:
            out.write(done.stdout + done.stderr)
        if done.returncode != 0:
            raise Failure("lintian found errors or warnings:\n" + done.stdout.strip())
        log("lintian: no error, no warning (%s)" % report)

    def install(self):
        if installed(PACKAGE):
            log("%s is installed already: purging it first" % PACKAGE)
            run(APT + ["purge", PACKAGE])
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        run(APT + ["install", "--no-install-recommends", self.deb], env=env)
        self.files = run(["dpkg", "-L", PACKAGE]).stdout.split("\n")
        # Its first line is "/.", the root every package lists.
        self.files = [path for path in self.files if path.startswith("/") and path != "/."]
        log("installed %s: %d paths" % (os.path.basename(self.deb), len(self.files)))

    def check_files(self):
        in_bin = [path for path in self.files if path.startswith("/usr/bin/")]
        if in_bin != [HOST]:
            raise Failure("/usr/bin should hold tav-host alone, holds %s" % in_bin)
        for path in (PROGRAM, "/usr/lib/tavsns/TavSNS/TavTwitter.ENU",
                     "/usr/lib/tavsns/TavSNS/TavTwitter.KOR",
                     "/usr/lib/tavsns/Common80/libTavBL80.so",
                     "/usr/lib/tavsns/Common80/libTavWebEngine.so",
                     "/usr/lib/tavsns/Common80/TavAtlExt80.KOR"):
            if path not in self.files:
                raise Failure("the package lacks %s" % path)
        strays = [path for path in self.files
                  if any(word in os.path.basename(path).lower() for word in NOT_PRODUCT)]
        if strays:
            raise Failure("the package holds files of tests or tools: %s" % strays)
        version = run(["dpkg-query", "-W", "-f=${Version}", PACKAGE]).stdout
        for command, name in (([HOST, "--version"], "tav-host"),
                              ([PROGRAM, "--version"], "TavSNS")):
            printed = run(command).stdout
            if printed != "%s %s\n" % (name, version):
                raise Failure("%s printed %r, the package is %s" % (command, printed, version))
        pages = run(["man", "-w", "TavSNS", "tav-host"]).stdout.split()
        log("man pages: %s" % " ".join(pages))

    def desktop_entries(self):
        return sorted(path for path in self.files
                      if path.startswith("/usr/share/applications/") and path.endswith(".desktop"))

    def check_desktop_entries(self):
        entries = self.desktop_entries()
        if not entries:
            raise Failure("the package has no desktop entries")
        run(["desktop-file-validate"] + entries)
        # What a file manager offers for a picture: the share entries, from the cache the
        # desktop database keeps.
        offered = run(["gio", "mime", "image/png"]).stdout
        for entry in entries:
            if entry.endswith("-share.desktop") and os.path.basename(entry) not in offered:
                raise Failure("%s is not offered for image/png:\n%s" % (entry, offered))
        icons = [path for path in self.files if path.startswith("/usr/share/icons/hicolor/")
                 and path.endswith(".svg")]
        for entry in entries:
            icon = self.entry_field(entry, "Icon")
            if not any(os.path.basename(path) == icon + ".svg" for path in icons):
                raise Failure("%s names icon %s, which the package lacks" % (entry, icon))
        log("%d desktop entries valid" % len(entries))

    @staticmethod
    def entry_field(entry, key):
        with open(entry, encoding="utf-8") as lines:
            for line in lines:
                if line.startswith(key + "="):
                    return line.rstrip("\n").split("=", 1)[1]
        raise Failure("%s has no %s" % (entry, key))

    # --- the program, as a user runs it --------------------------------------------------

    def prepare_session(self):
        self.xvfb, display = start_xvfb(self.workdir)
        self.standin = Standin(self.workdir)
        home = os.path.join(self.workdir, "home")
        self.config = os.path.join(home, ".config")
        runtime = os.path.join(self.workdir, "runtime")
        for folder in (self.config, runtime):
            os.makedirs(folder, mode=0o700)
        self.env = dict(os.environ)
        for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "http_proxy", "https_proxy",
                     "all_proxy", "HTTPS_PROXY", "ALL_PROXY"):
            self.env.pop(name, None)
        self.env.update({
            "DISPLAY": display, "HOME": home, "XDG_CONFIG_HOME": self.config,
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
            # No page is opened: the test answers No where the program offers one.
            "BROWSER": "/bin/false",
        })
        if os.geteuid() == 0:
            # Chromium refuses its sandbox as root; an ordinary user keeps it.
            self.env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        assignments = []
        for service in FACEBOOK_SERVICES:
            assignments += ["%sHost=127.0.0.1:%d" % (service, self.standin.port),
                            "%sScheme=http" % service]
        run([self.settings_tool] + assignments, env=self.env)
        run([self.account_tool, "writer@example.com", GRAPH_TOKEN], env=self.env)
        pictures = os.path.join(home, "Pictures")
        os.makedirs(pictures)
        self.launch_picture = write_png(os.path.join(pictures, "chart.png"), 320, 200,
                                        (40, 110, 200))
        # A name with blanks, as file managers pass it: one argument, never split.
        self.shared_picture = write_png(os.path.join(pictures, "team photo.png"), 240, 160,
                                        (220, 140, 40))

    def shot(self, driver, window, name):
        self.shots += 1
        path = os.path.join(self.output, "%02d-%s.png" % (self.shots, name))
        driver.screenshot(window, path)
        log("screenshot %s" % path)

    def gio_launch(self, entry, *files):
        """Starts a desktop entry as a file manager does; gives the tav-host it started."""
        before = host_pids(self.env["HOME"])
        # Not through pipes: what gio starts keeps them open until it ends.
        with open(os.path.join(self.workdir, "launched.log"), "a") as output:
            if subprocess.run(["gio", "launch", entry] + list(files), env=self.env,
                              stdout=output, stderr=output, timeout=STEP_SECONDS).returncode:
                raise Failure("gio launch %s failed (see %s)" % (entry, output.name))
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            started = host_pids(self.env["HOME"]) - before
            if started:
                host = LaunchedHost(started.pop())
                self.hosts.append(host)
                return host
            time.sleep(0.1)
        raise Failure("%s started no tav-host" % entry)

    def wait_ended(self, host, seconds=STEP_SECONDS):
        deadline = time.monotonic() + seconds
        while host.poll() is None:
            if time.monotonic() > deadline:
                raise Failure("tav-host %d did not end within %d s" % (host.pid, seconds))
            time.sleep(0.1)

    def account_lists(self):
        """Each service's account list from its desktop entry: shown, then closed."""
        for entry in self.desktop_entries():
            if not entry.endswith("-accounts.desktop"):
                continue
            title = self.entry_field(entry, "Name")
            host = self.gio_launch(entry)
            driver = X11Driver(self.env, host)
            window = driver.wait_window(title)
            self.shot(driver, window, os.path.basename(entry)[:-len(".desktop")])
            driver.keys(window, "Escape")
            self.wait_ended(host)

    def post(self, driver, name, picture, message=None):
        """Shows the compose dialog, posts it and checks the photo the stand-in got."""
        dialog = driver.wait_window("Facebook Post")
        if message is not None:
            driver.keys(dialog, "alt+m")
            driver.type(dialog, message)
        self.shot(driver, dialog, name)
        photos = self.photo_posts()
        # From the message edit, backwards past Cancel to OK, and press it.
        driver.keys(dialog, "alt+m", "shift+Tab", "shift+Tab", "space")
        deadline = time.monotonic() + STEP_SECONDS
        while len(self.photo_posts()) == len(photos):
            driver.check_alive()
            if time.monotonic() > deadline:
                raise Failure("the stand-in received no photo post")
            time.sleep(0.1)
        with open(picture, "rb") as sent:
            if self.photo_posts()[-1] != sent.read():
                raise Failure("the photo posted is not %s" % picture)
        box = driver.wait_window("Post to Facebook")
        self.shot(driver, box, name + "-posted")
        driver.keys(box, "alt+n")

    def photo_posts(self):
        """The picture of each photo post the Graph stand-in received, in order."""
        photos = []
        for post in self.standin.json("/standin/graph/posts"):
            if post["edge"] == "photos":
                photos.append(next((base64.b64decode(part["payload_base64"])
                                    for part in post["parts"] if part["filename"]), b""))
        return photos

    def compose_from_host(self):
        host = subprocess.Popen([HOST, "--no-window", "--service", "2", "--action", "2",
                                 "--message", "Quarterly chart", "--image",
                                 self.launch_picture], env=self.env)
        self.hosts.append(host)
        self.post(X11Driver(self.env, host), "compose-tav-host", self.launch_picture)
        code = host.wait(timeout=STEP_SECONDS)
        if code != 0:
            raise Failure("tav-host ended with exit status %d" % code)

    def share_from_file_manager(self):
        entry = next((path for path in self.desktop_entries()
                      if path.endswith("facebook-share.desktop")), None)
        if entry is None:
            raise Failure("no Share to Facebook entry")
        host = self.gio_launch(entry, self.shared_picture)
        self.post(X11Driver(self.env, host), "share-action", self.shared_picture,
                  "Shared from the file manager")
        self.wait_ended(host)

    # --- removal -------------------------------------------------------------------------

    def purge(self):
        settings = os.path.join(self.config, "TAV")
        before = tree_digest(settings)
        run(APT + ["purge", PACKAGE], env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
        if run(["dpkg-query", "-W", "-f=${db:Status-Abbrev}", PACKAGE],
               check=False).stdout.strip() not in ("", "un"):
            raise Failure("%s is still known to dpkg after the purge" % PACKAGE)
        left = [path for path in self.files
                if os.path.lexists(path) and not owned_by_a_package(path)]
        if left:
            raise Failure("the purge left: %s" % left)
        if tree_digest(settings) != before:
            raise Failure("the purge changed the user's settings in %s" % settings)
        log("purged: none of its %d paths left, the user's settings unchanged"
            % len(self.files))

    # --- the whole run -------------------------------------------------------------------

    def run(self):
        os.makedirs(self.output, exist_ok=True)
        for tool in (self.settings_tool, self.account_tool):
            if not os.access(tool, os.X_OK):
                raise Failure("not built: %s" % tool)
        self.timed("package build", self.build_package)
        self.timed("lintian", self.lintian)
        self.timed("install", self.install)
        self.check_files()
        self.check_desktop_entries()
        self.prepare_session()
        self.timed("account lists", self.account_lists)
        self.timed("compose from tav-host", self.compose_from_host)
        self.timed("share action", self.share_from_file_manager)
        self.timed("purge", self.purge)
        for name, seconds in self.times:
            log("%-22s %6.1f s" % (name, seconds))

    def stop(self):
        for host in self.hosts:
            if host.poll() is None:
                # tav-host's own child first: ending the host alone would leave TavSNS.
                program = child_named(host.pid, "TavSNS")
                for pid in (program, host.pid):
                    if pid is not None:
                        try:
                            os.kill(pid, signal.SIGKILL)
                        except ProcessLookupError:
                            pass
        if self.standin is not None:
            self.standin.stop()
        stop_process(self.xvfb)
        if self.files and installed(PACKAGE):
            run(APT + ["purge", PACKAGE], check=False,
                env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--output", default=os.path.join(REPO, "package-output"))
    parser.add_argument("--deb", help="test this package instead of building one")
    args = parser.parse_args()
    if os.geteuid() != 0:
        print("package test: run as root (it installs and removes the package)",
              file=sys.stderr)
        return 2
    workdir = tempfile.mkdtemp(prefix="tav-package-")
    test = PackageTest(args, workdir)
    started = time.monotonic()
    try:
        test.run()
    except (Failure, DemoError, DriverError, subprocess.TimeoutExpired) as error:
        print("package test: FAILED: %s" % error, file=sys.stderr)
        return 1
    finally:
        test.stop()
        shutil.rmtree(workdir, ignore_errors=True)
    log("passed in %.0f s" % (time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
