# Native build: the headless back end, the unit and scenario tests, the command-line host.
vorlane_glob(HEADLESS_SOURCES src/platform/headless)
add_library(vorlane_headless OBJECT ${HEADLESS_SOURCES})
target_compile_options(vorlane_headless PRIVATE ${VORLANE_WARNINGS})

find_package(GTest REQUIRED)
enable_testing()
include(GoogleTest)

vorlane_glob(TEST_SOURCES tests/unit tests/scenarios tests/native)
add_executable(vorlane_tests ${TEST_SOURCES})
target_compile_options(vorlane_tests PRIVATE ${VORLANE_WARNINGS})
target_compile_definitions(vorlane_tests PRIVATE ${VORLANE_TEST_DEFINITIONS})
target_link_libraries(vorlane_tests PRIVATE vorlane_core vorlane_headless GTest::gtest_main)
gtest_discover_tests(vorlane_tests DISCOVERY_TIMEOUT 60)
# Includes point down the layers; nothing above the seam names Windows; the back ends include
# only platform/, the native tests nothing of the server or the Windows back end.
add_test(NAME Layers.IncludesPointDownAndWindowsStaysBelowTheSeam
  COMMAND ${CMAKE_SOURCE_DIR}/tools/check-layers.sh ${CMAKE_SOURCE_DIR})
# Each of its rules, broken on purpose in a copy of the sources, fails it.
add_test(NAME Layers.EachRuleBrokenOnPurposeFailsTheCheck
  COMMAND ${CMAKE_SOURCE_DIR}/tools/check-layers-test.sh ${CMAKE_SOURCE_DIR})

vorlane_glob(CLI_SOURCES tools/cli tools/cli/native)
add_executable(vorlane-cli ${CLI_SOURCES})
target_compile_options(vorlane-cli PRIVATE ${VORLANE_WARNINGS})
target_link_libraries(vorlane-cli PRIVATE vorlane_core vorlane_headless)

vorlane_glob(BENCH_SOURCES bench)
if(BENCH_SOURCES)
  add_executable(vorlane-bench ${BENCH_SOURCES})
  target_compile_options(vorlane-bench PRIVATE ${VORLANE_WARNINGS})
  target_link_libraries(vorlane-bench PRIVATE vorlane_core vorlane_headless)
endif()
