#!/usr/bin/env bash
# Builds the Debian package from a build tree with CPack, unpacks it into a throwaway root with
# dpkg-deb -x and checks what a desktop needs: the executable, the desktop entry and metainfo, and
# an icon under the very name the desktop entry asks for.
#   tests/package/deb_package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/tavrin-deb-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb package: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/tavrin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one tavrin_*.deb, found: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = tavrin ] || fail "the package is not named tavrin"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || fail "Depends does not name SDL: $(dpkg-deb -f "$deb" Depends)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
[ -x "$root/usr/bin/tavrin" ] || fail "usr/bin/tavrin is missing or not executable"
desktop="$root/usr/share/applications/io.github.tavrin.Tavrin.desktop"
[ -f "$desktop" ] || fail "the desktop entry is missing"
[ -f "$root/usr/share/metainfo/io.github.tavrin.Tavrin.metainfo.xml" ] || fail "the metainfo is missing"
grep -qx 'Exec=tavrin' "$desktop" || fail "the desktop entry does not start tavrin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -n "$icon" ] || fail "the desktop entry names no icon"
found=$(find "$root/usr/share/icons/hicolor" -name "$icon.png" -o -name "$icon.svg" 2>/dev/null | head -1)
[ -n "$found" ] || fail "no icon named '$icon' under usr/share/icons/hicolor; installed: $(cd "$root" && find usr/share/icons -type f | tr '\n' ' ')"
# Nothing outside /usr, and no file of the build tree.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"
echo "deb package: $(basename "$deb") holds $(cd "$root" && find . -type f | wc -l) files; icon $icon found at ${found#"$root"}"
