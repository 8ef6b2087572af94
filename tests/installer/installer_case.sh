#!/usr/bin/env bash
# installer_case.sh <case> <folder> <LumoraInst.exe> <setup.exe> <window_probe.exe> <command_line_run.exe> <stage> <version> <screenshots>
#
# Runs the plug-in's installer LumoraInst.exe under Wine, inside a session of
# its own with a window manager (scripts/windows/session.sh), as a shop owner
# meets it, and checks what it left on disk and in the registry. <folder> is
# the host editor's folder as the registry holds it: "plain" (C:\HPB8) or
# "japanese" (blanks and Japanese, ending in a backslash, so that the
# launcher's argument holds a doubled one). <stage> holds the files the
# installer ships, <version> the version it must register.
#
# Cases:
#   silent_install          LumoraInst.exe /S TARGETDIR="..."
#   upgrade                 a second install over a folder in use by a shop
#   upgrade_killed_midway   the same, killed once the new program is in place,
#                           then started again
#   uninstall_keeps_data    the registered uninstaller, silent
#   uninstall_removes_data  the same with /REMOVEDATA (the box ticked)
#   clicked_through         setup.exe, the installer's pages and the
#                           uninstaller clicked through, the installed
#                           program started from the last page
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/installer_session.sh"

case_name="$1"
folder_kind="$2"
installer="$3"
setup="$4"
WINDOW_PROBE="$5"
COMMAND_LINE_RUN="$6"
stage="$7"
version="$8"
SHOTS="$9"

in_session
for program in "$installer" "$setup" "$WINDOW_PROBE" "$COMMAND_LINE_RUN"; do
  [ -f "$program" ] || fail "$program is missing: scripts/build-windows.sh builds it"
done

editor_key='HKLM\SOFTWARE\IBM\HomePage Builder\8.0'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumora'
case "$folder_kind" in
  plain)
    top='C:\HPB8'
    target='C:\HPB8\plugins\Lumora'
    ;;
  japanese)
    top='C:\Program Files (x86)\IBM\ホームページ・ビルダー8\'
    target='C:\Program Files (x86)\IBM\ホームページ・ビルダー8\plugins\Lumora'
    ;;
  *) fail "unknown folder $folder_kind" ;;
esac
# What the setup launcher passes: the value as read, then \plugins\Lumora.
argument="TARGETDIR=\"$top\\plugins\\Lumora\""

dist="$(unix_path 'C:\dist')"
mkdir -p "$dist"
cp "$installer" "$setup" "$dist/"
installed="$(unix_path "$target")"

program_files=(vitrine.exe vitrine-cli.exe readme.txt)
shipped_templates=()
while IFS= read -r file; do
  shipped_templates+=("$file")
done < <(cd "$stage" && find template -type f | sort)

install_silently() {
  run_command_line 120 "C:\\dist\\LumoraInst.exe /S $argument" || fail "the silent install ended with $?"
  wait_for_wineserver
}

# The registered uninstaller, started as Apps starts it: its command line
# from the registry.
uninstall_command() {
  local command
  command="$(registry_value "$uninstall_key" UninstallString)"
  [ -n "$command" ] || fail "no UninstallString in $uninstall_key"
  printf '%s' "$command"
}

expect_installed() {
  local file
  for file in "${program_files[@]}" "${shipped_templates[@]}"; do
    cmp -s "$stage/$file" "$installed/$file" || fail "$file is not the shipped one in $installed"
  done
  [ -f "$installed/uninstall.exe" ] || fail "no uninstaller in $installed"
  expect_registry DisplayName "ルモラ"
  expect_registry DisplayVersion "$version"
  expect_registry Publisher "株式会社ルモラ"
  expect_registry InstallLocation "$target"
  expect_registry DisplayIcon "$target\\vitrine.exe,0"
  expect_registry UninstallString "\"$target\\uninstall.exe\""
}

expect_registry() {
  local got
  got="$(registry_value "$uninstall_key" "$1")"
  [ "$got" = "$2" ] || fail "the uninstall entry's $1 is [$got], not [$2]"
}

