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
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" ${VARNOK_JOBS:+-j "$VARNOK_JOBS"} ${1:+--target "$@"}
