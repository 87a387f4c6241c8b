#!/usr/bin/env bash
# The manual page agrees with the program: it lists the options of --help in its synopsis and
# under OPTIONS, each with the words of --help, describes every environment variable that --help
# names, carries the version that --version prints, names every data file that the launcher links
# into the player's folder, and man shows it without a warning.
#   test_manual.sh PROGRAM   (SKITTERS_E2E_DIR names this folder)
set -euo pipefail

program=$1
source_dir=${SKITTERS_E2E_DIR:?SKITTERS_E2E_DIR names the folder of the end-to-end tests}/../..
page=$source_dir/packaging/skitters.6
source "$(dirname "$0")/checks.sh"

help=$("$program" --help)
version=$("$program" --version)

# The lines of one section of the page (between ".SH NAME" and the next ".SH"), with roff's
# escaped minus signs as plain ones.
section() {
  awk -v name="$1" '/^\.SH / { inside = ($0 == ".SH " name); next } inside' "$page" | sed 's/\\-/-/g'
}

# ---- Options -------------------------------------------------------------------------------
# --help lists each option on a line of its own: "  --name  what it does".
help_options=$(sed -n 's/^  \(--[a-z-]*\) .*/\1/p' <<<"$help" | sort)
usage_options=$(head -n 1 <<<"$help" | grep -o -- '--[a-z-]*' | sort)
synopsis_options=$(section SYNOPSIS | grep -o -- '--[a-z-]*' | sort)
page_options=$(section OPTIONS | sed -n 's/^\.B \(--[a-z-]*\)$/\1/p' | sort)
[ -n "$help_options" ] || fail "--help lists no option"
[ "$usage_options" = "$help_options" ] || fail "the usage line of --help names other options than its list"
[ "$synopsis_options" = "$help_options" ] ||
  fail "the page's synopsis names [$synopsis_options], --help [$help_options]"
[ "$page_options" = "$help_options" ] ||
  fail "the page describes the options [$page_options], --help [$help_options]"

# The words of an option in the page: the lines after its ".B" line up to the next request.
page_words() {
  section OPTIONS | awk -v option=".B $1" '
    $0 == option { inside = 1; next }
    inside && /^\./ { exit }
    inside { printf "%s ", $0 }'
}
normalise() {
  tr '[:upper:]' '[:lower:]' | tr -s ' \n' ' ' | sed 's/^ //; s/[ .]*$//'
}
for option in $help_options; do
  help_text=$(sed -n "s/^  $option  *//p" <<<"$help" | normalise)
  page_text=$(page_words "$option" | normalise)
  [ "$page_text" = "$help_text" ] || fail "$option: the page says \"$page_text\", --help \"$help_text\""
done

# ---- Environment, version, files -----------------------------------------------------------
environment=$(section ENVIRONMENT)
for variable in $(grep -o '\b[A-Z][A-Z0-9_]*=' <<<"$help" | tr -d = | sort -u); do
  grep -qxF ".B $variable" <<<"$environment" || fail "the page does not describe $variable, which --help names"
done

th_version=$(sed -n 's/^\.TH [^"]* "[^"]*" "\([^"]*\)".*/\1/p' "$page")
[ "$th_version" = "$version" ] || fail "the page is of \"$th_version\", the program says \"$version\""

files=$(section FILES)
# The launcher links the build's list of data files.
linked=$(cat "${SKITTERS_BUILD:?SKITTERS_BUILD names the build folder}/data-files")
[ -n "$linked" ] || fail "the build's list of data files was not found"
for name in $linked; do
  grep -qF "$name" <<<"$files" || fail "the page's FILES do not name $name, which the launcher links"
done

# ---- Rendering -----------------------------------------------------------------------------
# The check that lintian makes: man's warnings about the page's roff.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about the page: $warnings"

checks_done "the manual page and --help agree on $(wc -w <<<"$help_options") options"
