#!/usr/bin/env bash
# Configures and builds one preset: build.sh release|sanitize|sanitize-o1 [target...]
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
# A folder is configured again when the presets or the top CMakeLists.txt changed after it was: cmake
# takes a preset's cache variables only when configuring, so an older folder would keep old settings.
# cmake leaves an unchanged cache as it was; touching it marks the folder as configured now.
cache=build/$preset/CMakeCache.txt
if [ ! -f "build/$preset/build.ninja" ] || [ CMakePresets.json -nt "$cache" ] || [ CMakeLists.txt -nt "$cache" ]; then
    cmake --preset "$preset" >/dev/null
    touch "$cache"
fi
# Without VARNOK_JOBS, as many jobs as there are cores and as the free memory holds at 2 GB a job: a
# compile of a batched test source takes 1.3 to 3 GB, most others under 1 GB, and a machine with many
# cores and little memory would otherwise run out of it on a cold compiler cache.
if [ -z "${VARNOK_JOBS:-}" ]; then
    cores=$(nproc 2>/dev/null || echo 2)
    free_mb=$(awk '/^MemAvailable:/ {print int($2 / 1024)}' /proc/meminfo 2>/dev/null || echo 0)
    VARNOK_JOBS=$cores
    if [ "${free_mb:-0}" -gt 0 ]; then
        by_memory=$((free_mb / 2048))
        [ "$by_memory" -lt "$VARNOK_JOBS" ] && VARNOK_JOBS=$by_memory
    fi
    [ "$VARNOK_JOBS" -lt 1 ] && VARNOK_JOBS=1
fi
cmake --build --preset "$preset" -j "$VARNOK_JOBS" ${1:+--target "$@"}
