#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Sourced by play.sh and test.sh; safe to run on its own.
set -euo pipefail

FIGHTER_PACKAGES=(
    cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libglm-dev nlohmann-json3-dev libbullet-dev libstb-dev
    fonts-dejavu-core fonts-droid-fallback
    libsdl2-dev libepoxy-dev
    xvfb xauth libgl1-mesa-dri
)

fighter_missing_packages() {
    local missing=()
    for package in "${FIGHTER_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]:-}"
}

fighter_install_packages() {
    local missing
    missing=$(fighter_missing_packages)
    if [ -z "$missing" ]; then
        return 0
    fi
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "These packages are missing and neither root nor sudo is available: $missing" >&2
            return 1
        fi
    fi
    echo "Installing: $missing"
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    fighter_install_packages
fi
