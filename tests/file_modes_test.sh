#!/usr/bin/env bash
# What a save does to the files it replaces, through the runner: a file keeps its
# mode (a private 0600 file stays private), a new file follows the umask, and a
# read-only file is refused and kept, as an ordinary user and as root alike.
#   file_modes_test.sh RUNNER SCENARIOS
set -u
runner=$(realpath "$1")
scenarios=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0777 "$work"
source "$(dirname "$0")/checks.sh"
fresh() {
    rm -rf "${work:?}/$1"
    mkdir -p "$work/$1/out"
    cp "$scenarios"/SCEN0001.* "$work/$1/"
    chmod -R a+rwX "$work/$1"
    cd "$work/$1" || exit 1
}
mode() { stat -c %a "$1"; }
# Runs a program of the suite on a script, as the user named (root or nobody).
run_as() {  # user, program, script
    if [ "$1" = nobody ] && [ "$(id -u)" -eq 0 ]; then
        printf "$3" | setpriv --reuid=nobody --regid=nogroup --clear-groups "$runner" "$2" - out >/dev/null 2>&1
    else
        printf "$3" | "$runner" "$2" - out >/dev/null 2>&1
    fi
}
open='key Enter\nchar 1\nkey Enter\n'
game_save="$open"'key Enter\nkey F5\nkey Enter\nkey Alt-X\nchar y\nkey Enter\nchar n\n'

# --- Modes kept by every program's save.
fresh kept
printf 'old save' > TESSAROK.SAV
printf 'Mouse=on\r\n' > TESSAROK.CFG
chmod 0600 TESSAROK.SAV TESSAROK.CFG
chmod 0640 SCEN0001.INF
chmod 0604 SCEN0001.DAT SCEN0001.SQR
run_as "$(id -un)" tessarok "$game_save"
check "the game's save was written" "Tessarok" "$(head -c 8 TESSAROK.SAV)"
check "TESSAROK.SAV stays 0600" 600 "$(mode TESSAROK.SAV)"
run_as "$(id -un)" sundrel 'char b\nchar y\n'
check "Sundrel's save was written" "InfoMessages=off" "$(sed -n 3p TESSAROK.CFG | tr -d '\r')"
check "TESSAROK.CFG stays 0600" 600 "$(mode TESSAROK.CFG)"
run_as "$(id -un)" orvane "$open"'char n\nchar S\nkey Enter\nkey Alt-X\nchar y\nchar n\n'
check "the .INF stays 0640" 640 "$(mode SCEN0001.INF)"
run_as "$(id -un)" pelliton "$open"'char s\nkey Enter\nkey Alt-X\nchar y\nchar n\n'
check "the .DAT stays 0604" 604 "$(mode SCEN0001.DAT)"
check "the .SQR stays 0604" 604 "$(mode SCEN0001.SQR)"

# --- A new file follows the umask.
fresh umask
(umask 077 && run_as "$(id -un)" tessarok "$game_save")
check "a new TESSAROK.SAV under umask 077" 600 "$(mode TESSAROK.SAV)"

# --- A read-only file is refused and kept, whoever saves.
for user in nobody "$(id -un)"; do
    fresh "readonly-$user"
    printf 'the good old save' > TESSAROK.SAV
    chmod 0444 TESSAROK.SAV
    run_as "$user" tessarok "$game_save"
    check "as $user: the read-only save is kept" "the good old save" "$(cat TESSAROK.SAV)"
    check "as $user: nothing else is left" "" "$(ls | grep -v -E '^(SCEN0001\.(INF|DAT|SQR)|TESSAROK\.SAV|out)$')"
    chmod 0444 SCEN0001.SQR
    run_as "$user" pelliton "$open"'char s\nkey Enter\nkey Alt-X\nchar y\nchar n\nkey Enter\n'
    check "as $user: a read-only .SQR keeps its .DAT as it was" "$(cat "$scenarios/SCEN0001.DAT")" "$(cat SCEN0001.DAT)"
done

[ $failures -eq 0 ] && echo "file modes: ok"
[ $failures -eq 0 ]