# A shop at work in the installed folder: a catalogue written by the
# installed command line, a profile, a log, the last inserted page, one
# shipped template changed and one of the owner's own.
SHOP_FILES=(product.dat vitrine.ini plugin.log inserted_page.html template/product/list_item.html template/product/9.xml)
put_shop_data() {
  printf 'id,name,price\nA-1,煎茶 100g,800\nA-2,抹茶 30g,1200\nB-7,湯のみ,1500\n' >"$WORK/catalogue.csv"
  cp "$WORK/catalogue.csv" "$(unix_path 'C:\dist\catalogue.csv')"
  wine_logged 60 wine "$target\\vitrine-cli.exe" import-csv --encoding utf-8 'C:\dist\catalogue.csv' ||
    fail "the installed vitrine-cli.exe could not write the catalogue"
  [ "$(stat -c %s "$installed/product.dat")" = $((3 * 1268)) ] || fail "the catalogue does not hold three products"
  printf '[Tessera]\r\nAccount=1\r\nUserID=shop-42\r\n[Splash]\r\nStartup=0\r\n' >"$installed/vitrine.ini"
  printf '2027/01/02 10:00:00 : ページ更新を開始します\r\n' | iconv -f UTF-8 -t CP932 >"$installed/plugin.log"
  printf '<html><body>店の新着</body></html>\r\n' | iconv -f UTF-8 -t CP932 >"$installed/inserted_page.html"
  printf '<!-- 店主が書き換えた -->\r\n' | iconv -f UTF-8 -t CP932 >>"$installed/template/product/list_item.html"
  cp "$installed/template/product/1.xml" "$installed/template/product/9.xml"
  printf '<!-- my own -->' >>"$installed/template/product/9.xml"
  mkdir -p "$WORK/shop"
  local file
  for file in "${SHOP_FILES[@]}"; do
    mkdir -p "$WORK/shop/$(dirname "$file")"
    cp "$installed/$file" "$WORK/shop/$file"
  done
}

expect_shop_data_kept() {
  local file
  for file in "${SHOP_FILES[@]}"; do
    cmp -s "$WORK/shop/$file" "$installed/$file" || fail "the shop's $file changed or went"
  done
}

# Program files gone, shipped templates the owner did not change gone, the
# uninstall entry gone.
expect_program_removed() {
  local file
  for file in "${program_files[@]}" uninstall.exe shipped-templates.sha256; do
    [ ! -e "$installed/$file" ] || fail "$file is still in $installed"
  done
  for file in "${shipped_templates[@]}"; do
    [ "$file" = template/product/list_item.html ] && continue
    [ ! -e "$installed/$file" ] || fail "the unchanged $file is still there"
  done
  [ -z "$(registry_value "$uninstall_key" DisplayName)" ] || fail "the uninstall entry is still registered"
}

# As an older version left the folder: other program bytes, and a shipped
# template that the new version changes (the manifest records the old bytes,
# so the owner did not change it).
age_installation() {
  local file old_sum
  for file in vitrine.exe vitrine-cli.exe; do
    printf 'an older %s' "$file" >"$installed/$file"
  done
  printf '<older/>' >"$installed/template/page/1.xml"
  old_sum="$(sha256sum "$installed/template/page/1.xml" | cut -d' ' -f1)"
  sed -i "s|^[0-9a-f]\{64\}  template\\\\page\\\\1.xml|$old_sum  template\\\\page\\\\1.xml|" \
    "$installed/shipped-templates.sha256"
  grep -q "^$old_sum  template.page.1.xml" "$installed/shipped-templates.sha256" || fail "could not age the manifest"
}

expect_upgraded() {
  local file
  expect_shop_data_kept
  cmp -s "$stage/template/page/1.xml" "$installed/template/page/1.xml" ||
    fail "the unchanged shipped template page/1.xml was not replaced by the new one"
  for file in "${program_files[@]}"; do
    cmp -s "$stage/$file" "$installed/$file" || fail "$file was not replaced by the new one"
  done
}

