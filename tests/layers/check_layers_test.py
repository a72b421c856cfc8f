#!/usr/bin/env python3
"""scripts/check_layers.py run on small trees with planted violations: each is found, named by file
and line, and makes the exit code 1; a tree that keeps the rule passes."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")

# A tree that keeps the rule: two engine folders, three game folders in a chain, the executable.
CLEAN = {
    "engine/core/Game.hpp": "#pragma once\n#include <vector>\n",
    "engine/core/CMakeLists.txt": "rg_library(engine_core DEPS SDL2::SDL2)\n",
    "engine/render/Sprite.cpp": '#include "engine/render/Sprite.hpp"\n#include "engine/core/Game.hpp"\n',
    "engine/render/Sprite.hpp": "#pragma once\n#include <SDL.h>\n",
    "engine/render/CMakeLists.txt": "rg_library(engine_render DEPS engine_core SDL2::SDL2)\n",
    "game/data/Gun.hpp": '#pragma once\n#include "engine/core/Game.hpp"\n',
    "game/data/CMakeLists.txt": "rg_library(game_data DEPS engine_core)\n",
    "game/level/Player.cpp": '#include "game/data/Gun.hpp"\n// #include "game/weapons/Shell.hpp"\n',
    "game/level/CMakeLists.txt": "rg_library(game_level DEPS game_data)\n",
    "game/weapons/Shell.cpp": '#include "game/level/Player.hpp"\n  #  include "engine/render/Sprite.hpp"\n',
    "game/weapons/CMakeLists.txt": "rg_library(game_weapons\n  DEPS engine_render game_level)\n",
    "app/main.cpp": '#include "game/weapons/Shell.hpp"\n#include <SDL.h>\n',
    "tests/level/PlayerTest.cpp": '#include "app/Paths.hpp"\n',
}


def run(tree, *args):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        p = subprocess.run([sys.executable, SCRIPT, "--root", root, *args], capture_output=True, text=True)
        return p.returncode, p.stdout.splitlines()[:-1] if not args else p.stdout.splitlines()


def planted(changes):
    tree = dict(CLEAN)
    tree.update(changes)
    return tree


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_the_rule_passes(self):
        # Commented-out includes, spaced directives, tests/ and app/ reaching down: all allowed.
        self.assertEqual(run(CLEAN), (0, []))

    def test_each_planted_violation_is_reported_at_its_line(self):
        cases = [
            ("engine includes game",
             {"engine/render/Sprite.cpp": '#include "engine/core/Game.hpp"\n#include "game/data/Gun.hpp"\n'},
             ["engine/render/Sprite.cpp:2: engine/render includes game/data/Gun.hpp (layers: engine/ never "
              "includes game/)"]),
            ("game includes app",
             {"game/data/Gun.hpp": '#include "engine/core/Game.hpp"\n#include "app/Paths.hpp"\n'},
             ["game/data/Gun.hpp:2: game/data includes app/Paths.hpp (layers: game/ never includes app/)"]),
            ("an engine folder includes one below it",
             {"engine/core/Game.hpp": '#pragma once\n#include "engine/render/Sprite.hpp"\n',
              "engine/core/CMakeLists.txt": "rg_library(engine_core DEPS engine_render)\n"},
             ["engine/core/Game.hpp:2: engine/core includes engine/render/Sprite.hpp (engine order: engine/core "
              "may include nothing of ours)"]),
            ("a game folder reaches SDL itself",
             {"game/data/Gun.hpp": '#include "engine/core/Game.hpp"\n#include <SDL2/SDL.h>\n'},
             ["game/data/Gun.hpp:2: game/data includes SDL2/SDL.h (through engine: game/ reaches SDL, OpenAL, "
              "Box2D, FFmpeg and libcurl only through engine/)"]),
            ("an engine folder outside the order",
             {"engine/magic/Wand.hpp": '#include "engine/core/Game.hpp"\n'},
             ["engine/magic: engine/magic is not in the engine's order (engine order: add it to ENGINE_ORDER in "
              "scripts/check_layers.py where the root CMakeLists.txt adds it)"]),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                self.assertEqual(run(planted(changes)), (1, expected))

    def test_a_cycle_between_game_folders_names_every_include_in_it(self):
        # level -> weapons -> level, as the car's gun once was; and a three-folder ring.
        two = planted({"game/level/Player.cpp": '#include "game/data/Gun.hpp"\n#include "game/weapons/Shell.hpp"\n',
                       "game/level/CMakeLists.txt": "rg_library(game_level DEPS game_data game_weapons)\n"})
        self.assertEqual(run(two), (1, [
            "game/level/Player.cpp:2: game/level includes game/weapons/Shell.hpp (game cycle: game/level, "
            "game/weapons include one another)",
            "game/weapons/Shell.cpp:1: game/weapons includes game/level/Player.hpp (game cycle: game/level, "
            "game/weapons include one another)"]))
        ring = planted({"game/data/Gun.hpp": '#include "game/weapons/Shell.hpp"\n',
                        "game/data/CMakeLists.txt": "rg_library(game_data DEPS game_weapons)\n"})
        code, lines = run(ring)
        self.assertEqual(code, 1)
        self.assertEqual([l.split(" (")[0] for l in lines], [
            "game/data/Gun.hpp:1: game/data includes game/weapons/Shell.hpp",
            "game/level/Player.cpp:1: game/level includes game/data/Gun.hpp",
            "game/weapons/Shell.cpp:1: game/weapons includes game/level/Player.hpp"])
        self.assertTrue(all(l.endswith("(game cycle: game/data, game/level, game/weapons include one another)")
                            for l in lines))

    def test_cmake_deps_must_name_exactly_what_the_includes_reach(self):
        cases = [
            ("an undeclared library", {"game/level/CMakeLists.txt": "rg_library(game_level)\n"},
             ["game/level/Player.cpp:1: game/level includes game/data (deps: game/level/CMakeLists.txt does not "
              "declare game_data)"]),
            ("a declared library nothing includes",
             {"game/level/CMakeLists.txt": "# the level\n\nrg_library(game_level DEPS game_data engine_render)\n"},
             ["game/level/CMakeLists.txt:3: game_level declares engine_render but game/level includes nothing of "
              "it (deps)"]),
            ("a variable in place of the libraries",
             {"game/data/CMakeLists.txt": "rg_library(game_data DEPS ${RG_ENGINE} engine_core)\n"},
             ["game/data/CMakeLists.txt:1: game_data declares ${RG_ENGINE} (deps: name the libraries, not a "
              "variable)"]),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                self.assertEqual(run(planted(changes)), (1, expected))

    def test_graph_prints_each_folders_libraries(self):
        code, lines = run(CLEAN, "--graph")
        self.assertEqual(code, 0)
        self.assertEqual(lines, ["engine/core: ", "engine/render: engine_core", "game/data: engine_core",
                                 "game/level: game_data", "game/weapons: engine_render game_level",
                                 "app: game_weapons"])


if __name__ == "__main__":
    unittest.main()
