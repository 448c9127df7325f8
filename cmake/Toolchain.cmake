# Compiler flags shared by every target. The economy depends on exact 32-bit float results,
# so contraction into fused multiply-adds and fast-math are off everywhere.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off -fno-fast-math)

find_program(VARNOK_MOLD mold)
if(VARNOK_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

if(VARNOK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
