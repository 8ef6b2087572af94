// Loading a picture file with its messages, and drawing pictures and
// template thumbnails into their frames.

#include "app/picture_drawing.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"
#include "text/encoding.h"
#include "ui/memory_peer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace {

class LoadPictureTest : public ::testing::Test {
protected:
    std::vector<std::string> Shown() const { return messages.TextsUtf8(); }

    TempFolder folder;
    CMemoryUiPeer peer;
    MessageRecorder messages;
};

TEST_F(LoadPictureTest, PictureComesWithItsBytesAndSize)
{
    folder.Write("shirt.bmp", OneColourBmp(400, 100, 10, 20, 30));
    const auto picture = LoadPictureFile(folder.File("shirt.bmp"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 400);
    EXPECT_EQ(picture->height, 100);
    // The bytes are those of the file, still encoded, not decoded pixels.
    EXPECT_EQ(*picture->bytes, folder.Read("shirt.bmp"));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LoadPictureTest, MissingFileNamesThePath)
{
    // The path holds Japanese characters in Shift_JIS, so this also covers their unchanged passage
    // into the message.
    const std::string path = folder.File(Sjis("商品写真.jpg"));
    EXPECT_FALSE(LoadPictureFile(path));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, path + Sjis("がありません"));
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::ok);
}

TEST_F(LoadPictureTest, FolderIsNoPictureFile)
{
    // The path exists, but a folder gets the same message as a missing file.
    std::filesystem::create_directory(folder.File("photos"));
    EXPECT_FALSE(LoadPictureFile(folder.File("photos")));
    EXPECT_EQ(messages.Messages().at(0).text, folder.File("photos") + Sjis("がありません"));
}

TEST_F(LoadPictureTest, EmptyFileCannotBeLocked)
{
    // An empty file passes the check for existence and fails one step later, with a message
    // different from that of a missing file or one that does not decode.
    folder.Write("empty.png", "");
    EXPECT_FALSE(LoadPictureFile(folder.File("empty.png")));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"GlobalLock失敗"}));
}

TEST_F(LoadPictureTest, FileThatDoesNotDecodeFailsInTheLoader)
{
    folder.Write("notes.jpg", "this is no picture\r\n");
    EXPECT_FALSE(LoadPictureFile(folder.File("notes.jpg")));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"IStream失敗"}));
}

TEST(DrawPictureTest, PictureIsStretchedOverTheWholeFrame)
{
    const CPicture picture{std::make_shared<const std::string>(OneColourBmp(400, 100, 0, 0, 0)), 400, 100};
    CDrawingContext dc(Rect{0, 0, 72, 72});
    DrawPictureInFrame(dc, dc.ClientRect(), picture);
    ASSERT_EQ(dc.Operations().size(), 1u);
    EXPECT_EQ(dc.Operations()[0].kind, DrawOp::image);
    // The picture is four times as wide as high and still fills the square frame: its proportions
    // are not kept.
    EXPECT_EQ(dc.Operations()[0].where, (Rect{0, 0, 72, 72}));
    // Compares the shared pointers, so the drawing must refer to the picture's own buffer and not
    // to a copy.
    EXPECT_EQ(dc.Operations()[0].imageBytes, picture.bytes);
}

TEST(DrawPictureTest, NothingIsDrawnWithoutAPicture)
{
    CDrawingContext dc(Rect{0, 0, 72, 72});
    DrawPictureInFrame(dc, dc.ClientRect(), std::nullopt);
    EXPECT_TRUE(dc.Operations().empty());
}

TemplateImage Thumbnail(int width, int height)
{
    const std::string bmp = OneColourBmp(width, height, 0, 128, 0);
    TemplateImage image;
    image.m_bytes.assign(bmp.begin(), bmp.end());
    // A BMP file begins with a 14-byte file header, followed by a 40-byte info header. The info
    // therefore starts at 14 and the pixels at 14 + 40 = 54.
    image.m_nInfoOffset = 14;
    image.m_nBitsOffset = 54;
    return image;
}

struct ThumbnailCase {
    int size;
    int expectedOffset;
};

class DrawThumbnailTest : public ::testing::TestWithParam<ThumbnailCase> {};

