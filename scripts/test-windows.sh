#!/usr/bin/env bash
# Runs the tests of the Windows build (scripts/build-windows.sh) under Wine:
# CTest label "windows" in build/windows/cross. One Wine server and prefix
# serve the whole run, on a virtual display of its own that the display tests
# take in turn. Arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"
win="$build/windows"
source "$root/scripts/xvfb.sh"
source "$root/scripts/windows/wine_session.sh"
unset DISPLAY
start_xvfb
trap 'stop_wine_server; kill "$XVFB_PID" 2>/dev/null || true' EXIT
start_wine_server "$win/wineprefix"
# Cases not yet made to hold on Windows, left out by name until they are:
# - picture paths: the expected targets and local sources are written with
#   POSIX separators and roots; Windows gives its own (backslashes, drives);
# - the template folder: the case-blind lookup is the POSIX one (Windows'
#   file system ignores case itself, and the paths stay as written), and a
#   thumbnail made unreadable;
# - EUC-JP pages: Windows' code page 20932 has neither the NEC row 13 (①, ㈱,
#   №) nor the IBM extensions (纊) that EUC-JP-MS and the browsers have, so
#   such characters are refused there (reported, never written wrongly);
# - the paint count of a window that invalidates itself while it paints,
#   which Wine's message loop does not settle as GTK's does.
pending=(
  'PictureSource\.LocalSources' 'PictureSource\.TargetBesideThePage'
  'PictureCopy\.TargetThatCannotBeCreatedIsAFileError' 'PictureInRun\.TargetOutsideThePickedFolderIsNotCreated'
  'BlockUpdate\.PictureOutsideTheSiteFolderIsNotedAndNotCopied' 'PagePreviewTest\.TellsWhatTheUpdateWouldWriteAndTouchesNothing'
  'TemplateFiles\.FolderNamesAreMatchedWithoutRegardToCase'
  'TemplateFiles\.UnreadableDescriptorOrThumbnailListsTheTemplateWithoutThumbnail'
  'TemplateSelectDlgTest\.PreviewOpensTheSamplePageOfTheShownKind'
  'WxPaintTest\.PaintHandlerThatRaisesAndDrawsSettles'
  'ShiftJisToPage\.WritesTheProgramsTextInEachEncoding' 'ShiftJisToPage\.RefusesInEucJpWhatBrowsersWouldMisread'
  'Encodings/PageInItsEncoding\.IsRewrittenInItsOwnEncoding/EucJpDeclared'
)
exclude="$(IFS='|'; echo "${pending[*]}")"
echo "Windows tests left out until they hold there: ${#pending[@]} (see scripts/test-windows.sh)"
cd "$win/cross"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 -L windows -E "^($exclude)( |\$)" "$@"
cd "$root"
# The program itself, started from its program folder: the launcher and a
# dialog filled in from the shop profile.
bash "$root/scripts/windows/program_screenshots.sh" "$win/program" "$win/wineprefix" "$win/screenshots"
