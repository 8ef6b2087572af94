#!/usr/bin/env bash
# Cross-builds Vitrine for Windows with mingw-w64 into build/windows/
# (or $VITRINE_BUILD_DIR/windows):
#   toolkit/prefix   wxWidgets for Windows (wxMSW) with libpng and libjpeg,
#                    built once from Debian's source packages and kept
#   cross/           the CMake build of the Windows programs and their tests
#   program/         the Windows program folder, ready to zip: vitrine.exe,
#                    vitrine-cli.exe and setup.exe (stripped) with the
#                    template set beside them
#   symbols/         the programs' symbols (<name>.debug), for crash reports
#   wineprefix/      the prepared Wine prefix: the tests and build-time steps
#                    run in copies of it (scripts/windows/wine_session.sh)
# Needs the cross tool chain and Wine (scripts/install-deps.sh installs them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"
win="$build/windows"
toolkit="$win/toolkit"
# Resolved: wx-config names its folders by their real path, and a cross
# build finds files only under the roots it is given (a toolkit folder may be
# a link to one shared between checkouts).
prefix="$(realpath -m "$toolkit/prefix")"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
triplet=x86_64-w64-mingw32
cross_cc=$triplet-gcc-posix
cross_cxx=$triplet-g++-posix

for tool in "$cross_cxx" wine wineserver; do
  command -v "$tool" >/dev/null || { echo "build-windows: $tool is missing (run scripts/install-deps.sh)" >&2; exit 1; }
done

# What the toolkit is built from and how; a change here rebuilds it.
wx_version=3.2.2
toolkit_recipe="wx $wx_version png 1.6.39 jpeg 2.1.5 recipe 1"
stamp="$prefix/.vitrine-toolkit"

log_or_fail() { # <log file> <command...>: runs quietly, shows the log's end on failure
  local log="$1"
  shift
  if ! "$@" >"$log" 2>&1; then
    echo "build-windows: failed: $* (last lines of $log):" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
}

fetch_sources() {
  # Debian's own source packages, through a private list that leaves the
  # system's package sources alone.
  local apt="$toolkit/apt"
  mkdir -p "$apt/lists/partial" "$apt/parts" "$toolkit/sources"
  echo 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main' \
    >"$apt/sources.list"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
                 -o "Dir::State::Lists=$apt/lists")
  log_or_fail "$toolkit/logs/fetch.log" apt-get "${options[@]}" update
  (cd "$toolkit/sources" &&
    log_or_fail "$toolkit/logs/fetch.log" apt-get "${options[@]}" source --download-only wxwidgets3.2 libpng1.6 libjpeg-turbo)
}

build_toolkit() {
  echo "Building wxWidgets $wx_version for Windows (once; kept in $toolkit)"
  rm -rf "$toolkit/src" "$toolkit/work" "$prefix"
  mkdir -p "$toolkit/logs" "$toolkit/src" "$toolkit/work" "$prefix"
  ls "$toolkit"/sources/wxwidgets3.2_*.orig.tar.* >/dev/null 2>&1 || fetch_sources
  for tarball in "$toolkit"/sources/{wxwidgets3.2,libpng1.6,libjpeg-turbo}_*.orig.tar.*; do
    tar -xf "$tarball" -C "$toolkit/src"
  done
  local toolchain="$root/cmake/mingw-w64-x86_64.cmake"
  # zlib comes from libz-mingw-w64-dev; libpng and libjpeg from their sources.
  log_or_fail "$toolkit/logs/libpng.log" cmake -S "$toolkit"/src/libpng-* -B "$toolkit/work/png" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  log_or_fail "$toolkit/logs/libpng.log" cmake --build "$toolkit/work/png" --target install --parallel "$jobs"
  log_or_fail "$toolkit/logs/libjpeg.log" cmake -S "$toolkit"/src/libjpeg-turbo-* -B "$toolkit/work/jpeg" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
  log_or_fail "$toolkit/logs/libjpeg.log" cmake --build "$toolkit/work/jpeg" --target install --parallel "$jobs"

  mkdir -p "$toolkit/work/wx"
  (
    cd "$toolkit/work/wx"
    log_or_fail "$toolkit/logs/wx-configure.log" "$toolkit/src/wxWidgets-$wx_version/configure" \
      --host=$triplet --build=x86_64-linux-gnu --prefix="$prefix" --disable-shared --enable-unicode \
      CC="$cross_cc" CXX="$cross_cxx" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
      --with-msw --with-libpng=sys --with-libjpeg=sys --with-zlib=sys \
      --without-libtiff --without-expat --without-opengl --with-regex=builtin \
      --disable-webview --disable-mediactrl --disable-stc --disable-aui --disable-propgrid --disable-ribbon \
      --disable-richtext --disable-xrc --disable-html --disable-webrequest --disable-svg --disable-sound \
      --disable-help --disable-mshtmlhelp --disable-htmlhelp --disable-debugreport --disable-tests
    log_or_fail "$toolkit/logs/wx-make.log" make -j"$jobs"
    log_or_fail "$toolkit/logs/wx-install.log" make install
  )
  rm -rf "$toolkit/src" "$toolkit/work"
  echo "$toolkit_recipe" >"$stamp"
}

