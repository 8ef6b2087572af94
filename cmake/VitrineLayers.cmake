# The layer libraries and the libraries each may link: only those below it.
# vitrine_check_layer_links() stops the configuration when a layer links one
# above it, so the link graph refuses an arrow back up as scripts/check_layers.sh
# refuses an include. vitrine_layer_allows(<layer> <library> <result>) tells
# whether a library lies at or below a layer (tests use it for their links).
set(VITRINE_LAYERS
  vitrine_text vitrine_platform
  vitrine_settings vitrine_catalogue vitrine_templates vitrine_pagegen vitrine_pageupdate vitrine_server
  vitrine_ui vitrine_wx vitrine_resources vitrine_app vitrine_cli)

set(vitrine_below_vitrine_text "")
set(vitrine_below_vitrine_platform vitrine_text)
set(vitrine_below_vitrine_settings vitrine_platform vitrine_text)
set(vitrine_below_vitrine_catalogue vitrine_platform vitrine_text)
set(vitrine_below_vitrine_templates vitrine_platform vitrine_text)
set(vitrine_below_vitrine_pagegen vitrine_settings vitrine_catalogue ${vitrine_below_vitrine_settings})
set(vitrine_below_vitrine_pageupdate vitrine_pagegen ${vitrine_below_vitrine_pagegen})
set(vitrine_below_vitrine_server vitrine_settings vitrine_catalogue ${vitrine_below_vitrine_settings})
set(vitrine_below_vitrine_ui vitrine_platform vitrine_text)
set(vitrine_below_vitrine_wx vitrine_ui ${vitrine_below_vitrine_ui})
set(vitrine_below_vitrine_resources vitrine_ui ${vitrine_below_vitrine_ui})
set(vitrine_below_vitrine_app
  vitrine_settings vitrine_catalogue vitrine_templates vitrine_pagegen vitrine_pageupdate vitrine_server
  vitrine_ui vitrine_resources vitrine_platform vitrine_text)
# The command line stands beside the application: the domain and the
# platform, never the dialog layer.
set(vitrine_below_vitrine_cli
  vitrine_settings vitrine_catalogue vitrine_templates vitrine_pagegen vitrine_pageupdate vitrine_server
  vitrine_platform vitrine_text)

function(vitrine_layer_allows layer library result)
  if(library STREQUAL layer OR library IN_LIST vitrine_below_${layer})
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The vitrine_* libraries named in a target's link properties.
function(vitrine_linked_layers target result)
  set(found "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(links ${target} ${property})
    if(links)
      string(REGEX MATCHALL "vitrine_[a-z_]+" names "${links}")
      list(APPEND found ${names})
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
      if(library IN_LIST VITRINE_LAYERS)
        vitrine_layer_allows(${layer} ${library} allowed)
        if(NOT allowed OR library STREQUAL layer)
          message(FATAL_ERROR "${layer} links ${library}, which is not below it; layers link only downwards (cmake/VitrineLayers.cmake)")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
