#!/usr/bin/env bash
# Configures (once) and builds one preset: build.sh release|sanitize [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
preset=${1:-release}
shift || true
cd "$root"
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Paths relative to the checkout, so that another clone of the project reuses the same cache.
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
# The release build takes the common headers precompiled: ccache caches such compiles only when it may
# leave out the macros and the time stamps it cannot see through the precompiled header.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" ${VARNOK_JOBS:+-j "$VARNOK_JOBS"} ${1:+--target "$@"}
