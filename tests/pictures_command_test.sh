#!/usr/bin/env bash
# tessarok-pictures as a program: export and import of every bundled scenario
# keep the .SQR bytes, and each failure gives its status and one line.
set -u
pictures=$1
scenarios=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$scenarios"/SCEN000?.* "$work/"
fail() { echo "FAIL: $*"; exit 1; }

for id in 0001 0002 0003; do
    "$pictures" export "$work/SCEN$id.INF" "$work/sheet$id.png" >/dev/null || fail "export of SCEN$id"
    [ "$(head -c 4 "$work/sheet$id.png" | tail -c 3)" = "PNG" ] || fail "sheet of SCEN$id is not a PNG file"
    "$pictures" import "$work/SCEN$id.INF" "$work/sheet$id.png" >/dev/null || fail "import of SCEN$id"
    cmp -s "$scenarios/SCEN$id.SQR" "$work/SCEN$id.SQR" || fail "SCEN$id.SQR changed"
done

# A wrong command line: status 2, the reason, then the usage.
while IFS='|' read -r wrong reason; do
    # shellcheck disable=SC2086
    "$pictures" $wrong >/dev/null 2>"$work/err"; status=$?
    [ "$status" -eq 2 ] || fail "[$wrong] gave status $status"
    [ "$(head -n 1 "$work/err")" = "tessarok-pictures: $reason" ] || fail "[$wrong]: $(head -n 1 "$work/err")"
    grep -q "^usage: tessarok-pictures export" "$work/err" || fail "no usage for [$wrong]"
done <<'CASES'
|export or import is needed
--bogus|unknown option "--bogus"
print A.INF B.png|unknown command "print"
import A.INF|import takes a scenario's .INF file and a sheet
CASES
"$pictures" --help >"$work/out" 2>&1 || fail "--help failed"
grep -q "^usage: tessarok-pictures" "$work/out" || fail "--help shows no usage"

head -c 100 "$work/sheet0001.png" > "$work/cut.png"
for bad in "$work/cut.png" "$work/SCEN0001.DAT" "$work/missing.png" "$work"; do
    "$pictures" import "$work/SCEN0001.INF" "$bad" >"$work/out" 2>"$work/err"; status=$?
    [ "$status" -eq 1 ] || fail "$bad gave status $status"
    [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$bad gave $(wc -l < "$work/err") lines on stderr"
    [ -s "$work/out" ] && fail "$bad printed on stdout"
    cmp -s "$scenarios/SCEN0001.SQR" "$work/SCEN0001.SQR" || fail "$bad changed SCEN0001.SQR"
done
echo "pictures command: ok"
