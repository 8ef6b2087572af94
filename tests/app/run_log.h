#pragma once
// Reading back what a run wrote to the progress log window and plugin.log:
// the messages without their time stamps, each line checked to begin with
// one.

#include "resources/resource_ids.h"
#include "support/log_messages.h"
#include "ui/memory_peer.h"

#include <string>
#include <vector>

// The messages the log window shows (lines ended with CR LF); none when it
// was never opened.
inline std::vector<std::string> WindowMessages(const CMemoryUiPeer& peer)
{
    const CMemoryDialog* window = peer.FindWindow(IDD_LOG);
    return window ? LogMessages(window->Control(IDC_LOG_TEXT).text, "\r\n") : std::vector<std::string>();
}
