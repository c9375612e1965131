#!/usr/bin/env bash
# tessarok-check: a summary line for a good scenario, the game's message and
# status 1 for a bad one, files given with their folder.
set -u
check=$1
scenarios=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$scenarios"/SCEN0001.* "$work/"
sed -e 's/^16\r$/51\r/' -e 's/^default\r$/SCEN0001\r/' "$scenarios/SCEN0001.INF" > "$work/SCEN0002.INF"
output=$("$check" "$work/SCEN0001.INF" "$work/SCEN0002.INF")
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status"; exit 1; }
expected_good="$work/SCEN0001.INF: \"Ford of the Little Run\", 16 by 12, 2 sides (Blue Company 6, Grey Company 6), 1 victory square, rules: zone of control, 15 rounds"
expected_bad="$work/SCEN0002.INF: Board is too wide."
[ "$output" = "$expected_good"$'\n'"$expected_bad" ] || { echo "FAIL: got"; echo "$output"; exit 1; }
echo "check command: ok"
