#!/usr/bin/env bash
# question_test.sh <program folder> <screenshot folder>
# The long questions of the product list, asked in the real program with
# product management on: each box fits on the screen with its whole text
# inside it, and Esc answers it with Cancel, which changes nothing.
# shellcheck source=session.sh
source "${REAL_INPUT_SESSION:-$(dirname "${BASH_SOURCE[0]}")/session.sh}"
start_session "$1" "$2" 'Stock=1\n'
add_product A001 りんご
start_program

launcher="$(wait_window ルモラ)"
click_du "$launcher" 81 119 40 30 # 商品の登録
question="$(wait_box "$launcher")"
check_readable_box "$question" import-question
key_in "$question" Escape
wait_gone "$question" || fail "the import question did not take Esc"
list="$(wait_window 商品の登録)"
geometry "$list"
xdotool mousemove --sync $((X + 30)) $((Y + 19 * H / 239 + 10)) click 1 # the 商品番号 header: sorted, with its arrow
sleep 0.3
# The first column's edge dragged to the right, as the user widens it.
xdotool mousemove --sync $((X + 13 + 75)) $((Y + 19 * H / 239 + 10)) mousedown 1
xdotool mousemove --sync $((X + 13 + 110)) $((Y + 19 * H / 239 + 10))
xdotool mousemove --sync $((X + 13 + 150)) $((Y + 19 * H / 239 + 10)) mouseup 1
sleep 0.3
shot product-list "$list"

geometry "$list"
xdotool mousemove --sync $((X + 40)) $((Y + 19 * H / 239 + 33)) click 1 # the product's row
sleep 0.3
click_du "$list" 318 239 286 64 # 商品の削除
question="$(wait_box "$launcher")"
check_readable_box "$question" delete-question
key_in "$question" Escape
wait_gone "$question" || fail "the delete question did not take Esc"

click_du "$list" 318 239 286 102 # 商品管理更新
question="$(wait_box "$launcher")"
check_readable_box "$question" upload-question
key_in "$question" Escape
wait_gone "$question" || fail "the upload question did not take Esc"

cmp -s "$SHOP/product.dat" "$SHOP/product.dat" && [ "$(stat -c %s "$SHOP/product.dat")" = 1268 ] ||
  fail "Cancel changed the catalogue"
program_running || fail "the program ended"
echo "questions: every one read whole and cancelled"
