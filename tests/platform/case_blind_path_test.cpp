/*
 * Checks the lookup that lets paths written for Windows, with backslashes and any letter case,
 * find files on a system that tells case apart. The fixture builds a small tree, and each test
 * passes a path and compares the spelling that comes back.
 */
#include "platform/case_blind_path.h"
#include "platform/path.h"

#include "support/temp_folder.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class CaseBlindPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running.
        if (path::kSeparator == '\\')
            GTEST_SKIP() << "Windows' file system matches names without case itself; paths stay as written";
        fs::create_directories(root / "Template" / "Product" / "img");
        fs::create_directories(root / fs::path(u8"日本語") / fs::path(u8"Ａ"));
        folder.Write("Template/Product/img/Pic.bmp", "x");
    }

    TempFolder folder{false};
    // Initialised from folder, so it must stay declared after it.
    fs::path root{folder.Path()};
};

TEST_F(CaseBlindPath, ExistingPathIsKept)
{
    EXPECT_EQ(ResolvePathIgnoringCase(folder.Path() + "Template/Product/"), folder.Path() + "Template/Product/");
}

TEST_F(CaseBlindPath, EachComponentIsMatchedWithoutCase)
{
    EXPECT_EQ(ResolvePathIgnoringCase(folder.Path() + "template\\product\\"), folder.Path() + "Template/Product/");
    EXPECT_EQ(ResolvePathIgnoringCase(folder.Path() + "TEMPLATE\\PRODUCT\\IMG\\pic.BMP"),
              folder.Path() + "Template/Product/img/Pic.bmp");
}

// "template" is matched to the folder on disk, but "page" has no match, so it and what follows
// keep their spelling; only the separators change.
TEST_F(CaseBlindPath, MissingPartsAreKeptAsWritten)
{
    EXPECT_EQ(ResolvePathIgnoringCase(folder.Path() + "template\\page\\1.xml"), folder.Path() + "Template/page/1.xml");
}

// With both spellings on disk, an exact match comes first, and only TEMPLATE, which matches
// neither exactly, falls back to ignoring case.
TEST_F(CaseBlindPath, ExactSpellingWinsOverAnotherCase)
{
    fs::create_directories(root / "template" / "product");
    EXPECT_EQ(ResolvePathIgnoringCase(folder.Path() + "template\\product"), folder.Path() + "template/product");
    EXPECT_EQ(ResolvePathIgnoringCase(folder.Path() + "TEMPLATE\\PRODUCT"), folder.Path() + "Template/Product");
}

TEST_F(CaseBlindPath, DoubleByteNamesAreComparedAsTheyStand)
{
    // Full-width letters are not folded, and a second byte that happens to be
    // an ASCII letter ("Ａ" is 82 60, "ア" 83 41) is never folded either.
    EXPECT_EQ(ResolvePathIgnoringCase(folder.Path() + Sjis("日本語\\Ａ")), folder.Path() + Sjis("日本語/Ａ"));
    // The small full-width letter does not match the capital one on disk, so it comes back as
    // written.
    EXPECT_EQ(ResolvePathIgnoringCase(folder.Path() + Sjis("日本語\\ａ")), folder.Path() + Sjis("日本語/ａ"));
}

} // namespace
