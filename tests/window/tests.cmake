# The real window under a virtual display, driven by the mouse.
add_test(NAME window.ClickSwitchesLanguage
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/window-test.sh ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/window-test)
set_tests_properties(window.ClickSwitchesLanguage PROPERTIES LABELS "long;window" TIMEOUT 120)
