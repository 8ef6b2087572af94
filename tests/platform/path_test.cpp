/*
 * Checks the path helpers, which work on the text alone and mostly on Shift_JIS strings. There the
 * second byte of a character can equal a backslash, so each helper has to step by characters and
 * not by bytes.
 */
#include "platform/path.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

TEST(Path, SeparatorsBecomeThisPlatformsWithoutTouchingSecondBytes)
{
    const std::string hyo = Sjis("表"); // second byte is a backslash
    EXPECT_EQ(path::ToPlatformSeparators("template\\product\\"), "template/product/");
    EXPECT_EQ(path::ToPlatformSeparators(hyo + "\\" + hyo), hyo + "/" + hyo);
}

TEST(Path, FolderAndFileName)
{
    EXPECT_EQ(path::Folder("/shop/site/index.html"), "/shop/site");
    // The root keeps its slash, which sets it apart from a bare name, whose folder is empty.
    EXPECT_EQ(path::Folder("/index.html"), "/");
    EXPECT_EQ(path::Folder("index.html"), "");
    EXPECT_EQ(path::FileName("/shop/site/index.html"), "index.html");
    EXPECT_EQ(path::FileName("index.html"), "index.html");
    EXPECT_EQ(path::Folder("/shop/" + Sjis("表")), "/shop");
}

TEST(Path, JoinAddsOneSeparator)
{
    EXPECT_EQ(path::Join("/shop", "a"), "/shop/a");
    EXPECT_EQ(path::Join("/shop/", "a"), "/shop/a");
    // An empty folder adds no separator, since "/a" would turn a relative path into one from the
    // root.
    EXPECT_EQ(path::Join("", "a"), "a");
}

TEST(Path, InsideAFolderAsWritten)
{
    for (const char* inside : {"/site", "/site/", "/site/a.jpg", "/site/img/../a.jpg", "/site/./img/a.jpg", "/site//a"})
        EXPECT_TRUE(path::IsInsideFolder("/site", inside)) << inside;
    // "/sites/a.jpg" shares the first letters but not the component. "/site/img/../../a.jpg" goes
    // down one level and up two, ending at "/a.jpg".
    for (const char* outside : {"/", "/sites/a.jpg", "/sit", "/site/../a.jpg", "/site/img/../../a.jpg", "/other/site"})
        EXPECT_FALSE(path::IsInsideFolder("/site", outside)) << outside;
    EXPECT_TRUE(path::IsInsideFolder("/site/", "/site/a.jpg"));
    EXPECT_TRUE(path::IsInsideFolder("/", "/a/b"));
    EXPECT_TRUE(path::IsInsideFolder(".", "img/a.jpg"));
    EXPECT_FALSE(path::IsInsideFolder(".", "../a.jpg"));
    EXPECT_FALSE(path::IsInsideFolder("shop", "shop/../../a.jpg"));
    // "表" ends in the byte of a backslash, which is no separator here.
    EXPECT_TRUE(path::IsInsideFolder("/" + Sjis("表"), "/" + Sjis("表") + "/a.jpg"));
}

// NativePath and ProgramText are inverse here, and value() shows that the way back is allowed to
// yield nothing.
TEST(Path, NativePathIsUtf8)
{
    EXPECT_EQ(path::NativePath("/" + Sjis("商品")), "/商品");
    EXPECT_EQ(path::ProgramText("/商品").value(), "/" + Sjis("商品"));
}
