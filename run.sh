#!/usr/bin/env bash
# Builds Skitters (installing what is missing) and starts it with build/ as its working directory.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

skitters_install "${SKITTERS_BUILD_PACKAGES[@]}"
skitters_build default
cd build
exec ./skitters "$@"
