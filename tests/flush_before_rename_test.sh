#!/usr/bin/env bash
# A save's new file reaches the disk before it replaces the old one: traced with
# strace, every temporary a save writes is flushed (fsync on its descriptor)
# before the first rename of the save, in Sundrel's single file and in
# Pelliton's pair, whose journal is flushed before the pair is renamed too.
#   flush_before_rename_test.sh RUNNER SCENARIOS
set -u
runner=$(realpath "$1")
scenarios=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# Traces a run and prints, for each temporary: its name, whether it was flushed
# before the first rename of any file, and whether it was renamed.
traced() {  # folder, program, script
    (cd "$1" && printf "$3" | strace -f -qq -e trace=openat,fsync,rename -o trace.log "$runner" "$2" - out \
        >/dev/null 2>&1)
    awk '
        /openat\(.*\.tmp[0-9]+-[0-9a-f]+", O_WRONLY/ {
            match($0, /"[^"]*"/); name = substr($0, RSTART + 1, RLENGTH - 2)
            if (name ~ /^out\//) next  # the runner'"'"'s own screenshots
            fd = $NF; open[fd] = name; pending[name] = 1; order[++count] = name
        }
        /fsync\(/ { match($0, /fsync\([0-9]+/); fd = substr($0, RSTART + 6, RLENGTH - 6)
                    if (fd in open && open[fd] in pending) flushed[open[fd]] = 1 }
        # The first rename after a temporary was made is the moment it must be on the disk.
        /rename\(/ { for (name in pending) delete pending[name] }
        END { for (i = 1; i <= count; ++i) print order[i], (order[i] in flushed) ? "flushed" : "not-flushed" }
    ' "$1/trace.log"
}

mkdir -p "$work/sundrel/out"
result=$(traced "$work/sundrel" sundrel 'char b\nchar y\n')
check "Sundrel wrote one temporary" 1 "$(grep -c 'TESSAROK.CFG.tmp' <<<"$result")"
check "Sundrel's temporary flushed before the rename" "" "$(grep not-flushed <<<"$result")"

mkdir -p "$work/pelliton/out"
cp "$scenarios"/SCEN0001.* "$work/pelliton/"
result=$(traced "$work/pelliton" pelliton 'key Enter\nchar 1\nkey Enter\nchar s\nkey Enter\nkey Alt-X\nchar y\nchar n\n')
check "Pelliton wrote the pair and the journal" "3" "$(grep -c -E '(SCEN0001\.(DAT|SQR)|\.JNL)\.tmp' <<<"$result")"
check "Pelliton's temporaries flushed before the first rename" "" "$(grep not-flushed <<<"$result")"

[ $failures -eq 0 ] && echo "flush before rename: ok"
[ $failures -eq 0 ]
