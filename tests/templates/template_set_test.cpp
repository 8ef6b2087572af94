/*
 * Pins down how CTemplateSet turns the descriptors, thumbnails and layouts on disk into its lists.
 * Most tests write files with Put into a temporary program folder, load them through CTemplateSet
 * and compare the fields, the order of the list or the messages shown. Files have to be in place
 * before the load, while layouts are read from disk when asked for. The last test leaves the disk
 * out and checks the drawn size on headers built in memory.
 */
#include "templates/template_set.h"

#include "platform/case_blind_path.h"
#include "platform/file.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "support/template_files.h"
#include "support/test_platform.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class TemplateFiles : public ::testing::Test {
protected:
    // A file under the program folder, `relative` written with slashes, in
    // UTF-8 as the file system holds names.
    void Put(const std::string& relative, const std::string& bytes)
    {
        const fs::path file = fs::path(folder.Path()) / relative;
        fs::create_directories(file.parent_path());
        folder.Write(relative, bytes);
    }
    void MakeFolder(const std::string& relative) { fs::create_directories(fs::path(folder.Path()) / relative); }

    // Writes one descriptor and reads it back with a fresh set, so earlier reads leave no trace.
    // The folder goes in with backslashes and a closing separator, apart from the file name, which
    // supplies the number.
    CTemplateInfo Read(const std::string& content, const std::string& fileName = "1.xml")
    {
        Put("template/product/" + fileName, content);
        return CTemplateSet().ReadTemplateFile(folder.Path() + "template\\product\\", fileName);
    }

    // Keeps the list order, so one comparison covers both the content and the sorting.
    static std::vector<std::string> Names(const std::vector<CTemplateInfo>& list)
    {
        std::vector<std::string> names;
        for (const CTemplateInfo& t : list)
            names.push_back(t.m_strName);
        return names;
    }

    TempFolder folder;
    MessageRecorder messages;
};

TEST_F(TemplateFiles, CutsTheFourValuesOutOfTheText)
{
    const CTemplateInfo info =
        Read(TemplateDescriptor(Sjis("一列リスト"), "list.bmp", "list.html", "list_sample.html"));
    EXPECT_EQ(info.m_nNumber, 1);
    EXPECT_EQ(info.m_strName, Sjis("一列リスト"));
    EXPECT_EQ(info.m_strImageFile, "list.bmp");
    EXPECT_EQ(info.m_strHtmlFile, "list.html");
    EXPECT_EQ(info.m_strSampleFile, "list_sample.html");
}

// Nothing is trimmed or decoded: blanks, &amp; and the line break stay, and the comment between
// two elements is passed over.
TEST_F(TemplateFiles, ValuesAreTakenByteForByte)
{
    const CTemplateInfo info =
        Read("<TemplateName> Shop &amp; Co </TemplateName><!-- c --><TemplateImg>a\r\nb</TemplateImg>"
             "<TemplateHTML></TemplateHTML><SampleHTML>s.html</SampleHTML>");
    EXPECT_EQ(info.m_strName, " Shop &amp; Co ");
    EXPECT_EQ(info.m_strImageFile, "a\r\nb");
    EXPECT_EQ(info.m_strHtmlFile, "");
    EXPECT_EQ(info.m_strSampleFile, "s.html");
}

// An image name without its closing text comes out empty and does not swallow the rest. The search
// goes on behind its opening text, so the layout element is still found.
TEST_F(TemplateFiles, MissingClosingTextGivesAnEmptyValueAndTheRestIsStillFound)
{
    const CTemplateInfo info = Read("<TemplateName>N</TemplateName><TemplateImg>i.bmp<TemplateHTML>h.html"
                                    "</TemplateHTML><SampleHTML>s.html</SampleHTML>");
    EXPECT_EQ(info.m_strName, "N");
    EXPECT_EQ(info.m_strImageFile, "");
    EXPECT_EQ(info.m_strHtmlFile, "h.html");
    EXPECT_EQ(info.m_strSampleFile, "s.html");
}

TEST_F(TemplateFiles, EachOpeningTextIsSearchedBehindThePreviousOne)
{
    // The sample element stands before the layout element and is lost.
    const CTemplateInfo info = Read("<TemplateName>N</TemplateName><TemplateImg>i</TemplateImg>"
                                    "<SampleHTML>s</SampleHTML><TemplateHTML>h</TemplateHTML>");
    EXPECT_EQ(info.m_strHtmlFile, "h");
    EXPECT_EQ(info.m_strSampleFile, "");

    // A closing text before its opening one: the value runs to the next one.
    const CTemplateInfo reused =
        Read("<TemplateName>N</TemplateName><TemplateImg>i</TemplateName></TemplateImg>", "2.xml");
    EXPECT_EQ(reused.m_strImageFile, "i</TemplateName>");
}

