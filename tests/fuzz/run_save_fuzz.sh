#!/usr/bin/env bash
# Fuzzes the saved game's reader from the saved games in tests/fuzz/saves.
set -u
fuzzer=$1
saves=$2
build=$3
seconds=$4
work=$build/saves
mkdir -p "$work/corpus" "$work/findings"
cp "$saves"/*.SAV "$work/corpus/"
cd "$work/findings"
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -max_len=65536 \
    "$work/corpus" > "$work/fuzz.log" 2>&1 || status=$?
tail -n 40 "$work/fuzz.log"
exit "$status"
