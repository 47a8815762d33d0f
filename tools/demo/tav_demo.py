#!/usr/bin/python3
"""The main job of TavSNS, shown end to end: a word processor shares a message with a link,
a picture and a document to Twitter (or, with --facebook, a message with a picture and a
document link to Facebook), against the local stand-in services.

    tav_demo.py --build-dir DIR [--output DIR] [--interactive] [--facebook]

Without --interactive the demo plays the user with xdotool: it answers that an account
should be added, authorises the program (Twitter: on the stand-in's page, the stand-in
browser handing over the PIN; Facebook: in the embedded sign-in form, typed into like a
user), sets a password, writes the post and sends it. Every dialog is saved as a PNG under
the output folder with an index.html. With --interactive (and a display of your own) the
same launch is started and the dialogs are left to you.

Everything runs with a temporary registry; nothing of the user's own settings is read or
changed. Every wait has a limit; any failed step ends the demo with exit status 1.
"""

import argparse
import html
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from demo_files import write_document, write_png  # noqa: E402
from demo_received import describe_graph_received, describe_received  # noqa: E402
from x11_driver import DriverError, X11Driver, child_named  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STANDIN = os.path.join(REPO, "tools", "standin", "standin.py")
TEST_BROWSER = os.path.join(REPO, "tools", "test-browser", "tav-test-browser")

# Who authorises on the stand-in's page, and the publishing account the user already has.
SCREEN_NAME = "quill_writer"
PUBLISH_USER, PUBLISH_PASSWORD = "writer", "publish-2026"
LOCAL_PASSWORD = "tweet-safe"

# The first token of the message is the long link, so completing a word after it on the same
# line shortens it automatically. Three links follow on lines of their own (launch picture,
# chosen picture, document), so the message stays short enough for 140 units.
LAUNCH_MESSAGE = "http://example.com/reports/2026/annual-results-summary"
TAG_AFTER_LINK = "#results"

# Inside the File name box of the attachment file dialog, where its template puts it; the
# box has no mnemonic and the focus starts elsewhere.
FILE_NAME_BOX = (300, 386)

SERVICES = ("TwitterWeb", "TwitterApi", "Bitly", "TwitPic", "Twipl", "Publish")

# The Facebook job: a message with the host's picture attached and a link to the document,
# from an account signed in on the stand-in's sign-in form.
FACEBOOK_MESSAGE = "Our annual results are out: see the chart and the whole report."
FACEBOOK_EMAIL, FACEBOOK_PASSWORD = "writer@example.com", "facebook-2026"
FACEBOOK_SERVICES = ("GraphApi", "FacebookWeb", "Publish")
# After the sign-in page and after the e-mail request: this long for the engine's threads to
# settle, before the threads alive are taken as resident ones (X11Driver.rest).
SIGN_IN_PAGE_SECONDS = 3
STEP_SECONDS = 60
INTERACTIVE_SECONDS = 30 * 60

# A second, short launch in the Korean interface (the suite language follows the locale):
# its compose dialog and attachment file dialog, by their Korean titles.
KOREAN_LOCALE = "ko_KR.UTF-8"
KOREAN_MESSAGE = "올해 실적 보고서가 나왔습니다."
KOREAN_COMPOSE_TITLES = {"1": "트윗", "2": "페이스북 글 쓰기"}
KOREAN_PICTURE_TITLE = "그림 넣기"

# Last, launches on a screen of device pixel ratio 2: the compose dialog with the
# attachment file dialog, then the account list, whose bitmaps must come out crisp.
HIGH_DPI_SCALE = "2"
HIGH_DPI_MESSAGE = "Our annual results are out."
COMPOSE_TITLES = {"1": "Tweet", "2": "Facebook Post"}
PICTURE_TITLE = "Insert Picture"
ACCOUNT_LIST_TITLES = {"1": "Twitter Accounts", "2": "Facebook Accounts"}


class DemoError(Exception):
    pass


def _intact(matches):
    return "same bytes as sent" if matches else "DIFFERENT bytes"


def log(text):
    print("demo: " + text, flush=True)


