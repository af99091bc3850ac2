# Fuzz build (clang): one libFuzzer target per reader, each also a ctest entry that replays
# its regression corpus and the seed files, then runs a fixed number of mutations.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES Clang)
  message(FATAL_ERROR "the fuzz build needs clang (CXX=clang++)")
endif()

set(VORLANE_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
# The gcc builds hold the code to its warnings; here clang's own warnings are only shown.
target_compile_options(vorlane_core PRIVATE -Wno-error ${VORLANE_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)

vorlane_glob(HEADLESS_SOURCES src/platform/headless)
add_library(vorlane_headless OBJECT ${HEADLESS_SOURCES})
target_compile_options(vorlane_headless PRIVATE ${VORLANE_WARNINGS} -Wno-error ${VORLANE_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)

add_library(vorlane_fuzz_support STATIC ${CMAKE_SOURCE_DIR}/fuzz/FuzzCheck.cpp)
target_compile_options(vorlane_fuzz_support PRIVATE ${VORLANE_WARNINGS} ${VORLANE_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)

# Runs of each target in the tests; `vorlane.sh fuzz` runs them for a time instead.
set(VORLANE_FUZZ_RUNS 3000 CACHE STRING "mutations each fuzz target runs in the tests")
set(VORLANE_FUZZ_SEEDS ${CMAKE_SOURCE_DIR}/samples)
if(EXISTS ${VORLANE_TESTDATA_DIR})
  list(APPEND VORLANE_FUZZ_SEEDS ${VORLANE_TESTDATA_DIR})
endif()

enable_testing()
file(GLOB FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*Fuzz.cpp)
foreach(source ${FUZZ_TARGETS})
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "Fuzz$" "" name ${stem})
  string(TOLOWER ${name} name)
  add_executable(fuzz-${name} ${source})
  target_compile_options(fuzz-${name} PRIVATE ${VORLANE_WARNINGS} ${VORLANE_FUZZ_FLAGS})
  target_link_libraries(fuzz-${name} PRIVATE vorlane_fuzz_support vorlane_core vorlane_headless)
  target_link_options(fuzz-${name} PRIVATE ${VORLANE_FUZZ_FLAGS} -fsanitize=fuzzer)
  set(corpus)
  if(EXISTS ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  endif()
  # New inputs go to a scratch folder emptied first, so every test run is the same run.
  set(scratch ${CMAKE_BINARY_DIR}/test-scratch/${name})
  add_test(NAME fuzz.${name}
    COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && shift && exec \"$@\"" sh ${scratch}
            $<TARGET_FILE:fuzz-${name}> -runs=${VORLANE_FUZZ_RUNS} -seed=1 -max_len=65536 -timeout=20
            -artifact_prefix=${scratch}- ${scratch} ${corpus} ${VORLANE_FUZZ_SEEDS})
endforeach()
