; The QORM installer for one Windows architecture. scripts/package makes it with FORMATS, a file it
; writes from the folder the zip holds: for each format of the package Install_<format> and
; Remove_<format> (its files into a folder, and out again) and PRODUCT_<format> (its file or
; bundle), and FormatSections and RemoveFormats, which take the formats in the build's order.
;
;   makensis -DVERSION=1.0 -DVERSION4=1.0.0.0 -DARCH=win64 -DHOMEPAGE=https://... -DICON=icon.ico
;            -DFORMATS=formats.nsh -DOUTFILE=qorm-1.0-win64-setup.exe qorm.nsi
;
; Run silently (/S) it installs every format: the VST 2.4 plug-in into the folder hosts record in the
; registry (else the usual one), and the 32-bit installer on 64-bit Windows answers its question
; with yes, since whoever runs it silently has chosen the 32-bit package.

Unicode true
!if ${ARCH} == win64
  Target amd64-unicode
  !define BITS 64-bit
  !define PROGRAM_FILES $PROGRAMFILES64
  !define COMMON_FILES $COMMONFILES64
!else
  !define BITS 32-bit
  !define PROGRAM_FILES $PROGRAMFILES32
  !define COMMON_FILES $COMMONFILES32
!endif

!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh
!include Sections.nsh
!include MUI2.nsh

; One key per architecture: a 32-bit installer's registry view puts it apart from the 64-bit one.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QORM"
; The folder VST 2.4 hosts record for plug-ins, in the registry view of their own architecture.
!define VST_KEY "Software\VST"
!define SHORTCUT "$SMPROGRAMS\QORM (${BITS}).lnk"

Name "QORM ${VERSION} (${BITS})"
BrandingText "QORM ${VERSION} (${BITS})"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
InstallDir "${PROGRAM_FILES}\QORM"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

Var Vst2Dir

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!include "${FORMATS}"
!ifmacrodef Install_vst2
  !define MUI_PAGE_CUSTOMFUNCTION_PRE SkipUnlessVst2
  !define MUI_PAGE_HEADER_TEXT "VST 2.4 plug-in folder"
  !define MUI_PAGE_HEADER_SUBTEXT "Where your VST 2.4 hosts look for plug-ins."
  !define MUI_DIRECTORYPAGE_TEXT_TOP "The VST 2.4 plug-in goes into the folder your hosts scan for VST 2 plug-ins. Offered here: the folder an earlier installation used, else the one your hosts recorded, else the usual one. Choose another if your host scans another."
  !define MUI_DIRECTORYPAGE_TEXT_DESTINATION "VST 2.4 plug-in folder"
  !define MUI_DIRECTORYPAGE_VARIABLE $Vst2Dir
  !insertmacro MUI_PAGE_DIRECTORY
!endif
!define MUI_PAGE_HEADER_TEXT "Program folder"
!define MUI_PAGE_HEADER_SUBTEXT "Where the standalone host and the uninstaller go."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

VIProductVersion ${VERSION4}
VIFileVersion ${VERSION4}
VIAddVersionKey ProductName "QORM"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey FileDescription "QORM ${VERSION} installer (${BITS})"
VIAddVersionKey LegalCopyright "The QORM developers"

