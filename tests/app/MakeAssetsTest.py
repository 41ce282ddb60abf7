#!/usr/bin/env python3
"""A script that makes committed assets (scripts/make_levels.py, scripts/make_popups.py) makes
them byte for byte, and its --check names a file that a hand edit has set apart from what it
makes, without touching it. Run by CTest, once a script: python3 tests/app/MakeAssetsTest.py make_popups"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(REPO, "assets")

# Each script: the files it makes (under assets/), a hand edit of one of them (the file, a text
# in it and what the edit makes of it), a file the edit leaves alone and a file to delete.
SCRIPTS = {
    "make_levels": {
        "made": ["scenes/Level1.json", "scenes/Level2.json", "scenes/Level3.json", "levels/LevelList.json"],
        "edit": ("scenes/Level2.json", '"text": "Paused"', '"text": "PAUSED"'),
        "untouched": "Level1.json",
        "removed": "levels/LevelList.json",
    },
    "make_popups": {
        "made": ["resources/Popups/Prefabs/LevelCompletePopup.json", "resources/Popups/Prefabs/LevelFailPopup.json",
                 "resources/Popups/Prefabs/TapToStartPopup.json", "animators/WinPopup.json",
                 "animators/LosePopup.json", "animators/TitlePopup.json"],
        "edit": ("resources/Popups/Prefabs/TapToStartPopup.json", '"text": "Tap to play"', '"text": "Tap to begin"'),
        "untouched": "LevelCompletePopup.json",
        "removed": "animators/WinPopup.json",
    },
}
SCRIPT = None  # the name given on the command line


def run(*args):
    return subprocess.run([sys.executable, os.path.join(REPO, "scripts", SCRIPT + ".py")] + list(args),
                          capture_output=True, text=True)


class MakeAssetsTest(unittest.TestCase):
    def setUp(self):
        self.case = SCRIPTS[SCRIPT]
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_it_makes_the_committed_files_byte_for_byte(self):
        result = run("--assets", self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        made = sorted(os.path.relpath(os.path.join(d, f), self.folder).replace(os.sep, "/")
                      for d, _, files in os.walk(self.folder) for f in files)
        self.assertEqual(made, sorted(self.case["made"]))
        for name in self.case["made"]:
            with self.subTest(name):
                self.assertTrue(filecmp.cmp(os.path.join(self.folder, name), os.path.join(ASSETS, name), shallow=False),
                                "assets/%s is not what scripts/%s.py makes: run it with --check to see where, and "
                                "move the edit into its tables" % (name, SCRIPT))
        check = run("--check")
        self.assertEqual(check.returncode, 0, check.stderr)

    def test_check_names_a_hand_edited_file_and_leaves_it_as_it_is(self):
        self.assertEqual(run("--assets", self.folder).returncode, 0)
        self.assertEqual(run("--check", "--assets", self.folder).returncode, 0)
        name, before, after = self.case["edit"]
        edited = os.path.join(self.folder, name)
        with open(edited, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(before, text)
        text = text.replace(before, after)
        with open(edited, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)

        result = run("--check", "--assets", self.folder)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("%s differs from what scripts/%s.py makes" % (os.path.basename(name), SCRIPT), result.stderr)
        self.assertIn("committed: " + after, result.stderr)
        self.assertIn("script:    " + before, result.stderr)
        self.assertNotIn(self.case["untouched"], result.stderr)
        with open(edited, encoding="utf-8") as f:
            self.assertEqual(f.read(), text, "--check writes nothing")

        os.remove(os.path.join(self.folder, self.case["removed"]))
        result = run("--check", "--assets", self.folder)
        self.assertEqual(result.returncode, 1)
        self.assertIn("%s: missing" % os.path.basename(self.case["removed"]), result.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in SCRIPTS:
        sys.exit("usage: MakeAssetsTest.py %s [unittest options]" % "|".join(SCRIPTS))
    SCRIPT = sys.argv.pop(1)
    unittest.main()