TEST_P(DrawThumbnailTest, DrawnAtItsOwnSizeCentredInTheFrame)
{
    const ThumbnailCase& c = GetParam();
    const TemplateImage image = Thumbnail(c.size, c.size);
    CDrawingContext dc(Rect{0, 0, 72, 72});
    DrawTemplateImage(dc, dc.ClientRect(), image);
    ASSERT_EQ(dc.Operations().size(), 1u);
    const DrawOp& op = dc.Operations()[0];
    // The offset is half the space left over: (72 - 40) / 2 = 16, and (72 - 41) / 2 = 15.5 is cut
    // to 15. At size 100 it is (72 - 100) / 2 = -14, so a thumbnail too big for the frame sticks
    // out evenly on all sides and is not shrunk.
    EXPECT_EQ(op.where, RectAt(c.expectedOffset, c.expectedOffset, c.size, c.size));
    EXPECT_TRUE(*op.imageBytes == std::string(image.m_bytes.begin(), image.m_bytes.end()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawThumbnailTest,
                         ::testing::Values(ThumbnailCase{40, 16}, ThumbnailCase{41, 15}, ThumbnailCase{72, 0},
                                           ThumbnailCase{100, -14}));

TEST(DrawThumbnailTest, WideThumbnailInAWideFrame)
{
    CDrawingContext dc(Rect{0, 0, 90, 50});
    DrawTemplateImage(dc, dc.ClientRect(), Thumbnail(60, 20));
    ASSERT_EQ(dc.Operations().size(), 1u);
    // Each direction is centred by itself: (90 - 60) / 2 and (50 - 20) / 2 both give 15.
    EXPECT_EQ(dc.Operations()[0].where, RectAt(15, 15, 60, 20));
}

TEST(DrawThumbnailTest, TopDownThumbnailIsAsTallAsItsRows)
{
    // A negative biHeight stores the rows top-down.
    TemplateImage image = Thumbnail(40, 30);
    const std::int32_t topDown = -30;
    // The height lies 8 bytes into the info header, at 14 + 8 = 22, lowest byte first: -30 is
    // stored as E2 FF FF FF. Drawing must use 30 rows, which puts the top at (72 - 30) / 2 = 21.
    for (int i = 0; i < 4; ++i)
        image.m_bytes[22 + static_cast<std::size_t>(i)] =
            static_cast<unsigned char>((static_cast<std::uint32_t>(topDown) >> (8 * i)) & 0xFF);
    CDrawingContext dc(Rect{0, 0, 72, 72});
    DrawTemplateImage(dc, dc.ClientRect(), image);
    ASSERT_EQ(dc.Operations().size(), 1u);
    EXPECT_EQ(dc.Operations()[0].where, RectAt(16, 21, 40, 30));
}

TEST(DrawThumbnailTest, ThumbnailTooShortForItsHeaderIsNotDrawn)
{
    TemplateImage image = Thumbnail(40, 40);
    // Twenty bytes end inside the info header, before the height at 22. Neither this image nor an
    // empty one may be read past its end.
    image.m_bytes.resize(20);
    CDrawingContext dc(Rect{0, 0, 72, 72});
    DrawTemplateImage(dc, dc.ClientRect(), image);
    DrawTemplateImage(dc, dc.ClientRect(), TemplateImage());
    EXPECT_TRUE(dc.Operations().empty());
}

TEST(DrawThumbnailTest, SameThumbnailDrawnTwiceIsTheSameDrawing)
{
    // A paint handler that draws it anew must not count as a change.
    const TemplateImage image = Thumbnail(40, 40);
    CDrawingContext first(Rect{0, 0, 72, 72});
    CDrawingContext second(Rect{0, 0, 72, 72});
    DrawTemplateImage(first, first.ClientRect(), image);
    DrawTemplateImage(second, second.ClientRect(), image);
    // Each drawing makes its own buffer, so the pointers differ. The operations still compare
    // equal, which means that they are compared by the bytes and not by the address.
    EXPECT_NE(first.Operations()[0].imageBytes, second.Operations()[0].imageBytes);
    EXPECT_EQ(first.Operations(), second.Operations());
}

} // namespace
