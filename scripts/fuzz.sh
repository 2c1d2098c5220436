#!/usr/bin/env bash
# Builds the libFuzzer harnesses (preset `fuzz`: clang, ASan + UBSan) and runs each one for
# SECONDS (default 15) from its committed seed corpus in fuzz/corpus/<name>. New inputs go to
# build/fuzz/corpus/<name>, crashes to build/fuzz/artifacts/. Exits non-zero when a harness
# finds a crash, a leak or a hang.
#   ./scripts/fuzz.sh            # 15 s each, as CI does
#   ./scripts/fuzz.sh 600 levels # ten minutes on the levels harness alone
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-15}"
shift || true
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    harnesses=()
    for seeds in fuzz/corpus/*/; do
        harnesses+=("$(basename "$seeds")")
    done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build/fuzz/artifacts
failed=()
for name in "${harnesses[@]}"; do
    work="build/fuzz/corpus/$name"
    mkdir -p "$work"
    echo "=== fuzz $name: $seconds s"
    if ! "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$name-" \
        "$work" "fuzz/corpus/$name" 2>"build/fuzz/$name.log"; then
        tail -n 40 "build/fuzz/$name.log"
        failed+=("$name")
    else
        grep -E "^stat::number_of_executed_units|^stat::new_units_added" "build/fuzz/$name.log" |
            tr '\n' ' '
        echo
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found problems in: ${failed[*]} (inputs in build/fuzz/artifacts/)" >&2
    exit 1
fi
