#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own. The layers and
# what each stands on are declared once, in cmake/VitrineLayers.cmake; CMake
# writes them into the build folder as a table of lines "folder, then the
# folders it may include from", which this script reads. The rules below are
# those of the folders that are no layer: the programs' own files, the tests
# that reach across layers, the tools, benchmarks and fuzz targets. In them,
# "name+" is a layer folder with every folder it stands on, a plain name that
# folder alone. An include without a folder is a header beside the file. Only
# the wxWidgets peer includes wxWidgets headers, only the server layer
# libcurl's, and only the platform layer POSIX ones.
#
# Usage: check_layers.sh [source root] [layer table]
#   (default: the tree this script is in, and its build/layer_table.txt)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
table="${2:-$root/build/layer_table.txt}"
if [ ! -f "$table" ]; then
  echo "$table is missing: configure a build first (cmake -S . -B build), which writes it" >&2
  exit 2
fi

declare -A may_include=()
declare -A layer_rules=()
layer_folders=" "
while read -r folder allowed; do
  [[ -z "$folder" || "$folder" == \#* ]] && continue
  layer_rules[$folder]="$allowed"
  may_include[src/$folder]="$allowed"
  layer_folders+="$folder "
done < "$table"
layer_folders+="support browser win32_support " # shared by the tests and their tools

# The folders a rule names, "name+" expanded to the layer and all below it.
expand() {
  local word out=""
  for word in $1; do
    if [[ "$word" == *+ ]]; then
      word="${word%+}"
      if [ -z "${layer_rules[$word]+set}" ]; then
        echo "scripts/check_layers.sh: $word+ names no layer of $table" >&2
        exit 2
      fi
      out+=" ${layer_rules[$word]}"
    else
      out+=" $word"
    fi
  done
  echo "${out# }"
}

declare -A folder_rules=(
  # Programs: the template samples are composed by the program's own
  # composition; main() alone starts the wxWidgets peer.
  [src/templates/sample_maker]="pagegen+ templates+"
  [src/app/main.cpp]="app ui/wx"
  # Tests take their layer's rules and the shared fixtures; the dialog tests
  # also the resource numbers, the smoke tests of the real windows the program.
  [tests/support]="ui+ support"
  # The products and catalogues the tests of the domain build.
  [tests/support/product_builder.h]="catalogue+ support"
  [tests/ui]="resources+ support"
  [tests/ui/wx]="ui/wx+ resources+ settings+ catalogue+ hbplugin+ app support"
  # The shop owner's journeys: the whole program, then the browser.
  [tests/ui/wx/journey]="app+ ui/wx+ browser support"
  # The shipped layouts are tried with the program's generation and update.
  [tests/templates/shipped_templates_test.cpp]="pageupdate+ templates+ support"
  # Pages composed from the shipped layouts, ordered from in a browser.
  [tests/browser]="pageupdate+ templates+ browser support"
  # The page the insertion hands over, ordered from in a browser.
  [tests/app/hand_off_browser_test.cpp]="app+ browser support"
  [tests/tools]="text support"
  [bench]="pageupdate+ templates+ server+"
  # The product list opened on the in-memory peer.
  [bench/product_list_bench.cpp]="settings+ catalogue+ resources+ app"
  # The fuzz targets drive the domain with the shared fixtures.
  [fuzz]="pageupdate+ templates+ server+ support"
  [tools/cart_server]="text"
  # Windows programs the setup tests start under Wine; they share nothing
  # with Vitrine but a small helper of their own.
  [tools/lumora_inst]="win32_support"
  [tools/window_probe]="win32_support"
  [tools/command_line_run]="win32_support"
  [tools/win32_support]="win32_support"
)
for key in "${!folder_rules[@]}"; do
  may_include[$key]="$(expand "${folder_rules[$key]}")"
done

# The rules of a file: those of the longest listed path that holds it; a test
# folder without rules of its own takes its source folder's, plus support.
rules_for() {
  local path="$1" key="$1"
  while [ -n "$key" ] && [ "$key" != "." ]; do
    if [ -n "${may_include[$key]+set}" ]; then
      echo "${may_include[$key]}"
      return
    fi
    if [[ "$key" == tests/* ]] && [ -n "${may_include[src/${key#tests/}]+set}" ]; then
      echo "${may_include[src/${key#tests/}]} support"
      return
    fi
    key="$(dirname "$key")"
  done
  echo "?"
}

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

cd "$root"
searched=()
for folder in src tests bench tools fuzz; do
  [ -d "$folder" ] && searched+=("$folder")
done
while IFS= read -r file; do
  rules="$(rules_for "$file")"
  if [ "$rules" = "?" ]; then
    fail "$file: its folder has no place in the layers; declare its layer in cmake/VitrineLayers.cmake or give it rules in scripts/check_layers.sh"
    continue
  fi
  while IFS=: read -r line header; do
    case "$header" in
      \<wx/*)
        [[ "$file" == src/ui/wx/* ]] || fail "$file:$line: only src/ui/wx/ includes wxWidgets headers ($header)" ;;
      \<curl/*)
        [[ "$file" == src/server/* ]] || fail "$file:$line: only src/server/ includes libcurl ($header)" ;;
      \<unistd.h\>|\<fcntl.h\>|\<sys/*|\<dirent.h\>|\<pwd.h\>|\<poll.h\>|\<spawn.h\>|\<dlfcn.h\>|\<pthread.h\>)
        # The program is built for Windows too: system calls stay in the
        # platform layer. Tests and their tools run here only.
        [[ "$file" != src/* || "$file" == src/platform/* ]] ||
          fail "$file:$line: only src/platform/ includes POSIX headers ($header)" ;;
      \"*/*)
        name="${header#\"}"
        folder="${name%%/*}"
        for nested in $layer_folders; do # a layer inside another's folder (ui/wx)
          [[ "$nested" == */* && "$name" == "$nested"/* ]] && folder="$nested"
        done
        if [[ "$layer_folders" != *" $folder "* ]]; then
          fail "$file:$line: $header names no layer folder"
        elif [[ " $rules " != *" $folder "* ]]; then
          fail "$file:$line: includes $header from a higher layer ($folder/)"
        fi ;;
    esac
  done < <(awk 'match($0, /^[ \t]*#[ \t]*include[ \t]*[<"][^>"]*[>"]/) {
                 s = substr($0, RSTART, RLENGTH); sub(/^[ \t]*#[ \t]*include[ \t]*/, "", s); print FNR ":" s }' "$file")
done < <(find "${searched[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) break the layers" >&2
  exit 1
fi
echo "layers: every include runs downwards"
