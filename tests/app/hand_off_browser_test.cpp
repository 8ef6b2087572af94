// The page that the insertion hands to the editor, opened in a real browser
// (headless Chromium): it shows the chosen products, and each product's
// order form posts the hidden cart inputs to the shop's cart.

#include "app/page_insert_dlg.h"
#include "app/shell_fixture.h"
#include "catalogue/product_file.h"
#include "catalogue/product_list.h"
#include "hbplugin/hpb_plugin_if.h"
#include "platform/profile.h"
#include "templates/html_check.h"
#include "text/encoding.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What a command printed on its standard output, and whether it succeeded.
bool RunCommand(const std::string& command, std::string& output)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return false;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    return ::pclose(pipe) == 0;
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Headless Chromium on a local file: Debian's package. As root it runs
// only without its sandbox.
std::string Chromium(const std::string& arguments)
{
    std::string command = "chromium --headless --disable-gpu --no-first-run --hide-scrollbars ";
    if (::geteuid() == 0)
        command += "--no-sandbox ";
    return command + arguments + " 2>/dev/null";
}

class HandOffBrowserTest : public ShellTest {
protected:
    void SetUp() override
    {
        if (!fs::exists("/usr/bin/chromium"))
            GTEST_FAIL() << "chromium is not installed (scripts/install-deps.sh installs it)";
        fs::copy(VITRINE_SHIPPED_TEMPLATES, fs::path(folder.Path()) / "template", fs::copy_options::recursive);
        CPluginSettings settings;
        settings.Load();
        settings.SetAccount("1");
        settings.SetUserID("20481");
        settings.SetDomainName("chaya-example");
        settings.SetPassword("pw");
        settings.SetTaxCalc(1);
        settings.SetStartup(0);
        settings.Save();

        CProductList catalogue;
        const char* names[] = {"静岡煎茶 100g", "宇治抹茶 30g", "玄米茶 200g", "萩焼 湯呑み"};
        const char* prices[] = {"1200", "1800", "780", "3200"};
        // Pictures beside the page, as the shop's own would be.
        const char* pictures[] = {"sencha", "matcha", "genmaicha", "yunomi"};
        for (int i = 0; i < 4; ++i) {
            CProduct p;
            p.SetId("T-00" + std::to_string(i + 1));
            p.SetName(Sjis(names[i]));
            p.SetPrice(prices[i]);
            p.SetTax(std::to_string(std::stoi(prices[i]) / 20));
            p.SetRate("5");
            p.SetCategory(Sjis("緑茶"));
            p.SetMemo(Sjis("香りの良い一品です。"));
            p.SetImage(std::string("template/product/sample_img/") + pictures[i] + ".svg");
            catalogue.AddTail(p);
        }
        ASSERT_TRUE(WriteCatalogueFile(GetCatalogueFilePath(), catalogue));
    }

    // Chooses the page and product layouts and inserts three products: the
    // bottom row (T-001), then the top one (T-004), then T-002.
    void Insert(int pageLayout, int productLayout)
    {
        WriteProfileInt("Template", "Page", pageLayout);
        WriteProfileInt("Template", "Item", productLayout);
        peer.ExpectModal(IDD_PAGE_INSERT, [](CMemoryDialog& w) {
            const auto add = [&](const std::string& id) {
                const std::vector<std::string> ids = w.RowTexts(IDC_PAGE_INSERT_PRODUCTS, 0);
                const auto row = std::find(ids.begin(), ids.end(), id) - ids.begin();
                w.SelectRow(IDC_PAGE_INSERT_PRODUCTS, static_cast<int>(row));
                w.Click(IDC_PAGE_INSERT_ADD);
            };
            add("T-001");
            add("T-004");
            add("T-002");
            w.Click(IDOK);
        });
        CPageInsertDlg dlg;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        ASSERT_TRUE(messages.Messages().empty()) << ::testing::PrintToString(messages.TextsUtf8());
    }
};

TEST_F(HandOffBrowserTest, ComposedPageShowsTheChosenProductsWithTheirOrderForms)
{
    Insert(2, 2); // three across, cards
    const std::string page = folder.Path() + kHandOffFileName;
    ASSERT_TRUE(fs::exists(page));

    std::string dom;
    ASSERT_TRUE(RunCommand(Chromium("--dump-dom " + Quoted("file://" + page)), dom));
    const std::optional<std::string> sjisDom = sjis::FromUtf8(dom);
    ASSERT_TRUE(sjisDom) << "the browser's page is not Japanese text";

    // The browser read the page as Shift-JIS: the names stand in it as written.
    const std::string text = *sjisDom;
    const HtmlCheck check = CheckHtml(text);
    std::size_t at = 0;
    for (const char* name : {"静岡煎茶 100g", "萩焼 湯呑み", "宇治抹茶 30g"}) {
        const std::size_t found = text.find(Sjis(name), at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
    EXPECT_EQ(text.find(Sjis("玄米茶")), std::string::npos);
    EXPECT_EQ(check.imageSources.size(), 3u);

    ASSERT_EQ(check.forms.size(), 3u);
    const char* ids[] = {"T-001", "T-004", "T-002"};
    const char* prices[] = {"1200", "3200", "1800"};
    for (std::size_t i = 0; i < 3; ++i) {
        const HtmlForm& form = check.forms[i];
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(form.action, "http://cart.pallas.example/chaya-example/cart.cgi");
        EXPECT_EQ(form.method, "post");
        std::map<std::string, std::string> hidden;
        for (const auto& input : form.inputs)
            if (input.count("type") && input.at("type") == "hidden")
                hidden[input.at("name")] = input.count("value") ? input.at("value") : "";
        for (const char* name : {"ITM", "NAM", "PRC", "TAX", "RAT", "CAT"})
            EXPECT_EQ(hidden.count(name), 1u) << name;
        EXPECT_EQ(hidden["ITM"], ids[i]);
        EXPECT_EQ(hidden["PRC"], prices[i]);
        EXPECT_EQ(hidden["CAT"], Sjis("緑茶"));
    }

    std::filesystem::create_directories(VITRINE_SCREENSHOT_DIR);
    const std::string shot = std::string(VITRINE_SCREENSHOT_DIR) + "/hand_off_page.png";
    std::string ignored;
    fs::remove(shot);
    ASSERT_TRUE(RunCommand(
        Chromium("--window-size=1000,900 --screenshot=" + Quoted(shot) + " " + Quoted("file://" + page)), ignored));
    EXPECT_GT(fs::file_size(shot), 10000u);
}

} // namespace