TEST_F(TemplateFiles, MissingOpeningTextDropsItsLengthLessOne)
{
    // No "<TemplateName>": the first 13 bytes go and the name is what follows
    // up to the closing text.
    const CTemplateInfo info = Read("0123456789ABCdef</TemplateName><TemplateImg>i</TemplateImg>");
    // <TemplateName> has 14 characters, so 13 go: 0123456789ABC is dropped and def remains.
    EXPECT_EQ(info.m_strName, "def");
    EXPECT_EQ(info.m_strImageFile, "i");

    // No "<TemplateImg>": 12 bytes of what follows the name's opening text go.
    const CTemplateInfo noImage = Read("<TemplateName>N</TemplateName>xx</TemplateImg>", "2.xml");
    // <TemplateImg> has 13 characters, so 12 go: N</TemplateN is dropped from N</TemplateName>xx
    // and ame>xx remains.
    EXPECT_EQ(noImage.m_strImageFile, "ame>xx");
}

TEST_F(TemplateFiles, EmptyDescriptorGivesEmptyValues)
{
    const CTemplateInfo info = Read("");
    EXPECT_EQ(info.m_strName, "");
    EXPECT_EQ(info.m_strSampleFile, "");
    EXPECT_TRUE(info.m_image.IsEmpty());
}

TEST_F(TemplateFiles, NumberComesFromTheFileName)
{
    struct Case {
        const char* file;
        int number;
    };
    // The number is read from the start of the name and stops at the first character that does not
    // fit, so 5.6 gives 5. A leading blank or minus sign is accepted, and a name that starts with
    // a letter gives 0.
    for (const Case c : {Case{"3.xml", 3}, Case{"12_shop.xml", 12}, Case{"shop.xml", 0}, Case{" 7.xml", 7},
                         Case{"-2.xml", -2}, Case{"5.6.xml", 5}, Case{"x9.xml", 0}})
        EXPECT_EQ(Read("", c.file).m_nNumber, c.number) << c.file;
}

TEST_F(TemplateFiles, ListsByNumberWithTiesInNameOrder)
{
    Put("template/product/10.xml", TemplateDescriptor("ten", "", "", ""));
    Put("template/product/9.xml", TemplateDescriptor("nine", "", "", ""));
    Put("template/product/shop.xml", TemplateDescriptor("zero", "", "", ""));
    Put("template/product/9_b.xml", TemplateDescriptor("nine b", "", "", ""));
    Put("template/product/09.xml", TemplateDescriptor("nine 0", "", "", ""));
    // Listed in spite of the upper-case extension; 3.html, 3.xml.bak and the folder 4.xml are not.
    Put("template/product/2.XML", TemplateDescriptor("two", "", "", ""));
    Put("template/product/3.html", "not a descriptor");
    Put("template/product/3.xml.bak", "not a descriptor");
    MakeFolder("template/product/4.xml");
    MakeFolder("template/page");
    Put("template/page/1.xml", TemplateDescriptor("page", "", "", ""));

    CTemplateSet set;
    set.LoadAll();
    // shop.xml counts as 0 and comes first. The three nines follow the file names 09.xml, 9.xml,
    // 9_b.xml, where the dot sorts before the underscore; 10 comes last because numbers are
    // compared, not text.
    EXPECT_EQ(Names(set.m_productTemplates),
              (std::vector<std::string>{"zero", "two", "nine 0", "nine", "nine b", "ten"}));
    // Gives the index of the first entry with that number, here 09.xml.
    EXPECT_EQ(set.FindProductTemplate(9), 2);
    EXPECT_EQ(set.GetProductTemplate(2).m_strName, "nine 0");
    EXPECT_EQ(set.FindProductTemplate(4), -1);
    EXPECT_EQ(set.GetPageTemplateCount(), 1);
    EXPECT_EQ(set.FindPageTemplate(1), 0);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(TemplateFiles, EmptyOrMissingKindFolderShowsTheErrorNumber)
{
    Put("template/product/1.xml", TemplateDescriptor("one", "", "", ""));
    MakeFolder("template/page");
    CTemplateSet set;
    set.LoadAll();
    EXPECT_EQ(set.GetProductTemplateCount(), 1);
    EXPECT_EQ(set.GetPageTemplateCount(), 0);
    // 2 stands for a kind folder that is there but empty, 3 further down for one that is missing,
    // shown once for each kind.
    EXPECT_EQ(messages.TextsUtf8(), std::vector<std::string>{"2"});

    messages.Clear();
    fs::remove_all(fs::path(folder.Path()) / "template");
    CTemplateSet none;
    none.LoadAll();
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{"3", "3"}));
}

