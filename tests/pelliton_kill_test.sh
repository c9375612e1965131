#!/usr/bin/env bash
# Pelliton killed with SIGKILL at random moments while it saves, again and again:
# after each kill the next program to start (the checker) must find a .DAT and
# .SQR pair that loads and is one that a save made whole, never a mix.
#   pelliton_kill_test.sh RUNNER CHECKER SCENARIOS [KILLS] [SEED]
set -u
runner=$1
check=$2
scenarios=$3
kills=${4:-30}
RANDOM=${5:-1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The editor on the last piece type; a new piece type added and saved, then
# removed and saved: both files change size, and the pictures after the new one
# move, so a mixed pair either fails to load or shows the wrong pictures.
open='key Enter\nchar 1\nkey Enter\nkey F10\nkey Ctrl-Right\nkey Ctrl-Right\nkey Ctrl-Right\n'
add='key Ctrl-Right\nchar y\nkey Enter\nchar s\nkey Enter\n'
remove='char r\nchar y\nchar s\nkey Enter\n'
quit='key Alt-X\nchar y\nchar n\n'

pair() { cat "$1/SCEN0001.DAT" "$1/SCEN0001.SQR" | md5sum | cut -d' ' -f1; }
fresh() { rm -rf "$1"; mkdir -p "$1/out"; cp "$scenarios"/SCEN0001.* "$1/"; }
run_script() { (cd "$1" && printf "$2" | "$runner" pelliton - out >/dev/null 2>&1); }

fresh old
fresh added
run_script added "$open$add$quit"
fresh removed
run_script removed "$open$add$remove$quit"
# Our scenario's files are what the writer writes, so removing the new type
# saves the old pair again.
if [ "$(pair old)" = "$(pair added)" ] || [ "$(pair old)" != "$(pair removed)" ]; then
    echo "FAIL: the reference saves are not the old pair and one new pair"
    exit 1
fi
declare -A whole=([$(pair old)]=old [$(pair added)]=added)

many="$open"
for _ in $(seq 15); do many+="$add$remove"; done
many+="$quit"
printf "$many" > many.script
fresh timing
start=$(date +%s%N)
run_script timing "$many"
span_us=$(( ($(date +%s%N) - start) / 1000 ))
[ "$(pair timing)" = "$(pair old)" ] || { echo "FAIL: thirty saves do not end where one pair of saves does"; exit 1; }

failures=0 finished=0 pending=0
declare -A seen=()
for i in $(seq "$kills"); do
    fresh run
    (cd run && exec "$runner" pelliton ../many.script out >/dev/null 2>&1) &
    victim=$!
    # A moment anywhere in the run, most of which is spent saving.
    delay_us=$(( (RANDOM * 32768 + RANDOM) % (span_us + 1) ))
    sleep "$(printf '0.%06d' "$delay_us")"
    kill -KILL "$victim" 2>/dev/null
    wait "$victim" 2>/dev/null
    ls run/TESSAROK-*.JNL >/dev/null 2>&1 && pending=$((pending + 1))
    report=$(cd run && "$check" SCEN0001.INF 2>&1)
    status=$?
    case "$report" in *"was cut short was finished"*) finished=$((finished + 1)) ;; esac
    name=${whole[$(pair run)]:-}
    # Temporaries of a kill before the journal are litter that the next write
    # removes; a journal left behind would be a save not finished.
    leftovers=$(ls run | grep -c -E '\.JNL$')
    if [ $status -ne 0 ] || [ -z "$name" ] || [ "$leftovers" -ne 0 ]; then
        echo "FAIL: kill $i after ${delay_us} us: checker status $status, pair ${name:-mixed}, $leftovers journals left"
        echo "$report"
        failures=$((failures + 1))
        continue
    fi
    seen[$name]=$(( ${seen[$name]:-0} + 1 ))
done

echo "$kills kills over a run of $((span_us / 1000)) ms: ${seen[old]:-0} left the pair without the new piece type, ${seen[added]:-0} the pair with it; $pending stopped between the renames and were finished by the next start ($finished reported); $failures broken"
[ $failures -eq 0 ]
