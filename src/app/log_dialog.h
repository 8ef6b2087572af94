#pragma once
// The progress log window: one shared modeless window in which long
// operations (page update, import, upload) report line by line; every line
// also goes to plugin.log in the program folder.

#include "platform/log_file.h"
#include "platform/log_sink.h"
#include "resources/resource_ids.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <string>

class CLogDialog : public CDialog, public ILogSink {
public:
    CLogDialog();

    // Shows the window above every window that is not top-most, and repaints it.
    void ShowOnTop();

    // Adds the time-stamped line to the window (ended with CR LF) and appends
    // it to plugin.log (ended with LF). A log file that cannot be written
    // raises the file error that ends the running command, after the line has
    // reached the window.
    void AddLine(const std::string& message) override;

    std::string m_strLogPath;

protected:
    void OnInitDialog() override;
    // OK and the close box hide the window; its text stays.
    void OnOK() override { ShowWindow(false); }
    void OnCancel() override { ShowWindow(false); }

private:
    CEdit m_edit{*this, IDC_LOG_TEXT};
};
