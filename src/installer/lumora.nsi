; LumoraInst.exe: the plug-in's installer. The setup launcher starts it with
; TARGETDIR="<HomePage Builder>\plugins\Lumora"; started alone it asks for the
; folder. It installs the programs, the template set and the read-me, and an
; uninstaller registered with Windows. An upgrade replaces the programs and
; the shipped templates the owner left unchanged and nothing else: the
; profile, catalogue, log, inserted page and the owner's own templates stay
; as they are.
;
; The build passes (makensis -D): VERSION (the project's, x.y or x.y.z),
; STAGE (the staged program folder), ICON (the program's icon) and OUTFILE.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include "template_folders.nsh"
!include "template_files.nsh"
!include "target_dir.nsh"
!include "shipped_templates.nsh"

!define PRODUCT_NAME "ルモラ"
!define PUBLISHER "株式会社ルモラ"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumora"
!define UNINSTALLER "uninstall.exe"

Name "${PRODUCT_NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Lumora"
; An upgrade started alone goes where the last install went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT_NAME} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT_NAME} プラグイン インストーラ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The list of what was installed stays until the owner goes on.
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_UNFINISHPAGE_NOAUTOCLOSE
!define MUI_FINISHPAGE_RUN "$INSTDIR\vitrine.exe"
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT_NAME} を起動する"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\readme.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "お読みください (readme.txt) を表示する"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

; The owner sees where it goes even when the setup launcher chose the folder.
!define MUI_WELCOMEPAGE_TEXT "ルモラ (ホームページ・ビルダーのプラグイン) ${VERSION} を次のフォルダにインストールします。$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\n以前の版がインストールされている場合は、プログラムと変更されていない付属のテンプレートだけを新しくします。商品データ、設定、ログと、追加・変更したテンプレートはそのまま残ります。$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderPageWhenGiven
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

UninstPage custom un.KeepDataPageCreate un.KeepDataPageLeave
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"

Function .onInit
  SetRegView 64
  Call TakeTargetDirArgument
FunctionEnd

Function SkipFolderPageWhenGiven
  ${If} $TargetDirGiven == 1
    Abort
  ${EndIf}
FunctionEnd

Section "${PRODUCT_NAME}" SectionProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  ; The shipped templates the owner did not change go first, so that the
  ; new set takes their place; whatever is left is the owner's and is kept.
  Call RemoveUnchangedTemplates
  SetOverwrite on
  File "${STAGE}/vitrine.exe"
  File "${STAGE}/vitrine-cli.exe"
  File "${STAGE}/readme.txt"
  !insertmacro INSTALL_SHIPPED_TEMPLATES
  File "${STAGE}/${SHIPPED_MANIFEST}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The program keeps the shop's data in its own folder, which is below
  ; Program Files: the users of the computer may change files there.
  nsExec::Exec '"$SYSDIR\icacls.exe" "$INSTDIR" /grant *S-1-5-32-545:(OI)(CI)M /T /Q'
  Pop $0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vitrine.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The uninstaller: the program files go; the shop's data stays unless the
; owner ticks the box (or passes /REMOVEDATA to a silent uninstall).

Var RemoveData
Var RemoveDataBox

Function un.onInit
  SetRegView 64
  StrCpy $RemoveData ${BST_UNCHECKED}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEDATA" $1
  ${IfNot} ${Errors}
    StrCpy $RemoveData ${BST_CHECKED}
  ${EndIf}
FunctionEnd

Function un.KeepDataPageCreate
  !insertmacro MUI_HEADER_TEXT "${PRODUCT_NAME} のアンインストール" "フォルダ $INSTDIR からプログラムを削除します。"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 64u "プログラム (vitrine.exe、vitrine-cli.exe) と、変更されていない付属のテンプレートを削除します。$\r$\n$\r$\nショップのデータ (商品データ product.dat、設定 vitrine.ini、ログ plugin.log、差し込んだページ inserted_page.html、追加・変更したテンプレート) は、下のチェックを付けない限りそのまま残ります。"
  Pop $0
  ${NSD_CreateCheckbox} 0 72u 100% 12u "ショップのデータも含めて、フォルダをすべて削除する"
  Pop $RemoveDataBox
  ${NSD_SetState} $RemoveDataBox $RemoveData
  GetDlgItem $0 $HWNDPARENT 1
  SendMessage $0 ${WM_SETTEXT} 0 "STR:アンインストール"
  nsDialogs::Show
FunctionEnd

Function un.KeepDataPageLeave
  ${NSD_GetState} $RemoveDataBox $RemoveData
FunctionEnd

Section "Uninstall"
  Delete "$INSTDIR\vitrine.exe"
  Delete "$INSTDIR\vitrine-cli.exe"
  Delete "$INSTDIR\readme.txt"
  Call un.RemoveUnchangedTemplates
  Delete "$INSTDIR\${UNINSTALLER}"
  ${If} $RemoveData == ${BST_CHECKED}
    ; Never a drive's root, whatever the folder was.
    StrLen $0 "$INSTDIR"
    ${If} $0 > 3
      RMDir /r "$INSTDIR"
    ${EndIf}
  ${Else}
    RMDir "$INSTDIR"
  ${EndIf}
  ; The entry is this folder's only when it names it: another install may
  ; have taken it since.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
