"""Runs scripts/demo non-interactively for each service into a temporary folder and checks
what it left: every screenshot the index names exists and is a non-empty PNG, one per
dialog the demo goes through (the compose and file dialogs of the Korean launch at the end
among them), and the stand-ins received the post with its links, the pictures and the
published document (the Facebook post's message and picture byte for byte). While it runs,
the secrets the program handles (passwords typed, tokens the services issue) are looked
for where nobody else should see them: on the command lines of the program and of what it
starts, in the output, and in a file others may read.

    check_demo.py SCRIPTS_DEMO BUILD_DIR
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

from secret_watch import SecretWatch, become_subreaper, forms

# Each run ends with a launch in the Korean interface (its compose and file dialogs) and
# launches at scale 2 (the compose, file and account list dialogs).
CLOSING_DIALOGS = ["compose-korean", "insert-picture-korean", "compose-high-dpi",
                  "insert-picture-high-dpi", "accounts-high-dpi"]
DIALOGS = ["no-account", "add-account", "pin-typed", "account-filled", "compose",
           "insert-picture", "compose-done", "posted"] + CLOSING_DIALOGS
FACEBOOK_DIALOGS = ["no-account", "add-account", "sign-in", "account-filled", "compose",
                    "compose-done", "posted"] + CLOSING_DIALOGS
SHORT_LINK = re.compile(r"^http://127\.0\.0\.1:\d+/short/\w+$")
# What the Facebook demo launches with.
FACEBOOK_MESSAGE = "Our annual results are out: see the chart and the whole report."
DOCUMENT_LINK = re.compile(r"^http://127\.0\.0\.1:\d+/doc/[^/\s]+$")
# What the demo types as the program's local password and the publishing account's.
LOCAL_PASSWORD, PUBLISH_PASSWORD = "tweet-safe", "publish-2026"


class DemoRun:
    """One run of the demo, with the options given, into a temporary folder."""

    @classmethod
    def setUpClass(cls):
        cls.output = tempfile.TemporaryDirectory(prefix="tav-demo-test-")
        # A temporary folder of its own, so that every file the program writes is seen.
        cls.temp = tempfile.TemporaryDirectory(prefix="tav-demo-temp-")
        demo = subprocess.Popen(
            [DEMO, "--no-install", "--build-dir", BUILD, "--output", cls.output.name]
            + cls.OPTIONS, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            env=dict(os.environ, TMPDIR=cls.temp.name))
        with SecretWatch(cls.temp.name, demo.pid) as cls.watch:
            stdout, stderr = demo.communicate(timeout=420)
        cls.run_ = subprocess.CompletedProcess(demo.args, demo.returncode, stdout, stderr)
        print(cls.run_.stdout)
        print(cls.run_.stderr, file=sys.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.output.cleanup()
        cls.temp.cleanup()

    def secrets_in(self, data):
        found = [secret for secret in self.SECRETS
                 if any(form in data for form in forms(secret))]
        for text in (data.decode("utf-8", "replace"), data.decode("utf-16-le", "replace"),
                     data[1:].decode("utf-16-le", "replace")):
            found += self.TOKEN.findall(text)
        return found

    def test_no_secret_on_a_command_line_of_the_program_or_what_it_started(self):
        lines = self.watch.command_lines
        self.assertTrue(any(b"/TavSNS" in line for line in lines), lines)
        self.assertTrue(any(self.STARTED in line for line in lines), lines)
        for line in lines:
            self.assertEqual(self.secrets_in(line), [], line.replace(b"\0", b" "))

    def test_no_secret_in_the_output(self):
        self.assertEqual(self.secrets_in((self.run_.stdout + self.run_.stderr).encode()), [])

    def test_the_registry_and_every_file_with_a_secret_only_for_the_user(self):
        # The registry holds the accounts, scrambled (which is no protection).
        registry = [path for path in self.watch.files if "/config/" in path]
        self.assertNotEqual(registry, [])
        for path, (mode, contents, _) in self.watch.files.items():
            if path in registry or self.secrets_in(contents):
                self.assertEqual(mode & 0o077, 0, "%s: %o" % (path, mode))

    def path(self, name):
        return os.path.join(self.output.name, name)

    def received(self):
        with open(self.path("received.json"), encoding="utf-8") as record:
            return json.load(record)

    def test_demo_succeeds(self):
        self.assertEqual(self.run_.returncode, 0)
        self.assertIn("index.html", self.run_.stdout)

    def test_every_dialog_has_a_non_empty_screenshot_in_the_index(self):
        with open(self.path("index.html"), encoding="utf-8") as page:
            shown = re.findall(r'<img src="([^"]+)"', page.read())
        self.assertEqual([re.sub(r"^\d+-|\.png$", "", name) for name in shown], self.DIALOGS)
        for name in shown:
            with open(self.path(name), "rb") as picture:
                self.assertEqual(picture.read(8), b"\x89PNG\r\n\x1a\n", name)
            self.assertGreater(os.path.getsize(self.path(name)), 1000, name)


class TwitterDemoTest(DemoRun, unittest.TestCase):
    OPTIONS = []
    DIALOGS = DIALOGS
    SECRETS = [LOCAL_PASSWORD, PUBLISH_PASSWORD]
    # The access token the stand-in issues to the demo's user (2026).
    TOKEN = re.compile(r"2026-[A-Za-z0-9]{40}")
    # The authorisation page and the user's page open in the default browser.
    STARTED = b"tav-test-browser"

    def test_standins_received_the_post_the_pictures_and_the_document(self):
        received = self.received()
        self.assertEqual(len(received["statuses"]), 1)
        # The shortened launch link with the typed tag, then the links of the launch
        # picture, the chosen picture and the document (lines are posted joined by blanks).
        words = received["statuses"][0]["text"].split()
        self.assertEqual(len(words), 5, words)
        self.assertEqual(words[1], "#results")
        for link in words[:1] + words[2:]:
            self.assertRegex(link, SHORT_LINK)
        self.assertEqual([p["filename"] for p in received["pictures"]],
                         ["results-chart.png", "team-photo.png"])
        self.assertTrue(all(p["bytes"] > 0 and p["matches"] for p in received["pictures"]))
        self.assertEqual(len(received["documents"]), 1)
        self.assertEqual(received["documents"][0]["name"], "annual-report.qwd")
        self.assertTrue(received["documents"][0]["matches"])


class FacebookDemoTest(DemoRun, unittest.TestCase):
    OPTIONS = ["--facebook"]
    DIALOGS = FACEBOOK_DIALOGS
    SECRETS = [LOCAL_PASSWORD, PUBLISH_PASSWORD, "facebook-2026"]
    # The access token the stand-in's sign-in hands over.
    TOKEN = re.compile(r"EAAG[0-9a-f]{32}")
    # The sign-in form is a page of the browser engine.
    STARTED = b"QtWebEngineProcess"

    def test_graph_received_one_photo_post_with_the_message_and_the_document_link(self):
        received = self.received()
        self.assertEqual(len(received["documents"]), 1)
        document = received["documents"][0]
        self.assertEqual(document["name"], "annual-report.qwd")
        self.assertTrue(document["matches"])
        self.assertRegex(document["url"], DOCUMENT_LINK)
        self.assertEqual(len(received["posts"]), 1)
        post = received["posts"][0]
        self.assertEqual(post["edge"], "photos")
        # The launch message, then the document's link on a line of its own (CR LF).
        self.assertEqual(post["message"], FACEBOOK_MESSAGE + "\r\n" + document["url"])
        self.assertTrue(post["picture_matches"])
        self.assertGreater(post["picture_bytes"], 0)


if __name__ == "__main__":
    DEMO, BUILD = sys.argv[1], sys.argv[2]
    become_subreaper()
    unittest.main(argv=sys.argv[:1], verbosity=2)
