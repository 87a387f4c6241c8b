#!/usr/bin/env bash
# The Debian packages as a distribution checks them: cpack builds the program's package and the
# architecture-independent data package it depends on from the build folder, lintian finds no
# error, no warning and (pedantic) no hardening or size tag, the menu entry and the metainfo
# validate, and the program's package holds the command in /usr/games and carries the configured
# maintainer and the program's version.
#   test_package.sh PROGRAM   (SKITTERS_BUILD names the build folder to package)
set -euo pipefail

program=$1
build=${SKITTERS_BUILD:?SKITTERS_BUILD names the build folder}
work=$(mktemp -d /tmp/skitters-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack did not build the package" >&2
  exit 1
}
debs=("$work"/skitters_*.deb)
datas=("$work"/skitters-data_*_all.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ] || [ ${#datas[@]} -ne 1 ] || [ ! -f "${datas[0]}" ]; then
  echo "FAIL: not the program's package and the data package but: $(ls "$work")" >&2
  exit 1
fi
deb=${debs[0]}
data=${datas[0]}

# ---- lintian -------------------------------------------------------------------------------
if ! findings=$(lintian --pedantic --fail-on error,warning "$deb" "$data" 2>&1); then
  fail "lintian fails the packages: $findings"
fi
# The program is built as Debian builds its own (fortified, stack-protected, PIE, bound at
# start), and the data lie in a package of every architecture.
tags=$(grep -E '(hardening-|big-usr-share)' <<<"$findings" || true)
[ -z "$tags" ] || fail "lintian --pedantic: $tags"

# ---- The contents --------------------------------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
[ ! -e "$root/usr/share/skitters" ] || fail "the program's package carries the data"
dpkg-deb -x "$data" "$root"
for name in graphic.trk snd.dxw sector.mp3 music.mp3 skithelp.hlp; do
  [ -f "$root/usr/share/skitters/$name" ] || fail "the data package lacks usr/share/skitters/$name"
done
[ "$(dpkg-deb -c "$data" | awk '$1 !~ /^d/ && $6 !~ /^\.\/usr\/share\/(skitters|doc\/skitters-data)\//' | wc -l)" = 0 ] ||
  fail "the data package holds more than the data and its documents"
[ -x "$root/usr/games/skitters" ] || fail "the package has no command usr/games/skitters"
[ -f "$root/usr/share/man/man6/skitters.6.gz" ] || fail "the package has no manual page skitters(6)"

desktops=("$root"/usr/share/applications/*.desktop)
[ ${#desktops[@]} -eq 1 ] || fail "not one menu entry but: ${desktops[*]}"
# desktop-file-validate prints its warnings but succeeds on them.
if ! complaints=$(desktop-file-validate "${desktops[0]}" 2>&1) || [ -n "$complaints" ]; then
  fail "desktop-file-validate: $complaints"
fi
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
validation=$(appstreamcli validate --no-net "${metainfo[@]}" 2>&1) || fail "appstreamcli validate: $validation"
# The tree as a software centre reads it: the metainfo's launchable is the menu entry beside it.
validation=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $validation"

# What software centres show, beyond what the validator demands.
version=$(dpkg-deb -f "$deb" Version)
for piece in '<project_license>GPL-3.0-or-later</project_license>' '<name xml:lang="ru">' \
             '<summary xml:lang="ru">' '<content_attribute id="violence-cartoon">' \
             '<screenshot type="default">' "<release version=\"$version\" date=\""; do
  grep -qF "$piece" "${metainfo[@]}" || fail "the metainfo lacks $piece"
done
grep -qE '<metadata_license>(FSFAP|CC0-1.0)</metadata_license>' "${metainfo[@]}" ||
  fail "the metainfo's own licence is neither FSFAP nor CC0-1.0"
# The release date is the date of the changelog's top entry.
released=$(zcat "$root/usr/share/doc/skitters/changelog.gz" | awk '/^ -- / && !seen { sub(/.*>  /, ""); print; seen = 1 }')
grep -qF "date=\"$(date -u -d "$released" +%F)\"" "${metainfo[@]}" ||
  fail "the metainfo's release date is not that of the changelog, $released"

copyright=$root/usr/share/doc/skitters/copyright
grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
  fail "the copyright file is not in the machine-readable format"
grep -qxF 'License: GPL-3.0-or-later' "$copyright" || fail "the copyright file does not name GPL-3.0-or-later"

# ---- The control fields --------------------------------------------------------------------
maintainer=$(sed -n 's/^SKITTERS_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] ||
  fail "the package's Maintainer is \"$(dpkg-deb -f "$deb" Maintainer)\", the setting \"$maintainer\""
[ "skitters $version" = "$("$program" --version)" ] || fail "the package's version $version is not the program's"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the section games"
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "the data package is not of every architecture"
[ "$(dpkg-deb -f "$data" Version)" = "$version" ] || fail "the data package's version is not $version"
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//' | grep -qxF "skitters-data (= $version)" ||
  fail "the program's package does not depend on skitters-data (= $version): $(dpkg-deb -f "$deb" Depends)"

checks_done "lintian, desktop-file-validate and appstreamcli find nothing in $(basename "$deb") and $(basename "$data")"
