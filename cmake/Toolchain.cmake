# Compiler flags shared by every target. The economy depends on exact 32-bit float results,
# so contraction into fused multiply-adds and fast-math are off everywhere.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off -fno-fast-math)

find_program(VARNOK_MOLD mold)
if(VARNOK_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

if(VARNOK_SANITIZE)
    # Full debug information made each sanitized program 1.7-3 GB and the build folder 23 GB. Line
    # tables (-g1) are all that a sanitizer's stack trace reads. The checks' own data is large and
    # full of pointers, which a position-independent program carries as half a gigabyte of load-time
    # relocations; sanitized programs are therefore linked at a fixed address.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
    add_link_options(-fsanitize=address,undefined -no-pie)
endif()

# Thin archives: a layer's library lists its object files instead of holding a second copy of them.
set(CMAKE_C_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_C_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_CREATE ${CMAKE_C_ARCHIVE_CREATE})
set(CMAKE_CXX_ARCHIVE_APPEND ${CMAKE_C_ARCHIVE_APPEND})
