#!/usr/bin/env bash
# Builds and runs the whole test suite in the release preset and under AddressSanitizer +
# UndefinedBehaviorSanitizer. Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
fighter_install_packages

presets=("${@:-release asan}")
# shellcheck disable=SC2206
presets=(${presets[*]})
for preset in "${presets[@]}"; do
    echo "=== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    echo "=== $preset: tests"
    ctest --preset "$preset"
done
