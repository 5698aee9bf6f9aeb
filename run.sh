#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it in a window. Without a display it runs a few
# frames headless and writes the last one to a PNG. JOBS sets the build's job count (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-$(nproc)}" --target sudoku
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/sudoku "$@"
else
  out="${PWD}/build/screenshot.png"
  ./build/sudoku --screenshot "$out" --frames 180 "$@"
  echo "No display: the first screen was written to $out"
fi
