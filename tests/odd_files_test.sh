#!/usr/bin/env bash
# tessarok-check and the runner given what is no scenario or script file: a
# folder, a FIFO, a link to /dev/zero, a missing file, a name with a NUL byte.
# Each ends at once with one clear line and its status; none hangs or crashes.
set -u
check=$1
runner=$2
scenarios=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
expect() {  # description, expected status, expected line, actual status, actual output
    if [ "$2" != "$4" ] || [ "$3" != "$5" ]; then
        echo "FAIL: $1: expected status $2 and [$3], got status $4 and [$5]"
        failures=$((failures + 1))
    fi
}

mkdir SCEN0001.INF script.dir
mkfifo SCEN0002.INF script.fifo
ln -s /dev/zero SCEN0003.INF
ln -s /dev/zero script.zero

# timeout: a FIFO waited on or /dev/zero read to the end would show as status 124.
out=$(timeout 10 "$check" SCEN0001.INF 2>&1); expect "check: folder" 1 "SCEN0001.INF: The scenario file SCEN0001.INF is a folder, not a file." $? "$out"
out=$(timeout 10 "$check" SCEN0002.INF 2>&1); expect "check: FIFO" 1 "SCEN0002.INF: The scenario file SCEN0002.INF is a FIFO (named pipe), not a file." $? "$out"
out=$(timeout 10 "$check" SCEN0003.INF 2>&1); expect "check: /dev/zero" 1 "SCEN0003.INF: The scenario file SCEN0003.INF is a device, not a file." $? "$out"
out=$(timeout 10 "$check" SCEN0004.INF 2>&1); expect "check: missing" 1 "SCEN0004.INF: The scenario file SCEN0004.INF does not exist." $? "$out"
printf 'x' > SCEN0005.INF; chmod 000 SCEN0005.INF
# Root reads anything: as root, the check runs as nobody (the folder open to all).
as_user=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$work"
fi
if [ "$(id -u)" -ne 0 ] || [ ${#as_user[@]} -ne 0 ]; then
    out=$(timeout 10 "${as_user[@]}" "$check" SCEN0005.INF 2>&1)
    expect "check: unreadable" 1 "SCEN0005.INF: The scenario file SCEN0005.INF cannot be opened (Permission denied)." $? "$out"
fi
# A NUL byte in the data name would reach the system as "." (the folder itself).
mkdir nul && cp "$scenarios"/SCEN0001.* nul/
{ head -n 2 "$scenarios/SCEN0001.INF"; printf '.\0\r\n'; tail -n +4 "$scenarios/SCEN0001.INF"; } > nul/SCEN0001.INF
out=$(timeout 10 "$check" nul/SCEN0001.INF 2>&1)
expect "check: NUL in the data name" 1 'nul/SCEN0001.INF: The data name ".\x00" in SCEN0001.INF, line 3, must be a plain file name in this folder.' $? "$out"
# One bad file does not stop the others; the status says one failed.
out=$(timeout 10 "$check" SCEN0001.INF "$scenarios/SCEN0001.INF" 2>&1); status=$?
expect "check: a bad and a good file" "1 2" "1 2" "$status $(printf '%s\n' "$out" | wc -l)" "1 $(printf '%s\n' "$out" | wc -l)"

mkdir out
out=$(timeout 10 "$runner" sundrel script.dir out 2>&1); expect "runner: folder" 4 "tessarok-headless: the script script.dir is a folder, not a file" $? "$out"
out=$(timeout 10 "$runner" sundrel script.fifo out 2>&1); expect "runner: FIFO" 4 "tessarok-headless: the script script.fifo is a FIFO (named pipe), not a file" $? "$out"
out=$(timeout 10 "$runner" sundrel script.zero out 2>&1); expect "runner: /dev/zero" 4 "tessarok-headless: the script script.zero is a device, not a file" $? "$out"
out=$(timeout 10 "$runner" sundrel script.missing out 2>&1); expect "runner: missing" 4 "tessarok-headless: the script script.missing does not exist" $? "$out"
out=$(timeout 10 "$runner" sundrel - out < /dev/zero 2>&1); expect "runner: endless standard input" 4 "tessarok-headless: the script on standard input is larger than 16 MiB" $? "$out"
printf 'text a\0b.txt\n' > nul.script
out=$(timeout 10 "$runner" sundrel nul.script out 2>&1)
expect "runner: NUL in an output name" 4 'tessarok-headless: nul.script: line 1: an output file is a plain file name, not "a\x00b.txt"' $? "$out"
[ -e out/a ] && { echo "FAIL: the runner wrote out/a"; failures=$((failures + 1)); }

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "odd files: ok"
