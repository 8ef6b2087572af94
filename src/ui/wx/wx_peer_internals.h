#pragma once
// What the wxWidgets peer shares with the test hooks' library: the windows
// it has open that the toolkit keeps out of its list of top-level windows,
// and work to do before the toolkit shuts down. No test automation lives in
// the peer itself.

#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class wxGenericMessageDialog;

struct WxOpenWindows {
    wxDirDialog* folderBrowser = nullptr; // the system's own window
    wxDialog* fileDialog = nullptr;
    wxGenericMessageDialog* messageBox = nullptr;
    // The message box's caption and text as the program gave them (before
    // its lines were broken), UTF-8, joined by a line feed.
    std::string messageUtf8;
};
WxOpenWindows& OpenWindows();

// Run, in order, just before the toolkit shuts down.
std::vector<std::function<void()>>& ToolkitCleanups();

// The wildcard the Open file dialog hands to the toolkit for a
// "description|patterns|...|" filter (Shift-JIS).
wxString FileDialogWildcard(const std::string& filter);
