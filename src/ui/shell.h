#pragma once
// Shell services and the common dialogs: opening a URL or a file with the
// system's default handler, the clipboard, the Open file dialog, the folder
// browser.

#include "ui/dialog.h"

#include <optional>
#include <string>

// Opens `target` (a URL or a file path, Shift-JIS) with its default handler,
// owned by `owner` (nothing for none). The outcome is not reported.
void ShellExecuteOpen(CDialog* owner, const std::string& target);

// Puts `sjisText` on the system clipboard as text, for pasting into any program.
void CopyTextToClipboard(const std::string& sjisText);

// The Open file dialog, in the manner of the framework's file dialog class.
class CFileDialog {
public:
    // `filter`: pairs of description and patterns separated by "|", ending
    // with "|"; the first pair is preselected.
    CFileDialog(const std::string& defaultExt, const std::string& fileName, const std::string& filter,
                CDialog* owner = nullptr);

    // IDOK when the user chose a file, IDCANCEL otherwise.
    int DoModal();
    std::string GetPathName() const { return m_strPathName; }

private:
    OpenFileRequest m_request;
    CDialog* m_pOwner;
    std::string m_strPathName;
};

// The folder browser: the chosen folder's path (no trailing separator, except
// for a root), or nothing when the user cancelled.
std::optional<std::string> BrowseForFolder(CDialog* owner, const std::string& title);

// One filter pair of an Open file dialog.
struct FileFilter {
    std::string description;
    std::string patterns; // "*.bmp;*.jpg"
};

// The pairs of a "description|patterns|...|" filter; a trailing description
// without patterns is dropped.
std::vector<FileFilter> ParseFileFilter(const std::string& filter);
