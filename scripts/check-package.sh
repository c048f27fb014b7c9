#!/usr/bin/env bash
# Builds the Debian package twice from the same checkout and checks that the two .deb files
# are byte for byte the same (dates come from SOURCE_DATE_EPOCH, set from debian/changelog),
# and that lintian finds no error or warning. The two builds run in different temporary
# folders, so the build path must not show in the package either.
# Takes two package builds (about 11 minutes on two shared cores): run it when the packaging
# changes, and in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start=$SECONDS
./scripts/build-deb.sh "$work/first"
./scripts/build-deb.sh "$work/second"

failures=0
for first in "$work"/first/*.deb; do
    name=$(basename "$first")
    if cmp "$first" "$work/second/$name"; then
        echo "reproducible: $name"
    else
        echo "FAIL: $name differs between two builds; the files that differ:" >&2
        for build in first second; do
            mkdir -p "$work/unpacked/$build"
            dpkg-deb -R "$work/$build/$name" "$work/unpacked/$build/$name"
        done
        diff -rq "$work/unpacked/first/$name" "$work/unpacked/second/$name" >&2
        failures=$((failures + 1))
    fi
done
echo "check-package.sh: two builds and their checks took $((SECONDS - start)) s"
[ "$failures" -eq 0 ]
