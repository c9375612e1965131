#!/usr/bin/env bash
# Without a display a program says so in one line on standard error and fails.
program=$1
errors=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" 2>&1 >/dev/null)
status=$?
[ "$status" -ne 0 ] || { echo "FAIL: exit status 0 without a display"; exit 1; }
[ "$(printf '%s\n' "$errors" | wc -l)" -eq 1 ] || { echo "FAIL: expected one line, got:"; echo "$errors"; exit 1; }
case "$errors" in *display*) ;; *) echo "FAIL: unclear message: $errors"; exit 1 ;; esac
echo "no display: $errors"
