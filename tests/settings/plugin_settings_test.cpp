#include "platform/profile.h"
#include "settings/password_scrambler.h"
#include "settings/plugin_settings.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

CPluginSettings Loaded()
{
    CPluginSettings settings;
    settings.Load();
    return settings;
}

} // namespace

TEST(PluginSettings, NeverWrittenProfileGivesTheDefaults)
{
    TempFolder folder;
    const CPluginSettings s = Loaded();
    EXPECT_EQ(s.GetAccount(), "");
    EXPECT_EQ(s.GetUserID(), "");
    EXPECT_EQ(s.GetDomainName(), "");
    EXPECT_EQ(s.GetPassword(), "");
    EXPECT_EQ(s.GetStock(), 0);
    EXPECT_EQ(s.GetTaxCalc(), 0);
    EXPECT_EQ(s.GetStartup(), 1);
    EXPECT_EQ(s.GetTesseraServerURL(), "https://upload.tessera.example/upload.cgi");
    EXPECT_EQ(s.GetPallasServerURL(), "https://upload.pallas.example/upload.cgi");
    EXPECT_EQ(s.GetTesseraCartURL(), "http://cart.tessera.example/%STOREID%/cart.cgi");
    EXPECT_EQ(s.GetPallasCartURL(), "http://cart.pallas.example/%DOMAIN%/cart.cgi");
}

TEST(PluginSettings, ServerOfTheServiceIsTesseraOnlyForTheSelectorZero)
{
    TempFolder folder;
    CPluginSettings s = Loaded();
    for (const char* selector : {"0", "1", "2", "00", ""}) {
        s.SetAccount(selector);
        EXPECT_EQ(s.GetServerURL(), std::string(selector) == "0" ? s.GetTesseraServerURL() : s.GetPallasServerURL())
            << "selector \"" << selector << "\"";
    }
    EXPECT_NE(s.GetTesseraServerURL(), s.GetPallasServerURL());
}

TEST(PluginSettings, ConstructionValuesBeforeLoading)
{
    const CPluginSettings s;
    EXPECT_EQ(s.GetStartup(), 1);
    EXPECT_EQ(s.GetStock(), 0);
    EXPECT_EQ(s.GetTesseraServerURL(), "");
}

TEST(PluginSettings, SaveAndLoadRoundTrip)
{
    TempFolder folder;
    CPluginSettings s = Loaded();
    s.SetAccount("1");
    s.SetUserID("12345");
    s.SetDomainName("myshop");
    s.SetPassword("s3cret!");
    s.SetStock(1);
    s.SetTaxCalc(2);
    s.SetTemplateItem(3);
    s.SetTemplatePage(4);
    s.SetStartup(0);
    s.Save();

    const CPluginSettings r = Loaded();
    EXPECT_EQ(r.GetAccount(), "1");
    EXPECT_EQ(r.GetUserID(), "12345");
    EXPECT_EQ(r.GetDomainName(), "myshop");
    EXPECT_EQ(r.GetPassword(), "s3cret!");
    EXPECT_EQ(r.GetStock(), 1);
    EXPECT_EQ(r.GetTaxCalc(), 2);
    EXPECT_EQ(r.GetStartup(), 0);
    // The template numbers have no getters; their readers go to the profile.
    EXPECT_EQ(GetProfileInt("TEMPLATE", "ITEM", 1), 3);
    EXPECT_EQ(GetProfileInt("TEMPLATE", "PAGE", 1), 4);
    // Every save writes the four addresses back as explicit entries.
    EXPECT_EQ(GetProfileString("Server", "TesseraURL"), "https://upload.tessera.example/upload.cgi");
    EXPECT_EQ(GetProfileString("Cart", "PallasURL"), "http://cart.pallas.example/%DOMAIN%/cart.cgi");
}

