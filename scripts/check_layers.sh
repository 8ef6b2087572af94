#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own. The layers,
# lowest first: text, platform, the domain (settings, catalogue, templates,
# pagegen, pageupdate, server), ui, ui/wx, resources, app; the command line
# (cli) stands beside app on the domain. Each folder below
# names the folders it may include from; an include without a folder is a
# header beside the file. Only the wxWidgets peer includes wxWidgets headers,
# only the server layer libcurl's, and only the platform layer POSIX ones.
#
# Usage: check_layers.sh [source root]   (default: the tree this script is in)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

below_domain="text platform"
declare -A may_include=(
  [src/text]="text"
  [src/platform]="$below_domain"
  [src/settings]="$below_domain settings"
  [src/catalogue]="$below_domain catalogue"
  [src/templates]="$below_domain templates"
  [src/pagegen]="$below_domain settings catalogue pagegen"
  [src/pageupdate]="$below_domain settings catalogue pagegen pageupdate"
  [src/server]="$below_domain settings catalogue server"
  [src/ui]="$below_domain ui"
  [src/ui/wx]="$below_domain ui ui/wx"
  [src/resources]="$below_domain ui resources"
  [src/app]="$below_domain settings catalogue templates pagegen pageupdate server ui resources hbplugin app"
  # The command line: the same domain as the application, no dialog layer.
  [src/cli]="$below_domain settings catalogue templates pagegen pageupdate server cli"
  # The hand-off puts the page on the clipboard through the dialog layer's peer.
  [src/hbplugin]="$below_domain ui hbplugin"
  [src/setup]="setup"
  # Programs: the template samples are composed by the program's own
  # composition; main() alone starts the wxWidgets peer.
  [src/templates/sample_maker]="$below_domain settings catalogue pagegen templates"
  [src/app/main.cpp]="app ui/wx"
  # Tests take their layer's rules and the shared fixtures; the dialog tests
  # also the resource numbers, the smoke tests of the real windows the program.
  [tests/support]="$below_domain ui support"
  [tests/ui]="$below_domain ui resources support"
  [tests/ui/wx]="$below_domain ui ui/wx resources settings catalogue hbplugin app support"
  # The shop owner's journeys: the whole program, then the browser.
  [tests/ui/wx/journey]="$below_domain settings catalogue templates pagegen pageupdate server ui ui/wx resources hbplugin app browser support"
  # The shipped layouts are tried with the program's generation and update.
  [tests/templates/shipped_templates_test.cpp]="$below_domain settings catalogue pagegen pageupdate templates support"
  [tests/resources]="$below_domain ui resources support"
  # Pages composed from the shipped layouts, ordered from in a browser.
  [tests/browser]="$below_domain settings catalogue templates pagegen pageupdate browser support"
  # The page the insertion hands over, ordered from in a browser.
  [tests/app/hand_off_browser_test.cpp]="$below_domain settings catalogue templates pagegen pageupdate server ui resources hbplugin app browser support"
  [tests/tools]="text support"
  [bench]="$below_domain settings catalogue templates pagegen pageupdate server"
  # The product list opened on the in-memory peer.
  [bench/product_list_bench.cpp]="$below_domain settings catalogue ui resources app"
  # The fuzz targets drive the domain with the shared fixtures.
  [fuzz]="$below_domain settings catalogue templates pagegen pageupdate server support"
  [tools/cart_server]="text"
  # Windows programs the setup tests start under Wine; they share nothing
  # with Vitrine but a small helper of their own.
  [tools/lumora_inst]="win32_support"
  [tools/window_probe]="win32_support"
  [tools/win32_support]="win32_support"
)
layer_folders=" text platform settings catalogue templates pagegen pageupdate server ui ui/wx resources app cli hbplugin setup "
layer_folders+="support browser win32_support " # shared by the tests and their tools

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
while IFS= read -r file; do
  rules="$(rules_for "$file")"
  if [ "$rules" = "?" ]; then
    fail "$file: its folder has no place in the layers; add it to scripts/check_layers.sh"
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
        if [[ "$name" == ui/wx/* ]]; then folder="ui/wx"; else folder="${name%%/*}"; fi
        if [[ "$layer_folders" != *" $folder "* ]]; then
          fail "$file:$line: $header names no layer folder"
        elif [[ " $rules " != *" $folder "* ]]; then
          fail "$file:$line: includes $header from a higher layer ($folder/)"
        fi ;;
    esac
  done < <(awk 'match($0, /^[ \t]*#[ \t]*include[ \t]*[<"][^>"]*[>"]/) {
                 s = substr($0, RSTART, RLENGTH); sub(/^[ \t]*#[ \t]*include[ \t]*/, "", s); print FNR ":" s }' "$file")
done < <(find src tests bench tools fuzz -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) break the layers" >&2
  exit 1
fi
echo "layers: every include runs downwards"
