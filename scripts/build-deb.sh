#!/usr/bin/env bash
# Builds the Debian package from the source package in debian/, as a distribution would
# (dpkg-buildpackage -us -uc -b), in a copy of the checkout in a temporary folder, so that
# nothing is written beside or into the checkout; then checks it with lintian.
#   scripts/build-deb.sh [OUTPUT_DIR]      (default: build-deb; the .deb files land there)
# DEXTREL_JOBS sets the build's parallel jobs (default 2). ccache is not used: with a base
# folder it compiles with relative source paths of its own, which end up in the debugging
# information and so in the build ids, and the package would no longer be reproducible.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh build package

out=$(realpath -m "${1:-build-deb}")
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source_dir=$work/dextrel-$upstream

# The files of the checkout as git sees them (committed or not, ignored ones left out).
mkdir -p "$source_dir"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
    done |
    tar --null -T - -cf - | tar -xf - -C "$source_dir"

export DEB_BUILD_OPTIONS="parallel=${DEXTREL_JOBS:-2}${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
(cd "$source_dir" && dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) || {
    tail -n 60 "$work/build.log"
    echo "build-deb.sh: dpkg-buildpackage failed (log above)" >&2
    exit 1
}

mkdir -p "$out"
for f in "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo; do
    [ -e "$f" ] && cp "$f" "$out/"
done
deb=$out/dextrel_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
echo "lintian $deb:"
# Errors and warnings fail; notes and informational tags are shown. A package that was never
# uploaded to Debian closes no bug of Debian's.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb"
echo "Built $deb"