def read_line(fd, seconds):
    """The first line a child writes to the pipe `fd`, or "" when none comes in time."""
    deadline = time.monotonic() + seconds
    text = b""
    while not text.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([fd], [], [], remaining)[0]:
            return ""
        chunk = os.read(fd, 1)
        if not chunk:
            return ""
        text += chunk
    return text.decode()


def stop_process(process):
    if process is not None and process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Standin:
    """The stand-in services as a child process on a free port of 127.0.0.1."""

    def __init__(self, workdir):
        log_path = os.path.join(workdir, "standin.log")
        with open(log_path, "w") as errors:
            self.process = subprocess.Popen(["/usr/bin/python3", STANDIN, "--port", "0"],
                                            stdout=subprocess.PIPE, stderr=errors)
        # The server prints "PORT n" once it accepts connections.
        line = read_line(self.process.stdout.fileno(), STEP_SECONDS)
        if not line.startswith("PORT "):
            self.stop()
            raise DemoError("the stand-in services did not start (see %s)" % log_path)
        self.port = int(line.split()[1])
        self.origin = "http://127.0.0.1:%d" % self.port
        # Only ever this local server, never through a proxy from the environment.
        self._opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))

    def call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else (b"" if method == "POST"
                                                                     else None)
        request = urllib.request.Request(self.origin + path, data=data, method=method)
        with self._opener.open(request, timeout=STEP_SECONDS) as reply:
            return reply.read()

    def json(self, path):
        return json.loads(self.call("GET", path))

    def journal(self):
        return self.json("/_journal")

    def stop(self):
        stop_process(self.process)


def start_xvfb(workdir):
    """An Xvfb on a display number it picks itself, so it never takes one in use."""
    read_end, write_end = os.pipe()
    with open(os.path.join(workdir, "xvfb.log"), "w") as errors:
        process = subprocess.Popen(
            # Room for the dialogs at scale 2 too. -noreset: a launch right after the
            # last one ended would find the server resetting, and refusing connections,
            # as its last client left.
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "2560x2048x24",
             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stderr=errors)
    os.close(write_end)
    number = read_line(read_end, STEP_SECONDS).strip()
    os.close(read_end)
    if not number:
        stop_process(process)
        raise DemoError("Xvfb did not start")
    return process, ":" + number


