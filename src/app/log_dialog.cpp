#include "app/log_dialog.h"

#include "platform/file.h"
#include "platform/program_folder.h"
#include "resources/resource_ids.h"

#include <ctime>

std::string FormatLogTimeStamp(const std::tm& localTime)
{
    char stamp[64];
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S : ", &localTime);
    return std::string(stamp, n);
}

CLogDialog::CLogDialog() : CDialog(IDD_LOG)
{
}

void CLogDialog::OnInitDialog()
{
    m_strLogPath = GetProgramFolder() + "plugin.log";
}

void CLogDialog::ShowOnTop()
{
    ShowWindow(true);
    SetTopMost(true);
    Invalidate();
    UpdateWindow();
}

void CLogDialog::AddLine(const std::string& message)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string line = FormatLogTimeStamp(local) + message;

    // The window's text followed by the line: appended in place, so that a
    // long run does not copy the whole log once per line.
    m_edit.AppendText(line + "\r\n");
    m_edit.Invalidate();
    m_edit.UpdateWindow();

    // The open is not tested: a file that cannot be opened fails at the move
    // to its end, with the file error that ends the running command.
    CFile file;
    file.Open(m_strLogPath, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate);
    file.SeekToEnd();
    file.Write(line + "\n");
    file.Close();

    // Bring the newest lines into view.
    m_edit.LineScroll(m_edit.GetLineCount() - 1 - m_edit.GetFirstVisibleLine());
}
