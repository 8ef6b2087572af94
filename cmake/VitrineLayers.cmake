# The layers of the program, lowest first: each is one library, built from one
# folder, and stands on the layers it names (and on what those stand on).
# Everything that keeps the layers apart reads this table:
# - src/CMakeLists.txt adds the folders in this order (the core alone, CORE,
#   when VITRINE_BUILD_CORE_ONLY);
# - vitrine_check_layer_links() stops the configuration when a layer links a
#   library that is not below it;
# - vitrine_write_layer_table() writes the table for scripts/check_layers.sh,
#   which refuses an include of a folder that is not below the file's own;
# - the tests link only their layer and what it stands on (VitrineTest.cmake),
#   and a build of the core alone leaves out the tests of the other layers.
# Adding a layer is one line here and its folder with a CMakeLists.txt that
# builds the library.
#
# vitrine_layer(<library> <folder below the source root> [CORE] [<layers it stands on>...])
set(VITRINE_LAYERS "")
set(VITRINE_CORE_LAYERS "")
macro(vitrine_layer library folder)
  set(_vitrine_stands_on ${ARGN})
  if("CORE" IN_LIST _vitrine_stands_on)
    list(REMOVE_ITEM _vitrine_stands_on CORE)
    list(APPEND VITRINE_CORE_LAYERS ${library})
  endif()
  set(vitrine_below_${library} "")
  foreach(_vitrine_lower IN LISTS _vitrine_stands_on)
    if(NOT _vitrine_lower IN_LIST VITRINE_LAYERS)
      message(FATAL_ERROR "${library} stands on ${_vitrine_lower}, which is not a layer declared before it")
    endif()
    list(APPEND vitrine_below_${library} ${_vitrine_lower} ${vitrine_below_${_vitrine_lower}})
  endforeach()
  list(REMOVE_DUPLICATES vitrine_below_${library})
  set(vitrine_folder_${library} ${folder})
  list(APPEND VITRINE_LAYERS ${library})
endmacro()

vitrine_layer(vitrine_text       src/text       CORE)
vitrine_layer(vitrine_platform   src/platform   CORE vitrine_text)
vitrine_layer(vitrine_settings   src/settings   CORE vitrine_platform)
vitrine_layer(vitrine_catalogue  src/catalogue  CORE vitrine_platform)
vitrine_layer(vitrine_templates  src/templates  CORE vitrine_platform)
vitrine_layer(vitrine_pagegen    src/pagegen    CORE vitrine_settings vitrine_catalogue)
vitrine_layer(vitrine_pageupdate src/pageupdate CORE vitrine_pagegen)
vitrine_layer(vitrine_server     src/server     CORE vitrine_settings vitrine_catalogue)
vitrine_layer(vitrine_ui         src/ui         vitrine_platform)
vitrine_layer(vitrine_wx         src/ui/wx      vitrine_ui)
vitrine_layer(vitrine_resources  src/resources  vitrine_ui)
# The stand-in for the host editor's plug-in library.
vitrine_layer(hbplugin           src/hbplugin   vitrine_ui)
vitrine_layer(vitrine_app        src/app
  vitrine_templates vitrine_pageupdate vitrine_server vitrine_resources hbplugin)
# The command line stands beside the application: the domain and the
# platform, never the dialog layer.
vitrine_layer(vitrine_cli        src/cli        vitrine_templates vitrine_pageupdate vitrine_server)
# The setup launcher shares nothing with the program.
vitrine_layer(setup              src/setup)

# Whether a library lies at or below a layer (tests use it for their links).
function(vitrine_layer_allows layer library result)
  if(library STREQUAL layer OR library IN_LIST vitrine_below_${layer})
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The layer whose folder a test folder mirrors (tests/pagegen: vitrine_pagegen),
# or nothing.
function(vitrine_layer_of_folder folder result)
  set(found "")
  foreach(layer IN LISTS VITRINE_LAYERS)
    if(vitrine_folder_${layer} STREQUAL "src/${folder}")
      set(found ${layer})
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

# The layer libraries named in a target's link properties, generator
# expressions ($<LINK_ONLY:...>) included.
function(vitrine_linked_layers target result)
  set(found "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(links ${target} ${property})
    if(links)
      string(REGEX MATCHALL "[A-Za-z0-9_]+" names "${links}")
      foreach(name IN LISTS names)
        if(name IN_LIST VITRINE_LAYERS)
          list(APPEND found ${name})
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

function(vitrine_check_layer_links)
  foreach(layer IN LISTS VITRINE_LAYERS)
    if(NOT TARGET ${layer})
      continue()
    endif()
    vitrine_linked_layers(${layer} linked)
    foreach(library IN LISTS linked)
      vitrine_layer_allows(${layer} ${library} allowed)
      if(NOT allowed OR library STREQUAL layer)
        message(FATAL_ERROR "${layer} links ${library}, which is not below it; layers link only downwards (cmake/VitrineLayers.cmake)")
      endif()
    endforeach()
  endforeach()
endfunction()

# Writes the table for scripts/check_layers.sh: one line per layer, its
# folder below src/ and then the folders below src/ it may include from (its
# own and those of every layer under it).
function(vitrine_write_layer_table path)
  set(text "# Written by cmake/VitrineLayers.cmake: folder, then the folders it may include from.\n")
  foreach(layer IN LISTS VITRINE_LAYERS)
    string(REGEX REPLACE "^src/" "" folder "${vitrine_folder_${layer}}")
    set(line "${folder} ${folder}")
    foreach(lower IN LISTS vitrine_below_${layer})
      string(REGEX REPLACE "^src/" "" lower_folder "${vitrine_folder_${lower}}")
      string(APPEND line " ${lower_folder}")
    endforeach()
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${path}.new "${text}")
  # Rewritten only when it changes, so that nothing that reads it reruns.
  file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
  file(REMOVE ${path}.new)
endfunction()

# A target of the default build that runs scripts/check_layers.sh over the
# tree, again whenever a source file, the script or the table changes.
function(vitrine_add_include_check table)
  set(sources "")
  foreach(folder IN ITEMS src tests bench tools fuzz)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.hpp
      ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.cc)
    list(APPEND sources ${found})
  endforeach()
  set(stamp ${PROJECT_BINARY_DIR}/layers_checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check_layers.sh ${PROJECT_SOURCE_DIR} ${table}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/scripts/check_layers.sh ${table}
    COMMENT "Checking that every include runs downwards"
    VERBATIM)
  add_custom_target(vitrine_layers_checked ALL DEPENDS ${stamp})
endfunction()
