#!/usr/bin/env bash
# Builds the game and plays it: in a window where there is a display, otherwise headless with a
# bot. Extra arguments go to the game (--headless, --levels N, --seed S, --data-dir D, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
fighter_install_packages

cmake --preset release >/dev/null
cmake --build --preset release --target fighter
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    args=(--headless "${args[@]}")
fi
exec build/release/app/fighter "${args[@]}"
