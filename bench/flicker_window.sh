#!/usr/bin/env bash
# bench/flicker_window.sh [BUILD_DIR] [SECONDS]: Pelliton with the mouse off in
# a real window on a virtual X display (Xvfb), where the picture's cursor and
# the palette's frame flicker dark and bright (20 ms each) while it waits for a
# key. Measures over SECONDS (default 10): the processor used by the editor
# (each thread) and by the X server while nobody watches, and beside them by a
# program that does nothing but wake every 20 ms, without and with a byte sent
# to another process at each wake (bench/pace_floor.cpp); what each present
# sends (present_rects: rectangles and pixels, the time between presents); and
# how long each picture of the flickering parts stays on screen (present_watch,
# the part sampled every millisecond). Prints Markdown table rows; measures,
# never fails on a figure.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
seconds=${2:-10}
bin=$build/bin
source "$top/bench/virtual_display.sh"

process_cpu() {  # PID: all its threads' processor time so far
    local task used=0
    for task in /proc/"$1"/task/*; do used=$((used + $(cpu "$task"))); done
    echo "$used"
}
percent() {  # NANOSECONDS: as % of one core over the measured time
    awk -v d="$1" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / 1e9 / s }'
}

# The floor, measured first, alone beside the idle X server as the editor will
# be: what fifty wakes a second cost on this machine with nothing done.
# And the same with a byte sent to a sleeping process at each wake.
floor_cost() {  # [--message]: the bare waker's processor, as % of a core
    "$bin/pace_floor" "$@" &
    local pid=$!
    sleep 1
    local before
    before=$(process_cpu "$pid")
    sleep "$seconds"
    percent $(( $(process_cpu "$pid") - before ))
    kill "$pid"
}
floor=$(floor_cost)
floor_message=$(floor_cost --message)

mkdir "$work/play"
cp "$top"/scenarios/SCEN0001.* "$work/play/"
printf 'MOUSE=OFF\r\n' >"$work/play/TESSAROK.CFG"
(cd "$work/play" && exec "$bin/pelliton" 2>/dev/null) &
app_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Tessarok Terrain and Piece Editor$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
xdotool windowfocus "$window" 2>/dev/null
sleep 0.5
xdotool key Return
sleep 0.5
xdotool type 1
xdotool key Return
sleep 1

echo "| Pelliton, mouse off, flickering (${seconds} s each) | measured |"
echo "|---|---|"
threads=()
before=()
for task in /proc/"$app_pid"/task/*; do threads+=("${task##*/}"); before+=("$(cpu "$task")"); done
server_before=$(process_cpu "$xvfb_pid")
sleep "$seconds"
total=0
each=""
for i in "${!threads[@]}"; do
    used=$(( $(cpu /proc/"$app_pid"/task/"${threads[$i]}") - before[i] ))
    total=$((total + used))
    each+=" $(percent "$used")"
done
echo "| processor, the editor | $(percent "$total")% of a core (threads:$each) |"
echo "| processor, the X server | $(percent $(( $(process_cpu "$xvfb_pid") - server_before )))% of a core |"
echo "| processor, a program that only wakes every 20 ms (measured before, alone) | $floor% of a core |"
echo "| processor, the same sending a byte to a sleeping process at each wake (measured before, alone) | $floor_message% of a core |"


"$bin/present_rects" "$window" "$seconds" >"$work/rects.txt"
while IFS= read -r line; do
    echo "| sent to the window: ${line%%:*} | ${line#*: } |"
done <"$work/rects.txt"

# Each distinct picture of the flickering parts: how long it stayed (median) and
# how often it was seen whole.
"$bin/present_watch" "$window" "$seconds" 2>/dev/null | sort -k3,3nr | awk '
    { line = line sprintf("%s%s ms (%s times)", n++ ? "; " : "", $2, $3) }
    END { print "| each picture on screen, median | " line " |" }'
