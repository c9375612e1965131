#!/usr/bin/env bash
# bench/idle_window.sh [BUILD_DIR] [SECONDS]: the programs in a real window on a
# virtual X display (Xvfb): the time from start to the first picture, the
# processor used while waiting in each waiting state (the process and each of
# its threads, as % of one core over SECONDS, default 10), and the peak memory.
# Prints Markdown table rows; it measures and never fails on a figure.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
seconds=${2:-10}
bin=$build/bin
source "$top/bench/virtual_display.sh"

percent() {  # NANOSECONDS: as % of one core over the measured time
    awk -v d="$1" -v s="$seconds" 'BEGIN { printf "%.3f", 100 * d / 1e9 / s }'
}

# start PROGRAM TITLE: starts it in $work/play and prints the time to its first picture.
start() {
    local t0 t1
    t0=$(date +%s%N)
    (cd "$work/play" && exec "$bin/$1" 2>>"$work/program.log") &
    app_pid=$!
    t1=$("$bin/first_picture" "$2")
    # The processor time spent so far says the same without the wait for a
    # busy machine's other work.
    local task used=0
    for task in /proc/"$app_pid"/task/*; do used=$((used + $(cpu "$task"))); done
    echo "| $1: start to first picture | $(( (t1 - t0) / 1000000 )) ms ($((used / 1000000)) ms of processor) |"
    window=$(xdotool search --name "^$2\$" | head -n 1)
    xdotool windowfocus "$window" 2>/dev/null
    sleep 1
}

# idle WHAT: the processor while the program waits in WHAT.
idle() {
    local before=() tids=() task i total=0 used threads=""
    for task in /proc/"$app_pid"/task/*; do tids+=("${task##*/}"); before+=("$(cpu "$task")"); done
    sleep "$seconds"
    for i in "${!tids[@]}"; do
        used=$(( $(cpu /proc/"$app_pid"/task/"${tids[$i]}") - before[i] ))
        total=$((total + used))
        threads+=" $(percent "$used")"
    done
    echo "| $1 | $(percent "$total")% (threads:$threads) |"
}

peak() {
    echo "| $1: peak memory | $(awk '/VmHWM/ { printf "%.1f MiB", $2 / 1024 }' /proc/"$app_pid"/status) |"
}

stop() {
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=""
}

mkdir "$work/play"
cp "$top"/scenarios/SCEN000[1-3].* "$work/play/"
echo "| what (${seconds} s each) | measured |"
echo "|---|---|"
start tessarok Tessarok
idle "the title"
xdotool key Return
sleep 1
idle "the scenario list (blinking text cursor)"
xdotool type 1
xdotool key Return
sleep 1
xdotool key Return
sleep 1
idle "the board (blinking current piece)"
xdotool key alt+x
sleep 1
idle "a message box (the exit question)"
peak tessarok
stop
start sundrel 'Tessarok Configuration Editor'
idle "Sundrel's menu"
peak sundrel
stop
