# The long run of the stage's whole chain (two game hours), only with ./test --long.
add_test(NAME scene.vehicles.LongChainTest
         COMMAND varnok-tests --gtest_also_run_disabled_tests --gtest_filter=LongChainTest.*)
set_tests_properties(scene.vehicles.LongChainTest PROPERTIES LABELS "long" TIMEOUT 1800)
