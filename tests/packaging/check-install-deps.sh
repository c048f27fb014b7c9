#!/usr/bin/env bash
# Runs scripts/install-deps.sh against stand-ins for dpkg-query, apt-get, sudo and sleep and
# checks that it installs what is missing (a package whose triggers are pending is installed),
# waits for a package manager that holds its lock, and gives up with a clear message once the
# wait is over.
# usage: check-install-deps.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

mkdir "$work/bin"
# cmake has its triggers pending, pkg-config is half configured, ccache was never installed.
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
package=$(eval echo "\${$#}")
case "$package" in
    cmake) printf triggers-pending ;;
    pkg-config) printf half-configured ;;
    ccache) exit 1 ;;
    *) printf installed ;;
esac
FAKE
# Fails for a busy lock as long as the file "busy" holds a number above 0, counting down.
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get $*" >>"$FAKE_LOG"
busy=$(cat "$FAKE_DIR/busy")
if [ "$busy" -gt 0 ]; then
    echo $((busy - 1)) >"$FAKE_DIR/busy"
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
    exit 100
fi
exit 0
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho "sleep $*" >>"$FAKE_LOG"\n' >"$work/bin/sleep"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" FAKE_LOG="$work/log" FAKE_DIR="$work"

# run BUSY_COUNT: runs the build set's installation; sets status and err.
run() {
    echo "$1" >"$work/busy"
    : >"$work/log"
    "$source_dir/scripts/install-deps.sh" build >"$work/out" 2>"$work/err"
    status=$?
    err=$(cat "$work/err")
}

run 0
[ "$status" -eq 0 ] || fail "a free package manager: exit $status: $err"
grep -q -- "install -y -qq --no-install-recommends pkg-config ccache$" "$work/log" ||
    fail "not installed as pkg-config and ccache: $(cat "$work/log")"

run 2
[ "$status" -eq 0 ] || fail "a package manager busy for a while: exit $status: $err"
[ "$(grep -c '^apt-get .*update' "$work/log")" -eq 3 ] ||
    fail "apt-get update not tried again while the lock was held: $(cat "$work/log")"
grep -q "^sleep " "$work/log" || fail "no wait between the tries"
grep -q "another package manager is busy; waiting" <<<"$err" || fail "the wait is not told"
grep -q -- "install -y" "$work/log" || fail "nothing installed after the wait"

DEXTREL_APT_WAIT=0 run 1000
[ "$status" -eq 1 ] || fail "a package manager busy for good: exit $status, not 1"
grep -q "another package manager was busy for more than 0 s" <<<"$err" ||
    fail "giving up is not told: $err"
grep -q -- "install -y" "$work/log" && fail "installed although the lock was never free"

# Every set is known; an unknown one is refused.
for set in build test fuzz package; do
    [ -n "$("$source_dir/scripts/install-deps.sh" --list "$set")" ] || fail "the $set set is empty"
done
"$source_dir/scripts/install-deps.sh" --list nonsense >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown set is not refused with 2"

[ "$failures" -eq 0 ] && echo "install-deps.sh installs what is missing and waits for a busy apt"
[ "$failures" -eq 0 ]
