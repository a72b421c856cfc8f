"""What the content generators share: writing a generated JSON file with its header, and reading a
sprite's size and the points its drawing notes (the attach points make_sprites.py writes into each
SVG's comment)."""
import json
import os
import re


def write_json(root, path, data, header, indent=1):
    """Writes data as JSON at root/path (folders made as needed) below a header of // lines."""
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(header)
        json.dump(data, f, indent=indent, ensure_ascii=False)
        f.write("\n")


def generated_header(comment, script):
    return "// " + comment + "\n// Written by tools/" + script + "; edit the script, not this file.\n"


def svg_info(root, path):
    """A sprite's width and height in pixels and its drawing note."""
    with open(os.path.join(root, path)) as f:
        text = f.read()
    m = re.search(r'width="([0-9.]+)" height="([0-9.]+)"', text)
    note = re.search(r"<!--(.*?)-->", text)
    return float(m.group(1)), float(m.group(2)), note.group(1) if note else ""


def points(note):
    """Every (x, y) point a drawing note names, in order."""
    return [(float(a), float(b)) for a, b in re.findall(r"\(([0-9.]+), ?([0-9.]+)\)", note)]
