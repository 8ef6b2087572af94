#!/usr/bin/env bash
# real_click_test.sh <case> <program folder> <window_probe.exe> <screenshot folder>
# Run in a Wine session with a window manager (session.sh --window-manager).
# Drives vitrine.exe with real pointer clicks and keys (xdotool), as the shop
# owner does; window_probe.exe tells where the controls lie on the screen.
#   thumbnail    タナテンプレート, the ページレイアウト tab, a click on the
#                2列ワイド thumbnail: it becomes the selection, and OK stores
#                its number in the profile
#   first_click  a new product typed into 商品登録, the focus left in
#                画像ファイル, one click on OK: the dialog closes and the
#                product is stored
set -euo pipefail
case_name="$1"
program="$(realpath "$2")"
WINDOW_PROBE="$(realpath "$3")"
SHOTS="$(realpath -m "$4")/real_click"
# shellcheck source=../installer/installer_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../installer/installer_session.sh"
in_session

shop="$(unix_path 'C:\shop')"
mkdir -p "$shop" "$SHOTS" "$(unix_path 'C:\dist')"
cp -r "$program/." "$shop/"
rm -f "$shop/vitrine.ini" "$shop/product.dat" "$shop/plugin.log"
# A configured shop that has switched the start-up guide off.
printf '[Tessera]\r\nAccount=0\r\nUserID=12345\r\n[Splash]\r\nStartup=0\r\n' >"$shop/vitrine.ini"
pid=""
trap 'kill "$pid" 2>/dev/null || true' EXIT
(cd "$shop" && exec wine ./vitrine.exe) </dev/null >>"$WINE_LOG" 2>&1 &
pid=$!

# control_rect <class> <text start>: sets LEFT TOP RIGHT BOTTOM, the first
# such control of the probed window on the screen.
control_rect() {
  local line
  line="$(awk -F '\t' -v c="$1" -v t="$2" '$1 == "child" && $2 == c && index($3, t) == 1 { print; exit }' "$REPORT")"
  [ -n "$line" ] || fail "no $1 \"$2\" in the window: $(cat "$REPORT")"
  IFS=$'\t' read -r _ _ _ LEFT TOP RIGHT BOTTOM <<<"$line"
}

# scale_from <button text> <x> <y> <width> <height>: the place of a button in
# the dialog template ties its units to the screen's pixels, for click_du.
scale_from() {
  control_rect Button "$1"
  DU_X="$2" DU_Y="$3" DU_W="$4" DU_H="$5"
  PX_LEFT="$LEFT" PX_TOP="$TOP" PX_W=$((RIGHT - LEFT)) PX_H=$((BOTTOM - TOP))
}

# click_du <x> <y>: a click at that place of the dialog template.
click_du() {
  screen_shift
  local x=$((PX_LEFT + ($1 - DU_X) * PX_W / DU_W + SHIFT_X)) y=$((PX_TOP + ($2 - DU_Y) * PX_H / DU_H + SHIFT_Y))
  timeout 10 xdotool mousemove --sync "$x" "$y" click 1 || fail "could not click at $x,$y"
  sleep 0.5
}

# gone <caption>: the window is no longer on the screen.
gone() {
  REPORT="$(unix_path 'C:\dist\windows.txt')"
  ! wine_logged 20 wine 'C:\dist\window_probe.exe' 'C:\dist\windows.txt' 1 "$1"
}

profile_value() { # <key>: the value of that key in the profile (any case)
  tr -d '\r' <"$shop/vitrine.ini" | awk -F= -v k="$(echo "$1" | tr '[:upper:]' '[:lower:]')" 'tolower($1) == k { print $2 }'
}

probe "ルモラ"
case "$case_name" in
  thumbnail)
    click_control Button "タナテンプレート"
    caption="商品タナテンプレート選択"
    probe "$caption"
    scale_from OK 222 7 50 14
    # The second tab lies past the first, 商品レイアウト (seven full-width
    # characters, about eight units each), on the tab control's top edge.
    click_du 100 13
    wait_for_control "$caption" Static "2列ワイド"
    shoot "thumbnail-1-page-tab"
    expect_text "1列リスト" # the profile's page layout, shown as the selection
    # The thumbnail lies above its name.
    control_rect Static "2列ワイド"
    screen_shift
    timeout 10 xdotool mousemove --sync $(((LEFT + RIGHT) / 2 + SHIFT_X)) $((TOP - 25 * PX_H / DU_H + SHIFT_Y)) click 1
    sleep 1
    probe "$caption"
    shoot "thumbnail-2-clicked"
    # (The edit that names the selection does not give its text to another
    # process under Wine: what was picked is read back from the profile.)
    click_control Button "OK"
    sleep 1
    gone "$caption" || fail "the template selection is still open after OK"
    [ "$(profile_value Page)" = 3 ] ||
      fail "the clicked thumbnail was not taken: the profile's page layout is \"$(profile_value Page)\", not 3 (2列ワイド)"
    echo "the 2列ワイド thumbnail took the click and was stored"
    ;;

  first_click)
    click_control Button "商品の登録"
    # A shop without a catalogue is told that one is made: Enter answers it.
    sleep 2
    shoot "first-click-0-new-catalogue"
    timeout 10 xdotool key Return || fail "could not press Enter"
    probe "商品の登録"
    # The field left empty, and naming a picture that is there (its
    # preview is drawn when the field is left).
    picture='C:\shop\template\page\img\wide2.bmp'
    round=0
    for image in "" "$picture"; do
      round=$((round + 1))
      number="471$round"
      probe "商品の登録"
      click_control Button "商品の追加"
      caption="商品登録"
      probe "$caption"
      scale_from OK 100 410 50 14
      click_du 100 24
      timeout 10 xdotool type --delay 50 "$number"
      click_du 120 40
      timeout 10 xdotool type --delay 50 "Mug $round"
      click_du 90 56
      timeout 10 xdotool type --delay 50 "500"
      # The focus goes to 画像ファイル and stays there until OK is clicked.
      click_du 150 150
      [ -z "$image" ] || timeout 10 xdotool type --delay 30 "$image"
      sleep 0.5
      shoot "first-click-$round-filled"
      click_control Button "OK"
      sleep 2
      shoot "first-click-$round-after-ok"
      gone "$caption" || fail "one click on OK with the focus in 画像ファイル (\"$image\") left the product entry open"
      grep -aq "$number" "$shop/product.dat" || fail "the product $number was not stored"
    done
    echo "the first click on OK stored the product"
    ;;
  *) fail "unknown case $case_name" ;;
esac
