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
    EXPECT_EQ(path::Join("", "a"), "a");
}

TEST(Path, NativePathIsUtf8)
{
    EXPECT_EQ(path::NativePath("/" + Sjis("商品")), "/商品");
    EXPECT_EQ(path::ProgramText("/商品").value(), "/" + Sjis("商品"));
}
