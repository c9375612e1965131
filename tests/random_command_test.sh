#!/usr/bin/env bash
# tessarok-random's command line: help and version on standard output with
# status 0; wrong arguments refused with the reason and the usage on standard
# error, status 2, before any run starts; the replay script written as made.
set -u
random=$1
failures=0
check() {  # description, expected, actual
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: expected [$2], got [$3]"
        failures=$((failures + 1))
    fi
}

for help in --help -h; do
    out=$("$random" "$help" 2>/dev/null); check "$help: status" 0 $?
    check "$help: the usage on standard output" 1 "$(grep -c '^usage: tessarok-random \[EVENTS \[SEED\]\]' <<< "$out")"
done
version=$("$random" --version)
check "--version" "tessarok-random (Tessarok) " "${version%%[0-9]*}"

# ARGUMENTS|the reason's start
while IFS='|' read -r arguments reason; do
    # shellcheck disable=SC2086  # the arguments are meant to split
    err=$(timeout 10 "$random" $arguments 2>&1 >/dev/null); status=$?
    check "[$arguments]: status" 2 "$status"
    check "[$arguments]: the reason" "tessarok-random: $reason" "$(head -n 1 <<< "$err" | cut -c 1-$((17 + ${#reason})))"
    check "[$arguments]: the usage follows" 1 "$(grep -c '^usage: tessarok-random' <<< "$err")"
done <<'CASES'
abc|EVENTS must be a whole number
-5|EVENTS must be a whole number
100k|EVENTS must be a whole number
999999999999|EVENTS must be a whole number
10 -1|SEED must be a whole number
1 2 3|too many arguments
--fast|unknown option "--fast"
--script chess 10 1 1|unknown program "chess"
--script sundrel 10 1|--script takes PROGRAM EVENTS SEED LINE
CASES

# The replay script: the time line, then the lines from the one asked for.
script=$("$random" --script sundrel 50 7 1)
check "the script's first line" 1 "$(head -n 1 <<< "$script" | grep -c '^time [0-9][0-9]:[0-9][0-9]:[0-9][0-9]$')"
check "a replay from line 11" "$(head -n 1 <<< "$script"; tail -n +11 <<< "$script")" "$("$random" --script sundrel 50 7 11)"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "tessarok-random command line: all checks passed"
