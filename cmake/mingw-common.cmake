# Shared settings of the two mingw-w64 toolchains.
set(CMAKE_C_COMPILER ${VORLANE_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORLANE_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VORLANE_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VORLANE_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The DLL and the test programs carry their C and C++ runtimes: they load on a clean Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
