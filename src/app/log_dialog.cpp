#include "app/log_dialog.h"

#include "platform/log_file.h"
#include "resources/resource_ids.h"

CLogDialog::CLogDialog() : CDialog(IDD_LOG)
{
}

void CLogDialog::OnInitDialog()
{
    m_strLogPath = GetLogFilePath();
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
    const std::string line = StampLogLine(message);

    // The window's text followed by the line: appended in place, so that a
    // long run does not copy the whole log once per line.
    m_edit.AppendText(line + "\r\n");
    m_edit.Invalidate();
    m_edit.UpdateWindow();

    AppendLogFileLine(m_strLogPath, line);

    // Bring the newest lines into view.
    m_edit.LineScroll(m_edit.GetLineCount() - 1 - m_edit.GetFirstVisibleLine());
}
