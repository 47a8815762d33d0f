"""Runs scripts/demo non-interactively for each service into a temporary folder and checks
what it left: every screenshot the index names exists and is a non-empty PNG, one per
dialog the demo goes through, and the stand-ins received the post with its links, the
pictures and the published document (the Facebook post's message and picture byte for
byte).

    check_demo.py SCRIPTS_DEMO BUILD_DIR
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

DIALOGS = ["no-account", "add-account", "pin-typed", "account-filled", "compose",
           "insert-picture", "compose-done", "posted"]
FACEBOOK_DIALOGS = ["no-account", "add-account", "sign-in", "account-filled", "compose",
                    "compose-done", "posted"]
SHORT_LINK = re.compile(r"^http://127\.0\.0\.1:\d+/short/\w+$")
# What the Facebook demo launches with.
FACEBOOK_MESSAGE = "Our annual results are out: see the chart and the whole report."
DOCUMENT_LINK = re.compile(r"^http://127\.0\.0\.1:\d+/doc/[^/\s]+$")


class DemoRun:
    """One run of the demo, with the options given, into a temporary folder."""

    @classmethod
    def setUpClass(cls):
        cls.output = tempfile.TemporaryDirectory(prefix="tav-demo-test-")
        cls.run_ = subprocess.run(
            [DEMO, "--no-install", "--build-dir", BUILD, "--output", cls.output.name]
            + cls.OPTIONS, capture_output=True, text=True, timeout=420)
        print(cls.run_.stdout)
        print(cls.run_.stderr, file=sys.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.output.cleanup()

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
    unittest.main(argv=sys.argv[:1], verbosity=2)
