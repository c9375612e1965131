#!/usr/bin/env bash
# The suite installed and packaged: cmake --install puts every part where the
# desktop and Debian expect it; the menu entries, the metainfo and the manual
# pages pass their checkers; tessarok-start makes the player's folder once and
# starts the program there; and lintian finds no error in the .deb.
#   package_test.sh BUILD_FOLDER
set -u
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

stage=$work/stage/usr
cmake --install "$build" --prefix "$stage" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
expected=(games/tessarok games/orvane games/pelliton games/sundrel games/tessarok-start
          bin/tessarok-headless bin/tessarok-check bin/tessarok-pictures bin/tessarok-arena bin/tessarok-edit
          libexec/tessarok/make-player-folder share/metainfo/tessarok.metainfo.xml
          share/games/tessarok/pictures.art share/games/tessarok/scenarios/TESSAROK.CFG
          share/doc/tessarok/copyright share/doc/tessarok/changelog.gz share/doc/tessarok/README.md)
for program in tessarok orvane pelliton sundrel; do
    expected+=("share/applications/$program.desktop" "share/man/man6/$program.6.gz")
    for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$program.png"); done
done
for tool in tessarok-headless tessarok-check tessarok-pictures tessarok-arena tessarok-edit; do expected+=("share/man/man1/$tool.1.gz"); done
for n in 1 2 3; do for ext in INF DAT SQR; do expected+=("share/games/tessarok/scenarios/SCEN000$n.$ext"); done; done
for file in "${expected[@]}"; do [ -e "$stage/$file" ] || fail "not installed: $file"; done

# Every installed program and tool answers --version with the suite's version.
for binary in "$stage"/games/* "$stage"/bin/* "$stage"/libexec/tessarok/*; do
    name=$(basename "$binary")
    out=$("$binary" --version 2>&1); status=$?
    [ $status -eq 0 ] && [ "$out" = "$name (Tessarok) $version" ] || fail "$name --version: status $status, [$out]"
done

desktop-file-validate "$stage"/share/applications/*.desktop || fail "desktop-file-validate"
grep -q "^Exec=tessarok-start orvane$" "$stage/share/applications/orvane.desktop" || fail "Orvane's entry does not start it in the player's folder"
# Without a domain of our own the identifier cannot be reverse-DNS; that is the one warning.
appstream=$(appstreamcli validate --no-net "$stage/share/metainfo/tessarok.metainfo.xml" 2>&1)
[ "$(printf '%s\n' "$appstream" | grep -E '^[EWI]:' | grep -v 'cid-desktopapp-is-not-rdns')" = "" ] ||
    fail "appstreamcli: $appstream"
for page in "$stage"/share/man/man*/*.gz; do
    lexgrog "$page" >/dev/null || fail "lexgrog finds no name in $page"
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings $page: $warnings"
done

# The player's folder, made once from the installed scenarios.
export XDG_DATA_HOME=$work/data
out=$("$stage/games/tessarok-start" sundrel --version); status=$?
[ $status -eq 0 ] && [ "$out" = "sundrel (Tessarok) $version" ] || fail "tessarok-start: status $status, [$out]"
[ "$(ls "$XDG_DATA_HOME/tessarok" | grep -c -E '^SCEN000[123]\.(INF|DAT|SQR)$')" -eq 9 ] ||
    fail "the player's folder: $(ls "$XDG_DATA_HOME/tessarok")"
grep -q 'InfoMessages=on' "$XDG_DATA_HOME/tessarok/TESSAROK.CFG" || fail "the starting settings"
printf 'Mouse=off\r\n' > "$XDG_DATA_HOME/tessarok/TESSAROK.CFG"
"$stage/games/tessarok-start" orvane --version >/dev/null || fail "tessarok-start orvane"
grep -q 'Mouse=off' "$XDG_DATA_HOME/tessarok/TESSAROK.CFG" || fail "the player's settings were overwritten"
"$stage/games/tessarok-start" frobnicate 2>/dev/null; [ $? -eq 2 ] || fail "tessarok-start takes an unknown program"

# The package, as ./play package makes it, unpacked into a scratch root.
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/deb/tessarok_*.deb 2>/dev/null | head -n 1)
if [ -n "$deb" ]; then
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libsdl2 libpng16 libstdc++6; do
        grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
    done
    # The warnings we keep are listed, with why, in docs/packaging.md.
    tags=$(lintian --tag-display-limit 0 "$deb" 2>/dev/null | grep -E '^[EW]:' |
        grep -v -E 'package-section-games-but-has-usr-bin')
    [ -z "$tags" ] || fail "lintian: $tags"

    root=$work/root
    dpkg-deb -x "$deb" "$root"
    # Every file the package holds is where the install rules put it.
    packaged=$(cd "$root/usr" && find . -type f | sort)
    installed=$(cd "$stage" && find . -type f | sort)
    [ "$packaged" = "$installed" ] || fail "the package and the install rules differ: $(diff <(echo "$packaged") <(echo "$installed"))"
    for binary in "$root"/usr/games/* "$root"/usr/bin/*; do
        name=$(basename "$binary")
        help=$("$binary" --help 2>/dev/null); status=$?
        [ $status -eq 0 ] && [ -n "$help" ] || fail "unpacked $name --help: status $status"
    done
    # The unpacked runner plays the unpacked game on the unpacked scenarios, from
    # its title through a round, screen for screen as the build's own runner.
    script='screen title.bin\nkey Enter\nchar 1\nkey Enter\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nscreen round.bin\n'
    for where in unpacked built; do
        mkdir -p "$work/$where/out"
        cp "$root"/usr/share/games/tessarok/scenarios/SCEN0001.* "$work/$where/"
    done
    (cd "$work/unpacked" && printf "$script" | "$root/usr/bin/tessarok-headless" tessarok - out >/dev/null 2>&1)
    (cd "$work/built" && printf "$script" | "$build/bin/tessarok-headless" tessarok - out >/dev/null 2>&1)
    for screen in title.bin round.bin; do
        [ -s "$work/unpacked/out/$screen" ] && cmp -s "$work/unpacked/out/$screen" "$work/built/out/$screen" ||
            fail "the unpacked game's $screen is not the built one's"
    done
else
    fail "no package was made"
fi

[ $failures -eq 0 ] && echo "package: ok"
[ $failures -eq 0 ]
