#!/usr/bin/env bash
# tessarok-check: a summary line for a good scenario, the game's message and
# status 1 for a bad one, files given with their folder; the usage; warnings;
# none for our bundled scenarios.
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
expected_good="$work/SCEN0001.INF: \"Ford of the Little Run\", 16 by 12, 2 sides (Blue Company 6, Green Company 6), 1 victory square, rules: zone of control, 15 rounds"
expected_bad="$work/SCEN0002.INF: Board is too wide."
[ "$output" = "$expected_good"$'\n'"$expected_bad" ] || { echo "FAIL: got"; echo "$output"; exit 1; }

for option in -h --help; do
    output=$("$check" "$option" 2>&1)
    [ $? -eq 0 ] && [ "${output%%$'\n'*}" = "usage: tessarok-check [-h|--help] [--balance [--level LEVEL] [--games N]] [--] FILE.INF ..." ] ||
        { echo "FAIL: $option: $output"; exit 1; }
done
output=$("$check" --frobnicate "$work/SCEN0001.INF" 2>&1)
[ $? -eq 2 ] && [ "${output%%$'\n'*}" = "tessarok-check: unknown option --frobnicate" ] &&
    [ "$(printf '%s\n' "$output" | sed -n 2p)" = "usage: tessarok-check [-h|--help] [--balance [--level LEVEL] [--games N]] [--] FILE.INF ..." ] ||
    { echo "FAIL: unknown option: $output"; exit 1; }
"$check" > /dev/null 2>&1; [ $? -eq 2 ] || { echo "FAIL: no file is a usage error"; exit 1; }

# Warnings keep status 0: long side names (the game keeps 20 characters), the
# same name twice.
sed -e 's/^Blue Company\r$/The Most Ancient Order\r/' -e 's/^Green Company\r$/the most ancient order\r/' \
    "$scenarios/SCEN0001.INF" > "$work/SCEN0003.INF"
cp "$scenarios/SCEN0001.DAT" "$work/SCEN0003.DAT"
cp "$scenarios/SCEN0001.SQR" "$work/SCEN0003.SQR"
output=$("$check" "$work/SCEN0003.INF")
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: warnings gave status $status"; exit 1; }
expected="$work/SCEN0003.INF: warning: The name of side 1 makes the status line \"The Most Ancient Ord Movement Phase, Round 15\" 45 characters long; it holds 40.
$work/SCEN0003.INF: warning: The name of side 2 makes the status line \"the most ancient ord Movement Phase, Round 15\" 45 characters long; it holds 40.
$work/SCEN0003.INF: warning: Sides 1 and 2 have the same name, \"the most ancient ord\"."
[ "$(printf '%s\n' "$output" | grep warning:)" = "$expected" ] || { echo "FAIL: warnings:"; echo "$output"; exit 1; }

# Our own scenarios load without a single warning.
output=$(cd "$scenarios" && "$check" SCEN0001.INF SCEN0002.INF SCEN0003.INF)
[ $? -eq 0 ] && [ "$(printf '%s\n' "$output" | wc -l)" -eq 3 ] ||
    { echo "FAIL: bundled scenarios:"; echo "$output"; exit 1; }
echo "check command: ok"
