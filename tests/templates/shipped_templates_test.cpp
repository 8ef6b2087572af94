// The template set that ships with the program, as the build lays it out
// beside the executable: every layout pair composes into well-formed HTML
// whose forms post the hidden cart inputs, the blocks can be updated later,
// and the sample pages open as finished Shift-JIS pages.

#include "html_check.h"

#include "pagegen/product_html.h"
#include "pageupdate/page_update.h"
#include "platform/file.h"
#include "platform/profile.h"
#include "settings/standalone_context.h"
#include "support/message_recorder.h"
#include "support/product_builder.h"
#include "support/temp_folder.h"
#include "templates/template_set.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Counts matches that do not overlap, since each search starts behind the previous match.
int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t pos = sjis::Find(text, what); pos != sjis::npos; pos = sjis::Find(text, what, pos + what.size()))
        ++n;
    return n;
}

// Depends on ToUtf8 putting the replacement character where bytes do not decode; the three bytes
// searched for are its UTF-8 form.
bool IsCleanShiftJis(const std::string& text)
{
    return sjis::ToUtf8(text).find("\xEF\xBF\xBD") == std::string::npos; // no U+FFFD
}

// Reads a little-endian value: 30 00 00 00 gives 48. The caller makes sure that at + 3 lies inside
// the vector. The top byte is made unsigned before the shift so a set high bit does not overflow
// an int.
std::int32_t Int32At(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<unsigned>(b[at + 3]) << 24);
}

// Gives each test its own copy of the template folder, the settings the pages are composed with
// and a loaded set. A failed ASSERT in SetUp keeps the test body from running, so the tests can
// take a set loaded without messages as given.
class ShippedTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy comes before LoadAll, which reads the template folder under the temporary
        // folder.
        fs::copy(VITRINE_SHIPPED_TEMPLATES, fs::path(folder.Path()) / "template", fs::copy_options::recursive);
        ASSERT_TRUE(WriteProfileInt("Tessera", "Stock", 0));
        ASSERT_TRUE(WriteProfileInt("Tessera", "TAXCALC", 2));
        ASSERT_TRUE(WriteProfileString("Tessera", "Account", "1"));
        // This name is the folder in the form action that the composing test expects.
        ASSERT_TRUE(WriteProfileString("Tessera", "DomainName", "myshop"));
        set.LoadAll();
        ASSERT_TRUE(messages.Messages().empty());
    }

    std::string Layout(const char* kind, const CTemplateInfo& info)
    {
        // folder.Path() ends with a separator, so the parts are simply joined. kind has to name
        // the list that info came from.
        return ReadWholeFile(folder.Path() + "template/" + kind + "/" + info.m_strHtmlFile);
    }

    static CProductList SampleProducts()
    {
        CProductList list;
        // The second and fifth names hold quotes, > and &. An unescaped quote would end the hidden
        // input's value early and show up in the checks on the composed page.
        const char* names[] = {"煎茶", "抹茶 \"特選\" 1>0", "玄米茶", "ほうじ茶", "紅茶 & 菓子", "湯呑み", "急須"};
        for (int i = 0; i < 7; ++i) {
            CProduct p = TestProduct("P-" + std::to_string(i + 1))
                             .Name(Sjis(names[i]))
                             .Price(std::to_string(500 + 100 * i))
                             .Rate(i % 2 ? "5" : "")
                             .Category(i % 3 ? Sjis("お茶") : "")
                             .Memo(Sjis("一行目\r\n二行目"))
                             .Image("C:\\shop\\pictures\\p" + std::to_string(i + 1) + ".jpg");
            list.AddTail(p);
        }
        return list;
    }

    TempFolder folder;
    CStandaloneRunContext context;
    MessageRecorder messages;
    CTemplateSet set;
};

