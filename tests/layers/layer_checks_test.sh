#!/usr/bin/env bash
# The two checks of the layers refuse what runs back up: the include check on
# a small tree of a few files in the program's layer folders, read with the
# build's table of layers; the link check on a project whose libraries follow
# cmake/VitrineLayers.cmake but for one wrong link.
# Usage: layer_checks_test.sh <source root> <layer table the build wrote>
set -uo pipefail
root="$1"
table="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
expect() { # expect <pass|fail> <name> <output pattern or ""> <command...>
  local want="$1" name="$2" pattern="$3"
  shift 3
  local output status
  output="$("$@" 2>&1)"
  status=$?
  if { [ "$want" = pass ] && [ "$status" -ne 0 ]; } || { [ "$want" = fail ] && [ "$status" -eq 0 ]; }; then
    echo "FAILED: $name: expected to $want, exit status $status"$'\n'"$output"
    failures=$((failures + 1))
  elif [ -n "$pattern" ] && ! grep -qF -- "$pattern" <<<"$output"; then
    echo "FAILED: $name: the output does not say \"$pattern\""$'\n'"$output"
    failures=$((failures + 1))
  fi
}

# The include check. Each case is one file of the tree and its include.
tree="$work/tree"
check() { bash "$root/scripts/check_layers.sh" "$tree" "$table"; }
while IFS='|' read -r want file include pattern; do
  rm -rf "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '#include %s\n' "$include" > "$tree/$file"
  expect "$want" "$file including $include" "$pattern" check
done <<'CASES'
pass|src/pageupdate/case.cpp|"pagegen/product_html.h"|every include runs downwards
pass|src/pagegen/case.cpp|"catalogue/product.h"|
pass|src/app/case.cpp|"hbplugin/hpb_plugin_if.h"|
pass|src/ui/wx/case.cpp|"ui/dialog.h"|
pass|tests/pagegen/case.cpp|"support/temp_folder.h"|
pass|src/pagegen/case.cpp|"beside.h"|
fail|src/pagegen/case.cpp|"pageupdate/page_update.h"|src/pagegen/case.cpp:1: includes "pageupdate/page_update.h" from a higher layer (pageupdate/)
fail|src/platform/case.h|"settings/plugin_settings.h"|from a higher layer (settings/)
fail|src/server/case.cpp|"pagegen/product_html.h"|from a higher layer (pagegen/)
fail|src/hbplugin/case.cpp|"app/plugin_app.h"|from a higher layer (app/)
fail|src/cli/case.cpp|"ui/dialog.h"|from a higher layer (ui/)
fail|src/ui/case.cpp|"ui/wx/wx_peer.h"|from a higher layer (ui/wx/)
fail|src/setup/case.cpp|"text/sjis.h"|from a higher layer (text/)
fail|src/text/case.cpp|"nowhere/d.h"|names no layer folder
fail|src/app/case.cpp|<wx/wx.h>|only src/ui/wx/ includes wxWidgets headers
fail|src/stray/case.cpp|"text/sjis.h"|src/stray/case.cpp: its folder has no place in the layers
CASES

# The link check: every layer an empty library linking what it stands on,
# then one link more.
project="$work/project"
mkdir -p "$project"
while IFS='|' read -r want extra pattern; do
  cat > "$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.21)
project(layer_links NONE)
list(APPEND CMAKE_MODULE_PATH "$root/cmake")
include(VitrineLayers)
foreach(layer IN LISTS VITRINE_LAYERS)
  add_library(\${layer} INTERFACE)
  target_link_libraries(\${layer} INTERFACE \${vitrine_below_\${layer}})
endforeach()
$extra
vitrine_check_layer_links()
CMAKE
  rm -rf "$project/build"
  expect "$want" "link: ${extra:-as declared}" "$pattern" cmake -S "$project" -B "$project/build"
done <<'CASES'
pass||
pass|target_link_libraries(vitrine_app INTERFACE hbplugin)|
fail|target_link_libraries(vitrine_pagegen INTERFACE vitrine_server)|vitrine_pagegen links vitrine_server, which is not below it
fail|target_link_libraries(hbplugin INTERFACE $<LINK_ONLY:vitrine_app>)|hbplugin links vitrine_app, which is not below it
fail|target_link_libraries(vitrine_cli INTERFACE vitrine_ui)|vitrine_cli links vitrine_ui
fail|target_link_libraries(vitrine_text INTERFACE vitrine_text)|vitrine_text links vitrine_text
CASES

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "layer checks: both refuse what runs back up"
