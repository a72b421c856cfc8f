#!/usr/bin/env python3
"""Runs the content generators in the order they depend on each other, or checks that the committed
content is exactly what they write.

    python3 tools/regenerate.py            # rewrite content/ from the generators
    python3 tools/regenerate.py --check    # regenerate into a temporary copy and compare (exit 1 on a difference)

The sprites come first (the vehicle, car and menu generators read the attach points written into
them), then the catalogue, then the templates and scenes that use both. Beside content/, the level and
menu generators write the C++ headers that name the scenes' widgets (SOURCES), checked the same way. The sound and video scripts
(make_sounds.sh, make_intro_video.sh, make_ad_video.sh) are not byte-stable and stay outside this.
"""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)

ORDER = [
    "make_sprites.py",
    "generate_catalogue.py",
    "make_enemy_content.py",
    "make_projectile_content.py",
    "make_level_content.py",
    "make_menu_content.py",
]
# What the generators write outside content/: the widget names the code finds the scenes' widgets by.
SOURCES = ["game/data/LevelWidgets.hpp", "game/data/MenuWidgets.hpp"]


def run_all(root):
    """Runs every generator from root/tools, writing into root/content."""
    for script in ORDER:
        done = subprocess.run([sys.executable, os.path.join(root, "tools", script)], cwd=root,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.stderr.write(done.stderr)
            sys.exit(f"regenerate: {script} failed (exit {done.returncode})")


def differences(a, b, rel=""):
    """Files that differ, or exist on one side only, between two trees."""
    out = []
    cmp = filecmp.dircmp(os.path.join(a, rel), os.path.join(b, rel))
    out += [os.path.join(rel, n) + " (not written by the generators)" for n in cmp.left_only]
    out += [os.path.join(rel, n) + " (written but not committed)" for n in cmp.right_only]
    _, mismatch, errors = filecmp.cmpfiles(os.path.join(a, rel), os.path.join(b, rel), cmp.common_files,
                                           shallow=False)
    out += [os.path.join(rel, n) + " (differs)" for n in mismatch + errors]
    for d in cmp.common_dirs:
        out += differences(a, b, os.path.join(rel, d))
    return out


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--check", action="store_true", help="compare instead of writing")
    args = p.parse_args()
    if not args.check:
        run_all(REPO)
        print("regenerate: content/ and " + ", ".join(SOURCES) + " rewritten by " + ", ".join(ORDER))
        return
    with tempfile.TemporaryDirectory(prefix="rg-regen-") as tmp:
        shutil.copytree(os.path.join(REPO, "tools"), os.path.join(tmp, "tools"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        shutil.copytree(os.path.join(REPO, "content"), os.path.join(tmp, "content"))
        run_all(tmp)
        diff = differences(os.path.join(REPO, "content"), os.path.join(tmp, "content"))
        for source in SOURCES:
            written = os.path.join(tmp, source)
            if not os.path.exists(written):
                diff.append("../" + source + " (not written by the generators)")
            elif not os.path.exists(os.path.join(REPO, source)):
                diff.append("../" + source + " (written but not committed)")
            elif not filecmp.cmp(os.path.join(REPO, source), written, shallow=False):
                diff.append("../" + source + " (differs)")
        # A generator that writes beside content/ would make this check pass for nothing.
        for folder, dirs, files in os.walk(tmp):
            dirs[:] = [d for d in dirs if d != "__pycache__" and os.path.join(folder, d) != os.path.join(tmp, "content")]
            for name in files:
                rel = os.path.relpath(os.path.join(folder, name), tmp)
                if not os.path.exists(os.path.join(REPO, rel)):
                    diff.append("../" + rel + " (written outside content/)")
    if diff:
        print("regenerate: the committed content is not what the generators write:")
        for d in sorted(diff):
            print("  content/" + d)
        print("run python3 tools/regenerate.py and commit the result (or change the generator, not its output)")
        sys.exit(1)
    print("regenerate: content is current")


if __name__ == "__main__":
    main()
