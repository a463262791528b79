# The window tests that run far longer than the others, each with its time
# limit (s), a few times its run on a busy machine (ctest -j16 on 8 shared
# cores); every other window test has the limit of ui_tests. Read by ctest
# once it has listed the tests of ui_tests.
set(plexa_long_tests
  # Every offered device programmed and read back through the emulated key:
  # 18 s, 22 s busy.
  DeviceCommandsTest.ProgramThenReadGivesBackTheProjectForEveryOfferedDevice 120
  # Every list of the settings page picked and stored: 12 s, 15 s busy.
  SettingsPageTest.ListsStoreIntoTheirFields 90
  # Seeded random keys against the number field's model: 1 s, 3.5 s busy,
  # with room for a run three times as long.
  SpinEditModelTest.RandomKeysKeepWhatTheFieldPromises 60
  # Replies of the stand-in at the reply time-outs of five waits, the longest
  # at 2.5 s: 13 s, 18 s busy.
  KnxTransferTest.AReplyAtItsTimeOutWithBytesTooManyGoesOnOrEnds 90
)
if(ui_tests_TESTS)
  while(plexa_long_tests)
    list(POP_FRONT plexa_long_tests name limit)
    list(FIND ui_tests_TESTS "${name}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "tests/long_tests.cmake names ${name}, which is no test of ui_tests")
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${limit})
  endwhile()
endif()
