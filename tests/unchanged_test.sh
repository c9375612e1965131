#!/usr/bin/env bash
# Every script in tests/unchanged runs its program (named on its first line,
# "#program NAME", options on an "#options ..." line) in a fresh folder with the
# scenarios of tests/unchanged/scenarios (our bundled scenarios as they were when
# the references were made, kept apart so that balancing the bundled ones does
# not move the references); what it shows after every event, how it shows and hides the
# pointer, every tone and the files it leaves must be the references'.
#   unchanged_test.sh RUNNER SCENARIOS REFERENCES [--regenerate]
# With --regenerate the references are written from the code as it is
# (tests/unchanged/regenerate.sh): only for a change that is meant to be seen.
set -u
runner=$(realpath "$1")
scenarios=$(cd "$2" && pwd)
references=$(cd "$3" && pwd)
regenerate=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for script in "$references"/*.script; do
    name=$(basename "$script" .script)
    program=$(sed -n 's/^#program //p' "$script")
    read -r -a options <<< "$(sed -n 's/^#options //p' "$script")"
    run="$work/$name"
    mkdir -p "$run/out"
    cp "$scenarios"/SCEN000* "$scenarios"/TESSAROK.CFG "$run"/
    (cd "$run" && "$runner" "$program" "$script" out "${options[@]}") || {
        echo "FAIL: $name: the run did not finish"
        failures=$((failures + 1))
        continue
    }
    touch "$run/out/sound.log"
    if [ "$regenerate" = --regenerate ]; then
        cp "$run/out/trace.log" "$references/$name.trace"
        cp "$run/out/sound.log" "$references/$name.sound"
        continue
    fi
    for kind in trace sound; do
        log=$run/out/$kind.log
        if ! diff -q "$references/$name.$kind" "$log" > /dev/null; then
            echo "FAIL: $name: the $kind differs from tests/unchanged/$name.$kind; first differences:"
            diff "$references/$name.$kind" "$log" | head -n 8
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ] || exit 1