# libcsv, for the catalogue's spreadsheet import: one C file, built apart so
# that it does not cost a rebuild of the toolkit.
csv_recipe="libcsv 3.0.3 recipe 1"
csv_stamp="$prefix/.vitrine-libcsv"
build_libcsv() {
  echo "Building libcsv for Windows (once; kept in $toolkit)"
  mkdir -p "$toolkit/logs" "$toolkit/sources" "$toolkit/work/csv" "$prefix/include" "$prefix/lib"
  if ! ls "$toolkit"/sources/libcsv_*.orig.tar.* >/dev/null 2>&1; then
    local apt="$toolkit/apt"
    (cd "$toolkit/sources" &&
      log_or_fail "$toolkit/logs/fetch.log" apt-get -o "Dir::Etc::SourceList=$apt/sources.list" \
        -o "Dir::Etc::SourceParts=$apt/parts" -o "Dir::State::Lists=$apt/lists" source --download-only libcsv)
  fi
  tar -xf "$toolkit"/sources/libcsv_*.orig.tar.* -C "$toolkit/work/csv"
  local src
  src="$(echo "$toolkit"/work/csv/libcsv-*)"
  log_or_fail "$toolkit/logs/libcsv.log" "$cross_cc" -O2 -c "$src/libcsv.c" -I"$src" -o "$toolkit/work/csv/libcsv.o"
  log_or_fail "$toolkit/logs/libcsv.log" $triplet-ar rcs "$prefix/lib/libcsv.a" "$toolkit/work/csv/libcsv.o"
  cp "$src/csv.h" "$prefix/include/"
  rm -rf "$toolkit/work"
  echo "$csv_recipe" >"$csv_stamp"
}

# CLI11, for the command line, is headers only: Debian's, beside the toolkit
# (its own CMake package would add the host's /usr/include to the build).
provide_cli11() {
  [ -f "$prefix/lib/cmake/CLI11/CLI11Config.cmake" ] && return
  mkdir -p "$prefix/include" "$prefix/lib/cmake/CLI11"
  cp -r /usr/include/CLI "$prefix/include/"
  cat >"$prefix/lib/cmake/CLI11/CLI11Config.cmake" <<'CMAKE'
# CLI11's headers, copied from the build machine's package for the cross build.
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
CMAKE
}

if [ "$(cat "$stamp" 2>/dev/null)" != "$toolkit_recipe" ]; then
  build_toolkit
fi
provide_cli11
if [ "$(cat "$csv_stamp" 2>/dev/null)" != "$csv_recipe" ]; then
  build_libcsv
fi

# The template set is data and the same for every platform: it is laid out by
# the host build (its sample pages are composed by a program of the build).
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VITRINE_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
fi
cmake --build "$build" --target vitrine_templates_shipped >/dev/null
# The transport's tests under Wine talk to the host build's stand-in cart server.
cmake --build "$build" --target vitrine_cart_server >/dev/null

cmake -S "$root" -B "$win/cross" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE="${VITRINE_BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="/usr/$triplet;$prefix" \
  -DwxWidgets_CONFIG_EXECUTABLE="$prefix/bin/wx-config" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine_run.sh;$win/wineprefix" \
  -DVITRINE_WINE_PREFIX="$win/wineprefix" \
  -DVITRINE_PROGRAM_DIR="$win/program" \
  -DVITRINE_SYMBOLS_DIR="$win/symbols" \
  -DVITRINE_HOST_TEMPLATE_SET="$build/program/template" \
  -DVITRINE_HOST_CART_SERVER="$build/tools/cart_server/vitrine_cart_server" \
  -DVITRINE_BUILD_BENCH=OFF >/dev/null
# Building lists the tests of each test program under Wine: in the prefix
# made (once) and the server started here, which goes when the build is over.
source "$root/scripts/windows/wine_session.sh"
trap stop_shared_wine_server EXIT
start_shared_wine_server "$win/wineprefix"
cmake --build "$win/cross" --parallel "$jobs"
