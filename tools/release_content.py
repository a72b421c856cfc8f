#!/usr/bin/env python3
"""What a release ships: the content without its development-only pieces.

content/build.json's "devOnly" names them: files, and folders (ending in "/"), by their path in the
content. A dev-only scene file takes its scene out of the release's build list too. Everything that
packs a release (cmake --install, the browser's roadgun.data, the APK) packs what `stage` writes; the
development build and the tests read the whole content/.

    python3 tools/release_content.py stage CONTENT DEST   # DEST: CONTENT as a release ships it
    python3 tools/release_content.py check CONTENT        # exit 1 naming each shipped file that refers
                                                          # into the dev-only set
    python3 tools/release_content.py list CONTENT         # the dev-only files, one a line
"""
import json
import os
import shutil
import sys

BUILD_LIST = "build.json"


class ReleaseError(Exception):
    pass


def strip_comments(text):
    """The text without its // and /* */ comments (as the game's JSON reader skips them), strings kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_json(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        return json.loads(strip_comments(text))
    except ValueError as e:
        raise ReleaseError(f"{path}: {e}") from None


def all_files(content):
    """Every file under content, by its path in the content ("/"-separated)."""
    files = []
    for folder, _, names in os.walk(content):
        for name in names:
            files.append(os.path.relpath(os.path.join(folder, name), content).replace(os.sep, "/"))
    return sorted(files)


class DevOnly:
    """The dev-only set of one content folder, as its build list names it."""

    def __init__(self, content):
        build = read_json(os.path.join(content, BUILD_LIST))
        if not isinstance(build, dict) or not isinstance(build.get("scenes"), list):
            raise ReleaseError(f"{BUILD_LIST}: expected {{\"scenes\": [names in build order]}}")
        self.entries = build.get("devOnly", [])
        if not isinstance(self.entries, list) or not all(isinstance(e, str) and e for e in self.entries):
            raise ReleaseError(f"{BUILD_LIST}: field \"devOnly\": expected content paths")
        files = all_files(content)
        for e in self.entries:
            if not any(self.covers_entry(e, f) for f in files):
                # A misspelt entry would let the piece it meant ship unnoticed.
                raise ReleaseError(f"{BUILD_LIST}: field \"devOnly\": \"{e}\" is no file or folder of the content")
        self.files = [f for f in files if self.covers(f)]
        self.scenes = [e[len("scenes/"):-len(".json")] for e in self.entries
                       if e.startswith("scenes/") and e.endswith(".json") and "/" not in e[len("scenes/"):]]
        self.build = build

    @staticmethod
    def covers_entry(entry, path):
        return path.startswith(entry) if entry.endswith("/") else path == entry

    def covers(self, path):
        return any(self.covers_entry(e, path) for e in self.entries)

    def shipped_build_list(self):
        return {"scenes": [s for s in self.build["scenes"] if s not in self.scenes]}


def strings(value):
    """Every string value in a JSON document (not the field names)."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)


def references_into(content, dev):
    """(file, reference) for each shipped JSON file's string that names a dev-only file, folder or scene."""
    found = []
    for path in all_files(content):
        if not path.endswith(".json") or dev.covers(path):
            continue
        doc = read_json(os.path.join(content, path))
        if path == BUILD_LIST:
            doc = dev.shipped_build_list()
        for s in strings(doc):
            # A folder named without its "/" is still a reference into it.
            if dev.covers(s) or dev.covers(s + "/") or s in dev.scenes:
                found.append((path, s))
    return found


def stage(content, dest):
    dev = DevOnly(content)
    if os.path.isdir(dest):
        shutil.rmtree(dest)
    for path in all_files(content):
        if dev.covers(path) or path == BUILD_LIST:
            continue
        os.makedirs(os.path.dirname(os.path.join(dest, path)), exist_ok=True)
        shutil.copy2(os.path.join(content, path), os.path.join(dest, path))
    with open(os.path.join(dest, BUILD_LIST), "w", encoding="utf-8") as f:
        f.write("// The scenes a release ships, in build-index order (written by tools/release_content.py\n"
                "// from the content's build list, without its development-only scenes).\n")
        json.dump(dev.shipped_build_list(), f)
        f.write("\n")


def main(argv):
    arity = {"stage": 4, "check": 3, "list": 3}
    if len(argv) < 2 or len(argv) != arity.get(argv[1]):
        sys.stderr.write(__doc__)
        return 2
    content = argv[2]
    try:
        dev = DevOnly(content)
        if argv[1] == "stage":
            stage(content, argv[3])
        elif argv[1] == "list":
            print("\n".join(dev.files))
        else:
            found = references_into(content, dev)
            for path, ref in found:
                print(f"release_content: {path} refers to \"{ref}\", which a release leaves out")
            return 1 if found else 0
    except (OSError, ValueError, ReleaseError) as e:
        print(f"release_content: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
