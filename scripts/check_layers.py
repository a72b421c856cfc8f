#!/usr/bin/env python3
"""The layer rule, checked on the #include "..." lines of every .cpp and .hpp under engine/, game/
and app/ (tests/, bench/, fuzz/ and tools/ sit above every layer and may include anything).

  engine/ never includes game/ or app/; game/ never includes app/          (layers)
  an engine folder includes only the folders above it in ENGINE_ORDER       (engine order)
  the game's folders include one another without a cycle                    (game cycle)
  game/ reaches SDL, OpenAL, Box2D, FFmpeg and libcurl only through engine/ (through engine)
  each folder's rg_library(... DEPS ...) names exactly our libraries that
  its includes reach, so the CMake graph is the include graph              (deps)

Prints each violation as `file:line: X includes Y (rule)` and exits 1; exits 0 when there is none.
  scripts/check_layers.py [--root DIR]          check the tree (default: this script's repository)
  scripts/check_layers.py --graph [--root DIR]  print what each folder includes, as CMake DEPS
"""
import argparse
import os
import re
import sys

# Lowest first, as the root CMakeLists.txt adds them: a folder may include only those before it.
ENGINE_ORDER = ["core", "content", "physics", "anim", "render", "input", "ui", "audio", "video", "nrbf",
                "net", "ads"]
LAYERS = ["engine", "game", "app"]  # lowest first
# The libraries the game may use only through engine/: the prefixes of their headers.
THROUGH_ENGINE = ("SDL", "AL/", "box2d/", "libavcodec/", "libavformat/", "libavutil/", "libswscale/",
                  "curl/", "sndfile", "hb.h", "hb-", "harfbuzz/", "fribidi")

INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')
RG_LIBRARY = re.compile(r'rg_library\(\s*(\w+)((?:\s+[^)\s]+)*)\s*\)', re.S)


def folder_of(path):
    """'engine/core/Game.hpp' -> 'engine/core'; 'app/main.cpp' -> 'app'; anything else -> None."""
    parts = path.split("/")
    if parts[0] == "app" and len(parts) >= 2:
        return "app"
    if parts[0] in ("engine", "game") and len(parts) >= 3:
        return parts[0] + "/" + parts[1]
    return None


def layer_of(folder):
    return folder.split("/")[0]


def library_of(folder):
    return folder.replace("/", "_")


class Tree:
    """Every include of engine/, game/ and app/: (file, line, folder, included path, quoted?)."""

    def __init__(self, root):
        self.root = root
        self.includes = []
        self.folders = set()
        for top in LAYERS:
            for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
                dirnames.sort()
                for name in sorted(filenames):
                    if not name.endswith((".cpp", ".hpp")):
                        continue
                    rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                    folder = folder_of(rel)
                    if folder is None:
                        continue
                    self.folders.add(folder)
                    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                        for number, text in enumerate(f, 1):
                            m = INCLUDE.match(text)
                            if m:
                                self.includes.append((rel, number, folder, m.group(2), m.group(1) == '"'))

    def edges(self):
        """Folder -> {included folder: (file, line) of its first include}, our own folders only."""
        graph = {f: {} for f in self.folders}
        for rel, line, folder, target, quoted in self.includes:
            to = folder_of(target) if quoted else None
            if to and to != folder:
                graph[folder].setdefault(to, (rel, line))
        return graph


def check_layers(tree):
    out = []
    for rel, line, folder, target, quoted in tree.includes:
        to = folder_of(target) if quoted else None
        if not quoted:
            if layer_of(folder) == "game" and target.startswith(THROUGH_ENGINE):
                out.append(f"{rel}:{line}: {folder} includes {target} (through engine: game/ reaches SDL, "
                           "OpenAL, Box2D, FFmpeg and libcurl only through engine/)")
            continue
        if to is None or to == folder:
            continue
        if LAYERS.index(layer_of(to)) > LAYERS.index(layer_of(folder)):
            out.append(f"{rel}:{line}: {folder} includes {target} (layers: {layer_of(folder)}/ never includes "
                       f"{layer_of(to)}/)")
        elif layer_of(folder) == layer_of(to) == "engine":
            a, b = folder.split("/")[1], to.split("/")[1]
            if a in ENGINE_ORDER and b in ENGINE_ORDER and ENGINE_ORDER.index(b) > ENGINE_ORDER.index(a):
                above = ", ".join(ENGINE_ORDER[:ENGINE_ORDER.index(a)]) or "nothing of ours"
                out.append(f"{rel}:{line}: {folder} includes {target} (engine order: {folder} may include {above})")
    for folder in sorted(tree.folders):
        if layer_of(folder) == "engine" and folder.split("/")[1] not in ENGINE_ORDER:
            out.append(f"{folder}: {folder} is not in the engine's order (engine order: add it to ENGINE_ORDER in "
                       "scripts/check_layers.py where the root CMakeLists.txt adds it)")
    return out


