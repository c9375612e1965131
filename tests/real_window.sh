# Shared by the real-window tests (sourced, not run): a virtual X display in a
# fresh working folder, a program in its window there, and its exit status.
# Sets work, window, app_pid; cleans everything up when the test ends.
for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (./test installs it)"; exit 1; }
done
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
window=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# start_in_window PROGRAM TITLE: starts it and waits for its window, then focuses it.
start_in_window() {
    # Sound is not under test unless a test sets audio_driver; leak checks of
    # the X libraries are not ours.
    SDL_AUDIODRIVER=${audio_driver:-dummy} ASAN_OPTIONS=detect_leaks=0 "$1" 2>"$work/program.log" &
    app_pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: no window appeared"; cat "$work/program.log"; exit 1; }
}

focus_window() {
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 0.2
}

# expect_orderly_end WHAT: the program ends within ten seconds with status 0.
expect_orderly_end() {
    local status=""
    for _ in $(seq 100); do
        if ! kill -0 "$app_pid" 2>/dev/null; then
            wait "$app_pid"
            status=$?
            app_pid=""
            break
        fi
        sleep 0.1
    done
    [ -n "$status" ] || { echo "FAIL: the program did not end $1"; exit 1; }
    [ "$status" -eq 0 ] || { echo "FAIL: exit status $status $1"; cat "$work/program.log"; exit 1; }
}

# shows_screen EXPECTED.bin SHOT: whether the window comes to show what the
# runner's dump holds within five seconds (window_compare is $compare); the last
# look is kept as SHOT in $TESSAROK_KEEP_SHOTS when that is set.
shows_screen() {
    local matched=1
    for _ in $(seq 50); do
        xwd -silent -id "$window" > window.xwd 2>/dev/null
        if "$compare" window.xwd "$1" window.png >compare.log 2>&1; then matched=0; break; fi
        sleep 0.1
    done
    [ -n "${TESSAROK_KEEP_SHOTS:-}" ] && cp window.png "$TESSAROK_KEEP_SHOTS/$2"
    return $matched
}

# to_the_board: from the game's title through the scenario list (the first
# scenario) and its description to the board.
to_the_board() {
    focus_window
    sleep 0.5
    xdotool key Return  # past the title (a key typed early waits for it)
    sleep 0.5
    xdotool type 1
    xdotool key Return
    sleep 0.5
    xdotool key Return  # past the description
    sleep 1
}

# wait_for X Y "R G B" WHAT: waits up to five seconds for a window pixel to take
# that colour (the programs draw as they go); otherwise fails the test, keeping
# the last look in $TESSAROK_KEEP_SHOTS (as PROGRAM-window.png) when that is set.
wait_for() {
    local got=""
    for _ in $(seq 50); do
        xwd -silent -id "$window" > window.xwd 2>xwd.log
        got=$("$compare" --probe window.xwd "$1" "$2" 2>/dev/null)
        [ "$got" = "$3" ] && return 0
        sleep 0.1
    done
    echo "FAIL: $4: pixel ($1, $2) is [$got], not [$3]"
    if [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then
        wait "$app_pid"
        echo "the program had ended with status $?; its messages:"
        cat "$work/program.log"
    elif [ -z "$got" ]; then
        echo "the window could not be read:"
        cat xwd.log
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "the X server had ended:"; cat "$work/xvfb.log"; }
    fi
    [ -n "${TESSAROK_KEEP_SHOTS:-}" ] && "$compare" window.xwd /dev/null \
        "$TESSAROK_KEEP_SHOTS/$(basename "$0" _window_test.sh)-window.png"
    exit 1
}

# --- Scripts run step by step in the runner and in the window.
# A step is three entries of the array `steps`: the runner's commands (";"
# between lines), a shell command that does the same to the window (with the
# helpers below), and the rectangle left out of the comparison in graphics
# pixels or text cells ("LEFT,TOP,RIGHT,BOTTOM", or "-"): a blinking cursor,
# which the two may catch in different states.

# At graphics pixel (X, Y) of the window (640 by 400: each pixel doubled).
at() { xdotool mousemove --window "$window" $((2 * $1 + 1)) $((2 * $2 + 1)); }
# A left (or, with a third argument 3, right) click whose press and release are
# sent one right after the other, well under 5 ms apart.
quick_click() { at "$1" "$2"; xdotool mousedown "${3:-1}" mouseup "${3:-1}"; }
# A drag in one go: press at (X1, Y1), the pointer straight to (X2, Y2), release;
# the program sees few places on the way, or none.
quick_drag() {
    at "$1" "$2"
    xdotool mousedown 1 mousemove --window "$window" $((2 * $3 + 1)) $((2 * $4 + 1)) mouseup 1
}

# expected_steps RUNNER PROGRAM FOLDER OPENING: runs the steps in the runner in
# FOLDER (which holds the scenario), after the script OPENING; the screen before
# the first step and after each goes to expected/step0.bin, step1.bin and so on
# (with a PNG of each beside it).
expected_steps() {
    local script="$4" i
    script+=$'screen step0.bin\nshot step0.png\n'
    for ((i = 0; i < ${#steps[@]} / 3; ++i)); do
        script+="$(printf '%s' "${steps[3 * i]}" | tr ';' '\n')"$'\n'"screen step$((i + 1)).bin"$'\n'"shot step$((i + 1)).png"$'\n'
    done
    mkdir -p expected
    (cd "$3" && printf '%s' "$script" | "$1" "$2" - "$work/expected" >/dev/null 2>&1)
    [ -s "expected/step$((${#steps[@]} / 3)).bin" ] || { echo "FAIL: the runner did not reach the last step"; exit 1; }
}

# window_shows EXPECTED.bin IGNORED: whether the window comes to show the dump
# within five seconds, the rectangle IGNORED ("-" for none) left out.
window_shows() {
    local ignore=()
    [ "$2" != "-" ] && ignore=(--ignore "$2")
    for _ in $(seq 50); do
        xwd -silent -id "$window" > window.xwd 2>/dev/null
        "$compare" "${ignore[@]}" window.xwd "$1" window.png >compare.log 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# window_steps NAME FIRST_IGNORED: compares the window with step0.bin, then does
# each step to the window and compares it with that step's dump. On a mismatch
# the window's picture and the runner's are kept in $TESSAROK_KEEP_SHOTS (when
# set) as NAME-stepN-window.png and NAME-stepN-runner.png.
window_steps() {
    local i n=$((${#steps[@]} / 3)) ignore="$2"
    for ((i = 0; i <= n; ++i)); do
        if ((i > 0)); then
            eval "${steps[3 * (i - 1) + 1]}"
            ignore="${steps[3 * (i - 1) + 2]}"
        fi
        if ! window_shows "expected/step$i.bin" "$ignore"; then
            echo "FAIL: $1: after step $i (${steps[3 * (i - 1)]:-the opening}) the window differs from the runner:"
            cat compare.log
            if [ -n "${TESSAROK_KEEP_SHOTS:-}" ]; then
                cp window.png "$TESSAROK_KEEP_SHOTS/$1-step$i-window.png"
                cp "expected/step$i.png" "$TESSAROK_KEEP_SHOTS/$1-step$i-runner.png"
            fi
            exit 1
        fi
        [ -n "${TESSAROK_KEEP_SHOTS:-}" ] && cp window.png "$TESSAROK_KEEP_SHOTS/$1-step$i.png"
    done
    return 0
}
