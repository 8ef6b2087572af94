#!/usr/bin/env bash
# log_window_test.sh <program folder> <screenshot folder>
# The progress log window after a page update, driven with the pointer and
# the keyboard: its OK and its close box hide it, Enter in it does not reach
# the window behind it, and it lies below a question asked after it, which
# can be answered while the log window is still open.
# shellcheck source=session.sh
source "${REAL_INPUT_SESSION:-$(dirname "${BASH_SOURCE[0]}")/session.sh}"
start_session "$1" "$2"
add_product A001 りんご
mkdir -p "$SHOP/pages"
printf '<html><body>page</body></html>' >"$SHOP/pages/a.htm"
# The folder browser starts at the home folder: the pages are kept there.
PROGRAM_HOME="$SHOP/pages" start_program

launcher="$(wait_window ルモラ)"
click_du "$launcher" 81 119 40 30 # 商品の登録
list="$(wait_window 商品の登録)"

# ページ更新 through the folder browser and the file selection: prints the log window.
update_pages() {
  click_du "$list" 318 239 286 83
  local select question
  pick_pages_folder
  select="$(wait_window 更新対象ファイルの選択)"
  geometry "$select"
  xdotool mousemove --sync $((X + 24)) $((Y + 22)) click 1 # the first page's tick
  sleep 0.3
  click_du "$select" 318 188 286 14 # OK
  question="$(wait_box "$launcher")"
  check_readable_box "$question" update-question
  key_in "$question" Return
  local log
  log="$(wait_window 商品情報の更新)"
  wait_gone "$select" || fail "the file selection stayed open after the run"
  sleep 0.5 # the log window repaints where the selection was
  echo "$log"
}

# 1. OK hides it; the product list stays.
log="$(update_pages)"
shot log-window-over-product-list
click_du "$log" 316 190 154 176
wait_gone "$log" || fail "the log window's OK did not close it"
is_viewable "$list" || fail "the product list went with the log window"

# 2. The close box hides it.
log="$(update_pages)"
grep -q "page" "$SHOP/plugin.log" 2>/dev/null || true
click_close_box "$log"
wait_gone "$log" || fail "the log window's close box did not close it"

# 3. Enter in it stays in it: the program and the product list go on.
log="$(update_pages)"
key_in "$log" Return
sleep 0.5
program_running || fail "Enter in the log window ended the program"
is_viewable "$list" || fail "Enter in the log window closed the product list"
wait_gone "$log" || fail "Enter in the log window did not press its OK"

# 4. It can be moved off the product list; a question asked after it comes
# above it, and the log window can still be closed while the question waits.
log="$(update_pages)"
geometry "$log"
before_y="$Y"
drag_window "$log" 0 200
geometry "$log"
[ "$Y" -gt $((before_y + 150)) ] || fail "the log window could not be dragged away (at $before_y, now $Y)"
geometry "$list"
xdotool mousemove --sync $((X + 40)) $((Y + 19 * H / 239 + 33)) click 1 # the product's row, below the header
sleep 0.3
click_du "$list" 318 239 286 64 # 商品の削除
question="$(wait_box "$launcher")"
shot delete-question-over-log-window
[ "$(stacking_index "$question")" -gt "$(stacking_index "$log")" ] || fail "the log window lies above the question"
click_du "$log" 316 190 154 176
wait_gone "$log" || fail "the log window's OK did not close it while a question was open"
key_in "$question" Escape
wait_gone "$question" || fail "the question did not take Esc"
program_running || fail "the program ended"
echo "log window: OK, close box, Enter and a later question all behave"
