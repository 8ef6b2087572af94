# Sourced by the installer's Wine tests, which run inside a Wine session of
# their own with a window manager (scripts/windows/session.sh): the steps a
# user takes, namely starting a program with an exact command line, waiting
# for a window, photographing it and clicking its buttons, and reading what
# the registry holds.
# shellcheck source=../../scripts/windows/wine_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/windows/wine_session.sh"

# in_session: the session's prefix and a work folder beside its log.
in_session() {
  [ -n "${WINEPREFIX:-}" ] && [ -n "${WINE_LOG:-}" ] || fail "run it in a Wine session (scripts/windows/session.sh)"
  PREFIX="$WINEPREFIX"
  WORK="$(dirname "$WINE_LOG")/work"
  mkdir -p "$WORK"
}

# unix_path <Windows path on drive C:>: where it lies in the prefix.
unix_path() {
  local path="${1#[Cc]:\\}"
  printf '%s/drive_c/%s' "$PREFIX" "${path//\\//}"
}

# run_command_line <seconds> <command line>: runs it exactly as written (Wine's
# own command line would quote each argument) and returns its exit code.
run_command_line() {
  local seconds="$1" line="$2"
  local file
  file="$(unix_path 'C:\dist\command_line.txt')"
  mkdir -p "$(dirname "$file")"
  printf '%s' "$line" >"$file"
  cp "$COMMAND_LINE_RUN" "$(unix_path 'C:\dist\command_line_run.exe')"
  wine_logged "$seconds" wine 'C:\dist\command_line_run.exe' 'C:\dist\command_line.txt'
}

# registry_value <key> <name>: a value of the registry's 64-bit view, as
# text ("" when it is not there).
registry_value() {
  local export="$WORK/registry.reg"
  rm -f "$export"
  wine_logged 30 wine reg export "$1" 'C:\registry.reg' /reg:64 /y || { echo ""; return 0; }
  iconv -f UTF-16 -t UTF-8 "$(unix_path 'C:\registry.reg')" | tr -d '\r' |
    python3 -c '
import re, sys
name = sys.argv[1]
for line in sys.stdin:
    m = re.match(r"^\"((?:[^\"\\]|\\.)*)\"=(.*)$", line)
    if not m or m.group(1) != name:
        continue
    value = m.group(2)
    if value.startswith("\""):
        print(re.sub(r"\\(.)", r"\1", value[1:-1]))
    else:
        print(value)
' "$2"
}

# probe <caption> [seconds]: waits for a visible window of that caption and
# writes its controls to $REPORT (see window_probe).
probe() {
  local caption="$1" seconds="${2:-60}"
  PROBED_CAPTION="$caption"
  REPORT="$(unix_path 'C:\dist\windows.txt')"
  rm -f "$REPORT"
  cp "$WINDOW_PROBE" "$(unix_path 'C:\dist\window_probe.exe')"
  wine_logged $((seconds + 15)) wine 'C:\dist\window_probe.exe' 'C:\dist\windows.txt' "$seconds" "$caption" ||
    fail "no window \"$caption\"; windows seen: $(cat "$REPORT" 2>/dev/null)"
}

# expect_text <text>: a control of the probed window shows it.
expect_text() {
  grep -qF "	$1" "$REPORT" || fail "the window does not show \"$1\": $(cat "$REPORT")"
}

# shoot <name>: the screen once the window has painted, to $SHOTS/<name>.png.
shoot() {
  sleep 1
  mkdir -p "$SHOTS"
  timeout 20 import -window root "$SHOTS/$1.png" || fail "could not take the screenshot $1"
}

# click_control <class> <text start>: a real click in the middle of the first
# visible control of that class whose text begins so (window_probe lists
# controls with their place on the screen, aimed as screen_shift says).
click_control() {
  local class="$1" text="$2" line
  line="$(awk -F '\t' -v c="$class" -v t="$text" '$1 == "child" && $2 == c && index($3, t) == 1 { print; exit }' "$REPORT")"
  [ -n "$line" ] || fail "no $class \"$text\" to click: $(cat "$REPORT")"
  local left top right bottom
  IFS=$'\t' read -r _ _ _ left top right bottom <<<"$line"
  screen_shift
  timeout 10 xdotool mousemove $(((left + right) / 2 + SHIFT_X)) $(((top + bottom) / 2 + SHIFT_Y)) click 1 ||
    fail "could not click $class \"$text\""
}

