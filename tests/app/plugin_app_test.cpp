/*
 * Checks that the application object reads its settings from the profile at the first request and
 * keeps that instance afterwards, and that GetPluginApp returns the innermost application object
 * alive.
 */
#include "app/plugin_app.h"
#include "platform/profile.h"
#include "settings/plugin_settings.h"
#include "settings/run_context.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

TEST(PluginApp, GetSettingsLoadsOnceAndKeepsTheInstance)
{
    TempFolder folder;
    WriteProfileInt("Tessera", "Stock", 1);
    CPluginApp app;
    CPluginSettings* first = app.GetSettings();
    EXPECT_EQ(first->GetStock(), 1);
    WriteProfileInt("Tessera", "Stock", 0);
    EXPECT_EQ(app.GetSettings(), first);
    EXPECT_EQ(app.GetSettings()->GetStock(), 1) << "not reloaded during the run";
    EXPECT_EQ(GetPluginApp(), &app);
}

TEST(PluginApp, IsTheCurrentApplicationAndARunContextWhileItLives)
{
    TempFolder folder;
    CPluginApp outer;
    {
        CPluginApp inner;
        EXPECT_EQ(GetPluginApp(), &inner);
        CRunContext& context = inner;
        EXPECT_EQ(context.GetSettings(), inner.GetSettings());
    }
    // Destroying the inner object makes the outer one current again, so the objects must be
    // destroyed in reverse order of creation.
    EXPECT_EQ(GetPluginApp(), &outer);
}