Function .onInit
  SetShellVarContext all
  !if ${ARCH} == win64
    SetRegView 64
  !else
    ${If} ${RunningX64}
    ${AndIfNot} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION "This installer holds the 32-bit plug-ins and host, which only 32-bit hosts load; this Windows is 64-bit, and its 64-bit hosts need the 64-bit installer.$\n$\nInstall the 32-bit files into the 32-bit folders (${PROGRAM_FILES})?" /SD IDYES IDYES`
      Abort
    ${EndIf}
  !endif
  ; The folder an earlier installation used, else the one hosts recorded, else the usual one.
  ReadRegStr $Vst2Dir HKLM "${UNINSTALL_KEY}" "vst2Folder"
  ${If} $Vst2Dir == ""
    ReadRegStr $Vst2Dir HKLM "${VST_KEY}" "VSTPluginsPath"
  ${EndIf}
  ${If} $Vst2Dir == ""
    StrCpy $Vst2Dir "${PROGRAM_FILES}\VSTPlugins"
  ${EndIf}
  ; A folder recorded with a backslash at its end is the same folder.
  StrCpy $0 $Vst2Dir "" -1
  ${IfThen} $0 == "\" ${|} StrCpy $Vst2Dir $Vst2Dir -1 ${|}
FunctionEnd

; MakeFolder NAME FOLDER: makes FOLDER and whatever folders above it are missing, and records the
; outermost one it made in the uninstall key as NAME (nothing when FOLDER was there already).
!macro MakeFolder NAME FOLDER
  StrCpy $R0 ""
  StrCpy $R1 "${FOLDER}"
  ${DoUntil} ${FileExists} "$R1\*.*"
    StrCpy $R0 $R1
    ${GetParent} $R1 $R1
    ${IfThen} $R1 == "" ${|} ${ExitDo} ${|}
  ${Loop}
  ${If} $R0 != ""
    WriteRegStr HKLM "${UNINSTALL_KEY}" "${NAME}" "$R0"
  ${EndIf}
  CreateDirectory "${FOLDER}"
!macroend

; RemoveFolder OUTERMOST FOLDER: removes FOLDER and the folders above it up to OUTERMOST, as
; MakeFolder made them, each only while it is empty; nothing when OUTERMOST is empty.
!macro RemoveFolder OUTERMOST FOLDER
  StrCpy $R0 "${OUTERMOST}"
  StrCpy $R1 "${FOLDER}"
  ${If} $R0 != ""
    ${Do}
      RMDir $R1
      ${IfThen} $R1 == $R0 ${|} ${ExitDo} ${|}
      ${GetParent} $R1 $R1
      ${IfThen} $R1 == "" ${|} ${ExitDo} ${|}
    ${Loop}
  ${EndIf}
!macroend

; An earlier installation of this architecture goes first, through its own uninstaller, so nothing
; of it stays behind wherever it went.
Section "-earlier installation"
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} ${FileExists} "$0\uninstall.exe"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallFolderMade"
    ; Run in place (_?=) so that it ends before this goes on; it cannot delete itself there.
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    !insertmacro RemoveFolder "$1" "$0"
  ${EndIf}
SectionEnd

; The program folder with the uninstaller, and the entry in the list of installed programs.
Section "-registration"
  !insertmacro MakeFolder InstallFolderMade "$INSTDIR"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "QORM ${VERSION} (${BITS})"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "QORM"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\uninstall.exe"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size of the selected sections, in KiB.
  StrCpy $0 0
  StrCpy $1 0
  ${Do}
    ClearErrors
    SectionGetFlags $1 $2
    ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
    ${If} ${SectionIsSelected} $1
      SectionGetSize $1 $2
      IntOp $0 $0 + $2
    ${EndIf}
    IntOp $1 $1 + 1
  ${Loop}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; FormatSection ID TITLE FOLDER: the section of one format. It installs the format's files into
; FOLDER and records in the uninstall key where they went and which folders were made for them.
!macro FormatSection ID TITLE FOLDER
  Section "${TITLE}" sec_${ID}
    !insertmacro MakeFolder "${ID}FolderMade" "${FOLDER}"
    !insertmacro Install_${ID} "${FOLDER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "${ID}Folder" "${FOLDER}"
  SectionEnd
!macroend

; Each format's section: what the components page calls it and the folder it goes into.
!macro Section_vst2
  !insertmacro FormatSection vst2 "VST 2.4 plug-in" "$Vst2Dir"
!macroend
!macro Section_clap
  !insertmacro FormatSection clap "CLAP plug-in" "${COMMON_FILES}\CLAP"
!macroend
!macro Section_vst3
  !insertmacro FormatSection vst3 "VST 3 plug-in" "${COMMON_FILES}\VST3"
!macroend
!macro Section_standalone
  !insertmacro FormatSection standalone "Standalone host" "$INSTDIR"
!macroend
!insertmacro FormatSections

!ifmacrodef Install_standalone
  Section "-start menu entry"
    ${If} ${SectionIsSelected} ${sec_standalone}
      CreateShortcut "${SHORTCUT}" "$INSTDIR\${PRODUCT_standalone}"
      WriteRegStr HKLM "${UNINSTALL_KEY}" "Shortcut" "${SHORTCUT}"
      WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PRODUCT_standalone}"
    ${EndIf}
  SectionEnd
!endif

!ifmacrodef Install_vst2
  Function SkipUnlessVst2
    ${IfNot} ${SectionIsSelected} ${sec_vst2}
      Abort
    ${EndIf}
  FunctionEnd
!endif

Function un.onInit
  SetShellVarContext all
  !if ${ARCH} == win64
    SetRegView 64
  !endif
FunctionEnd

; RemoveFormat ID: removes what the format's section installed, from where the uninstall key says
; it went, and the folders the section made for it where nothing else is in them now.
!macro RemoveFormat ID
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "${ID}Folder"
  ${If} $0 != ""
    !insertmacro Remove_${ID} "$0"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "${ID}FolderMade"
    !insertmacro RemoveFolder "$1" "$0"
  ${EndIf}
!macroend

Section Uninstall
  !insertmacro RemoveFormats
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "Shortcut"
  ${If} $0 != ""
    Delete "$0"
  ${EndIf}
  Delete "$INSTDIR\uninstall.exe"
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallFolderMade"
  !insertmacro RemoveFolder "$1" "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
