#!/usr/bin/env bash
# bench/key_latency.sh [BUILD_DIR] [KEYS]: key to picture in a real window on a
# virtual X display (Xvfb): KEYS ordinary keystrokes (default 20) typed at a
# person's pace into Pelliton (mouse on, mouse off), Orvane's terrain mode and
# Sundrel's menu, each timed from its sending to the change it makes on the
# screen (key_latency). Prints Markdown table rows; measures, never fails on a
# figure.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
keys=${2:-20}
bin=$build/bin
source "$top/bench/virtual_display.sh"

# start PROGRAM TITLE CONFIG: starts it in a fresh folder with that TESSAROK.CFG.
start() {
    rm -rf "$work/play"
    mkdir "$work/play"
    cp "$top"/scenarios/SCEN0001.* "$work/play/"
    printf '%s' "$3" >"$work/play/TESSAROK.CFG"
    (cd "$work/play" && exec "$bin/$1" 2>/dev/null) &
    app_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    xdotool windowfocus "$window" 2>/dev/null
    sleep 0.5
}
stop() {
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=""
}
# measure WHAT LEFT TOP WIDTH HEIGHT KEY...: the row for KEYS of the keys given,
# watching that part of the window.
measure() {
    local what=$1
    shift
    local result
    result=$("$bin/key_latency" "$window" "$@" | tail -n 1) || result="no change seen"
    echo "| $what | $result |"
}
into_pelliton() {
    xdotool key Return
    sleep 0.5
    xdotool type 1
    xdotool key Return
    sleep 1
}

echo "| keys (${keys} each) | key to picture, ms |"
echo "|---|---|"
start pelliton 'Tessarok Terrain and Piece Editor' $'MOUSE=ON\r\n'
into_pelliton
measure "Pelliton, mouse on: q (the colour sample)" 248 366 20 34 "$keys" q
stop
start pelliton 'Tessarok Terrain and Piece Editor' $'MOUSE=OFF\r\n'
into_pelliton
measure "Pelliton, mouse off: q (the colour sample)" 248 366 20 34 "$keys" q
stop
start orvane 'Tessarok Editor' $'MOUSE=ON\r\n'
xdotool key Return
sleep 0.5
xdotool type 1
xdotool key Return
sleep 0.5
xdotool type n
sleep 1
measure "Orvane, terrain mode: q (the square type box)" 128 368 24 24 "$keys" q
stop
start sundrel 'Tessarok Configuration Editor' $'MOUSE=ON\r\n'
measure "Sundrel's menu: b (the sound switch)" 0 96 640 16 "$keys" b
stop
