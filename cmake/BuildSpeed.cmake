# What makes a clean build fast: most of a file's compile time went into the standard and library
# headers it includes, the same ones in almost every file. Two things share that work out.
#
# - Batches (CMake's unity build, CMAKE_UNITY_BUILD, on in the release preset): a target's sources
#   are compiled a few at a time as one file, so the headers they share are read, and the inline
#   code and templates they share are compiled, once per batch instead of once per file. Names in
#   a file's unnamed namespace must therefore differ from those of the other files of its folder.
# - Precompiled headers: the standard and library headers below are read once per build (once for
#   the game's libraries and tools, once for the tests) instead of once per batch.
#
# The sanitize preset and the tidy preset (the compile database clang-tidy reads) compile every
# file on its own and without the precompiled header, so each file must still include what it
# uses; the sanitized build shows at once when one does not.
if(CMAKE_UNITY_BUILD)
    # GCC warns of a class whose member's type lies in an unnamed namespace unless both are in the
    # file being compiled; in a batch, the file that defines them is no longer that file. The builds
    # that compile every file on its own keep the warning.
    add_compile_options(-Wno-subobject-linkage)
endif()
# Sixteen sources a batch take about a third less processor time than two batches of eight (the
# headers' inline code is compiled once instead of twice) and under 2 GB of memory for the game's
# folders. The tests take eight a batch: sixteen of them need 3.5 GB, and eight such compiles at
# once would not fit in the memory of a machine with 24 GB.
set(VARNOK_BATCH_SIZE 16)
set(VARNOK_TEST_BATCH_SIZE 8)

# The headers most files include, directly or through the engine's headers.
set(VARNOK_COMMON_HEADERS
    <algorithm> <any> <array> <chrono> <cmath> <cstdint> <cstdlib> <deque> <filesystem> <functional>
    <limits> <map> <memory> <optional> <set> <sstream> <stdexcept> <string> <string_view> <unordered_map>
    <utility> <variant> <vector> <fmt/format.h>)

# varnok_compile_fast(TARGET [BATCH N] [HEADERS h...] [SHARE_HEADERS_OF OTHER])
# Batches TARGET's sources N at a time (VARNOK_BATCH_SIZE by default) and gives it a precompiled
# header: its own of HEADERS, or the one of target OTHER, whose flags it must share.
function(varnok_compile_fast target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "BATCH;SHARE_HEADERS_OF" "HEADERS")
    if(NOT arg_BATCH)
        set(arg_BATCH ${VARNOK_BATCH_SIZE})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${arg_BATCH})
    if(arg_SHARE_HEADERS_OF)
        target_precompile_headers(${target} REUSE_FROM ${arg_SHARE_HEADERS_OF})
    elseif(arg_HEADERS)
        target_precompile_headers(${target} PRIVATE ${arg_HEADERS})
    endif()
endfunction()
