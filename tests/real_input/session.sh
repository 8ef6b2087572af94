# shellcheck shell=bash
# Sourced by the real-input tests: the real program on a virtual X server of
# its own under a small window manager, driven by xdotool as a user would
# (driving.sh). The cases run against vitrine.exe under Wine as well, where
# REAL_INPUT_SESSION names that session's file instead of this one.
#
# start_session <program folder> <screenshot folder> [profile lines]: starts
# Xvfb and openbox, copies the program folder into a fresh shop folder ($SHOP)
# with a configured shop profile (the lines given are added to its account
# section), and stops everything when the script exits.
# start_program starts the program ($PROGRAM_PID).
here_session="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=driving.sh
source "$here_session/driving.sh"
source "$here_session/../../scripts/xvfb.sh"
PROGRAM_CLASS=Vitrine

start_session() {
  local program="$1"
  SHOTS="$2"
  mkdir -p "$SHOTS"
  start_xvfb
  SHOP="$(mktemp -d)"
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  trap 'kill "${PROGRAM_PID:-}" 2>/dev/null || true; kill "$WM_PID" 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$SHOP"' EXIT
  # The window manager is up once it owns the screen's selection.
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  cp -r "$program/." "$SHOP/"
  rm -f "$SHOP/vitrine.ini" "$SHOP/product.dat" "$SHOP/plugin.log"
  # A configured shop that has switched the start-up guide off.
  printf '[Tessera]\nAccount=0\nUserID=12345\n%b[Splash]\nStartup=0\n' "${3:-}" >"$SHOP/vitrine.ini"
}

run_cli() {
  "$SHOP/vitrine-cli" --program-folder "$SHOP" "$@" >>"$SHOP/cli.out" 2>&1
}

program_path() {
  printf '%s/%s' "$SHOP" "$1"
}

start_program() {
  (cd "$SHOP" && HOME="${PROGRAM_HOME:-$HOME}" exec ./vitrine) </dev/null >"$SHOP/program.out" 2>&1 &
  PROGRAM_PID=$!
}

program_running() {
  kill -0 "$PROGRAM_PID" 2>/dev/null
}

# pick_pages_folder: the toolkit's folder browser opens at the home folder,
# which start_program made the pages' folder: the side bar's Home, then Open.
pick_pages_folder() {
  local browser
  browser="$(wait_window 更新する商品のホームページファイルを保存しているフォルダを選択してください)"
  geometry "$browser"
  xdotool mousemove --sync $((X + 58)) $((Y + 79)) click 1 # Home, in the side bar
  sleep 0.8
  xdotool mousemove --sync $((X + W - 50)) $((Y + H - 29)) click 1 # Open
}
