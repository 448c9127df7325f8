# Starts on damaged saves and kills saving games, in four shards each, only with ./test --long.
foreach(suite DamagedSaves KilledWhileSaving)
    foreach(shard RANGE 3)
        add_test(NAME tools.drive.${suite}.${shard}
                 COMMAND varnok-tests --gtest_also_run_disabled_tests
                         --gtest_filter=Shards/${suite}Test.DISABLED_*/${shard})
        set_tests_properties(tools.drive.${suite}.${shard} PROPERTIES LABELS "long" TIMEOUT 1800)
    endforeach()
endforeach()
