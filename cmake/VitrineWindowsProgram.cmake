# What a program of the Windows build carries and how it ships.
#
# vitrine_windows_resources(<target> <description>)
#   Builds into the program its manifest (common controls 6, per-monitor DPI
#   awareness, no elevation), the program icon (src/resources/windows/
#   vitrine.ico) and its version information, all from the project's one
#   version (project() in the top CMakeLists.txt).
#
# VITRINE_WINDOWS_VERSION
#   The project's version as the four numbers Windows wants (missing ones 0),
#   as a list: the version resources and the installer both take it.
#
# vitrine_ship_stripped(<target>)
#   After each link, moves the program's symbols into VITRINE_SYMBOLS_DIR
#   (<name>.debug) and strips the program, which keeps a debug link to that
#   file: the program folder ships small, and a crash report's addresses can
#   still be read with the symbols beside the build.

set(VITRINE_SYMBOLS_DIR ${CMAKE_BINARY_DIR}/symbols CACHE PATH
  "Folder the symbols of the stripped Windows programs are kept in")

set(VITRINE_WINDOWS_VERSION)
foreach(component MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${component}}" STREQUAL "")
    list(APPEND VITRINE_WINDOWS_VERSION 0)
  else()
    list(APPEND VITRINE_WINDOWS_VERSION ${PROJECT_VERSION_${component}})
  endif()
endforeach()

function(vitrine_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  enable_language(RC)
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(VITRINE_RC_NAME ${output_name})
  set(VITRINE_RC_DESCRIPTION "${description}")
  list(JOIN VITRINE_WINDOWS_VERSION "," VITRINE_RC_VERSION_COMMAS)
  list(JOIN VITRINE_WINDOWS_VERSION "." VITRINE_RC_VERSION_DOTS)
  set(templates ${PROJECT_SOURCE_DIR}/src/resources/windows)
  set(VITRINE_RC_ICON ${templates}/vitrine.ico)
  set(VITRINE_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${templates}/program.manifest.in ${VITRINE_RC_MANIFEST} @ONLY)
  configure_file(${templates}/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
    ${VITRINE_RC_ICON} ${VITRINE_RC_MANIFEST})
endfunction()

function(vitrine_ship_stripped target)
  if(NOT WIN32)
    return()
  endif()
  set(symbols ${VITRINE_SYMBOLS_DIR}/$<TARGET_FILE_BASE_NAME:${target}>.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VITRINE_SYMBOLS_DIR}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${symbols}
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${symbols} $<TARGET_FILE:${target}>
    COMMENT "Stripping $<TARGET_FILE_NAME:${target}>, its symbols kept in ${VITRINE_SYMBOLS_DIR}"
    VERBATIM)
endfunction()

# vitrine_windows_test_program(<target> [WIN32] SOURCE <source> [OUTPUT_NAME <name>])
#   A small Windows program that only the tests start under Wine (a stand-in,
#   a probe): Unicode, wWinMain (WIN32, no console) or wmain, and the helpers
#   of tools/win32_support.
function(vitrine_windows_test_program target)
  cmake_parse_arguments(ARG "WIN32" "SOURCE;OUTPUT_NAME" "" ${ARGN})
  if(ARG_WIN32)
    add_executable(${target} WIN32 ${ARG_SOURCE})
  else()
    add_executable(${target} ${ARG_SOURCE})
  endif()
  if(ARG_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  endif()
  target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN)
  target_link_options(${target} PRIVATE -municode)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
endfunction()