TEST_F(TemplateFiles, FolderHoldingOnlyADescriptorNamedDirectoryListsNothingQuietly)
{
    // The directory keeps the folder from counting as empty, so error 2 is not shown, yet it is no
    // descriptor and adds no entry.
    MakeFolder("template/page/1.xml");
    std::vector<CTemplateInfo> list;
    EXPECT_TRUE(CTemplateSet().LoadFolder(folder.Path() + "template\\page\\", list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(TemplateFiles, FolderNamesAreMatchedWithoutRegardToCase)
{
    // Folder, file and thumbnail names differ in case from what the set and the descriptor ask
    // for, including one.bmp against IMG/One.BMP.
    Put("Template/PRODUCT/1.xml", TemplateDescriptor("one", "one.bmp", "", ""));
    Put("Template/PRODUCT/IMG/One.BMP", "BM0123456789abcdef");
    Put("Template/Page/1.xml", TemplateDescriptor("page", "", "", ""));

    CTemplateSet set;
    set.LoadAll();
    ASSERT_EQ(set.GetProductTemplateCount(), 1);
    EXPECT_EQ(set.GetPageTemplateCount(), 1);
    EXPECT_FALSE(set.GetProductTemplate(0).m_image.IsEmpty());
    EXPECT_TRUE(messages.Messages().empty());

    // The preview writes the names in upper case: they reach the file as it
    // is spelt (on Windows the file system does that itself).
    EXPECT_EQ(ReadWholeFile(ResolvePathIgnoringCase(folder.Path() + "TEMPLATE\\PRODUCT\\1.xml")),
              TemplateDescriptor("one", "one.bmp", "", ""));
}

TEST_F(TemplateFiles, ThumbnailKeepsTheFileWithItsPositions)
{
    std::string bmp(70, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[10] = 0x36; // bfOffBits = 0x00010036
    bmp[12] = 0x01;
    Put("template/product/img/t.bmp", bmp);
    const TemplateImage image = CTemplateSet().LoadTemplateImage(folder.Path() + "template\\product\\img\\t.bmp");
    EXPECT_EQ(image.m_bytes.size(), 70u);
    EXPECT_EQ(image.m_nInfoOffset, 14u);
    // Bytes 10 to 13 are 36 00 01 00, lowest first. Reading two of them would give 0x36. The
    // offset lies far behind the 70 bytes of the file and is still kept as it stands.
    EXPECT_EQ(image.m_nBitsOffset, 0x10036u);

    const TemplateImage tiny = CTemplateSet().LoadTemplateImage(folder.Path() + "template\\product\\img\\t.bmp");
    EXPECT_FALSE(tiny.IsEmpty());
    Put("template/product/img/short.bmp", "BM12");
    // Four bytes end before the offset field at byte 10, so the offset is 0.
    EXPECT_EQ(CTemplateSet().LoadTemplateImage(folder.Path() + "template\\product\\img\\short.bmp").m_nBitsOffset, 0u);
}

TEST_F(TemplateFiles, UnreadableDescriptorOrThumbnailListsTheTemplateWithoutThumbnail)
{
    Put("template/product/1.xml", TemplateDescriptor("no picture", "missing.bmp", "a.html", ""));
    MakeFolder("template/product/img/folder.bmp");
    Put("template/product/2.xml", TemplateDescriptor("folder picture", "folder.bmp", "b.html", ""));
    // A named object, so that it lasts until the load below is done.
    const UnreadableFile unreadable(folder.File("template/product/3.xml"));

    std::vector<CTemplateInfo> list;
    EXPECT_TRUE(CTemplateSet().LoadFolder(folder.Path() + "template\\product\\", list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_strName, "no picture");
    EXPECT_TRUE(list[0].m_image.IsEmpty());
    EXPECT_TRUE(list[1].m_image.IsEmpty());
    // The number comes from the file name and survives although the content could not be read.
    EXPECT_EQ(list[2].m_nNumber, 3);
    EXPECT_EQ(list[2].m_strName, "");
    EXPECT_TRUE(list[2].m_image.IsEmpty());
}

TEST_F(TemplateFiles, JapaneseFileNamesReachTheirFiles)
{
    // The name on disk is UTF-8 while the descriptor holds the picture's name in Shift-JIS, so the
    // set has to convert it to find the file.
    Put("template/product/4_緑.xml", TemplateDescriptor(Sjis("緑"), Sjis("緑.bmp"), "", ""));
    Put("template/product/img/緑.bmp", "BM0123456789abcdef");
    std::vector<CTemplateInfo> list;
    CTemplateSet().LoadFolder(folder.Path() + "template\\product\\", list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].m_nNumber, 4);
    EXPECT_EQ(list[0].m_strName, Sjis("緑"));
    EXPECT_FALSE(list[0].m_image.IsEmpty());
}

// LoadAll does not clear the lists first. A caller that loads twice with one set gets each
// template twice.
TEST_F(TemplateFiles, LoadAllAddsToWhatTheListsHold)
{
    Put("template/product/1.xml", TemplateDescriptor("one", "", "", ""));
    Put("template/page/1.xml", TemplateDescriptor("page", "", "", ""));
    CTemplateSet set;
    set.LoadAll();
    set.LoadAll();
    EXPECT_EQ(Names(set.m_productTemplates), (std::vector<std::string>{"one", "one"}));
}

} // namespace

TEST_F(TemplateFiles, LayoutOfANumberIsItsHtmlFileUpToTheFirstNulByte)
{
    // The length 19 counts 14 characters of layout, the NUL and rest. Without it the string would
    // end at the NUL and the cut would not be tested.
    WriteTestTemplate(folder, {"product", 4, "four", std::string("<li>%ITM%</li>\0rest", 19)});
    WriteTestTemplate(folder, {"product", 7, "seven", "<p>seven</p>"});
    WriteTestTemplate(folder, {"page", 2, "two", "<page>%ITEMST%%ITEMED%</page>"});
    CTemplateSet set;
    set.LoadAll();
    EXPECT_EQ(set.ReadProductLayout(4), "<li>%ITM%</li>");
    EXPECT_EQ(set.ReadProductLayout(7), "<p>seven</p>");
    EXPECT_EQ(set.ReadPageLayout(2), "<page>%ITEMST%%ITEMED%</page>");
    // Each kind answers for its own numbers only.
    EXPECT_EQ(set.ReadProductLayout(2), "");
    EXPECT_EQ(set.ReadPageLayout(4), "");
}

TEST_F(TemplateFiles, LayoutThatCannotBeReadIsEmpty)
{
    WriteTestTemplate(folder, {"product", 1, "gone", "<p>gone</p>"});
    WriteTestTemplate(folder, {"product", 2, "folder", "<p>folder</p>"});
    CTemplateSet set;
    set.LoadAll();
    // The files go after the load, which shows that a layout is read when asked for and not kept.
    // The second is replaced by a folder of its name.
    fs::remove(fs::path(folder.Path()) / "template/product/t1.html");
    fs::remove(fs::path(folder.Path()) / "template/product/t2.html");
    MakeFolder("template/product/t2.html");
    const std::size_t shownByTheLoad = messages.Messages().size(); // the missing page folder
    EXPECT_EQ(set.ReadProductLayout(1), "");
    EXPECT_EQ(set.ReadProductLayout(2), "");
    EXPECT_EQ(messages.Messages().size(), shownByTheLoad); // not reported
}

namespace {

// A thumbnail whose header gives `width` by `height`, cut to `bytes` bytes.
TemplateImage ThumbnailHeader(std::int32_t width, std::int32_t height, std::size_t bytes = 54)
{
    TemplateImage image;
    // All 54 bytes are there before the cut, so the writes up to index 25 stay in range even when
    // bytes is smaller.
    image.m_bytes.assign(54, 0);
    for (int i = 0; i < 4; ++i) {
        // The cast to unsigned gives negative sizes their two's complement bytes: -30 becomes E2
        // FF FF FF, lowest first.
        image.m_bytes[18 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(width) >> (8 * i));
        image.m_bytes[22 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(height) >> (8 * i));
    }
    image.m_bytes.resize(bytes);
    image.m_nInfoOffset = 14;
    return image;
}

} // namespace

TEST(TemplateImageTest, DrawnSizeIsTheHeadersWidthAndHeightTopDownRowsIncluded)
{
    const auto size = [](const TemplateImage& image) {
        const std::optional<TemplateImageSize> s = image.DrawnSize();
        return s ? std::to_string(s->width) + "x" + std::to_string(s->height) : std::string("none");
    };
    EXPECT_EQ(size(ThumbnailHeader(40, 30)), "40x30");
    // A negative height marks rows stored from the top down; the size drawn is its absolute value.
    EXPECT_EQ(size(ThumbnailHeader(40, -30)), "40x30");
    EXPECT_EQ(size(ThumbnailHeader(0, 30)), "none");
    EXPECT_EQ(size(ThumbnailHeader(-40, 30)), "none");
    EXPECT_EQ(size(ThumbnailHeader(40, 0)), "none");
    // The absolute value of INT32_MIN does not fit into 32 signed bits, so no size is given.
    EXPECT_EQ(size(ThumbnailHeader(40, INT32_MIN)), "none");
    // The height field ends with the byte at index 25, so 26 bytes are just enough and 25 are not.
    EXPECT_EQ(size(ThumbnailHeader(40, 30, 26)), "40x30");
    EXPECT_EQ(size(ThumbnailHeader(40, 30, 25)), "none");
    EXPECT_EQ(size(TemplateImage()), "none");
}
