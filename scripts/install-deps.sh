#!/usr/bin/env bash
# Installs, from Debian's packages, what Dextrel needs for a task. Safe to run again: packages
# already installed are left alone.
#   scripts/install-deps.sh [build|test|fuzz|package]...      (default: build)
#   scripts/install-deps.sh --list SET...                     prints the packages of the sets
# build    building and running the program and its tools (./run.sh)
# test     the test suite (./test.sh): GoogleTest, the virtual display and the validators
# fuzz     the fuzz targets (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
# package  the Debian package (dpkg-buildpackage, scripts/check-package.sh) and its checks
# Add a package to the one set that needs it; a set never repeats another's packages.
# A busy package manager (another apt or dpkg holds its lock) is waited for, at most
# DEXTREL_APT_WAIT seconds (default 600).
set -euo pipefail

build_set=(
    build-essential cmake pkg-config ccache
    libwxgtk3.2-dev libgtk-3-dev libusb-dev
)
test_set=(
    libgtest-dev libgmock-dev
    xvfb xauth xfonts-base fonts-dejavu-core
    locales
    desktop-file-utils appstream shared-mime-info libxml2-utils man-db gzip
    x11-utils xdotool
    python3
    # The logger emulated in an umockdev testbed under the real libusb (tests/kernel).
    umockdev libumockdev-dev
)
fuzz_set=(
    # The symbolizer (llvm) makes the reports readable.
    clang libclang-rt-14-dev llvm-14
)
package_set=(
    dpkg-dev debhelper lintian fakeroot
)

packages_of() {
    case "$1" in
        build) echo "${build_set[@]}" ;;
        test) echo "${test_set[@]}" ;;
        fuzz) echo "${fuzz_set[@]}" ;;
        package) echo "${package_set[@]}" ;;
        *)
            echo "install-deps.sh: unknown set '$1' (build, test, fuzz or package)" >&2
            return 2
            ;;
    esac
}

list_only=0
if [ "${1:-}" = "--list" ]; then
    list_only=1
    shift
fi
sets=("$@")
[ ${#sets[@]} -eq 0 ] && sets=(build)

wanted=()
for set in "${sets[@]}"; do
    names=$(packages_of "$set") || exit 2
    # shellcheck disable=SC2206 # package names hold no blanks
    wanted+=($names)
done
if [ "$list_only" = 1 ]; then
    printf '%s\n' "${wanted[@]}"
    exit 0
fi

# Installed means unpacked and configured; a package whose triggers are still pending (another
# apt run is processing them) is installed all the same.
is_installed() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) || return 1
    case "$status" in
        installed | triggers-pending | triggers-awaited) return 0 ;;
        *) return 1 ;;
    esac
}

missing=()
for p in "${wanted[@]}"; do
    is_installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
wait_seconds=${DEXTREL_APT_WAIT:-600}

# Runs apt-get; while another package manager holds a lock it waits and tries again, up to
# wait_seconds in all, then says so and fails.
run_apt() {
    local deadline=$((SECONDS + wait_seconds)) log
    log=$(mktemp)
    while true; do
        # Its errors go to a file first: a pipe through tee could still be writing when the
        # lock message is looked for.
        if $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=60" \
            "$@" 2>"$log"; then
            cat "$log" >&2
            rm -f "$log"
            return 0
        fi
        cat "$log" >&2
        if ! grep -q -e 'Could not get lock' -e 'Unable to acquire' -e 'Unable to lock' "$log" ||
            [ "$SECONDS" -ge "$deadline" ]; then
            break
        fi
        echo "install-deps.sh: another package manager is busy; waiting" >&2
        sleep 10
    done
    rm -f "$log"
    echo "install-deps.sh: apt-get $1 failed. When another package manager was busy for more" \
        "than $wait_seconds s, run this again once it has finished (or set DEXTREL_APT_WAIT)." \
        "Packages wanted: ${missing[*]}" >&2
    exit 1
}

echo "Installing: ${missing[*]}"
run_apt update -qq
run_apt install -y -qq --no-install-recommends "${missing[@]}"