TEST_F(ShippedTemplates, ListsAtLeastThreeLayoutsOfEachKindWithThumbnails)
{
    EXPECT_GE(set.GetProductTemplateCount(), 3);
    EXPECT_GE(set.GetPageTemplateCount(), 3);
    for (const auto* list : {&set.m_productTemplates, &set.m_pageTemplates}) {
        for (const CTemplateInfo& info : *list) {
            SCOPED_TRACE(info.m_strHtmlFile);
            EXPECT_FALSE(info.m_strName.empty());
            EXPECT_TRUE(IsCleanShiftJis(info.m_strName));
            // 54 bytes are the 14-byte file header and the 40-byte info header of a bitmap; with
            // fewer, the reads below could leave the vector.
            ASSERT_GE(info.m_image.m_bytes.size(), 54u);
            EXPECT_EQ(info.m_image.m_bytes[0], 'B');
            EXPECT_EQ(info.m_image.m_bytes[1], 'M');
            EXPECT_EQ(Int32At(info.m_image.m_bytes, 18), 48); // biWidth
            EXPECT_EQ(Int32At(info.m_image.m_bytes, 22), 48); // biHeight
            EXPECT_LT(info.m_image.m_nBitsOffset, info.m_image.m_bytes.size());
        }
    }
    // The numbers the settings start with name the first layout of each kind.
    EXPECT_EQ(set.FindProductTemplate(1), 0);
    EXPECT_EQ(set.FindPageTemplate(1), 0);
}

TEST_F(ShippedTemplates, EveryLayoutPairComposesWellFormedHtmlThatPostsTheHiddenInputs)
{
    CProductList products = SampleProducts();
    for (const CTemplateInfo& page : set.m_pageTemplates) {
        for (const CTemplateInfo& item : set.m_productTemplates) {
            SCOPED_TRACE(page.m_strHtmlFile + " + " + item.m_strHtmlFile);
            const std::string pageLayout = Layout("page", page);
            const std::string productLayout = Layout("product", item);
            ASSERT_TRUE(IsCleanShiftJis(pageLayout));
            ASSERT_TRUE(IsCleanShiftJis(productLayout));

            const std::string composed =
                CProductHtml().ComposePage(pageLayout, productLayout, products, *context.GetSettings());
            EXPECT_TRUE(messages.Messages().empty());
            for (const char* marker : {"%ITEMST%", "%ITEMED%", "%SHOHIN%", "%ITM%", "%VIEWNAM%", "%HIDDENDATA%"})
                EXPECT_EQ(sjis::Find(composed, marker), sjis::npos) << marker;

            const HtmlCheck check = CheckHtml(composed);
            EXPECT_TRUE(check.errors.empty()) << ::testing::PrintToString(check.errors);
            // One form for each of the seven products. Fatal, because the loop below indexes the
            // forms by product.
            ASSERT_EQ(check.forms.size(), 7u);
            for (int i = 0; i < 7; ++i) {
                CProduct p = products.GetAt(i);
                const HtmlForm& form = check.forms[static_cast<std::size_t>(i)];
                EXPECT_EQ(form.action, "http://cart.pallas.example/myshop/cart.cgi");
                EXPECT_EQ(form.method, "post");
                std::map<std::string, std::string> posted;
                bool hasSubmit = false;
                for (const auto& input : form.inputs) {
                    // at throws if an input has no type, or a hidden one no name or value, and
                    // that fails the test.
                    if (input.at("type") == "hidden")
                        posted[input.at("name")] = input.at("value");
                    hasSubmit = hasSubmit || input.at("type") == "submit";
                }
                EXPECT_TRUE(hasSubmit);
                EXPECT_EQ(posted["ITM"], p.GetId());
                // Compares with the raw name, because CheckHtml has decoded the entities: the
                // quotes in the second name come back as typed.
                EXPECT_EQ(posted["NAM"], p.GetName());
                EXPECT_EQ(posted["PRC"], p.GetPrice());
                // Asks for the presence of RAT and not its value: P-2 posts it, P-1 with an empty
                // rate leaves it out.
                EXPECT_EQ(posted.count("RAT"), p.GetRate().empty() ? 0u : 1u);

                // The block is found again by its ID comments, with all five
                // sections and the product picture inside.
                const std::string startComment = "<!-- PRODUCTID:" + p.GetId() + " -->";
                const std::string endComment = "<!-- /PRODUCTID:" + p.GetId() + " -->";
                const std::size_t begin = sjis::Find(composed, startComment);
                // Fatal, since substr below throws when begin is npos.
                ASSERT_NE(begin, sjis::npos);
                const std::size_t end = sjis::Find(composed, endComment, begin);
                ASSERT_NE(end, sjis::npos);
                const std::string block = composed.substr(begin, end - begin);
                for (const char* section :
                     {"<!--HIDDENDATA-->", "<!--VIEWNAM-->", "<!--VIEWPRC-->", "<!--VIEWTAX-->", "<!--VIEWMEMO-->"})
                    EXPECT_EQ(CountOf(block, section), 1) << section;
                EXPECT_NE(sjis::Find(block, "<img src=\"" + p.GetImage() + "\""), sjis::npos);
            }
        }
    }
}

