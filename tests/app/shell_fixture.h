#pragma once
// A run of the shell on the in-memory peer, in a fresh program folder.

#include "app/plugin_app.h"
#include "settings/plugin_settings.h"
#include "support/dialog_test.h"
#include "support/temp_folder.h"

class ShellTest : public DialogTest {
protected:
    // Writes the profile as a configured shop would have it: the service
    // `account` (none when empty), the start-up guide's setting and whether
    // the server's product management is used.
    void StoreSettings(const std::string& account, int startup, int stock = 0)
    {
        CPluginSettings settings;
        settings.Load();
        settings.SetAccount(account);
        settings.SetUserID(account.empty() ? "" : "12345");
        settings.SetStartup(startup);
        settings.SetStock(stock);
        settings.Save();
    }

    TempFolder folder;
    CPluginApp app;
};
