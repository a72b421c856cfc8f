"""What the content generators share: writing a generated JSON file with its header, and reading a
sprite's size and the points its drawing notes (the attach points make_sprites.py writes into each
SVG's comment)."""
import json
import os
import re


def write_json(root, path, data, header, indent=1):
    """Writes data as JSON at root/path (folders made as needed) below a header of // lines."""
    write_text(os.path.join(root, path), header + json.dumps(data, indent=indent, ensure_ascii=False) + "\n")


def write_text(full, text):
    """Writes text at full (folders made as needed), leaving a file that already holds it alone, so a
    regeneration that changes nothing leaves the build nothing to copy or compile again."""
    os.makedirs(os.path.dirname(full), exist_ok=True)
    try:
        with open(full, encoding="utf-8", newline="") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(full, "w", encoding="utf-8", newline="") as f:
        f.write(text)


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


# ---- named widget paths -------------------------------------------------------------------------

def object_paths(objects, prefix=""):
    """Every object's path in a scene's object list, as eng::Game::find takes it ("Canvas/Page1/Grid")."""
    out = set()
    for o in objects:
        path = prefix + o["name"]
        out.add(path)
        out |= object_paths(o.get("children", []), path + "/")
    return out


def camel(path):
    """A child's path as a C++ member name: "CarPanel/MainButton/Text" -> "carPanelMainButtonText"."""
    words = [w for part in path.split("/") for w in re.findall(r"[A-Za-z0-9]+", part)]
    name = "".join(w[:1].upper() + w[1:] for w in words)
    return name[:1].lower() + name[1:]


def _paths(value):
    return value if isinstance(value, list) else [value]


def _value(value, indent):
    if not isinstance(value, list):
        return '"%s"' % value
    inner = "".join("%s    \"%s\",\n" % (indent, v) for v in value)
    return "{\n" + inner + indent + "}"


def write_widgets(repo, path, script, comment, scenes, groups, table):
    """Writes a C++ header naming the widget paths of generated scenes, so the game, the bot, the app
    and the tests find each widget by one name (a renamed widget then fails to build, not to run).

    scenes: {scene name: its object list}, to check that every path named exists.
    groups: a list of
      ("names", namespace, scene, doc, [(name, path or [paths])])                 constants
      ("panels", struct, array, scene, doc, [root per language], [(name, child path or [paths])])
        one struct per panel kind, one instance per language: `root` is the panel, each member
        the panel's child at that path ("" for the panel itself).
    table: the name of the list of every (scene, path) above, which the content check walks."""
    lines = ["// " + comment, "// Written by tools/" + script + "; edit the script, not this file.", "#pragma once",
             '#include "game/data/Widgets.hpp"', "", "// clang-format off", "namespace rg::widgets {", ""]
    every = []

    def named(scene, p):
        if p not in scenes[scene]:
            raise SystemExit("%s: no object %s in scene %s for a named widget" % (script, p, scene))
        every.append((scene, p))
        return p

    for group in groups:
        if group[0] == "names":
            _, space, scene, doc, items = group
            lines += ["// " + doc, "namespace %s {" % space]
            for name, value in items:
                paths = [named(scene, p) for p in _paths(value)]
                size = "[%d]" % len(paths) if isinstance(value, list) else ""
                lines.append("inline constexpr const char* %s%s = %s;" % (name, size, _value(
                    paths if isinstance(value, list) else paths[0], "")))
            lines += ["}  // namespace " + space, ""]
        else:
            _, struct, array, scene, doc, roots, items = group
            lines += ["// " + doc, "struct %s {" % struct, "    const char* root;"]
            for name, value in items:
                size = "[%d]" % len(value) if isinstance(value, list) else ""
                lines.append("    const char* %s%s;" % (name, size))
            lines += ["};", "inline constexpr %s %s[%d] = {" % (struct, array, len(roots))]
            for root in roots:
                lines += ["    {", '        .root = "%s",' % named(scene, root)]
                for name, value in items:
                    full = [named(scene, root + ("/" + c if c else "")) for c in _paths(value)]
                    lines.append("        .%s = %s," % (name, _value(full if isinstance(value, list) else full[0],
                                                                      "        ")))
                lines.append("    },")
            lines += ["};", ""]
    lines += ["// Every path above with its scene, for the check that the content holds each.",
              "inline constexpr WidgetPath %s[] = {" % table]
    lines += ['    {"%s", "%s"},' % sp for sp in every]
    lines += ["};", "", "}  // namespace rg::widgets", "// clang-format on", ""]
    write_text(os.path.join(repo, path), "\n".join(lines))