def cycles(graph, nodes):
    """The strongly connected components of more than one folder (Tarjan), each sorted."""
    index, low, stack, on, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph.get(v, {})):
            if w not in nodes:
                continue
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return found


def check_game_cycles(tree):
    graph = tree.edges()
    game = {f for f in tree.folders if layer_of(f) == "game"}
    out = []
    for component in cycles(graph, game):
        members = set(component)
        for rel, line, folder, target, quoted in tree.includes:
            to = folder_of(target) if quoted else None
            if folder in members and to in members and to != folder:
                out.append(f"{rel}:{line}: {folder} includes {target} (game cycle: {', '.join(component)} "
                           "include one another)")
    return out


def declared_deps(root, folder):
    """(CMakeLists path, line, library name, [our libraries in DEPS], [${variables} in DEPS]) or None."""
    cmake = os.path.join(root, folder, "CMakeLists.txt")
    if not os.path.isfile(cmake):
        return None
    with open(cmake, encoding="utf-8") as f:
        text = f.read()
    m = RG_LIBRARY.search(text)
    if not m:
        return None
    words = m.group(2).split()
    words = words[words.index("DEPS") + 1:] if "DEPS" in words else []
    deps = [w for w in words if not w.startswith("${")]
    named = [w for w in words if w.startswith("${")]
    ours = [d for d in deps if re.fullmatch(r"(engine|game)_\w+", d)]
    return (f"{folder}/CMakeLists.txt", text[:m.start()].count("\n") + 1, m.group(1), ours, named)


def check_deps(tree):
    out = []
    graph = tree.edges()
    for folder in sorted(tree.folders):
        if layer_of(folder) == "app":
            continue  # the executable links every layer whole (rg_link_layers)
        d = declared_deps(tree.root, folder)
        if d is None:
            continue
        cmake, line, name, declared, named = d
        for variable in named:
            out.append(f"{cmake}:{line}: {name} declares {variable} (deps: name the libraries, not a variable)")
        # An include of a higher layer is already a layer violation, never a missing dependency.
        used = {library_of(to): at for to, at in graph[folder].items()
                if LAYERS.index(layer_of(to)) <= LAYERS.index(layer_of(folder))}
        for lib in sorted(set(used) - set(declared)):
            rel, at = used[lib]
            out.append(f"{rel}:{at}: {folder} includes {lib.replace('_', '/', 1)} (deps: {cmake} does not "
                       f"declare {lib})")
        for lib in sorted(set(declared) - set(used)):
            out.append(f"{cmake}:{line}: {name} declares {lib} but {folder} includes nothing of it (deps)")
    return out


def print_graph(tree):
    graph = tree.edges()
    for folder in sorted(tree.folders, key=lambda f: (LAYERS.index(layer_of(f)), f)):
        deps = sorted((library_of(to) for to in graph[folder]),
                      key=lambda lib: (lib.split("_")[0] != "engine", lib))
        print(f"{folder}: {' '.join(deps)}")


def main():
    parser = argparse.ArgumentParser(description="Checks that includes follow the layer rule.")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the source tree to check (default: this repository)")
    parser.add_argument("--graph", action="store_true", help="print what each folder includes, as CMake DEPS")
    args = parser.parse_args()
    if not os.path.isdir(args.root):
        print(f"check_layers: no directory {args.root}", file=sys.stderr)
        return 2
    tree = Tree(args.root)
    if args.graph:
        print_graph(tree)
        return 0
    violations = check_layers(tree) + check_game_cycles(tree) + check_deps(tree)
    for v in violations:
        print(v)
    files = len({rel for rel, *_ in tree.includes})
    print(f"layers: {files} files, {len(tree.includes)} includes, {len(violations)} violations")
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())