case "$case_name" in
  silent_install)
    install_silently
    expect_installed
    echo "installed silently into $target"
    ;;

  upgrade)
    install_silently
    put_shop_data
    age_installation
    install_silently
    expect_upgraded
    echo "upgraded $target: programs new, the shop's files byte for byte as they were"
    ;;

  upgrade_killed_midway)
    install_silently
    put_shop_data
    age_installation
    # Killed once the new vitrine.exe is in place: the unchanged templates
    # are gone by then and the new set is on its way.
    run_command_line 120 "C:\\dist\\LumoraInst.exe /S $argument" &
    upgrade_job=$!
    for _ in $(seq 600); do
      cmp -s "$stage/vitrine.exe" "$installed/vitrine.exe" && break
      sleep 0.05
    done
    wine_logged 20 wineserver -k || true
    wait "$upgrade_job" || true
    in_place=0
    for file in "${shipped_templates[@]}"; do
      cmp -s "$stage/$file" "$installed/$file" && in_place=$((in_place + 1))
    done
    echo "killed with $in_place of ${#shipped_templates[@]} new templates in place"
    expect_shop_data_kept
    # Started again, it finishes the job.
    install_silently
    expect_upgraded
    echo "an upgrade of $target killed midway lost nothing, and the next one completed it"
    ;;

  uninstall_keeps_data | uninstall_removes_data)
    install_silently
    put_shop_data
    command="$(uninstall_command) /S"
    [ "$case_name" = uninstall_removes_data ] && command="$command /REMOVEDATA"
    run_command_line 60 "$command" || fail "the uninstaller ended with $?"
    # The uninstaller goes on from a copy of itself in the temporary folder.
    wait_for_wineserver
    if [ "$case_name" = uninstall_keeps_data ]; then
      expect_program_removed
      expect_shop_data_kept
      echo "uninstalled from $target; the shop's data is still there"
    else
      [ ! -e "$installed" ] || fail "$installed is still there: $(cd "$installed" && find . | head)"
      [ -z "$(registry_value "$uninstall_key" DisplayName)" ] || fail "the uninstall entry is still registered"
      echo "uninstalled from $target with the shop's data"
    fi
    ;;

  clicked_through)
    wine_logged 60 wine reg add "$editor_key" /v Top /d "$top" /reg:32 /f || fail "reg add Top failed"
    # The launcher starts the installer and ends without waiting for it.
    (cd "$dist" && wine_logged 60 wine setup.exe) || fail "setup.exe ended with $?"
    setup_caption="ルモラ セットアップ"
    # The pages after the first add their (blank) subcaption to the title.
    page_caption="$setup_caption "
    probe "$setup_caption"
    expect_text "ルモラ セットアップへようこそ"
    shoot "installer-$folder_kind-1-welcome"
    # Enter on the welcome page: its default button, 次へ. The folder page
    # is not shown, the launcher having named the folder.
    timeout 10 xdotool key Return || fail "could not press Enter"
    wait_for_control "$page_caption" Button "次へ" Static "インストールに成功しました"
    [ -f "$installed/vitrine.exe" ] || fail "vitrine.exe is not in $installed after the install page"
    shoot "installer-$folder_kind-2-installed"
    click_control Button "次へ"
    # The same window, its next page.
    wait_for_control "$page_caption" Static "ルモラ セットアップの完了" Button "ルモラ を起動する"
    shoot "installer-$folder_kind-3-finish"
    # 完了 with "ルモラ を起動する" ticked, as the page offers it: the
    # installed program starts, a shop without an account meeting the
    # start-up guide first.
    click_control Button "完了"
    guide_caption="すべてはウェブショップ成功のためにルモラのサービス群"
    probe "$guide_caption"
    shoot "installer-$folder_kind-4-startup-guide"
    # The launcher is open behind the guide: its buttons are reachable once
    # the guide has gone.
    click_to_close "$guide_caption" Button "次へ"
    probe "ルモラ"
    expect_text "商品の登録"
    expect_text "基本設定"
    shoot "installer-$folder_kind-5-launcher"
    click_control Button "終了"
    # Under load Wine can spend a first click on bringing the window to the
    # front; the program still running 20 s later gets a second one, said so.
    if ! wine_logged 20 wineserver -w; then
      echo "the program did not end 20 s after the click on 終了; clicking it again"
      probe "ルモラ"
      click_control Button "終了"
      # What the screen shows, the windows and the processes, when even that
      # is not taken.
      if ! wine_logged 60 wineserver -w; then
        shoot "installer-$folder_kind-6-not-ended"
        gone_within "(no such window)" 1 || true
        fail "the program did not end after two clicks on 終了; windows: $(cat "$REPORT" 2>/dev/null);" \
          "processes: $(prefix_processes)"
      fi
    fi
    wait_for_wineserver
    expect_installed

    # The uninstaller, from the entry Apps lists, with the shop at work.
    put_shop_data
    run_command_line 60 "$(uninstall_command)" || fail "the uninstaller could not be started"
    uninstall_caption="ルモラ アンインストール"
    probe "$uninstall_caption"
    expect_text "ショップのデータも含めて、フォルダをすべて削除する"
    [ "$folder_kind" = japanese ] && click_control Button "ショップのデータも含めて"
    shoot "uninstaller-$folder_kind-1-keep-data"
    click_control Button "アンインストール"
    wait_for_control "$uninstall_caption " Button "閉じる" Static "アンインストールに成功しました"
    shoot "uninstaller-$folder_kind-2-done"
    click_control Button "閉じる"
    wait_for_wineserver
    if [ "$folder_kind" = japanese ]; then
      [ ! -e "$installed" ] || fail "the box was ticked, but $installed is still there"
      [ -z "$(registry_value "$uninstall_key" DisplayName)" ] || fail "the uninstall entry is still registered"
    else
      expect_program_removed
      expect_shop_data_kept
    fi
    echo "clicked through setup, the installer, the program and the uninstaller in $target"
    ;;

  *)
    fail "unknown case $case_name"
    ;;
esac
