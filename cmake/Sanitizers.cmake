# Checked builds, each in a build folder of its own (scripts/sanitize.sh).
#
# VITRINE_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer; any undefined behaviour stops the program.
# VITRINE_BUILD_FUZZ (clang only) also instruments everything for libFuzzer's
# coverage and builds the fuzz targets of fuzz/, so that they and the unit
# tests share one compiled core.

option(VITRINE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The checked build needs only the core: the dialog layer, the resources, the
# application and their tests are left out (and the windows with them).
option(VITRINE_BUILD_CORE_ONLY "Build only text, platform and the domain layers, with their tests" OFF)
option(VITRINE_BUILD_FUZZ "Build the libFuzzer fuzz targets (clang)" OFF)
# VITRINE_SANITIZE_THREAD builds with ThreadSanitizer instead (it cannot be
# combined with AddressSanitizer): the product file's read-ahead thread and
# whatever else runs beside the caller's thread.
option(VITRINE_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)

if(VITRINE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VITRINE_SANITIZE_THREAD)
  if(VITRINE_SANITIZE)
    message(FATAL_ERROR "VITRINE_SANITIZE_THREAD and VITRINE_SANITIZE exclude each other")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(VITRINE_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VITRINE_BUILD_FUZZ needs clang (libFuzzer); configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
