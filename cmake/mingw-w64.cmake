# Cross-builds the Windows program with Debian's mingw-w64 (the POSIX thread model, for
# std::thread): cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(GD_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GD_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GD_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GD_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${GD_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The programs and tests carry their C++ runtime inside: no DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Tests of the cross-built programs run under wine.
find_program(GD_WINE NAMES wine wine64)
if(GD_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GD_WINE})
endif()