# screen_shift: sets SHIFT_X and SHIFT_Y, what to add to a place window_probe
# gave in the probed window to reach it on the screen. Under load Wine can lose
# track of where the window manager put a window: it then holds the launcher,
# drawn centred on the screen, to lie at the top left, and takes a click by
# the place it believes in, so the window is clickable neither where it is
# drawn nor (empty desktop there) where Wine has it. The window is then moved
# on the screen to where Wine has it, and the two agree again (Wine draws the
# frames itself, so its X window is the whole window). When the X server has
# no single visible window of that name, or will not move it, the click goes
# where the window is drawn.
screen_shift() {
  SHIFT_X=0
  SHIFT_Y=0
  local window_left window_top screen_left screen_top window _
  read -r window_left window_top < <(awk -F '\t' '$1 == "window" { print $2, $3; exit }' "$REPORT") || return 0
  read -r window screen_left screen_top < <(screen_place "$PROBED_CAPTION") || return 0
  [ "$screen_left $screen_top" != "$window_left $window_top" ] || return 0
  echo "Wine has the window \"$PROBED_CAPTION\" at $window_left,$window_top, the screen at $screen_left,$screen_top: moved there"
  timeout 10 xdotool windowmove "$window" "$window_left" "$window_top" 2>/dev/null || true
  for _ in $(seq 20); do
    read -r _ screen_left screen_top < <(screen_place "$PROBED_CAPTION") || break
    [ "$screen_left $screen_top" = "$window_left $window_top" ] && { sleep 0.5; return 0; }
    sleep 0.2
  done
  SHIFT_X=$((screen_left - window_left))
  SHIFT_Y=$((screen_top - window_top))
}

# screen_place <caption>: "id left top" of the visible X window of that name;
# nothing when there is no such window, or more than one.
screen_place() {
  local pattern windows
  pattern="^$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  windows="$(timeout 10 xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true)"
  [ -n "$windows" ] && [ "$(wc -l <<<"$windows")" = 1 ] || return 1
  timeout 10 xwininfo -id "$windows" 2>/dev/null |
    awk -v id="$windows" '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { if (x != "" && y != "") print id, x, y; else exit 1 }'
}

# wait_for_control <caption> <class> <text start> [<class> <text start>]:
# probes the window until it has such a control (and the second one, when
# given): a page that changes while it is shown, such as the install list.
wait_for_control() {
  local caption="$1" class="$2" text="$3" class2="${4:-}" text2="${5:-}"
  local attempt
  for attempt in $(seq 30); do
    probe "$caption"
    if has_control "$class" "$text" && { [ -z "$class2" ] || has_control "$class2" "$text2"; }; then
      return 0
    fi
    sleep 1
  done
  fail "the window \"$caption\" never showed $class \"$text\" ${class2:+and $class2 \"$text2\"}: $(cat "$REPORT")"
}

has_control() {
  awk -F '\t' -v c="$1" -v t="$2" '$1 == "child" && $2 == c && index($3, t) == 1 { found = 1 } END { exit !found }' "$REPORT"
}

# wait_until_gone <caption>: until no visible window has that caption, so
# that a click meant for the window below does not land on one still closing.
wait_until_gone() {
  gone_within "$1" 60 || fail "the window \"$1\" did not close: $(cat "$REPORT" 2>/dev/null)"
}

# gone_within <caption> <attempts>: whether the window closed within that many
# looks, about a second apart.
gone_within() {
  local caption="$1" attempts="$2" attempt
  REPORT="$(unix_path 'C:\dist\windows.txt')"
  for attempt in $(seq "$attempts"); do
    rm -f "$REPORT"
    # A caption no window has: the probe only lists the desktop.
    wine_logged 30 wine 'C:\dist\window_probe.exe' 'C:\dist\windows.txt' 0 "$caption (gone)" || true
    if [ -f "$REPORT" ] && ! grep -qF "	$caption	visible" "$REPORT"; then
      return 0
    fi
    sleep 1
  done
  return 1
}

# click_to_close <caption> <class> <text start>: clicks the probed window's
# control and waits until the window has gone. Under load Wine can spend a
# first click on bringing a new window to the front; a window still open
# 20 looks later gets a second click, said so.
click_to_close() {
  local caption="$1" class="$2" text="$3"
  click_control "$class" "$text"
  if ! gone_within "$caption" 20; then
    echo "the window \"$caption\" was still open after the click on $text; clicking it again"
    probe "$caption"
    click_control "$class" "$text"
    wait_until_gone "$caption"
  fi
}
