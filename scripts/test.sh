#!/usr/bin/env bash
# Builds and runs the whole test suite in the release preset and under AddressSanitizer +
# UndefinedBehaviorSanitizer, then the 300-fight soak and every fuzz harness for 15 s (see
# scripts/fuzz.sh). Installs missing packages first. With presets as arguments, runs those only.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
fighter_install_packages

presets=("${@:-release asan soak fuzz}")
# shellcheck disable=SC2206
presets=(${presets[*]})
for preset in "${presets[@]}"; do
    if [ "$preset" = fuzz ]; then
        ./scripts/fuzz.sh 15
        continue
    fi
    if [ "$preset" = soak ]; then
        ./scripts/soak.sh 300
        continue
    fi
    echo "=== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    echo "=== $preset: tests"
    ctest --preset "$preset"
done
