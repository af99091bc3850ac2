# Windows cross-build: the Win32 back end, the server DLL, the Wine test host and the
# command-line host. Every program carries its runtimes (see mingw-common.cmake).
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(VORLANE_WIN32_LIBS ole32 oleaut32 uuid user32 advapi32 ws2_32 version)

vorlane_glob(WIN32_SOURCES src/platform/win32)
add_library(vorlane_win32 OBJECT ${WIN32_SOURCES})
target_compile_options(vorlane_win32 PRIVATE ${VORLANE_WARNINGS})

# The resources are compiled by windres directly: the C and C++ options (the source and
# execution character sets) are not windres options. The .rc files are UTF-8 (code_page 65001);
# Vorlane.rc includes the others, and Dialogs.rc the dialogs' numbers (src/dialogs/DialogIds.h).
set(VORLANE_RC ${CMAKE_SOURCE_DIR}/resources/Vorlane.rc)
file(GLOB VORLANE_RC_PARTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.rc)
list(APPEND VORLANE_RC_PARTS ${CMAKE_SOURCE_DIR}/src/dialogs/DialogIds.h)
set(VORLANE_RC_OBJECT ${CMAKE_BINARY_DIR}/Vorlane.rc.o)
add_custom_command(OUTPUT ${VORLANE_RC_OBJECT}
  COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${VORLANE_RC} -o ${VORLANE_RC_OBJECT}
  DEPENDS ${VORLANE_RC_PARTS}
  COMMENT "Compiling the DLL's resources")

# The server: exports by the .def file, with their ordinals.
vorlane_glob(SERVER_SOURCES src/server)
add_library(Vorlane SHARED ${SERVER_SOURCES} ${VORLANE_RC_OBJECT}
  ${CMAKE_SOURCE_DIR}/resources/Vorlane.def)
set_target_properties(Vorlane PROPERTIES PREFIX "" OUTPUT_NAME Vorlane SUFFIX ".dll")
target_compile_options(Vorlane PRIVATE ${VORLANE_WARNINGS})
target_link_options(Vorlane PRIVATE -Wl,--enable-stdcall-fixup -Wl,--no-undefined)
target_link_libraries(Vorlane PRIVATE vorlane_core vorlane_win32 ${VORLANE_WIN32_LIBS})

# GoogleTest from the distribution's sources, built with the cross compiler.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The Wine test host: the shared scenarios and the COM-only tests against the real DLL.
# The number rule's exact values, the number text and the parts run side by side are checked
# in the Windows builds too.
vorlane_glob(WINE_TEST_SOURCES tests/scenarios tests/wine)
add_executable(vorlane_wine_tests ${WINE_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/unit/NumberExactTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/unit/ShortestNumberTest.cpp ${CMAKE_SOURCE_DIR}/tests/unit/ParallelPartsTest.cpp)
target_compile_options(vorlane_wine_tests PRIVATE ${VORLANE_WARNINGS})
target_compile_definitions(vorlane_wine_tests PRIVATE ${VORLANE_TEST_DEFINITIONS})
target_include_directories(vorlane_wine_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(vorlane_wine_tests PRIVATE vorlane_core vorlane_win32 gtest
  ${VORLANE_WIN32_LIBS})
add_dependencies(vorlane_wine_tests Vorlane)

# The command-line host, reading the real clipboard.
vorlane_glob(CLI_SOURCES tools/cli tools/cli/windows)
if(CLI_SOURCES)
  add_executable(vorlane-cli ${CLI_SOURCES})
  target_compile_options(vorlane-cli PRIVATE ${VORLANE_WARNINGS})
  target_link_libraries(vorlane-cli PRIVATE vorlane_core vorlane_win32 ${VORLANE_WIN32_LIBS})
endif()

# The dialog screenshot tool: opens one of the DLL's dialogs and holds it for a picture.
vorlane_glob(SHOT_SOURCES tools/dialog-shot)
if(SHOT_SOURCES)
  add_executable(dialog-shot ${SHOT_SOURCES})
  target_compile_options(dialog-shot PRIVATE ${VORLANE_WARNINGS})
  target_link_libraries(dialog-shot PRIVATE ole32 oleaut32 uuid user32 gdi32)
  add_dependencies(dialog-shot Vorlane)
endif()

# The Wine benchmarks: a host that calls the DLL through COM, and a bare program that does
# only the clipboard's part with blocks of the same sizes.
add_executable(vorlane-bench-host ${CMAKE_SOURCE_DIR}/bench/wine/host/WineBenchHost.cpp)
target_compile_options(vorlane-bench-host PRIVATE ${VORLANE_WARNINGS})
target_link_libraries(vorlane-bench-host PRIVATE vorlane_core vorlane_win32 ${VORLANE_WIN32_LIBS} psapi)
add_dependencies(vorlane-bench-host Vorlane)
add_executable(clipboard-cost ${CMAKE_SOURCE_DIR}/bench/wine/bare/ClipboardCost.cpp)
target_compile_options(clipboard-cost PRIVATE ${VORLANE_WARNINGS})
target_link_libraries(clipboard-cost PRIVATE user32 kernel32)
