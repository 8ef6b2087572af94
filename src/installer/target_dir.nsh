; The install folder from the command line. The setup launcher starts the
; installer with one argument, TARGETDIR="<folder>", where <folder> is the
; host editor's folder with \plugins\Lumora appended as read from the
; registry: it may hold blanks and Japanese, and a doubled backslash where
; the registry value ended with one.

!include LogicLib.nsh
!include FileFunc.nsh

; 1 when the command line named a usable folder; the folder page is then
; left out.
Var TargetDirGiven

; Collapses doubled backslashes (keeping a leading \\ of a network path) and
; drops a trailing one, so that the folder is written the same way in the
; registry and the uninstaller whatever the registry value ended with.
; In and out: the top of the stack.
Function NormaliseFolder
  Exch $0
  Push $1
  Push $2
  Push $3
  StrCpy $1 ""
  StrCpy $2 0
  ${Do}
    StrCpy $3 $0 1 $2
    ${If} $3 == ""
      ${ExitDo}
    ${EndIf}
    ${If} $3 == "/"
      StrCpy $3 "\"
    ${EndIf}
    ${If} $3 == "\"
    ${AndIf} $2 > 1
    ${AndIf} $1 != ""
      StrCpy $3 $1 1 -1
      ${If} $3 == "\"
        IntOp $2 $2 + 1
        ${Continue}
      ${EndIf}
      StrCpy $3 "\"
    ${EndIf}
    StrCpy $1 "$1$3"
    IntOp $2 $2 + 1
  ${Loop}
  ; C:\ keeps its backslash; C:\x\ loses it.
  StrLen $2 $1
  ${If} $2 > 3
    StrCpy $3 $1 1 -1
    ${If} $3 == "\"
      StrCpy $1 $1 -1
    ${EndIf}
  ${EndIf}
  StrCpy $0 $1
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Sets $INSTDIR and $TargetDirGiven from a TARGETDIR= argument: quoted up to
; the closing quote, or unquoted up to the next blank. A folder that is not
; absolute (a drive or a network path) is put on the folder page for the
; owner to correct instead of being installed into blindly.
Function TakeTargetDirArgument
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $TargetDirGiven 0
  ${GetParameters} $0
  StrLen $1 $0
  StrCpy $2 0
  StrCpy $4 ""
  ${Do}
    ${If} $2 >= $1
      ${ExitDo}
    ${EndIf}
    StrCpy $3 $0 10 $2
    ${If} $3 == "TARGETDIR="
      ; only as a word of its own, not inside another argument
      StrCpy $3 ""
      ${If} $2 > 0
        IntOp $3 $2 - 1
        StrCpy $3 $0 1 $3
      ${EndIf}
      ${If} $3 == ""
      ${OrIf} $3 == " "
        IntOp $2 $2 + 10
        StrCpy $3 $0 1 $2
        ${If} $3 == '"'
          IntOp $2 $2 + 1
          StrCpy $4 $0 "" $2
          Push $4
          Push '"'
          Call CutAt
          Pop $4
        ${Else}
          StrCpy $4 $0 "" $2
          Push $4
          Push " "
          Call CutAt
          Pop $4
        ${EndIf}
        ${ExitDo}
      ${EndIf}
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
  ${If} $4 != ""
    Push $4
    Call NormaliseFolder
    Pop $4
    StrCpy $INSTDIR $4
    StrCpy $3 $4 1 1
    StrCpy $1 $4 2
    ${If} $3 == ":"
    ${OrIf} $1 == "\\"
      StrCpy $TargetDirGiven 1
    ${EndIf}
  ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; The text under the top of the stack up to the first of the character on
; the top, or whole: Push <text>, Push <character>, Call CutAt, Pop <result>.
Function CutAt
  Exch $1
  Exch
  Exch $0
  Push $2
  Push $3
  StrCpy $2 0
  ${Do}
    StrCpy $3 $0 1 $2
    ${If} $3 == ""
    ${OrIf} $3 == $1
      ${ExitDo}
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
  StrCpy $0 $0 $2
  Pop $3
  Pop $2
  Exch $0
  Exch
  Pop $1
FunctionEnd
