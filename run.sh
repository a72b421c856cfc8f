#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and starts the game.
# Any arguments are passed to the game (see ./run.sh --help); ./run.sh web serves the browser build.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = web ]; then
  # ./run.sh web: the browser build, served on this machine only; open the address it prints
  # (add ?scene=GamePlay&level=4&autoplay&seed=3 and the like for the command line's options).
  bash scripts/setup.sh web
  cmake --preset web >/dev/null
  cmake --build --preset web
  port="${ROADGUN_WEB_PORT:-8642}"
  echo "Roadgun in the browser: http://127.0.0.1:$port/  (Ctrl+C stops it)"
  cd build/web/app
  exec python3 -m http.server "$port" --bind 127.0.0.1
fi
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target roadgun roadgun_content
exec ./build/release/app/roadgun "$@"
