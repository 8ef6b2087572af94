#include "platform/profile.h"
#include "settings/password_scrambler.h"
#include "settings/plugin_settings.h"

#include "support/temp_folder.h"
#include "support/test_platform.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(s.GetTaxCalc(), TaxRounding::none);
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
    s.SetCartService(CartService::pallas);
    s.SetUserID("12345");
    s.SetDomainName("myshop");
    s.SetPassword("s3cret!");
    s.SetStock(1);
    s.SetTaxCalc(TaxRounding::halfUp);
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
    EXPECT_EQ(r.GetTaxCalc(), TaxRounding::halfUp);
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
    old.SetCartService(CartService::tessera);
    old.SetUserID("11111");
    old.SetStock(1);
    old.SetPassword("before");
    old.Save();
    const std::string oldProfile = folder.Read("vitrine.ini");

    CPluginSettings changed = Loaded();
    changed.SetCartService(CartService::pallas);
    changed.SetUserID("22222");
    changed.SetDomainName("newshop");
    changed.SetStock(0);
    changed.SetTaxCalc(TaxRounding::up);
    changed.SetPassword("after-change");
    changed.Save();
    const std::string newProfile = folder.Read("vitrine.ini");
    ASSERT_NE(newProfile, oldProfile);

    // A file-size limit stops the write part-way, at every possible size.
    if (!FileSizeLimit(newProfile.size()).Active())
        GTEST_SKIP() << "no file size limit on this platform";
    for (std::size_t limit = 0; limit <= newProfile.size(); ++limit) {
        SCOPED_TRACE(limit);
        folder.Write("vitrine.ini", oldProfile);
        {
            const FileSizeLimit cut(limit);
            changed.Save();
        }
        const std::string after = folder.Read("vitrine.ini");
        if (limit < newProfile.size())
            EXPECT_EQ(after, oldProfile);
        else
            EXPECT_EQ(after, newProfile);
    }
}

TEST(PluginSettings, PasswordIsNeverStoredInTheClear)
{
    TempFolder folder;
    CPluginSettings s = Loaded();
    s.SetCartService(CartService::tessera);
    s.SetPassword("PlainPassword1");
    s.Save();
    EXPECT_EQ(folder.Read("vitrine.ini").find("PlainPassword1"), std::string::npos);
}

TEST(PluginSettings, TesseraSavesAnEmptyDomainButKeepsItInMemory)
{
    TempFolder folder;
    CPluginSettings s = Loaded();
    s.SetCartService(CartService::tessera);
    s.SetDomainName("old-pallas-domain");
    s.Save();
    EXPECT_EQ(s.GetDomainName(), "old-pallas-domain");
    EXPECT_EQ(GetProfileString("Tessera", "DomainName", "absent"), "");
}

TEST(PluginSettings, EmptyPasswordIsAnEmptyValue)
{
    TempFolder folder;
    CPluginSettings s = Loaded();
    s.SetCartService(CartService::pallas);
    s.Save();
    EXPECT_EQ(GetProfileString("Tessera", "Password", "absent"), "");
    EXPECT_EQ(Loaded().GetPassword(), "");
}

TEST(PluginSettings, PasswordIsReadOnlyWithAnAccount)
{
    TempFolder folder;
    CPluginSettings s = Loaded();
    s.SetCartService(CartService::pallas);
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
        s.SetCartService(CartService::pallas);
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

namespace {

struct StoredProfile {
    const char* name;
    std::string text; // as an earlier version wrote it
    CartService service;
    TaxRounding rounding;
};

void PrintTo(const StoredProfile& profile, std::ostream* os)
{
    *os << profile.name;
}

std::string ProfileOf(const std::string& account, const std::string& domain, const std::string& taxCalc)
{
    return "[Tessera]\nAccount=" + account + "\nUserID=shop01\nDomainName=" + domain + "\nStock=1\nTAXCALC=" + taxCalc +
           "\nPassword=\n"
           "\n[Template]\nPage=2\nItem=3\n"
           "\n[Splash]\nStartup=0\n"
           "\n[Server]\nTesseraURL=https://upload.tessera.example/upload.cgi\n"
           "PallasURL=https://upload.pallas.example/upload.cgi\n"
           "\n[Cart]\nTesseraURL=http://cart.tessera.example/%STOREID%/cart.cgi\n"
           "PallasURL=http://cart.pallas.example/%DOMAIN%/cart.cgi\n";
}

class StoredProfileRoundTrip : public ::testing::TestWithParam<StoredProfile> {};

} // namespace

TEST_P(StoredProfileRoundTrip, ReadsAsTheServiceAndRoundingAndSavesTheSameBytes)
{
    TempFolder folder;
    const StoredProfile& stored = GetParam();
    folder.Write("vitrine.ini", stored.text);
    CPluginSettings settings = Loaded();
    EXPECT_EQ(settings.GetCartService(), stored.service);
    EXPECT_EQ(settings.GetTaxCalc(), stored.rounding);
    settings.Save();
    // Byte for byte, in the platform's line ends.
    EXPECT_EQ(folder.Read("vitrine.ini"), WithPlatformLineEnds(stored.text));
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, StoredProfileRoundTrip,
    ::testing::Values(
        StoredProfile{"Tessera", ProfileOf("0", "", "1"), CartService::tessera, TaxRounding::down},
        StoredProfile{"Pallas", ProfileOf("1", "myshop", "3"), CartService::pallas, TaxRounding::up},
        StoredProfile{"NoTax", ProfileOf("1", "myshop", "0"), CartService::pallas, TaxRounding::none},
        // Values no dialog writes are kept as they are: another
        // selector counts as Pallas, another number adds a tax
        // of nothing.
        StoredProfile{"OtherSelector", ProfileOf("2", "myshop", "2"), CartService::pallas, TaxRounding::halfUp},
        StoredProfile{"OtherRounding", ProfileOf("0", "", "7"), CartService::tessera, static_cast<TaxRounding>(7)}),
    [](const ::testing::TestParamInfo<StoredProfile>& info) { return std::string(info.param.name); });

TEST(CartService, SelectorsAsTheProfileHoldsThem)
{
    const struct {
        const char* selector;
        CartService service;
        bool written; // one of the two the settings dialog writes
    } cases[] = {
        {"0", CartService::tessera, true}, {"1", CartService::pallas, true},   {"", CartService::none, false},
        {"2", CartService::pallas, false}, {"00", CartService::pallas, false}, {" 0", CartService::pallas, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("selector \"") + c.selector + "\"");
        EXPECT_EQ(CartServiceOfSelector(c.selector), c.service);
        EXPECT_EQ(CartServiceWrittenAs(c.selector).has_value(), c.written);
        if (c.written) {
            EXPECT_EQ(SelectorOfCartService(*CartServiceWrittenAs(c.selector)), c.selector);
        }
    }
    EXPECT_EQ(SelectorOfCartService(CartService::none), "");
}
