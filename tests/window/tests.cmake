# The real window under a virtual display, driven by the mouse.
add_test(NAME window.ClickGivesConsent
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/window-test.sh ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/window-test)
# Each test looks for a free display number and then starts its server, so two at once would take
# the same number: they hold one lock.
# It runs alone: with the kill tests and the long scripts beside it, the close button's quit (which
# waits for the save's write) went past its wait in a full run.
set_tests_properties(window.ClickGivesConsent PROPERTIES LABELS "long;window" TIMEOUT 120 RESOURCE_LOCK display
                     RUN_SERIAL TRUE)
add_test(NAME window.TutorialFirstGroupsByClicks
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/tutorial-window-test.sh ${CMAKE_BINARY_DIR}/bin
                 ${CMAKE_BINARY_DIR}/window-test/tutorial)
set_tests_properties(window.TutorialFirstGroupsByClicks PROPERTIES LABELS "long;window" TIMEOUT 900 RESOURCE_LOCK display)
add_test(NAME window.DisplayLostSavesAndEnds
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/display-lost-test.sh ${CMAKE_BINARY_DIR}/bin
                 ${CMAKE_BINARY_DIR}/window-test/display-lost)
set_tests_properties(window.DisplayLostSavesAndEnds PROPERTIES LABELS "long;window" TIMEOUT 120 RESOURCE_LOCK display)
add_test(NAME window.MainLineByMouse
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/main-line-window-test.sh ${CMAKE_BINARY_DIR}/bin
                 ${CMAKE_BINARY_DIR}/window-test/main-line)
set_tests_properties(window.MainLineByMouse PROPERTIES LABELS "long;window" TIMEOUT 400 RESOURCE_LOCK display)
