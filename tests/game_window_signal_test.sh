#!/usr/bin/env bash
# Signals end the game in a real window at once, as a shell expects: SIGTERM on
# the board within a second with exit status 143, SIGINT on the scenario list
# with 130, SIGHUP on the title with 129; nothing half-written is left behind.
set -u
# With job control the programs started in the background do not ignore SIGINT,
# as they would under a script; they run as when started from a terminal.
set -m
self=$(cd "$(dirname "$0")" && pwd)
game=$1
compare=$2
scenarios=$3
source "$self/real_window.sh"
cp "$scenarios"/SCEN0001.* .
: > program.log
before=$(ls | sort)  # the scenario, and the display's and the program's logs

# stop_by SIGNAL STATUS WHERE
stop_by() {
    local start status="" elapsed
    start=$(date +%s%N)
    kill -s "$1" "$app_pid"
    while kill -0 "$app_pid" 2>/dev/null; do
        [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 5000 ] || break
        sleep 0.01
    done
    elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
    kill -0 "$app_pid" 2>/dev/null && { echo "FAIL: still running 5 s after $1 $3"; exit 1; }
    wait "$app_pid"
    status=$?
    app_pid=""
    [ "$status" -eq "$2" ] || { echo "FAIL: exit status $status after $1 $3, not $2"; cat "$work/program.log"; exit 1; }
    [ "$elapsed" -lt 1000 ] || { echo "FAIL: $1 $3 took $elapsed ms to end the game"; exit 1; }
    [ "$(ls | sort)" = "$before" ] || { echo "FAIL: files left after $1 $3:"; ls; exit 1; }
    echo "$1 $3: status $status after $elapsed ms"
}

start_in_window "$game" 'Tessarok'
focus_window
sleep 0.5
xdotool key Return  # past the title
sleep 0.5
stop_by INT 130 "on the scenario list"

# The terminal closing (SIGHUP) ends it as SIGTERM does.
start_in_window "$game" 'Tessarok'
focus_window
sleep 0.5
stop_by HUP 129 "on the title"

start_in_window "$game" 'Tessarok'
to_the_board
for _ in $(seq 50); do
    xwd -silent -id "$window" > "$work/window.xwd" 2>/dev/null
    [ "$("$compare" --probe "$work/window.xwd" 5 5 2>/dev/null)" = "255 255 255" ] && break
    sleep 0.1
done
rm -f "$work/window.xwd"
sleep 0.5
stop_by TERM 143 "on the board"
