#!/usr/bin/env bash
# Makes the seed corpus from our scenarios (each one input: .INF, .DAT and .SQR
# apart by the separator the target splits on) and fuzzes the reader.
set -u
fuzzer=$1
scenarios=$2
build=$3
seconds=$4
corpus=$build/corpus
mkdir -p "$corpus" "$build/findings"
for inf in "$scenarios"/SCEN*.INF; do
    base=${inf%.INF}
    { cat "$inf"; printf '\n~~~~file~~~~\n'; cat "$base.DAT"; printf '\n~~~~file~~~~\n'; cat "$base.SQR"; } \
        > "$corpus/$(basename "$base")"
done
cd "$build/findings"
mkdir -p "$build/corpus-new"
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -max_len=65536 \
    "$build/corpus-new" "$corpus" > "$build/fuzz.log" 2>&1 || status=$?
tail -n 40 "$build/fuzz.log"
exit "$status"
