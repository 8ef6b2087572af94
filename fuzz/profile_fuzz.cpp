// The profile reader and the settings on any profile file: every value the
// settings read comes back the same after they are saved.

#include "fuzz_check.h"

#include "platform/profile.h"
#include "settings/plugin_settings.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace {

struct Snapshot {
    CPluginSettings settings;
    int templatePage = 0;
    int templateItem = 0;
    int stockAsBlockReads = 0;
};

Snapshot Read()
{
    Snapshot s;
    s.settings.Load();
    s.templatePage = GetProfileInt("TEMPLATE", "PAGE", 1);
    s.templateItem = GetProfileInt("TEMPLATE", "ITEM", 1);
    s.stockAsBlockReads = GetProfileInt("Tessera", "Stock", -1);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TempFolder folder;
    static MessageRecorder messages;
    folder.Write("vitrine.ini", InputText(data, size));

    Snapshot before = Read();
    before.settings.Save();
    const Snapshot after = Read();

    const CPluginSettings& b = before.settings;
    const CPluginSettings& a = after.settings;
    FUZZ_CHECK(a.GetAccount() == b.GetAccount());
    FUZZ_CHECK(a.GetUserID() == b.GetUserID());
    // Tessera keeps no domain name.
    FUZZ_CHECK(a.GetDomainName() == (b.GetAccount() == "0" ? std::string() : b.GetDomainName()));
    FUZZ_CHECK(a.GetPassword() == b.GetPassword());
    FUZZ_CHECK(a.GetStock() == b.GetStock());
    FUZZ_CHECK(a.GetStartup() == b.GetStartup());
    FUZZ_CHECK(a.GetTaxCalc() == b.GetTaxCalc());
    FUZZ_CHECK(a.GetTesseraServerURL() == b.GetTesseraServerURL());
    FUZZ_CHECK(a.GetPallasServerURL() == b.GetPallasServerURL());
    FUZZ_CHECK(a.GetTesseraCartURL() == b.GetTesseraCartURL());
    FUZZ_CHECK(a.GetPallasCartURL() == b.GetPallasCartURL());
    FUZZ_CHECK(after.templatePage == before.templatePage);
    FUZZ_CHECK(after.templateItem == before.templateItem);
    // After a save the stock setting is always written down.
    FUZZ_CHECK(after.stockAsBlockReads == b.GetStock());
    return 0;
}
