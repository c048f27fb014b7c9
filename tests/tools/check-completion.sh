#!/usr/bin/env bash
# Loads the tools' bash completion as bash-completion would and checks what it offers.
# usage: check-completion.sh COMPLETION_FOLDER
set -uo pipefail
folder=$1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# complete LINE EXPECTED: the words offered for the last word of LINE (a trailing blank asks
# for a new word) must be EXPECTED, in order.
complete_line() {
    local line=$1 expected=$2
    read -r -a COMP_WORDS <<<"$line"
    [ "${line% }" != "$line" ] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    local function
    function=$(complete -p "${COMP_WORDS[0]}" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
    "$function"
    if [ "${COMPREPLY[*]}" != "$expected" ]; then
        echo "FAIL: '$line' completes to '${COMPREPLY[*]}', not '$expected'"
        failures=$((failures + 1))
    fi
}

# shellcheck source=/dev/null
source "$folder/dextrel-logger"
# shellcheck source=/dev/null
source "$folder/dextrel-export"

complete_line "dextrel-logger d" "download dump"
complete_line "dextrel-logger s" "status set"
complete_line "dextrel-logger download --flow-unit " "l/min l/s m3/h gpm"
complete_line "dextrel-logger set --pressure-unit " "psi bar"
complete_line "dextrel-logger set --auto o" "on off"
complete_line "dextrel-logger set --st" "--start-above --start-after --stop-below --stop-after"
complete_line "dextrel-logger status --" "--json --help"
complete_line "dextrel-logger live --seconds " ""
complete_line "dextrel-export x.vrx --s" "--stats"

mkdir -p "$work/runs" && touch "$work/runs/night.vrx" "$work/runs/notes.txt"
complete_line "dextrel-export $work/runs/n" "$work/runs/night.vrx"
complete_line "dextrel-logger dump -o $work/runs/no" "$work/runs/notes.txt"

[ "$failures" -eq 0 ] && echo "bash completion of dextrel-logger and dextrel-export as expected"
[ "$failures" -eq 0 ]
