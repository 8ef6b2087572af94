// Japanese folder and file names in every command, as a shop owner names
// them: on Windows the program must read its command line wide, since the
// code page's argv cannot hold every such name.

#include "cli_fixture.h"
#include "platform/path.h"
#include "text/encoding.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

class JapanesePathTest : public CliTest {
protected:
    void SetUp() override
    {
        // A program folder of a Japanese name, with a blank in it.
        programFolder = folder.Path() + Sjis("ショップ 設定");
        site = folder.Path() + Sjis("ショップ ページ");
        fs::create_directories(path::FileSystemPath(programFolder));
        fs::create_directories(path::FileSystemPath(site + path::kSeparator + Sjis("商品")));
        page = site + path::kSeparator + Sjis("商品") + path::kSeparator + Sjis("お茶.html");
        Write(page, "<!-- PRODUCTID:T1 --><!--VIEWPRC-->0<!--/VIEWPRC--><!-- /PRODUCTID:T1 -->\r\n");
    }

    static void Write(const std::string& sjisPath, const std::string& bytes)
    {
        std::ofstream(path::FileSystemPath(sjisPath), std::ios::binary) << bytes;
    }

    static std::string Read(const std::string& sjisPath)
    {
        std::ifstream in(path::FileSystemPath(sjisPath), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // vitrine-cli on the Japanese program folder; the arguments are
    // Shift-JIS here and reach the program as the file system's text.
    ProcessRun Run(const std::vector<std::string>& sjisArgs) const
    {
        std::vector<std::string> args = {"--program-folder", path::NativePath(programFolder)};
        for (const std::string& arg : sjisArgs)
            args.push_back(path::NativePath(arg));
        return RunCli(args);
    }

    std::string programFolder;
    std::string site;
    std::string page;
};

TEST_F(JapanesePathTest, EveryCommandTakesJapaneseNames)
{
    const std::string csv = site + path::kSeparator + Sjis("商品 一覧.csv");
    Write(csv, "id,name,price\r\nT1,Tea,1500\r\n");
    const ProcessRun imported = Run({"import-csv", csv});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_TRUE(fs::exists(path::FileSystemPath(programFolder + path::kSeparator + "product.dat")));

    const std::string exported = site + path::kSeparator + Sjis("書き出し.csv");
    const ProcessRun exportRun = Run({"export-csv", exported});
    ASSERT_EQ(exportRun.exitCode, 0) << exportRun.err;
    EXPECT_THAT(Read(exported), HasSubstr("\"T1\",\"Tea\",\"1500\""));

    const ProcessRun dry = Run({"update", "-n", site, page});
    EXPECT_EQ(dry.exitCode, 3) << dry.err;
    EXPECT_THAT(dry.out, HasSubstr(sjis::ToUtf8(page)));

    const ProcessRun real = Run({"update", site, page});
    ASSERT_EQ(real.exitCode, 0) << real.err;
    EXPECT_EQ(Read(page), "<!-- PRODUCTID:T1 --><!--VIEWPRC-->1500<!--/VIEWPRC--><!-- /PRODUCTID:T1 -->\r\n");
    EXPECT_TRUE(fs::exists(path::FileSystemPath(programFolder + path::kSeparator + "plugin.log")));
}

} // namespace
