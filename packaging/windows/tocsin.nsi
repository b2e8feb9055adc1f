; Tocsin's setup for Windows: installs the program folder for the user alone, without administrator rights, into
; a folder the user can write, as Tocsin keeps its messages in its program folder.
;   makensis -DVERSION=2.0.6 -DPROGRAM=<program folder> -DFILES=<uninstall list> -DICON=<tocsin.ico>
;            -DOUTFILE=<setup.exe> tocsin.nsi
; /S installs silently, with both entries, or on an upgrade with those the earlier install had.
Unicode true
; The 64-bit stub: the 32-bit one needs a 32-bit Windows layer that a 64-bit Wine may lack.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS Win10

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tocsin"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define PUBLISHER "Tocsin developers"

Name "Tocsin"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tocsin"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Tocsin ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Tocsin"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Tocsin Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\Tocsin.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Tocsin now"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; What an installer adds to the session's end that Tocsin's hidden window takes (WinMessages.nsh names the rest).
!define ENDSESSION_CLOSEAPP 0x1

; EndTocsin: ends every Tocsin that runs from $INSTDIR as the session's end ends it, as the system's restart
; manager asks a program in the way of an installer: its work files go, nothing of the user's is lost. Leaves 1
; on the stack when one was ended, else 0; aborts when one does not end. Another folder's Tocsin runs on.
!macro EndTocsin un
Function ${un}EndTocsin
    Push $0
    Push $1
    Push $2
    Push $3
    Push $4
    Push $5
    StrCpy $5 0
    StrCpy $0 0
    ${Do}
        ; The next of Tocsin's hidden windows after $0, among the top-level windows.
        FindWindow $0 "TocsinSessionEnd" "" 0 $0
        ${IfThen} $0 = 0 ${|} ${ExitDo} ${|}
        System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1) i'
        ; SYNCHRONIZE and PROCESS_QUERY_LIMITED_INFORMATION: enough to read its path and wait for its end.
        System::Call 'kernel32::OpenProcess(i 0x101000, i 0, i r1) p .r2'
        ${If} $2 P<> 0
            StrCpy $4 1024
            System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r3, *i r4) i .r1'
            ; StrCmp is blind to case, as Windows' names are.
            ${If} $1 <> 0
            ${AndIf} $3 == "$INSTDIR\Tocsin.exe"
                DetailPrint "Ending the running Tocsin"
                SendMessage $0 ${WM_QUERYENDSESSION} 0 ${ENDSESSION_CLOSEAPP} $1 /TIMEOUT=10000
                SendMessage $0 ${WM_ENDSESSION} 1 ${ENDSESSION_CLOSEAPP} $1 /TIMEOUT=10000
                System::Call 'kernel32::WaitForSingleObject(p r2, i 30000) i .r1'
                System::Call 'kernel32::CloseHandle(p r2)'
                ${If} $1 <> 0
                    MessageBox MB_ICONSTOP "Tocsin does not end. Exit it from its icon's menu and try again." /SD IDOK
                    Abort
                ${EndIf}
                StrCpy $5 1
                ; Its window is gone with it: the search starts again from the first.
                StrCpy $0 0
            ${Else}
                System::Call 'kernel32::CloseHandle(p r2)'
            ${EndIf}
        ${EndIf}
    ${Loop}
    StrCpy $0 $5
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd
!macroend
!insertmacro EndTocsin ""
!insertmacro EndTocsin "un."

; 1 when a running Tocsin was ended for the new one.
Var WasRunning

Section "Tocsin" SecProgram
    SectionIn RO
    Call EndTocsin
    Pop $WasRunning
    SetOutPath "$INSTDIR"
    File /r "${PROGRAM}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tocsin"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tocsin.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Start menu entry" SecMenu
    CreateShortcut "$SMPROGRAMS\Tocsin.lnk" "$INSTDIR\Tocsin.exe" "" "$INSTDIR\Tocsin.exe" 0 SW_SHOWNORMAL "" \
        "Tocsin, a reminder in the tray"
SectionEnd

; A reminder that is not running reminds nobody: ticked unless an earlier install was told otherwise.
Section "Start Tocsin when I log in" SecLogin
    WriteRegStr HKCU "${RUN_KEY}" "Tocsin" '"$INSTDIR\Tocsin.exe"'
SectionEnd

Section "-Started again"
    ; The Tocsin that was ended for the new one runs again, from the program folder it reads.
    ${If} $WasRunning = 1
        SetOutPath "$INSTDIR"
        Exec '"$INSTDIR\Tocsin.exe"'
    ${EndIf}
    ${IfNot} ${SectionIsSelected} ${SecMenu}
        Delete "$SMPROGRAMS\Tocsin.lnk"
    ${EndIf}
    ${IfNot} ${SectionIsSelected} ${SecLogin}
        DeleteRegValue HKCU "${RUN_KEY}" "Tocsin"
    ${EndIf}
SectionEnd

; The Tocsin that was ended runs again already: no second start to offer.
Function FinishShow
    ${If} $WasRunning = 1
        ${NSD_Uncheck} $mui.FinishPage.Run
        ShowWindow $mui.FinishPage.Run ${SW_HIDE}
    ${EndIf}
FunctionEnd

Function .onInit
    ; An earlier install keeps its choices: what it left out stays out.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        ReadRegStr $1 HKCU "${RUN_KEY}" "Tocsin"
        ${IfThen} $1 == "" ${|} !insertmacro UnselectSection ${SecLogin} ${|}
        ${IfNot} ${FileExists} "$SMPROGRAMS\Tocsin.lnk"
            !insertmacro UnselectSection ${SecMenu}
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Call un.EndTocsin
    Pop $0
    !include "${FILES}"
    ; Tocsin's work files, which it deletes itself at its end.
    Delete "$INSTDIR\Temp"
    Delete "$INSTDIR\Timerfile"
    Delete "$INSTDIR\uninstall.exe"
    Delete "$SMPROGRAMS\Tocsin.lnk"
    ReadRegStr $0 HKCU "${RUN_KEY}" "Tocsin"
    ${If} $0 == '"$INSTDIR\Tocsin.exe"'
        DeleteRegValue HKCU "${RUN_KEY}" "Tocsin"
    ${EndIf}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; The user's message files and the date form they are written in stay, and with them the folder.
    RMDir "$INSTDIR"
    ${If} ${FileExists} "$INSTDIR\*.*"
        DetailPrint "Your messages stay in $INSTDIR"
        MessageBox MB_ICONINFORMATION "Tocsin is removed. Your messages stay in $INSTDIR (the .tcn files, with Dateform)." /SD IDOK
    ${EndIf}
SectionEnd
