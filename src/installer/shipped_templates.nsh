; Which shipped templates the owner has left as they came. Every install
; writes a manifest beside the program: one line per shipped template file,
; its SHA-256 in lower-case hex, two blanks and its path below the install
; folder (as sha256sum writes them). A file whose bytes still have the
; recorded checksum is the installer's own and may be replaced or removed;
; any other file under template\ (changed, or added by the owner) is the
; shop's and is never touched. Without a manifest (a folder filled by hand
; from the zip) nothing there is known to be ours, so nothing is removed.

!include LogicLib.nsh

!define SHIPPED_MANIFEST "shipped-templates.sha256"

; The defines of the system's CryptoAPI that the checksum needs.
!define PROV_RSA_AES 24
!define CRYPT_VERIFYCONTEXT 0xF0000000
!define CALG_SHA_256 0x800C
!define HP_HASHVAL 2
!define HASH_CHUNK 65536

; FileSha256 <path>: the SHA-256 of the file in lower-case hex on the stack,
; or "" when it cannot be read. Defined once for the installer and once for
; the uninstaller (prefix "un.").
!macro DEFINE_FILE_SHA256 prefix
Function ${prefix}FileSha256
  Exch $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  Push $R6
  Push $R7
  Push $R8
  Push $R9
  StrCpy $R9 ""
  ClearErrors
  FileOpen $R1 $R0 r
  ${IfNot} ${Errors}
    System::Call 'advapi32::CryptAcquireContextW(*p .R2, p 0, p 0, i ${PROV_RSA_AES}, i ${CRYPT_VERIFYCONTEXT}) i .R3'
    ${If} $R3 <> 0
      System::Call 'advapi32::CryptCreateHash(p R2, i ${CALG_SHA_256}, p 0, i 0, *p .R4) i .R3'
      ${If} $R3 <> 0
        System::Alloc ${HASH_CHUNK}
        Pop $R5
        ; R3 stays non-zero while every chunk was read and hashed.
        ${Do}
          System::Call 'kernel32::ReadFile(p R1, p R5, i ${HASH_CHUNK}, *i .R6, p 0) i .R3'
          ${If} $R3 = 0
          ${OrIf} $R6 = 0
            ${ExitDo}
          ${EndIf}
          System::Call 'advapi32::CryptHashData(p R4, p R5, i R6, i 0) i .R3'
          ${If} $R3 = 0
            ${ExitDo}
          ${EndIf}
        ${Loop}
        ${If} $R3 <> 0
          System::Call 'advapi32::CryptGetHashParam(p R4, i ${HP_HASHVAL}, p R5, *i 32, i 0) i .R3'
        ${EndIf}
        ${If} $R3 <> 0
          StrCpy $R7 0
          ${Do}
            IntPtrOp $R8 $R5 + $R7
            System::Call '*$R8(&i1 .R6)'
            IntOp $R6 $R6 & 0xFF
            IntFmt $R6 "%02x" $R6
            StrCpy $R9 "$R9$R6"
            IntOp $R7 $R7 + 1
          ${LoopUntil} $R7 >= 32
        ${EndIf}
        System::Free $R5
        System::Call 'advapi32::CryptDestroyHash(p R4)'
      ${EndIf}
      System::Call 'advapi32::CryptReleaseContext(p R2, i 0)'
    ${EndIf}
    FileClose $R1
  ${EndIf}
  StrCpy $R0 $R9
  Pop $R9
  Pop $R8
  Pop $R7
  Pop $R6
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd
!macroend

; RemoveUnchangedTemplates: deletes every file the manifest in $INSTDIR lists
; whose bytes still match, the manifest itself, and the template folders left
; empty. What is still there afterwards under template\ is the owner's.
!macro DEFINE_REMOVE_UNCHANGED_TEMPLATES prefix
Function ${prefix}RemoveUnchangedTemplates
  Push $0
  Push $1
  Push $2
  Push $3
  ClearErrors
  FileOpen $0 "$INSTDIR\${SHIPPED_MANIFEST}" r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileRead $0 $1
      ${If} ${Errors}
        ${ExitDo}
      ${EndIf}
      ; "<64 hex digits>  <path>" and the line end
      StrCpy $2 $1 64
      StrCpy $3 $1 "" 66
      ${Do}
        StrCpy $1 $3 1 -1
        ${If} $1 == "$\r"
        ${OrIf} $1 == "$\n"
          StrCpy $3 $3 -1
        ${Else}
          ${ExitDo}
        ${EndIf}
      ${Loop}
      ; Only paths inside the template folder: a damaged manifest must not
      ; reach anything else.
      StrCpy $1 $3 9
      ${If} $1 != "template\"
        ${Continue}
      ${EndIf}
      ${If} ${FileExists} "$INSTDIR\$3"
        Push "$INSTDIR\$3"
        Call ${prefix}FileSha256
        Pop $1
        ${If} $1 != ""
        ${AndIf} $1 == $2
          Delete "$INSTDIR\$3"
        ${EndIf}
      ${EndIf}
    ${Loop}
    FileClose $0
    Delete "$INSTDIR\${SHIPPED_MANIFEST}"
  ${EndIf}
  ; The shipped folders, deepest first, each removed only when empty (the
  ; list is written by the build from the staged set).
  !insertmacro REMOVE_EMPTY_TEMPLATE_FOLDERS
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend

!insertmacro DEFINE_FILE_SHA256 ""
!insertmacro DEFINE_FILE_SHA256 "un."
!insertmacro DEFINE_REMOVE_UNCHANGED_TEMPLATES ""
!insertmacro DEFINE_REMOVE_UNCHANGED_TEMPLATES "un."