TEST_F(ShippedTemplates, PagesMadeFromEveryProductLayoutCanBeUpdatedLater)
{
    CProductList products = SampleProducts();
    for (const CTemplateInfo& item : set.m_productTemplates) {
        SCOPED_TRACE(item.m_strHtmlFile);
        // The first page layout is enough here, because the blocks being updated come from the
        // product layout. The string is not const: UpdateProductBlocks rewrites it in place.
        std::string page = CProductHtml().ComposePage(Layout("page", set.m_pageTemplates[0]), Layout("product", item),
                                                      products, *context.GetSettings());
        // The changed copy keeps the ID P-3, by which its block is found in the page.
        CProduct changed = products.GetAt(2);
        changed.SetPrice("1234");
        changed.SetName(Sjis("玄米茶 徳用"));
        std::string log;
        ASSERT_EQ(UpdateProductBlocks(page, changed, *context.GetSettings(), log, folder.Path() + "shop/index.html"),
                  kBlocksUpdated)
            << sjis::ToUtf8(log);
        // Five percent of 1234 is 61.7, and 62 is added. Index 2 is even, so the product has no
        // rate of its own.
        EXPECT_NE(sjis::Find(page, "<!--VIEWPRC-->1296<!--/VIEWPRC-->"), sjis::npos); // 1234 + 62
        EXPECT_NE(sjis::Find(page, Sjis("<!--VIEWNAM-->玄米茶 徳用<!--/VIEWNAM-->")), sjis::npos);
        EXPECT_TRUE(CheckHtml(page).errors.empty());
    }
}

TEST_F(ShippedTemplates, SamplePagesAreFinishedShiftJisPages)
{
    for (const char* kind : {"product", "page"}) {
        const auto& list = std::string(kind) == "product" ? set.m_productTemplates : set.m_pageTemplates;
        for (const CTemplateInfo& info : list) {
            SCOPED_TRACE(info.m_strSampleFile);
            const std::string folderOfSample = folder.Path() + "template/" + kind + "/";
            const std::string sample = ReadWholeFile(folderOfSample + info.m_strSampleFile);
            // rfind with position 0 matches at the start of the text or not at all.
            EXPECT_EQ(sample.rfind("<!DOCTYPE html>", 0), 0u);
            EXPECT_NE(sample.find("<meta charset=\"Shift_JIS\">"), std::string::npos);
            EXPECT_TRUE(IsCleanShiftJis(sample));
            const HtmlCheck check = CheckHtml(sample);
            EXPECT_TRUE(check.errors.empty()) << ::testing::PrintToString(check.errors);
            EXPECT_GE(check.forms.size(), 2u);
            for (const HtmlForm& form : check.forms)
                EXPECT_GE(form.inputs.size(), 3u);
            // Sources are taken relative to the sample's own folder. An empty src names the folder
            // itself and fails the check.
            for (const std::string& src : check.imageSources)
                EXPECT_TRUE(fs::is_regular_file(folderOfSample + src)) << src;
        }
    }
}

// The template set cuts values out by their tags and also reads descriptors without an XML
// declaration, so a wrong one would go unnoticed there. This test reads the files directly and
// compares their first bytes.
TEST_F(ShippedTemplates, DescriptorsDeclareShiftJis)
{
    for (const char* kind : {"product", "page"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(folder.Path()) / "template" / kind)) {
            if (entry.path().extension() != ".xml")
                continue;
            const std::string text = ReadWholeFile(entry.path().string());
            EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", 0), 0u) << entry.path();
            EXPECT_TRUE(IsCleanShiftJis(text));
        }
    }
}

} // namespace
