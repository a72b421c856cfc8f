#!/usr/bin/env python3
"""tools/release_content.py on small content folders: what a release leaves out, and which shipped
references into the development-only set it catches."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "release_content.py")

BUILD = """// the build list
{ "scenes": ["Title", "Tool", "Level", "Other"],
  "devOnly": ["scenes/Tool.json", "test/", "notes.md"] }
"""


def make(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


class ReleaseContent(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.content = os.path.join(self.tmp.name, "content")
        make(self.content, {
            "build.json": BUILD,
            "scenes/Title.json": '{"objects": [{"sprite": "sprites/a.svg"}]}',
            "scenes/Tool.json": '{"objects": [{"sprite": "test/a.png"}]}',  # dev-only into dev-only
            "scenes/Level.json": "{}", "scenes/Other.json": "{}",
            "sprites/a.svg": "<svg/>", "testing/b.png": "b", "test/a.png": "a", "test/deep/c.json": "{}",
            "notes.md": "notes",
        })

    def tearDown(self):
        self.tmp.cleanup()

    def test_stage_leaves_out_the_dev_only_set_and_its_scenes(self):
        dest = os.path.join(self.tmp.name, "shipped")
        make(dest, {"stale.json": "{}"})  # left from an earlier staging
        done = run("stage", self.content, dest)
        self.assertEqual(done.returncode, 0, done.stderr)
        shipped = sorted(os.path.relpath(os.path.join(d, f), dest).replace(os.sep, "/")
                         for d, _, fs in os.walk(dest) for f in fs)
        self.assertEqual(shipped, ["build.json", "scenes/Level.json", "scenes/Other.json", "scenes/Title.json",
                                   "sprites/a.svg", "testing/b.png"])
        with open(os.path.join(dest, "build.json")) as f:
            text = f.read()
        self.assertIn('{"scenes": ["Title", "Level", "Other"]}', text)
        self.assertEqual(run("list", self.content).stdout.split(),
                         ["notes.md", "scenes/Tool.json", "test/a.png", "test/deep/c.json"])

    def test_check_names_each_shipped_reference_into_the_dev_only_set(self):
        cases = [  # (a string in a shipped template, whether it refers into the dev-only set)
            ("test/a.png", True), ("test/deep/c.json", True), ("test", True), ("test/", True),
            ("scenes/Tool.json", True), ("Tool", True), ("notes.md", True),
            ("testing/b.png", False), ("sprites/a.svg", False), ("Title", False), ("notes", False),
        ]
        for ref, flagged in cases:
            with self.subTest(ref=ref):
                make(self.content, {"templates/T.json": '// "test/a.png" in a comment\n{"a": [{"b": "%s"}]}' % ref})
                done = run("check", self.content)
                self.assertEqual(done.returncode, 1 if flagged else 0, done.stdout + done.stderr)
                self.assertEqual(done.stdout.strip(), f'release_content: templates/T.json refers to "{ref}", '
                                 "which a release leaves out" if flagged else "")

    def test_a_dev_only_entry_that_names_nothing_is_refused(self):
        for entry in ["tests/", "scenes/Tool", "test"]:
            with self.subTest(entry=entry):
                make(self.content, {"build.json": BUILD.replace('"notes.md"', '"%s"' % entry)})
                for args in (["list", self.content], ["stage", self.content, os.path.join(self.tmp.name, "s")],
                             ["check", self.content]):
                    done = run(*args)
                    self.assertEqual(done.returncode, 1)
                    self.assertIn(f'"{entry}" is no file or folder of the content', done.stderr)


if __name__ == "__main__":
    unittest.main()
