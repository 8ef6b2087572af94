#!/usr/bin/env bash
# paste_test.sh <program folder> <screenshot folder>
# Texts pasted into the product entry past their fields' limits, with Ctrl+V
# from the clipboard as a shop owner copies them from elsewhere: what fits is
# kept, cut at a whole character, and saved; nothing is lost without being
# seen in the field.
# shellcheck source=session.sh
source "${REAL_INPUT_SESSION:-$(dirname "${BASH_SOURCE[0]}")/session.sh}"
start_session "$1" "$2"
start_program

launcher="$(wait_window ルモラ)"
click_du "$launcher" 81 119 40 30 # 商品の登録
box="$(wait_box "$launcher")" # no product file yet: one is made
check_readable_box "$box" new-catalogue-box
key_in "$box" Return
list="$(wait_window 商品の登録)"
click_du "$list" 318 239 286 26 # 商品の追加
entry="$(wait_window 商品登録)"

name="$(python3 -c 'print("N" * 165, end="")')"          # 165 bytes into a 128-byte name
memo="$(python3 -c 'print("詳" * 660, end="")')"         # 1320 bytes into the 512-byte memo
category="$(python3 -c 'print("a" + "カ" * 40, end="")')" # 81 bytes into 64: cut inside no character
paste_into "$entry" 319 432 100 24 P001
paste_into "$entry" 319 432 150 40 "$name"
paste_into "$entry" 319 432 90 56 1234567
paste_into "$entry" 319 432 150 100 "$memo"
paste_into "$entry" 319 432 120 134 "$category"
shot product-entry-pasted "$entry"
# What the fields show is what will be saved.
shown="$(copied_from "$entry" 319 432 150 100)"
[ "$shown" = "$(python3 -c 'print("詳" * 256, end="")')" ] || fail "詳細 shows ${#shown} characters, not the 256 that are kept"
shown="$(copied_from "$entry" 319 432 120 134)"
[ "$shown" = "$(python3 -c 'print("a" + "カ" * 31, end="")')" ] || fail "カテゴリー shows ${#shown} characters, not the 32 that are kept"
click_du "$entry" 319 432 125 417 # OK
wait_gone "$entry" || fail "the entry dialog did not close on OK"

expect_field() { # <column> <expected>
  local got
  got="$(catalogue_field P001 "$1")"
  [ "$got" = "$2" ] || fail "$1 saved as ${#got} characters \"${got:0:40}...\", not the ${#2} that fit"
}
expect_field name "$(python3 -c 'print("N" * 128, end="")')"
expect_field price 123456
expect_field memo "$(python3 -c 'print("詳" * 256, end="")')"
expect_field category "$(python3 -c 'print("a" + "カ" * 31, end="")')"
shot product-list-after-paste "$list"
echo "paste: every field kept what fits"
