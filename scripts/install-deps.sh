#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vitrine need.
# Safe to run again: it asks apt only for what is missing and says nothing when all is there.
#
# The setup launcher is a Windows program, and Vitrine has a Windows build:
# the mingw-w64 cross tool chain (with zlib built for it) builds them, and
# Wine runs them in their tests. Those come without their
# recommendations (for Wine, some seventy packages of sound, video, printing
# and 3D support that a message box does not need). NSIS makes the plug-in's
# Windows installer; its tests click through the installer's pages under a
# small window manager (openbox) on the virtual display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libgtk-3-dev
  libcurl4-openssl-dev libssl-dev openssl ca-certificates
  libcpp-httplib-dev
  libcli11-dev libcsv-dev python3
  patch git
  xvfb xauth x11-utils xdotool xclip openbox imagemagick fonts-ipafont-gothic
  chromium
)
# Node.js runs the browser tests. A machine may have it from elsewhere (with
# npm inside); then Debian's packages would only clash with it.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
lean_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev
  wine wine64
  nsis openbox
)

missing_among() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

mapfile -t missing < <(missing_among "${packages[@]}")
mapfile -t missing_lean < <(missing_among "${lean_packages[@]}")
if [ ${#missing[@]} -gt 0 ] || [ ${#missing_lean[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]} ${missing_lean[*]}"
  $sudo apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
  if [ ${#missing_lean[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing_lean[@]}" >/dev/null
  fi
fi

# The browser driver of the tests, exactly as the lock file pins it, into
# tests/browser/node_modules. Nothing is fetched when it is there already, and
# no browser is ever downloaded: the tests drive Debian's chromium.
browser="$root/tests/browser"
if ! node "$browser/check_installed.js" "$browser" 2>/dev/null; then
  echo "Installing the browser test driver (npm ci in tests/browser)"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$browser" --no-audit --no-fund --loglevel=error >/dev/null
fi