TEST(PluginSettings, AnInterruptedSaveLeavesTheWholeOldOrTheWholeNewSet)
{
    TempFolder folder;
    CPluginSettings old = Loaded();
    old.SetAccount("0");
    old.SetUserID("11111");
    old.SetStock(1);
    old.SetPassword("before");
    old.Save();
    const std::string oldProfile = folder.Read("vitrine.ini");

    CPluginSettings changed = Loaded();
    changed.SetAccount("1");
    changed.SetUserID("22222");
    changed.SetDomainName("newshop");
    changed.SetStock(0);
    changed.SetTaxCalc(3);
    changed.SetPassword("after-change");
    changed.Save();
    const std::string newProfile = folder.Read("vitrine.ini");
    ASSERT_NE(newProfile, oldProfile);

    // A file-size limit stops the write part-way, at every possible size.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit unlimited {};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    for (rlim_t limit = 0; limit <= newProfile.size(); ++limit) {
        SCOPED_TRACE(limit);
        folder.Write("vitrine.ini", oldProfile);
        rlimit cut = unlimited;
        cut.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &cut);
        changed.Save();
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        const std::string after = folder.Read("vitrine.ini");
        if (limit < newProfile.size())
            EXPECT_EQ(after, oldProfile);
        else
            EXPECT_EQ(after, newProfile);
    }
    ::sigaction(SIGXFSZ, &previous, nullptr);
}

TEST(PluginSettings, PasswordIsNeverStoredInTheClear)
{
    TempFolder folder;
    CPluginSettings s = Loaded();
    s.SetAccount("0");
    s.SetPassword("PlainPassword1");
    s.Save();
    EXPECT_EQ(folder.Read("vitrine.ini").find("PlainPassword1"), std::string::npos);
}

TEST(PluginSettings, TesseraSavesAnEmptyDomainButKeepsItInMemory)
{
    TempFolder folder;
    CPluginSettings s = Loaded();
    s.SetAccount("0");
    s.SetDomainName("old-pallas-domain");
    s.Save();
    EXPECT_EQ(s.GetDomainName(), "old-pallas-domain");
    EXPECT_EQ(GetProfileString("Tessera", "DomainName", "absent"), "");
}

TEST(PluginSettings, EmptyPasswordIsAnEmptyValue)
{
    TempFolder folder;
    CPluginSettings s = Loaded();
    s.SetAccount("1");
    s.Save();
    EXPECT_EQ(GetProfileString("Tessera", "Password", "absent"), "");
    EXPECT_EQ(Loaded().GetPassword(), "");
}

TEST(PluginSettings, PasswordIsReadOnlyWithAnAccount)
{
    TempFolder folder;
    CPluginSettings s = Loaded();
    s.SetAccount("1");
    s.SetPassword("pw");
    s.Save();
    WriteProfileString("Tessera", "Account", "");
    EXPECT_EQ(Loaded().GetPassword(), "");
}

TEST(PluginSettings, StoredPasswordSizes)
{
    TempFolder folder;
    struct Case {
        std::size_t length, stored;
    };
    for (const Case c : {Case{1, 7}, Case{6, 7}, Case{7, 13}, Case{12, 13}, Case{13, 19}, Case{16, 19}}) {
        CPluginSettings s = Loaded();
        s.SetAccount("1");
        s.SetPassword(std::string(c.length, 'p'));
        s.Save();
        std::vector<unsigned char> stored;
        ASSERT_TRUE(GetProfileBinary("Tessera", "Password", stored));
        EXPECT_EQ(stored.size(), c.stored) << c.length;
        EXPECT_EQ(Loaded().GetPassword(), std::string(c.length, 'p'));
    }
}

TEST(PluginSettings, DamagedStoredPasswordLoadsAsEmpty)
{
    TempFolder folder;
    WriteProfileString("Tessera", "Account", "1");
    WriteProfileString("Tessera", "Password", "0C4142"); // promises 12 bytes, holds 2
    EXPECT_EQ(Loaded().GetPassword(), "");
}
