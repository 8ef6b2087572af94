#!/usr/bin/env bash
# small_screen_test.sh <program folder> <screenshot folder>
# The product entry, the program's tallest window, opened on a 1024 x 768
# screen whose bottom edge a panel keeps for itself, as a laptop's taskbar
# does: the whole window, its frame included, lies in the room the panel
# leaves, and its OK and キャンセル buttons take the user's clicks there. On
# a screen with less room than the window needs, it opens whole with its
# title bar in the room, and the user moves it up to reach its buttons.
# shellcheck source=session.sh
source "${REAL_INPUT_SESSION:-$(dirname "${BASH_SOURCE[0]}")/session.sh}"
start_session "$1" "$2"

# The panel: a window that reserves the screen's bottom 48 pixels (a strut),
# which the window manager leaves to it.
panel_height=48
xmessage -geometry "1024x${panel_height}+0+$((768 - panel_height))" -name panel " " >/dev/null 2>&1 &
for _ in $(seq 50); do
  panel="$(xdotool search --classname '^panel$' 2>/dev/null | head -1 || true)"
  [ -n "$panel" ] && break
  sleep 0.1
done
[ -n "${panel:-}" ] || fail "the panel did not appear"
# reserve_bottom <pixels>: the panel keeps that much of the screen's foot;
# sets WX WY WW WH, the work area the window manager leaves.
reserve_bottom() {
  xprop -id "$panel" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "0,0,0,$1,0,0,0,0,0,0,0,1023"
  xprop -id "$panel" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "0,0,0,$1"
  for _ in $(seq 50); do
    read -r WX WY WW WH < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)
    [ "$WH" = $((768 - $1)) ] && return 0
    sleep 0.1
  done
  fail "the window manager did not leave the panel its room (work area $WX,$WY ${WW}x$WH)"
}
reserve_bottom "$panel_height"

start_program
launcher="$(wait_window ルモラ)"
click_du "$launcher" 81 119 40 30 # 商品の登録
box="$(wait_box "$launcher")"     # no product file yet: one is made
key_in "$box" Return
list="$(wait_window 商品の登録)"
click_du "$list" 318 239 286 26 # 商品の追加
entry="$(wait_window 商品登録)"
shot small-screen-product-entry

# The frame the window manager drew around the window, title bar included.
frame="$(xwininfo -id "$entry" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
geometry "$frame"
echo "work area $WX,$WY ${WW}x$WH; product entry with its frame at $X,$Y ${W}x$H"
if [ "$X" -lt "$WX" ] || [ "$Y" -lt "$WY" ] || [ $((X + W)) -gt $((WX + WW)) ] || [ $((Y + H)) -gt $((WY + WH)) ]; then
  fail "the product entry with its frame ($X,$Y ${W}x$H) reaches out of the work area ($WX,$WY ${WW}x$WH)"
fi

# Both buttons (410 to 424 units down) lie inside the room, and take clicks:
# OK on the empty form asks for the product number, キャンセル closes it.
geometry "$entry"
full_height="$H"
[ $((Y + 424 * H / 432)) -le $((WY + WH)) ] || fail "the buttons end at $((Y + 424 * H / 432)), below the work area"
click_du "$entry" 319 432 125 417 # OK
box="$(wait_box "$launcher")"
shot small-screen-ok-answered
key_in "$box" Return
wait_gone "$box" || fail "the message box did not take Enter"
is_viewable "$entry" || fail "OK on the empty form closed it"
click_du "$entry" 319 432 194 417 # キャンセル
wait_gone "$entry" || fail "the product entry did not close on キャンセル"

# A panel so tall that the window cannot fit: it opens whole, its title bar
# in the room left (not cut down to that room, which would lose its buttons
# for good), and the user moves it up to reach them.
reserve_bottom 200
xdotool windowsize "$panel" 1024 200 windowmove "$panel" 0 568
click_du "$list" 318 239 286 26 # 商品の追加
entry="$(wait_window 商品登録)"
shot small-screen-taller-than-the-room
frame="$(xwininfo -id "$entry" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
geometry "$frame"
echo "work area $WX,$WY ${WW}x$WH; product entry with its frame at $X,$Y ${W}x$H"
if [ "$Y" -lt "$WY" ] || [ "$Y" -ge $((WY + WH)) ]; then
  fail "the title bar ($Y) lies out of the work area ($WY to $((WY + WH)))"
fi
geometry "$entry"
[ "$H" = "$full_height" ] || fail "the product entry was cut to $H pixels of its $full_height"
[ $((Y + 424 * H / 432)) -gt $((WY + WH)) ] || fail "the buttons fit after all: the case shows nothing"
# Alt and a drag, the window manager's way to move a window by any part.
xdotool mousemove --sync $((X + W / 2)) $((Y + 300)) keydown alt mousedown 1
sleep 0.2
xdotool mousemove --sync $((X + W / 2)) $((Y + 200))
sleep 0.1
xdotool mousemove --sync $((X + W / 2)) $((Y + 100)) mouseup 1 keyup alt
sleep 0.4
shot small-screen-moved-up
geometry "$entry"
[ $((Y + 424 * H / 432)) -le $((WY + WH)) ] || fail "moved up, the buttons still end at $((Y + 424 * H / 432)), below the work area"
click_du "$entry" 319 432 194 417 # キャンセル
wait_gone "$entry" || fail "the product entry moved up did not close on キャンセル"
echo "small_screen: the product entry fits above the panel and its buttons work; taller than the room, it opens whole and can be moved to reach them"
