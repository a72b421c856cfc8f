#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and starts the game.
# Any arguments are passed to the game (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target roadgun roadgun_content
exec ./build/release/app/roadgun "$@"
