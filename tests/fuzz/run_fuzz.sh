#!/usr/bin/env bash
# Fuzzes one target for the given seconds from its seeds. The scenario reader's
# seeds also hold our scenarios (each one input: .INF, .DAT and .SQR apart by
# the separator the target splits on).
#   run_fuzz.sh FUZZER SEEDS SCENARIOS WORKDIR SECONDS [more libFuzzer options]
set -u
fuzzer=$1
seeds=$2
scenarios=$3
work=$4
seconds=$5
shift 5
corpus=$work/corpus
mkdir -p "$corpus" "$work/findings" "$work/corpus-new"
cp "$seeds"/* "$corpus/"
if [ "$(basename "$seeds")" = scenario ]; then
    for inf in "$scenarios"/SCEN*.INF; do
        base=${inf%.INF}
        { cat "$inf"; printf '\n~~~~file~~~~\n'; cat "$base.DAT"; printf '\n~~~~file~~~~\n'; cat "$base.SQR"; } \
            > "$corpus/$(basename "$base")"
    done
fi
cd "$work/findings"
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -max_len=65536 "$@" \
    "$work/corpus-new" "$corpus" > "$work/fuzz.log" 2>&1 || status=$?
tail -n 40 "$work/fuzz.log"
exit "$status"
