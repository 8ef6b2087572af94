#pragma once
// A run of the shell on the in-memory peer, in a fresh program folder.

#include "app/plugin_app.h"
#include "settings/plugin_settings.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "ui/memory_peer.h"

#include <gtest/gtest.h>

class ShellTest : public ::testing::Test {
protected:
    // Writes the profile as a configured shop would have it.
    void StoreSettings(const std::string& account, int startup)
    {
        CPluginSettings settings;
        settings.Load();
        settings.SetAccount(account);
        settings.SetUserID(account.empty() ? "" : "12345");
        settings.SetStartup(startup);
        settings.Save();
    }

    void TearDown() override { EXPECT_TRUE(peer.Failures().empty()) << ::testing::PrintToString(peer.Failures()); }

    TempFolder folder;
    CMemoryUiPeer peer;
    MessageRecorder messages;
    CPluginApp app;
};
