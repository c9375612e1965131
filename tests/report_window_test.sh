#!/usr/bin/env bash
# A program that ends with a report on the screen keeps its window until the
# user has read it: a scenario that cannot be loaded (dismissed by a key) and an
# empty scenario list (dismissed by a click, then by the close box). The report
# is printed on standard error too.
set -u
self=$(cd "$(dirname "$0")" && pwd)
game=$1
runner=$2
compare=$3
send_close=$4
scenarios=$5
source "$self/real_window.sh"

# expect_screen DUMP WHAT: the window shows the text screen of DUMP (retried,
# as the text cursor blinks over it).
expect_screen() {
    for _ in $(seq 50); do
        xwd -silent -id "$window" > window.xwd 2>/dev/null
        "$compare" window.xwd "$1" window.png >compare.log 2>&1 && return 0
        sleep 0.1
    done
    echo "FAIL: the window does not show $2"
    cat compare.log
    exit 1
}

expect_running() {  # WHAT
    sleep 1.5
    kill -0 "$app_pid" 2>/dev/null || { echo "FAIL: the window closed $1"; cat "$work/program.log"; exit 1; }
}

# A scenario whose data file ends too early.
mkdir broken expected
cp "$scenarios"/SCEN0001.* broken/
head -c 100 "$scenarios/SCEN0001.DAT" > broken/SCEN0001.DAT
cd broken
printf 'key Enter\ntype 1\nkey Enter\n' | "$runner" tessarok - ../expected >/dev/null 2>&1
start_in_window "$game" 'Tessarok'
focus_window
sleep 0.5
xdotool key Return
sleep 0.3
xdotool type 1
xdotool key Return
expect_screen ../expected/final.bin "the load-error report"
expect_running "with the load-error report on it"
grep -qx 'tessarok: Expected a number in SCEN0001.DAT, line 16, but the file ends there.' "$work/program.log" ||
    { echo "FAIL: the report is not on standard error:"; cat "$work/program.log"; exit 1; }
xdotool key space
expect_orderly_end "after a key on the report"
echo "load-error report: shown and printed until a key"

# No scenarios at all: a click closes the explanation. Its error signal opens
# the sound through ALSA: on a machine without a sound card ALSA's complaints
# must not show, only at most one line of ours.
cd "$work"
mkdir empty
cd empty
audio_driver=alsa start_in_window "$game" 'Tessarok'
focus_window
sleep 0.5
xdotool key Return
expect_running "with the empty list's explanation on it"
grep -q 'There must be scenario files' "$work/program.log" &&
    [ "$(grep -c -e 'There must be' -e 'Scenario files are' "$work/program.log")" -eq 3 ] ||
    { echo "FAIL: the explanation is not on standard error:"; cat "$work/program.log"; exit 1; }
[ "$(wc -l < "$work/program.log")" -le 4 ] && ! grep -q 'ALSA' "$work/program.log" ||
    { echo "FAIL: more than one line about sound:"; cat "$work/program.log"; exit 1; }
xdotool mousemove --window "$window" 100 100 click 1
expect_orderly_end "after a click on the explanation"

# The close box closes it too, at the first click.
start_in_window "$game" 'Tessarok'
focus_window
sleep 0.5
xdotool key Return
expect_running "with the explanation on it"
"$send_close" "$window"
expect_orderly_end "after the close box on the explanation"
echo "empty list: explanation shown and printed until a click, or the close box"
