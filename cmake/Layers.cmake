# The source folders, lowest first. A folder may include only folders listed before it;
# tools/scripts/check-layers.py enforces that as part of every build.
set(VARNOK_LAYERS
    engine/core engine/world engine/anim engine/ui engine/services engine/platform
    framework config services player scene screenkit fishfarm workshop shop screens guide app)

# Each folder becomes one static library that links the one below it. A new source file
# needs no list entry: the glob picks it up at the next configure.
set(previous "")
file(WRITE ${CMAKE_BINARY_DIR}/empty.cpp "// A folder without sources yet.\n")
foreach(layer IN LISTS VARNOK_LAYERS)
    string(REPLACE "/" "_" target "varnok_${layer}")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/src/app/main\\.cpp$")
    if(NOT sources)
        set(sources ${CMAKE_BINARY_DIR}/empty.cpp)
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    # Every layer takes the lowest one's precompiled header, except the platform's: the SDL image
    # library's flags define _REENTRANT, which makes a header precompiled without it unusable.
    if(target MATCHES "^varnok_engine_(core|platform)$")
        varnok_compile_fast(${target} HEADERS ${VARNOK_COMMON_HEADERS})
    else()
        varnok_compile_fast(${target} SHARE_HEADERS_OF varnok_engine_core)
    endif()
    if(previous MATCHES "^varnok_engine_")
        target_link_libraries(${target} PUBLIC ${previous})
    elseif(previous)
        # Game folders register classes by name from static objects that nothing else refers to,
        # so their archives are linked whole.
        target_link_libraries(${target} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${previous}>")
    endif()
    set(previous ${target})
endforeach()

# Third-party libraries, attached to the lowest folder allowed to use them.
target_link_libraries(varnok_engine_core PUBLIC PkgConfig::GMP fmt::fmt spdlog::spdlog Threads::Threads)
target_link_libraries(varnok_engine_world PRIVATE PkgConfig::FREETYPE)
target_link_libraries(varnok_engine_anim PRIVATE PkgConfig::PUGIXML)
target_link_libraries(varnok_engine_ui PRIVATE PkgConfig::PUGIXML)
target_link_libraries(varnok_engine_services PRIVATE nlohmann_json::nlohmann_json PkgConfig::PUGIXML ZLIB::ZLIB)
target_link_libraries(varnok_engine_platform PRIVATE SDL2::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::FREETYPE
                      PkgConfig::OPENAL PkgConfig::SNDFILE CURL::libcurl ZLIB::ZLIB)
foreach(game_layer framework config services player scene screenkit fishfarm workshop shop screens guide app)
    target_link_libraries(varnok_${game_layer} PRIVATE nlohmann_json::nlohmann_json PkgConfig::PUGIXML)
endforeach()

add_executable(varnok ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(varnok PRIVATE varnok_app CLI11::CLI11)
varnok_compile_fast(varnok SHARE_HEADERS_OF varnok_engine_core)

add_custom_target(check_layers ALL
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/scripts/check-layers.py ${PROJECT_SOURCE_DIR}
    COMMENT "Checking that each folder includes only the folders below it")
