#!/usr/bin/env bash
# Fuzzes the saved game's reader from its seeds (saved games of our scenarios).
#   run_save_fuzz.sh FUZZER SEEDS WORKDIR SECONDS
set -u
fuzzer=$1
seeds=$2
work=$3
seconds=$4
mkdir -p "$work/corpus" "$work/findings"
cp "$seeds"/* "$work/corpus/"
cd "$work/findings"
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -max_len=65536 \
    "$work/corpus" > "$work/fuzz.log" 2>&1 || status=$?
tail -n 40 "$work/fuzz.log"
exit "$status"
