#!/usr/bin/env bash
# The soak: the game headless for FIGHTS fights in one process (default 5000), a line of
# resident memory and time per fight every 100 fights. With 300 (as CI runs it) it also checks
# that memory grows by at most 0.5 MB between fight 100 and fight 300; with 5000, between fight
# 500 and fight 5000.
set -euo pipefail
cd "$(dirname "$0")/.."

fights="${1:-5000}"
cmake --preset release >/dev/null
cmake --build --preset release --target fighter_soak
check=()
if [ "$fights" -ge 5000 ]; then
    check=(--check 500 5000 0.5)
elif [ "$fights" -ge 300 ]; then
    check=(--check 100 300 0.5)
fi
echo "=== soak: $fights fights"
./build/release/bench/fighter_soak --fights "$fights" --seed 1 "${check[@]}"
