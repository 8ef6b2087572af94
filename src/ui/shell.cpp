#include "ui/shell.h"

#include "text/sjis.h"

void ShellExecuteOpen(CDialog* owner, const std::string& target)
{
    GetUiPeer().ShellOpen(owner ? owner->Window() : nullptr, target);
}

void CopyTextToClipboard(const std::string& sjisText)
{
    GetUiPeer().SetClipboardText(sjisText);
}

CFileDialog::CFileDialog(const std::string& defaultExt, const std::string& fileName, const std::string& filter,
                         CDialog* owner)
    : m_request{filter, defaultExt, fileName}, m_pOwner(owner)
{
}

int CFileDialog::DoModal()
{
    const auto chosen = GetUiPeer().ShowOpenFileDialog(m_pOwner ? m_pOwner->Window() : nullptr, m_request);
    if (!chosen)
        return IDCANCEL;
    m_strPathName = *chosen;
    return IDOK;
}

std::optional<std::string> BrowseForFolder(CDialog* owner, const std::string& title)
{
    return GetUiPeer().BrowseForFolder(owner ? owner->Window() : nullptr, title);
}

std::vector<FileFilter> ParseFileFilter(const std::string& filter)
{
    // "|" (0x7C) can be the second byte of a double-byte character, so the
    // split goes by whole characters.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t bar = sjis::Find(filter, "|", start);
        if (bar == std::string::npos) {
            parts.push_back(filter.substr(start));
            break;
        }
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<FileFilter> pairs;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        pairs.push_back({parts[i], parts[i + 1]});
    return pairs;
}
