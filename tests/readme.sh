#!/usr/bin/env bash
# The README's build instructions agree with the build: the Debian packages it names for building
# and for the tests are those tools/setup.sh installs, and the least CMake and Qt it names are
# those CMakeLists.txt asks for.
#   readme.sh SOURCE_FOLDER
set -euo pipefail

source_dir=${1:?usage: readme.sh SOURCE_FOLDER}
readme=$source_dir/README.md
source "$(dirname "$0")/e2e/checks.sh"
source "$source_dir/tools/setup.sh"

# The words of the README's fenced block of that kind, sorted, one a line.
block() {
  awk -v kind="$1" '$0 == "```" kind { inside = 1; next } inside && /^```/ { inside = 0 } inside' "$readme" |
    tr -s ' \t' '\n' | sed '/^$/d' | sort
}
listed() { printf '%s\n' "$@" | sort; }

for kind in build test; do
  if [ "$kind" = build ]; then
    expected=$(listed "${SKITTERS_BUILD_PACKAGES[@]}")
  else
    expected=$(listed "${SKITTERS_TEST_PACKAGES[@]}")
  fi
  found=$(block "$kind-packages")
  [ -n "$found" ] || fail "the README has no $kind-packages block"
  [ "$found" = "$expected" ] ||
    fail "the README's $kind packages differ from tools/setup.sh: $(diff <(echo "$found") <(echo "$expected") | grep '^[<>]' | tr '\n' ' ')"
done

cmake_least=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\)).*/\1/p' "$source_dir/CMakeLists.txt")
qt_least=$(sed -n 's/^find_package(Qt6 \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$cmake_least" ] && grep -qF "CMake $cmake_least or later" "$readme" ||
  fail "the README does not name CMake ${cmake_least:-?} as the least"
[ -n "$qt_least" ] && grep -qF "Qt $qt_least or later" "$readme" || fail "the README does not name Qt ${qt_least:-?} as the least"
grep -qF -- "-DSKITTERS_TESTS=OFF" "$readme" || fail "the README does not say how to build without the tests"

checks_done "the README names the packages, CMake $cmake_least and Qt $qt_least as the build has them"
