# shellcheck shell=bash
# Sourced by a real-input session (session.sh for the native program,
# tests/windows_programs/real_input_session.sh for vitrine.exe under Wine):
# the program driven as its owner drives it, whatever system runs it, with
# xdotool on the session's X server under openbox, and read back through what
# the X server knows of its windows, the files it writes and screenshots.
#
# The session defines, before the cases use these helpers:
#   PROGRAM_CLASS       the X class of the program's windows
#   SHOTS, SHOP         the screenshot folder; the shop's program folder, as
#                       this machine names it
#   run_cli <args...>   the command-line program beside the window program,
#                       on the shop's program folder, its output in a log
#   program_path <name> the name of a file in the shop folder as the
#                       programs name it
#   pick_pages_folder   answers the folder browser with the shop's pages/
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  shot "failure-$(date +%s)" 2>/dev/null || true
  exit 1
}

# product_csv <id> <name>: a product's spreadsheet line with its header,
# UTF-8, as the command-line program's import reads it.
product_csv() {
  printf '"id","name","price","tax","rate","expoint","category","memo","image","stock-managed","stock","stock-rep","stock-rep-count","stock-rep-comment","popup","popup-url","popup-width","popup-height"\n'
  printf '"%s","%s","100","0","","","","","","N","","","","","N","","",""\n' "$1" "$2"
}

# add_product <id> <name>: a product in the shop's catalogue, through the
# command-line program beside the window program.
add_product() {
  product_csv "$1" "$2" >"$SHOP/add.csv"
  run_cli import-csv --encoding utf-8 "$(program_path add.csv)" || fail "could not add the product $1"
  rm -f "$SHOP/add.csv"
}

# catalogue_field <product number> <column>: one field of a stored product,
# read back through the command-line program (UTF-8).
catalogue_field() {
  rm -f "$SHOP/export.csv"
  run_cli export-csv --encoding utf-8 "$(program_path export.csv)" || fail "could not read the catalogue back"
  python3 -c 'import csv, sys
text = open(sys.argv[1], encoding="utf-8-sig", newline="").read()
rows = list(csv.DictReader(text.splitlines()))
print(next(r[sys.argv[3]] for r in rows if r["id"] == sys.argv[2]), end="")' "$SHOP/export.csv" "$1" "$2"
}

# stacking_index <window>: the window's place in the window manager's
# stacking order, bottom first.
stacking_index() {
  xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep -n "^0x0*$(printf '%x' "$1")\$" | cut -d: -f1
}

# find_window <exact title>: prints the program's visible window of that
# title, if any (xdotool's own search does not match Japanese titles).
find_window() {
  local w
  for w in $(xdotool search --onlyvisible --class "$PROGRAM_CLASS" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
  done
  return 0
}

# wait_box <launcher window>: prints the message box on the screen (captioned
# as the launcher is, but another window).
wait_box() {
  local w
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --class "$PROGRAM_CLASS" 2>/dev/null); do
      [ "$w" != "$1" ] && [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "ルモラ" ] && { sleep 0.4; echo "$w"; return 0; }
    done
    sleep 0.1
  done
  fail "no message box appeared"
}

# wait_window <exact title>: prints the program's visible window of that title.
wait_window() {
  local w=""
  for _ in $(seq 100); do
    w="$(find_window "$1")"
    [ -n "$w" ] && { sleep 0.4; echo "$w"; return 0; }
    sleep 0.1
  done
  fail "the window \"$1\" did not appear"
}

# wait_gone <window>: until the window is no longer shown.
wait_gone() {
  for _ in $(seq 50); do
    xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable" || return 0
    sleep 0.1
  done
  return 1
}

is_viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"
}

# geometry <window>: sets X Y W H, the client area on the screen.
geometry() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print "X="$4} /Absolute upper-left Y/{print "Y="$4}
                                   /  Width:/{print "W="$2} /  Height:/{print "H="$2}')"
}

# click_du <window> <dialog width> <dialog height> <x> <y>: a click at the
# place (x, y) of the window's dialog template, in dialog units: the client
# area is the template's size in dialog units, laid out proportionally.
click_du() {
  local w="$1" dw="$2" dh="$3" x="$4" y="$5"
  geometry "$w"
  xdotool mousemove --sync $((X + x * W / dw)) $((Y + y * H / dh)) click 1
  sleep 0.3
}

# click_close_box <window>: a click on the close box of the window's frame
# (openbox draws it at the right end of the title bar).
click_close_box() {
  local frame
  frame="$(xwininfo -id "$1" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
  geometry "$1"
  local cy="$Y"
  geometry "$frame"
  xdotool mousemove --sync $((X + W - 10)) $(((Y + cy) / 2)) click 1
  sleep 0.3
}

# drag_window <window> <dx> <dy>: moves the window by its title bar, as the
# user drags it.
drag_window() {
  geometry "$1"
  local x=$((X + W / 3)) y=$((Y - 8))
  xdotool mousemove --sync "$x" "$y" mousedown 1
  sleep 0.2
  xdotool mousemove --sync $((x + $2 / 2)) $((y + $3 / 2))
  sleep 0.1
  xdotool mousemove --sync $((x + $2)) $((y + $3)) mouseup 1
  sleep 0.4
}

key_in() { # <window> <keys...>: keys typed while the window has the focus
  local w="$1"
  shift
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
  xdotool key --clearmodifiers "$@"
  sleep 0.3
}

# check_readable_box <box> <name>: the message box lies within the screen,
# narrower than it, and no character of its text touches its right edge (the
# strip there, above the buttons, is all one colour); saves its screenshot.
check_readable_box() {
  local screen_w
  screen_w="$(xwininfo -root | awk '/  Width:/{print $2}')"
  geometry "$1"
  [ "$X" -ge 0 ] && [ $((X + W)) -le "$screen_w" ] || fail "$2: the box reaches past the screen ($X+$W of $screen_w)"
  [ "$W" -lt $((screen_w * 3 / 4)) ] || fail "$2: the box is $W pixels wide, most of the screen's $screen_w"
  shot "$2" "$1"
  local colours
  colours="$(convert "$SHOTS/$2.png" -crop "6x$((H / 2))+$((W - 6))+0" +repage -format %k info:)"
  [ "$colours" = 1 ] || fail "$2: the text runs into the box's right edge"
}

# paste_into <window> <dialog width> <dialog height> <x> <y> <UTF-8 text>:
# clicks the edit at that place, selects all of it and pastes the text from
# the clipboard with Ctrl+V.
paste_into() {
  click_du "$1" "$2" "$3" "$4" "$5"
  printf '%s' "$6" | xclip -selection clipboard -t UTF8_STRING 2>/dev/null
  xdotool key --clearmodifiers ctrl+a
  xdotool key --clearmodifiers ctrl+v
  sleep 0.4
}

# copied_from <window> <dialog width> <dialog height> <x> <y>: what the edit
# at that place holds, as the user copies it out (click, Ctrl+A, Ctrl+C).
copied_from() {
  click_du "$1" "$2" "$3" "$4" "$5"
  xdotool key --clearmodifiers ctrl+a
  xdotool key --clearmodifiers ctrl+c
  sleep 0.3
  xclip -selection clipboard -o
}

shot() { # <name> [window]: saves the screen (or a window) as a PNG
  import -window "${2:-root}" "$SHOTS/$1.png"
}
