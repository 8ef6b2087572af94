#pragma once
// What tests do with the real windows of the wxWidgets peer: look at controls,
// act on them as the user would, run the event loop, answer message boxes and
// take screenshots. The program does not use these; like the peer itself they
// need no wxWidgets header.

#include "ui/ui_peer.h"

#include <functional>
#include <string>

// What a test can learn about a real window.
struct WxControlInfo {
    bool exists = false;
    int windowId = 0;      // the toolkit's id: the control's number when it has one
    std::string className; // the toolkit's class, e.g. "wxButton"
    std::string textUtf8;  // label or value
    Rect rect;             // pixels in the dialog's client area
    bool shown = false;
    bool enabled = false;
};

// The control made from the template's control at `templateIndex`.
WxControlInfo InspectWxControl(IDialogWindow* window, int templateIndex);
// The dialog's caption and client size.
std::string WxDialogCaptionUtf8(IDialogWindow* window);
// The innermost dialog window running modally, or nothing.
IDialogWindow* WxTopModalWindow();
// Handles pending events until `milliseconds` have passed.
void WxProcessEventsFor(int milliseconds);
// Asks the dialog to paint and handles events until it has, or until
// `timeoutMilliseconds` have passed; says whether it painted. What a dialog
// shows first may be set up by its first paint, which on a busy machine comes
// long after the window opened.
bool WxWaitForPaint(IDialogWindow* window, int timeoutMilliseconds);
// Runs `action` from the event loop, once the current events are handled
// (used to act inside a modal run).
void WxCallAfter(const std::function<void()>& action);
// Runs `action` from the event loop after `milliseconds`.
void WxCallLater(int milliseconds, const std::function<void()>& action);
// Acts on a real control as the user would: a click on a button, check box,
// radio button or picture; typing a whole new text into an edit box (UTF-8,
// so that characters Shift-JIS cannot hold can be tried).
void WxClick(IDialogWindow* window, int controlId);
void WxTypeText(IDialogWindow* window, int controlId, const std::string& utf8Text);
// A click on a list view's row, as the user's: that row alone is selected
// and focused.
void WxClickListRow(IDialogWindow* window, int controlId, int row);
// A click on the tab at `index` of a tab control.
void WxClickTab(IDialogWindow* window, int controlId, int index);
// A scroll bar request as the toolkit delivers it: the thumb has already
// moved by the step (one line, one page, or where the user dragged it to,
// `dragTo`) when the dialog hears of it.
void WxScrollAsUser(IDialogWindow* window, int controlId, ScrollRequest request, int dragTo = 0);
// A key pressed in the dialog, as its key hook receives it.
enum class WxTestKey { enter, escape };
void WxPressKey(IDialogWindow* window, WxTestKey key);
// Answers the message box on the screen (OK or Cancel) and returns its
// caption and text, UTF-8, joined by a line feed; empty when none is open.
std::string WxAnswerMessageBox(bool ok);
// The wildcard that the Open file dialog hands to the toolkit for a
// "description|patterns|...|" filter (Shift-JIS), as UTF-8.
std::string WxFileDialogWildcardUtf8(const std::string& filter);
// The text on the system clipboard, UTF-8; empty when it holds none.
std::string WxClipboardTextUtf8();
// The colour at (x, y) of a picture control as its paint draws it now;
// false when there is no such picture.
bool WxPictureColourAt(IDialogWindow* window, int controlId, int x, int y, Colour& colour);
// Saves what the dialog's client area shows as a PNG file; false on failure,
// and when the dialog shows a control but the shot nothing but its background
// colour (the file is saved all the same, to look at; an all-black shot, which
// is the X server's, is only reported on standard error).
bool SaveWxScreenshot(IDialogWindow* window, const std::string& pngPath);
// Gives the dialog a new client size, as the user dragging its frame would.
void WxResizeDialog(IDialogWindow* window, int clientWidth, int clientHeight);
// A picture re-encoded by the toolkit as "bmp", "png", "jpg" or "gif", as a
// shop owner's picture files would come; empty when it cannot be.
std::string WxEncodePicture(const std::string& encodedPicture, const std::string& type);

// ------------------------------------------------------- walking the program
// What a test that walks through the whole program needs besides the above:
// which window is up, the windows that are not the program's own dialogs
// (message boxes, the folder browser), and a way out when it gives up.

// The number of the dialog template the window was made from; 0 for none.
int WxDialogTemplateId(IDialogWindow* window);
// The message box on the screen, its caption and text as WxAnswerMessageBox
// gives them, left open; empty when none is open.
std::string WxMessageBoxTextUtf8();
// The folder browser on the screen: its title, UTF-8; empty when none is open.
std::string WxFolderBrowserTitleUtf8();
// Goes to `folderUtf8` in the folder browser on the screen, as the user
// walking there, without choosing it yet; false when no browser is open or
// the folder does not exist.
bool WxFolderBrowserGoTo(const std::string& folderUtf8);
// Chooses the folder the browser shows, as its Open button does, and returns
// the folder it hands to the program (UTF-8); empty when no browser is open
// (and where the browser is a system dialog out of the toolkit's reach: only
// the GTK one can be pressed).
std::string WxFolderBrowserChoose();
// Saves what the message box on the screen shows as a PNG file; false when
// none is open, the file cannot be written or the shot is blank (as above).
// (The folder browser is the system's own window, which the toolkit cannot
// draw: take it off the X server.)
bool SaveWxMessageBoxScreenshot(const std::string& pngPath);
// Ends the innermost modal window on the screen, whichever it is, as its
// close box or Cancel would: a message box, the folder browser or a dialog.
// For a test that gives up half way through the program; false when none is
// open.
bool WxCloseTopModalWindow();
