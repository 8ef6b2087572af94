# Cross-building the Windows programs with Debian's mingw-w64 (64-bit).
#
# The -posix compilers: the win32 thread model of this GCC has no std::thread
# or std::mutex. Programs link statically, so that an .exe needs no DLLs beside
# it. Libraries built for Windows (the toolkit, say) are found through
# CMAKE_PREFIX_PATH, which the caller sets; programs are always the host's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# Keeps roots the caller gives (a toolkit built for Windows, say).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs and build-time helpers run under Wine, unless the caller names
# another way to run them.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(MINGW_WINE wine)
  if(MINGW_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MINGW_WINE})
  endif()
endif()
