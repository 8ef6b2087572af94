#!/usr/bin/env bash
# import_log_test.sh <program folder> <screenshot folder>
# With product management on, opening the product list runs the import from
# the server (here one that refuses the connection) before the list shows:
# the log window of that run comes above the list it reports on, not hidden
# behind it, and its OK hides it while the list stays open and usable.
# shellcheck source=session.sh
source "${REAL_INPUT_SESSION:-$(dirname "${BASH_SOURCE[0]}")/session.sh}"
start_session "$1" "$2" 'Stock=1\n[Server]\nTesseraURL=https://127.0.0.1:1/upload.cgi\n'
add_product A001 りんご
start_program

launcher="$(wait_window ルモラ)"
click_du "$launcher" 81 119 40 30 # 商品の登録
question="$(wait_box "$launcher")"
key_in "$question" Return # OK: import
log="$(wait_window 商品情報の更新)"
list="$(wait_window 商品の登録)"
sleep 0.5
shot import-log-over-product-list
[ "$(stacking_index "$log")" -gt "$(stacking_index "$list")" ] ||
  fail "the product list that ran the import lies above its log window"
iconv -f CP932 -t UTF-8 "$SHOP/plugin.log" | grep -q "商品情報の取り込みを開始します。" ||
  fail "the import wrote no line to plugin.log"
click_du "$log" 316 190 154 176
wait_gone "$log" || fail "the log window's OK did not close it over the product list"
is_viewable "$list" || fail "the product list went with the log window"
click_du "$list" 318 239 159 225 # 終了
wait_gone "$list" || fail "the product list did not take 終了 after the log window closed"
program_running || fail "the program ended"
echo "import log: above the product list that ran it, and closed with its OK"