class Demo:
    def __init__(self, args, workdir):
        self.args = args
        self.workdir = workdir
        self.build = os.path.abspath(args.build_dir)
        self.output = os.path.abspath(args.output)
        self.host_program = os.path.join(self.build, "stage", "bin", "tav-host")
        self.settings_tool = os.path.join(self.build, "tools", "demo", "tav-demo-settings")
        self.visits = os.path.join(workdir, "browser-visits.jsonl")
        self.shots = []
        self.standin = None
        self.xvfb = None
        self.host = None
        self.env = None
        self.driver = None

    # --- preparation -------------------------------------------------------------------

    def check_prerequisites(self):
        for path in (self.host_program, self.settings_tool,
                     os.path.join(self.build, "stage", "TavSNS", "TavSNS")):
            if not os.access(path, os.X_OK):
                raise DemoError("not built: %s (run scripts/demo without --no-install)" % path)
        commands = [] if self.args.interactive else ["xdotool", "xwininfo", "import"]
        if not os.environ.get("DISPLAY"):
            commands.append("Xvfb")
        for command in commands:
            if shutil.which(command) is None:
                raise DemoError("%s is not installed (scripts/install-deps installs it)"
                                % command)

    def program_environment(self, display):
        env = dict(os.environ)
        config = os.path.join(self.workdir, "config")
        runtime = os.path.join(self.workdir, "runtime")
        for folder in (config, runtime):
            os.makedirs(folder, mode=0o700)
        env.update({
            "DISPLAY": display,
            # The temporary registry, and the program's own data next to it.
            "XDG_CONFIG_HOME": config,
            "XDG_DATA_HOME": os.path.join(self.workdir, "data"),
            "XDG_RUNTIME_DIR": runtime,
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            # xdg-open runs $BROWSER outside a desktop session: the stand-in browser.
            "BROWSER": TEST_BROWSER,
        })
        # Every peer is on 127.0.0.1: no proxy of the user's may stand in between.
        for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "XDG_SESSION_DESKTOP",
                     "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "http_proxy",
                     "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"):
            env.pop(name, None)
        if self.args.facebook:
            # Chromium refuses its sandbox as root; an ordinary user keeps it.
            if os.geteuid() == 0:
                env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
            env["QTWEBENGINE_CHROMIUM_FLAGS"] = "--disable-gpu"
        if self.args.interactive:
            # The person reads the PIN from this terminal.
            env.pop("TAV_TEST_BROWSER_LOG", None)
        else:
            env["TAV_TEST_BROWSER_LOG"] = self.visits
        return env

    def point_services_at_standin(self):
        assignments = []
        for service in FACEBOOK_SERVICES if self.args.facebook else SERVICES:
            assignments += ["%sHost=127.0.0.1:%d" % (service, self.standin.port),
                            "%sScheme=http" % service]
        run = subprocess.run([self.settings_tool] + assignments, env=self.env,
                             capture_output=True, text=True, timeout=STEP_SECONDS)
        if run.returncode != 0:
            raise DemoError("cannot write the settings: " + run.stderr.strip())
        self.standin.call("POST", "/_state", {
            "twitter_user": {"screen_name": SCREEN_NAME, "user_id": "2026"},
            "publish_users": {PUBLISH_USER: PUBLISH_PASSWORD},
        })

    def make_files(self):
        folder = os.path.join(self.workdir, "Documents")
        os.makedirs(folder)
        self.launch_picture = write_png(os.path.join(folder, "results-chart.png"),
                                        320, 200, (40, 110, 200))
        self.chosen_picture = write_png(os.path.join(folder, "team-photo.png"),
                                        240, 160, (220, 140, 40))
        self.document = write_document(os.path.join(folder, "annual-report.qwd"))

    def start_host(self):
        service, message = ("2", FACEBOOK_MESSAGE) if self.args.facebook else ("1",
                                                                               LAUNCH_MESSAGE)
        command = [self.host_program, "--service", service, "--host-kind", "1", "--action",
                   "2", "--message", message, "--image", self.launch_picture,
                   "--document", self.document]
        log("launching: " + " ".join(command[1:]))
        self.host = subprocess.Popen(command, env=self.env)

    # --- the user's part -----------------------------------------------------------------

    def shot(self, window, name, caption):
        path = os.path.join(self.output, "%02d-%s.png" % (len(self.shots) + 1, name))
        self.driver.screenshot(window, path)
        self.shots.append((os.path.basename(path), caption))
        log("screenshot %s" % path)

    def wait_journal(self, what, predicate, count=1):
        """Waits until the stand-ins received `count` requests matching `predicate`."""
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            if sum(1 for entry in self.standin.journal() if predicate(entry)) >= count:
                return
            self.driver.check_alive()
            time.sleep(0.1)
        raise DemoError("the stand-ins did not receive %s" % what)

    def requests_to(self, path):
        return sum(1 for entry in self.standin.journal() if entry["path"] == path)

    def browser_visits(self):
        """The pages the stand-in browser opened, whole lines only."""
        if not os.path.exists(self.visits):
            return []
        with open(self.visits, encoding="utf-8") as lines:
            return [json.loads(line) for line in lines if line.endswith("\n")]

    def wait_visit(self, what, number, program_ends=False):
        """The browser's visit `number` (from 1), once it is recorded."""
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            visits = self.browser_visits()
            if len(visits) >= number:
                return visits[number - 1]
            if not program_ends:
                self.driver.check_alive()
            time.sleep(0.1)
        raise DemoError("the browser did not open %s" % what)

    def answer_no_account(self):
        box = self.driver.wait_window(self.box_title())
        self.shot(box, "no-account", "No account yet: the program offers to add one (Yes)")
        self.driver.keys(box, "alt+y")

    def add_account(self):
        dialog = self.driver.wait_window("Add Twitter Account")
        self.shot(dialog, "add-account", "Adding a Twitter account")
        self.driver.keys(dialog, "alt+o")
        pin = self.wait_visit("the authorisation page", 1).get("pin")
        if not pin:
            raise DemoError("the authorisation page showed no PIN")
        log("the authorisation page showed PIN %s" % pin)
        self.driver.keys(dialog, "alt+p")
        self.driver.type(dialog, pin)
        self.shot(dialog, "pin-typed", "The PIN from the authorisation page, typed back")
        self.driver.keys(dialog, "alt+c")
        self.wait_journal("the PIN exchange", lambda e: e["path"] == "/oauth/access_token")
        self.finish_account(dialog, "PIN confirmed")

    def finish_account(self, dialog, signed_in):
        """The local password twice and the publishing account, then OK."""
        self.driver.keys(dialog, "alt+w")
        self.driver.type(dialog, LOCAL_PASSWORD)
        self.driver.keys(dialog, "alt+r")
        self.driver.type(dialog, LOCAL_PASSWORD)
        # The user has a publishing account: switch off "I do not have one" and sign in.
        self.driver.keys(dialog, "alt+n", "alt+u")
        self.driver.type(dialog, PUBLISH_USER)
        self.driver.keys(dialog, "alt+a")
        self.driver.type(dialog, PUBLISH_PASSWORD)
        self.shot(dialog, "account-filled", signed_in + ", password typed twice, "
                  "publishing account given")
        self.driver.keys(dialog, "Return")
        self.wait_journal("the publishing sign-in",
                          lambda e: e["path"] == "/api/%s/signin" % PUBLISH_USER)
        self.driver.wait_gone(dialog)

    def compose(self):
        dialog = self.driver.wait_window("Tweet")
        self.shot(dialog, "compose", "Compose: the launch message, and the launch picture "
                  "uploaded and linked")
        # Complete a word after the long link: the link is shortened as the user types.
        shortened = self.requests_to("/v3/shorten")
        self.driver.keys(dialog, "ctrl+Home", "End", "space")
        self.wait_journal("the automatic link shortening",
                          lambda e: e["path"] == "/v3/shorten", shortened + 1)
        # Typed only now: keys typed while the link is being shortened are dropped.
        self.driver.type(dialog, TAG_AFTER_LINK)

        uploads = self.requests_to("/2/upload.xml")
        self.driver.keys(dialog, "alt+p")
        files = self.driver.wait_window("Insert Picture")
        # Into the pictures' folder first, as a user would, then the picture by its name.
        self.driver.click(files, *FILE_NAME_BOX)
        self.driver.type(files, os.path.dirname(self.chosen_picture))
        self.driver.keys(files, "Return", "ctrl+a")
        self.driver.type(files, os.path.basename(self.chosen_picture))
        self.shot(files, "insert-picture", "Insert Picture: the attachment file dialog, a "
                  "picture chosen")
        self.driver.keys(files, "Return")
        self.driver.wait_gone(files)
        self.wait_journal("the chosen picture", lambda e: e["path"] == "/2/upload.xml",
                          uploads + 1)
        self.wait_journal("the picture's short link", lambda e: e["path"] == "/v3/shorten",
                          shortened + 2)

        self.driver.keys(dialog, "alt+l")
        self.wait_journal("the document publication", lambda e: e["path"] == "/api/publish")
        self.wait_journal("the document's short link", lambda e: e["path"] == "/v3/shorten",
                          shortened + 3)
        self.shot(dialog, "compose-done", "The tweet: link shortened, picture and document "
                  "links inserted")
        # From the message edit, backwards past Cancel to OK, and press it.
        self.driver.keys(dialog, "alt+m", "shift+Tab", "shift+Tab", "space")
        self.wait_journal("the status update", lambda e: e["path"] == "/statuses/update.xml")

    def add_facebook_account(self):
        dialog = self.driver.wait_window("Add Facebook Account")
        self.shot(dialog, "add-account", "Adding a Facebook account")
        self.driver.keys(dialog, "alt+s")
        # The browser engine starts with the first sign-in: once its page was asked for,
        # the engine's threads are resident ones, not a job.
        self.wait_journal("the sign-in page", lambda e: e["method"] == "GET"
                          and e["path"] == "/oauth/authorize")
        self.check_locale_cookie()
        time.sleep(SIGN_IN_PAGE_SECONDS)
        self.driver.rest()
        self.driver.wait_gone(self.sign_in_on_page())
        # The dialog reads the account's e-mail address with the new token; once it has,
        # the browser engine's threads are all that remain.
        self.wait_journal("the e-mail address", lambda e: e["path"] == "/me")
        time.sleep(SIGN_IN_PAGE_SECONDS)
        self.driver.rest()
        self.finish_account(dialog, "Signed in")

    def check_locale_cookie(self):
        """The sign-in page was asked for with the "locale" cookie, so it comes in the
        interface's language: the cookie domain the settings give for the stand-in's address
        is one the browser engine takes."""
        pages = [e for e in self.standin.journal()
                 if e["method"] == "GET" and e["path"] == "/oauth/authorize"]
        cookies = [value for name, value in pages[0]["headers"] if name.lower() == "cookie"]
        if not any("locale=" in value for value in cookies):
            raise DemoError("the sign-in page was asked for without its locale cookie")
        log("the sign-in page was asked for with its locale cookie")

    def sign_in_on_page(self):
        """Fills the sign-in form like a user, who types once the form shows and the caret is
        in the field: Tab into the page (its first field), the address, Tab, the password,
        Return; gives the window it used. Keys pressed before the page can take them are
        lost, so each step waits for the page's own word (the stand-in form reports that it
        has been painted and which field has the focus). The window is found once the form
        has been painted: Qt gives it a new X window when the browser's page widget first
        appears in it, and an id found before then takes no keys."""
        self.wait_journal("the painted sign-in form",
                          lambda e: e["path"] == "/standin/signin/shown")
        sign_in = self.driver.wait_window("Sign in to Facebook")
        for field, text in (("email", FACEBOOK_EMAIL), ("pass", FACEBOOK_PASSWORD)):
            self.driver.keys(sign_in, "Tab")
            self.wait_journal("the focus in the form's %s field" % field,
                              lambda e: e["path"] == "/standin/signin/focus"
                              and e["query"] == "field=" + field)
            self.driver.type(sign_in, text)
        self.shot(sign_in, "sign-in", "Facebook's sign-in page in the embedded browser, e-mail "
                  "and password typed")
        self.driver.keys(sign_in, "Return")
        self.wait_journal("the sign-in form", lambda e: e["method"] == "POST"
                          and e["path"] == "/oauth/authorize")
        return sign_in

    def compose_in_korean(self):
        """A second launch in the Korean interface. The account just added posts without the
        password prompt, so its compose dialog opens at once; the attachment file dialog is
        opened from it, and both are shown and cancelled."""
        env = dict(self.env, LANG=KOREAN_LOCALE, LC_ALL=KOREAN_LOCALE)
        service = "2" if self.args.facebook else "1"
        command = [self.host_program, "--service", service, "--host-kind", "1", "--action",
                   "2", "--message", KOREAN_MESSAGE]
        log("launching in Korean: " + " ".join(command[1:]))
        self.host = subprocess.Popen(command, env=env)
        # xdotool keeps the demo's own locale, whose character set it matches titles in.
        self.driver = X11Driver(self.env, self.host)
        dialog = self.driver.wait_window(KOREAN_COMPOSE_TITLES[service])
        self.shot(dialog, "compose-korean", "The compose dialog in the Korean interface")
        self.driver.keys(dialog, "alt+p")
        files = self.driver.wait_window(KOREAN_PICTURE_TITLE)
        self.shot(files, "insert-picture-korean", "The attachment file dialog in the Korean "
                  "interface")
        self.driver.keys(files, "Escape")
        self.driver.wait_gone(files)
        self.driver.keys(dialog, "Escape")
        self.driver.wait_gone(dialog)
        self.wait_host(STEP_SECONDS)

    def show_at_double_scale(self):
        """Two launches at QT_SCALE_FACTOR 2: the compose dialog and the attachment file
        dialog opened from it, then the account list; each shown and cancelled."""
        env = dict(self.env, QT_SCALE_FACTOR=HIGH_DPI_SCALE)
        service = "2" if self.args.facebook else "1"
        launch = [self.host_program, "--service", service, "--host-kind", "1", "--action"]
        log("launching at scale %s: the compose dialog" % HIGH_DPI_SCALE)
        self.host = subprocess.Popen(launch + ["2", "--message", HIGH_DPI_MESSAGE], env=env)
        self.driver = X11Driver(self.env, self.host)
        dialog = self.driver.wait_window(COMPOSE_TITLES[service])
        self.shot(dialog, "compose-high-dpi", "The compose dialog at scale 2")
        self.driver.keys(dialog, "alt+p")
        files = self.driver.wait_window(PICTURE_TITLE)
        self.shot(files, "insert-picture-high-dpi", "The attachment file dialog at scale 2")
        self.driver.keys(files, "Escape")
        self.driver.wait_gone(files)
        self.driver.keys(dialog, "Escape")
        self.driver.wait_gone(dialog)
        self.wait_host(STEP_SECONDS)

        log("launching at scale %s: the account list" % HIGH_DPI_SCALE)
        self.host = subprocess.Popen(launch + ["1"], env=env)
        self.driver = X11Driver(self.env, self.host)
        accounts = self.driver.wait_window(ACCOUNT_LIST_TITLES[service])
        self.shot(accounts, "accounts-high-dpi", "The account list at scale 2")
        self.driver.keys(accounts, "Escape")
        self.driver.wait_gone(accounts)
        self.wait_host(STEP_SECONDS)

    def compose_facebook(self):
        dialog = self.driver.wait_window("Facebook Post")
        self.shot(dialog, "compose", "Compose: the launch message, the launch picture attached")
        self.driver.keys(dialog, "alt+l")
        self.wait_journal("the document publication", lambda e: e["path"] == "/api/publish")
        self.wait_journal("the published document's address",
                          lambda e: e["path"].endswith("/info"))
        self.shot(dialog, "compose-done", "The post: the message and the document's link; "
                  "the picture goes with it")
        # From the message edit, backwards past Cancel to OK, and press it.
        self.driver.keys(dialog, "alt+m", "shift+Tab", "shift+Tab", "space")
        self.wait_journal("the photo post", lambda e: e["path"] == "/me/photos")

    def box_title(self):
        return "Post to Facebook" if self.args.facebook else "Post to Twitter"

    def answer_posted(self):
        box = self.driver.wait_window(self.box_title())
        service = "Facebook" if self.args.facebook else "Twitter"
        self.shot(box, "posted", "Posted: the program offers the user's %s page (Yes)" % service)
        self.driver.keys(box, "alt+y")
        # The program ends once it has handed the page to the browser, which Twitter's
        # authorisation opened once before.
        page = self.wait_visit("the %s page" % service, 1 if self.args.facebook else 2,
                               program_ends=True)
        log("the browser opened %s" % page["url"])

    def wait_host(self, seconds):
        try:
            code = self.host.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise DemoError("the program did not end within %d s" % seconds)
        if code != 0:
            raise DemoError("tav-host ended with exit status %d" % code)

    def play_user(self):
        self.answer_no_account()
        if self.args.facebook:
            self.add_facebook_account()
            self.compose_facebook()
        else:
            self.add_account()
            self.compose()
        self.answer_posted()
        self.wait_host(STEP_SECONDS)
        self.compose_in_korean()
        self.show_at_double_scale()

    # --- results ---------------------------------------------------------------------------

    def write_index(self):
        rows = "\n".join(
            '<figure><img src="%s" alt="%s"><figcaption>%s</figcaption></figure>'
            % (html.escape(name), html.escape(caption), html.escape(caption))
            for name, caption in self.shots)
        page = ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>TavSNS demo"
                "</title><style>body{font-family:sans-serif} figure{margin:1em 0}"
                "img{border:1px solid #888}</style></head><body>\n<h1>TavSNS: sharing to "
                "%s from the word processor</h1>\n%s\n</body></html>\n"
                % ("Facebook" if self.args.facebook else "Twitter", rows))
        with open(os.path.join(self.output, "index.html"), "w", encoding="utf-8") as out:
            out.write(page)

    def report(self):
        """Writes received.json and prints what the stand-ins received; an error when the
        post or its files did not arrive intact."""
        if self.args.facebook:
            received = describe_graph_received(self.standin, self.launch_picture,
                                               self.document)
        else:
            received = describe_received(self.standin,
                                         (self.launch_picture, self.chosen_picture),
                                         self.document)
        with open(os.path.join(self.output, "received.json"), "w", encoding="utf-8") as out:
            json.dump(received, out, indent=2)
        print()
        print("What the stand-in services received:")
        posts = received["posts"] if self.args.facebook else received["statuses"]
        if not posts:
            print("  nothing posted")
        for post in posts:
            if self.args.facebook:
                print("  %s post of user %s:" % (post["edge"], post["user"]))
                text = post["message"]
            else:
                print("  status by @%s (%d characters):" % (post["screen_name"],
                                                            len(post["text"])))
                text = post["text"]
            for line in text.splitlines():
                print("      " + line)
        # Each file with whether the stand-ins got the bytes sent.
        files = [] if self.args.facebook else received["pictures"]
        for picture in files:
            print("  picture %s: %d bytes to %s (%s)"
                  % (picture["filename"], picture["bytes"], picture["service"],
                     _intact(picture["matches"])))
        for post in posts if self.args.facebook else []:
            files.append({"matches": post["picture_matches"]})
            print("  its picture: %d bytes (%s)" % (post["picture_bytes"],
                                                    _intact(post["picture_matches"])))
        for document in received["documents"]:
            print("  document %s: %d bytes, published at %s (%s)"
                  % (document["name"], document["bytes"], document["url"],
                     _intact(document["matches"])))
        files += received["documents"]
        for visit in self.browser_visits():
            print("  the browser opened %s (status %d)" % (visit["url"], visit["status"]))
        if self.shots:
            print()
            print("Screenshots: %s (%d dialogs)" % (os.path.join(self.output, "index.html"),
                                                   len(self.shots)))
        if not posts:
            raise DemoError("nothing was posted")
        pictures = 1 if self.args.facebook else 2
        if not self.args.interactive and (len(files) < pictures + 1
                                          or not all(f["matches"] for f in files)):
            raise DemoError("the pictures or the document did not arrive intact")

    # --- the whole run ---------------------------------------------------------------------

    def run(self):
        self.check_prerequisites()
        if self.args.interactive and not os.environ.get("DISPLAY"):
            raise DemoError("--interactive needs a display of your own (DISPLAY is not set)")
        os.makedirs(self.output, exist_ok=True)
        # Only what an earlier run wrote, so its screenshots do not mix with these.
        for old in os.listdir(self.output):
            if re.fullmatch(r"\d\d-[a-z-]+\.png|failure-screen\.png|index\.html|"
                            r"received\.json", old):
                os.remove(os.path.join(self.output, old))
        display = os.environ.get("DISPLAY")
        if not display:
            self.xvfb, display = start_xvfb(self.workdir)
            log("started Xvfb on %s" % display)
        self.standin = Standin(self.workdir)
        log("stand-in services on %s" % self.standin.origin)
        self.env = self.program_environment(display)
        self.point_services_at_standin()
        self.make_files()
        self.start_host()
        if self.args.interactive:
            log("the dialogs are yours; the authorisation page's PIN is printed here")
            self.wait_host(INTERACTIVE_SECONDS)
        else:
            self.driver = X11Driver(self.env, self.host)
            try:
                self.play_user()
            except (DemoError, DriverError):
                self.save_failure_screen()
                raise
            self.write_index()
        self.report()

    def save_failure_screen(self):
        path = os.path.join(self.output, "failure-screen.png")
        try:
            self.driver.screenshot("root", path)
            log("the screen at the failure: %s" % path)
        except DriverError:
            pass

    def stop(self):
        if self.host is not None and self.host.poll() is None:
            # tav-host's own child first: ending the host alone would leave TavSNS running.
            program = child_named(self.host.pid, "TavSNS")
            if program is not None:
                try:
                    os.kill(program, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            stop_process(self.host)
        if self.standin is not None:
            self.standin.stop()
        stop_process(self.xvfb)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--output", default=os.path.join(REPO, "demo-output"))
    parser.add_argument("--interactive", action="store_true")
    parser.add_argument("--facebook", action="store_true",
                        help="post to Facebook instead of Twitter")
    args = parser.parse_args()
    workdir = tempfile.mkdtemp(prefix="tav-demo-")
    demo = Demo(args, workdir)
    try:
        demo.run()
    except (DemoError, DriverError) as error:
        print("demo: FAILED: %s" % error, file=sys.stderr)
        return 1
    finally:
        demo.stop()
        shutil.rmtree(workdir, ignore_errors=True)
    log("done")
    return 0


if __name__ == "__main__":
    sys.exit(main())
