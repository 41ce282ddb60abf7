#!/usr/bin/env python3
"""scripts/make_levels.py makes the committed level scenes and level list byte for byte, and
its --check names a scene that a hand edit has set apart from what it makes, without touching
it. Run by CTest: python3 tests/app/MakeLevelsTest.py"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCRIPT = os.path.join(REPO, "scripts", "make_levels.py")
ASSETS = os.path.join(REPO, "assets")
MADE = ["scenes/Level1.json", "scenes/Level2.json", "scenes/Level3.json", "levels/LevelList.json"]


def run(*args):
    return subprocess.run([sys.executable, SCRIPT] + list(args), capture_output=True, text=True)


class MakeLevelsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_it_makes_the_committed_files_byte_for_byte(self):
        result = run("--assets", self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        made = sorted(os.path.relpath(os.path.join(d, f), self.folder).replace(os.sep, "/")
                      for d, _, files in os.walk(self.folder) for f in files)
        self.assertEqual(made, sorted(MADE))
        for name in MADE:
            with self.subTest(name):
                self.assertTrue(filecmp.cmp(os.path.join(self.folder, name), os.path.join(ASSETS, name), shallow=False),
                                "assets/%s is not what scripts/make_levels.py makes: run it with --check to see "
                                "where, and move the edit into its tables" % name)
        check = run("--check")
        self.assertEqual(check.returncode, 0, check.stderr)

    def test_check_names_a_hand_edited_scene_and_leaves_it_as_it_is(self):
        self.assertEqual(run("--assets", self.folder).returncode, 0)
        self.assertEqual(run("--check", "--assets", self.folder).returncode, 0)
        edited = os.path.join(self.folder, "scenes", "Level2.json")
        with open(edited, encoding="utf-8") as f:
            text = f.read()
        self.assertIn('"text": "Paused"', text)
        text = text.replace('"text": "Paused"', '"text": "PAUSED"')
        with open(edited, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)

        result = run("--check", "--assets", self.folder)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("Level2.json differs", result.stderr)
        self.assertIn('committed: "text": "PAUSED"', result.stderr)
        self.assertNotIn("Level1.json", result.stderr)
        with open(edited, encoding="utf-8") as f:
            self.assertEqual(f.read(), text, "--check writes nothing")

        os.remove(os.path.join(self.folder, "levels", "LevelList.json"))
        result = run("--check", "--assets", self.folder)
        self.assertEqual(result.returncode, 1)
        self.assertIn("LevelList.json: missing", result.stderr)


if __name__ == "__main__":
    unittest.main()
