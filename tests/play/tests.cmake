# Whole-play scripts for varnok-drive. Every script here must pass; every script under failing/
# must fail with the message its "# expect:" line gives. A script with a "# save: NAME" line
# starts from that save in tests/saves/.
file(GLOB play_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
foreach(script IN LISTS play_scripts)
    get_filename_component(name ${script} NAME_WE)
    file(STRINGS ${script} save_line REGEX "^# save: ")
    set(save_args)
    if(save_line)
        string(REGEX REPLACE "^# save: " "" save_name "${save_line}")
        set(save_args --save ${CMAKE_CURRENT_LIST_DIR}/../saves/${save_name})
    endif()
    if(name MATCHES "^startup-")
        # Start-up scripts begin at the first frame, in both languages.
        add_test(NAME play.${name} COMMAND varnok-drive --lang en --no-tutorial --from-launch ${script})
        if(NOT name STREQUAL "startup-first-run")
            add_test(NAME play.zh.${name} COMMAND varnok-drive --lang zh --no-tutorial --from-launch ${script})
        endif()
    elseif(name MATCHES "^tutorial-")
        # The tutorial's scripts play a new game with the tutorial on, as the game ships.
        add_test(NAME play.${name} COMMAND varnok-drive --lang en ${save_args} ${script})
    elseif(name MATCHES "^screens-")
        # The screens' scripts look at every text, so they run in both languages.
        add_test(NAME play.${name} COMMAND varnok-drive --lang en --no-tutorial ${save_args} ${script})
        add_test(NAME play.zh.${name} COMMAND varnok-drive --lang zh --no-tutorial ${save_args} ${script})
    else()
        add_test(NAME play.${name} COMMAND varnok-drive --lang en --no-tutorial ${save_args} ${script})
    endif()
endforeach()

file(GLOB failing_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/failing/*.txt)
foreach(script IN LISTS failing_scripts)
    get_filename_component(name ${script} NAME_WE)
    file(STRINGS ${script} expect_line REGEX "^# expect: ")
    string(REGEX REPLACE "^# expect: " "" expected "${expect_line}")
    string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" expected "${expected}")
    add_test(NAME play.failing.${name} COMMAND varnok-drive --lang en --no-tutorial ${script})
    set_tests_properties(play.failing.${name} PROPERTIES WILL_FAIL FALSE PASS_REGULAR_EXPRESSION "${expected}")
endforeach()
