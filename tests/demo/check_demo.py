"""Runs scripts/demo non-interactively into a temporary folder and checks what it left:
every screenshot the index names exists and is a non-empty PNG, one per dialog the demo
goes through, and the stand-ins received the post with its links, both pictures and the
published document.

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
SHORT_LINK = re.compile(r"^http://127\.0\.0\.1:\d+/short/\w+$")


class DemoTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.output = tempfile.TemporaryDirectory(prefix="tav-demo-test-")
        cls.run_ = subprocess.run(
            [DEMO, "--no-install", "--build-dir", BUILD, "--output", cls.output.name],
            capture_output=True, text=True, timeout=540)
        print(cls.run_.stdout)
        print(cls.run_.stderr, file=sys.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.output.cleanup()

    def path(self, name):
        return os.path.join(self.output.name, name)

    def test_demo_succeeds(self):
        self.assertEqual(self.run_.returncode, 0)
        self.assertIn("index.html", self.run_.stdout)

    def test_every_dialog_has_a_non_empty_screenshot_in_the_index(self):
        with open(self.path("index.html"), encoding="utf-8") as page:
            shown = re.findall(r'<img src="([^"]+)"', page.read())
        self.assertEqual([re.sub(r"^\d+-|\.png$", "", name) for name in shown], DIALOGS)
        for name in shown:
            with open(self.path(name), "rb") as picture:
                self.assertEqual(picture.read(8), b"\x89PNG\r\n\x1a\n", name)
            self.assertGreater(os.path.getsize(self.path(name)), 1000, name)

    def test_standins_received_the_post_the_pictures_and_the_document(self):
        with open(self.path("received.json"), encoding="utf-8") as record:
            received = json.load(record)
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


if __name__ == "__main__":
    DEMO, BUILD = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
