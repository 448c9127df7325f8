# The real window under a virtual display, driven by the mouse.
add_test(NAME window.ClickGivesConsent
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/window-test.sh ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/window-test)
# Each test starts a virtual display of its own (tools/scripts/virtual-display.sh), so they run beside
# each other and beside the other tests.
set_tests_properties(window.ClickGivesConsent PROPERTIES LABELS "long;window" TIMEOUT 120)
add_test(NAME window.TutorialFirstGroupsByClicks
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/tutorial-window-test.sh ${CMAKE_BINARY_DIR}/bin
                 ${CMAKE_BINARY_DIR}/window-test/tutorial)
set_tests_properties(window.TutorialFirstGroupsByClicks PROPERTIES LABELS "long;window" TIMEOUT 900)
add_test(NAME window.DisplayLostSavesAndEnds
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/display-lost-test.sh ${CMAKE_BINARY_DIR}/bin
                 ${CMAKE_BINARY_DIR}/window-test/display-lost)
set_tests_properties(window.DisplayLostSavesAndEnds PROPERTIES LABELS "long;window" TIMEOUT 120)
add_test(NAME window.MainLineByMouse
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/main-line-window-test.sh ${CMAKE_BINARY_DIR}/bin
                 ${CMAKE_BINARY_DIR}/window-test/main-line)
set_tests_properties(window.MainLineByMouse PROPERTIES LABELS "long;window" TIMEOUT 400)
