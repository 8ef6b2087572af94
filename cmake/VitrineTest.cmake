# vitrine_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>]
#                  [LAYER <layer libraries...>])
# Builds one GoogleTest executable and registers its cases with CTest.
# Label "unit" runs headless; label "display" needs an X server: each case
# starts a virtual one (Xvfb) of its own.
# A test links only its layer's library and those below it: the layer is the
# one its folder mirrors (tests/pagegen: vitrine_pagegen, as
# cmake/VitrineLayers.cmake declares it), unless LAYER names others. The
# tests of a layer on the dialog layer link the resources too; tests/ui/wx,
# the smoke tests of the program's real windows, may link anything.
#
# A cross build for Windows runs its tests (label "windows", given to the
# whole tests folder) under Wine (CMAKE_CROSSCOMPILING_EMULATOR,
# scripts/windows/wine_run.sh). The tests without windows share one Wine
# server and prefix; each display case gets a session of its own there (a
# prefix copy, a virtual display, a Wine server), so they too run in parallel.
function(vitrine_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;LAYER" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if(NOT ARG_LAYER)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT folder STREQUAL "ui/wx")
      vitrine_layer_of_folder(${folder} ARG_LAYER)
      if(NOT ARG_LAYER)
        message(FATAL_ERROR "${name}: tests/${folder} mirrors no layer of cmake/VitrineLayers.cmake; name the layers it tests with LAYER")
      endif()
    endif()
  endif()
  if(ARG_LAYER)
    foreach(layer IN LISTS ARG_LAYER)
      if(NOT layer IN_LIST VITRINE_LAYERS)
        message(FATAL_ERROR "${name}: ${layer} is no layer library; name the layers it tests with LAYER")
      endif()
    endforeach()
    foreach(library IN LISTS ARG_LIBS)
      set(allowed FALSE)
      if(NOT library IN_LIST VITRINE_LAYERS)
        set(allowed TRUE)
      endif()
      foreach(layer IN LISTS ARG_LAYER)
        vitrine_layer_allows(${layer} ${library} allowed_here)
        # The dialog, string and picture resources every dialog looks up.
        vitrine_layer_allows(${layer} vitrine_ui on_the_dialog_layer)
        if(allowed_here OR (library STREQUAL "vitrine_resources" AND on_the_dialog_layer))
          set(allowed TRUE)
        endif()
      endforeach()
      if(NOT allowed)
        message(FATAL_ERROR "${name} tests ${ARG_LAYER} but links ${library}, a layer above it")
      endif()
    endforeach()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # The test files themselves are built unoptimised: optimising them took
  # about 40 % of the build's time and bought the tests nothing, since the
  # code they test, in the layers' libraries, keeps the build type's flags.
  target_compile_options(${name} PRIVATE -O0)
  target_link_libraries(${name} PRIVATE vitrine_test_support ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(environment "")
  if(CMAKE_CROSSCOMPILING)
    if("display" IN_LIST ARG_LABELS)
      set(environment ENVIRONMENT "VITRINE_WINE_SESSION=own")
    endif()
  elseif("display" IN_LIST ARG_LABELS)
    # Each case on a virtual display of its own (the test program starts one
    # when DISPLAY is empty): on a shared X server the windows of cases run in
    # parallel overlap, and their exposes and focus changes reach each other.
    set(environment ENVIRONMENT "DISPLAY=")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" ${environment}
    DISCOVERY_TIMEOUT 60)
endfunction()

# vitrine_add_unprivileged_test(<test target> <gtest filter>)
# Runs the selected cases of an existing test executable once more as an
# unprivileged user (see tests/support/run_unprivileged.sh): under root,
# which is how CI runs, permission tests would otherwise only skip.
function(vitrine_add_unprivileged_test target filter)
  if(CMAKE_CROSSCOMPILING)
    return() # Windows has no such users; the cases run as they are
  endif()
  add_test(NAME ${target}.unprivileged
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/run_unprivileged.sh $<TARGET_FILE:${target}> --gtest_filter=${filter})
  set_tests_properties(${target}.unprivileged PROPERTIES LABELS unit)
endfunction()

# vitrine_add_wine_session_test(<name> [WINDOW_MANAGER] COMMAND <command...>)
# In a cross build for Windows: a test that runs <command>, a program or
# script of the build machine, in a Wine session of its own
# (scripts/windows/session.sh: a copy of the prepared prefix, a virtual
# display, a Wine server; openbox on the display with WINDOW_MANAGER). Such
# tests run side by side; without Wine they are skipped.
if(CMAKE_CROSSCOMPILING)
  set(VITRINE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH
    "The prepared Wine prefix every Windows program of the tests runs in a copy of")
endif()
function(vitrine_add_wine_session_test name)
  cmake_parse_arguments(ARG "WINDOW_MANAGER" "" "COMMAND" ${ARGN})
  if(NOT CMAKE_CROSSCOMPILING OR NOT ARG_COMMAND)
    message(FATAL_ERROR "${name}: vitrine_add_wine_session_test needs a cross build and a COMMAND")
  endif()
  set(manager "")
  if(ARG_WINDOW_MANAGER)
    set(manager --window-manager)
  endif()
  add_test(NAME ${name}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows/session.sh ${manager} ${VITRINE_WINE_PREFIX} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
endfunction()
