#!/usr/bin/env bash
# Times what the real window shows while the program waits: the text cursor of
# the scenario list's number field blinks every 267 ms, and on the board the
# current piece is gone 100 ms and back 100 ms, as the game asks. Each picture's
# median time on screen over several blinks must be within 10% of that. The
# machine may be busy with other work: a measurement that misses is repeated
# (three tries) before the test fails.
set -u
self=$(cd "$(dirname "$0")" && pwd)
game=$1
watch=$2
scenarios=$3
source "$self/real_window.sh"
cp "$scenarios"/SCEN0001.* .

# expect_blink WHAT MS: two pictures alternate, each staying MS within 10%.
expect_blink() {
    local attempt out
    for attempt in 1 2 3; do
        out=$("$watch" "$window" 3 2>"$work/watch.log")
        if printf '%s\n' "$out" | awk -v want="$2" '
                { n++; if ($2 < want * 0.9 || $2 > want * 1.1 || $3 < 3) bad = 1 }
                END { exit (n == 2 && !bad) ? 0 : 1 }'; then
            echo "$1: $(printf '%s\n' "$out" | awk '{printf "%s ms (%s times) ", $2, $3}')"
            return 0
        fi
        echo "try $attempt of $1 missed: $(tr '\n' ' ' <<<"$out") $(cat "$work/watch.log")"
    done
    echo "FAIL: $1 does not blink every $2 ms"
    exit 1
}

start_in_window "$game" 'Tessarok'
focus_window
sleep 0.5
xdotool key Return  # past the title
sleep 0.5
expect_blink "the list's text cursor" 267
xdotool type 1
xdotool key Return
sleep 0.5
xdotool key Return  # past the description
sleep 1
expect_blink "the current piece on the board" 100
echo "blinks on time"
