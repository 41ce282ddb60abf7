"""What the scripts that make committed assets share (make_levels.py, make_popups.py).

Such a script builds its files as {path under assets/: text}. The committed files are its
output byte for byte, so a run of it changes nothing; run() writes them, or with --check makes
them in a temporary folder and names each committed file that differs, with its first
differing line, so a hand edit that a run would undo is caught before it is lost.
"""

import argparse
import filecmp
import os
import sys
import tempfile

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))


def write(folder, files):
    for name, text in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)


def first_difference(a, b):
    """The first line (1-based) where two texts differ, and that line of each."""
    lines_a, lines_b = a.splitlines(), b.splitlines()
    for i in range(max(len(lines_a), len(lines_b))):
        line_a = lines_a[i] if i < len(lines_a) else "(end of file)"
        line_b = lines_b[i] if i < len(lines_b) else "(end of file)"
        if line_a != line_b:
            return i + 1, line_a, line_b
    return max(len(lines_a), len(lines_b)), "(line ends)", "(line ends)"


def check(files, assets, script, what):
    """Writes the files into a temporary folder and compares them, byte for byte, with those
    under `assets`. Returns the number that differ (or are missing), each named on stderr."""
    differ = 0
    with tempfile.TemporaryDirectory() as folder:
        write(folder, files)
        for name in sorted(files):
            made, committed = os.path.join(folder, name), os.path.join(assets, name)
            if not os.path.exists(committed):
                print("%s: missing (the script makes it)" % committed, file=sys.stderr)
                differ += 1
            elif not filecmp.cmp(made, committed, shallow=False):
                with open(made, encoding="utf-8") as f:
                    ours = f.read()
                with open(committed, encoding="utf-8", errors="replace") as f:
                    theirs = f.read()
                line, theirs_line, ours_line = first_difference(theirs, ours)
                print("%s differs from what %s makes, first at line %d:\n"
                      "  committed: %s\n  script:    %s" % (committed, script, line, theirs_line.strip(),
                                                            ours_line.strip()),
                      file=sys.stderr)
                differ += 1
    if differ:
        print("A run of %s would undo these edits: make them in its tables, run it, and commit the %s it "
              "writes." % (script, what), file=sys.stderr)
    return differ


def run(argv, description, made_files, script, what, folders):
    """The command line of such a script: `made_files()` gives its files, `script` is its path
    from the repository root, `what` names its files and `folders` the folders they go in."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--assets", metavar="FOLDER", default=ASSETS,
                        help="the assets folder whose %s are written, or compared with --check "
                             "(default: the repository's)" % folders)
    parser.add_argument("--check", action="store_true",
                        help="write nothing there: make the files in a temporary folder and compare them byte for "
                             "byte with those of the assets folder; exit 1 naming each that differs")
    args = parser.parse_args(argv)
    files = made_files()
    if args.check:
        return 1 if check(files, args.assets, script, what) else 0
    write(args.assets, files)
    return 0
