#include "app/picture_drawing.h"

#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

TemplateImage Thumbnail(const std::string& bmp)
{
    TemplateImage image;
    image.m_bytes.assign(bmp.begin(), bmp.end());
    image.m_nInfoOffset = 14;
    image.m_nBitsOffset = bmp.size() > 13 ? static_cast<unsigned char>(bmp[10]) : 0;
    return image;
}

struct PlaceCase {
    int width;
    int height;
    Rect expected;
};

class DrawTemplateImageTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(DrawTemplateImageTest, ThumbnailIsCentredAtItsOwnSize)
{
    const PlaceCase& c = GetParam();
    const Rect frame{0, 0, 72, 72};
    CDrawingContext dc(frame);
    std::string bmp = OneColourBmp(c.width, std::abs(c.height), 10, 20, 30);
    if (c.height < 0) // rows stored top-down: the header's height is negative
        for (int i = 0; i < 4; ++i)
            bmp[22 + static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(c.height) >> (8 * i)) & 0xFF);
    DrawTemplateImage(dc, frame, Thumbnail(bmp));
    ASSERT_EQ(dc.Operations().size(), 1u);
    const DrawOp& op = dc.Operations()[0];
    EXPECT_EQ(op.kind, DrawOp::image);
    EXPECT_EQ(op.where, c.expected);
    ASSERT_TRUE(op.imageBytes);
    EXPECT_EQ(*op.imageBytes, bmp);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawTemplateImageTest,
                         ::testing::Values(PlaceCase{40, 40, RectAt(16, 16, 40, 40)},
                                           PlaceCase{41, 41, RectAt(15, 15, 41, 41)},
                                           // Larger than the frame: clipped, never scaled.
                                           PlaceCase{100, 100, RectAt(-14, -14, 100, 100)},
                                           // Rows stored top-down: as tall as the other way round.
                                           PlaceCase{40, -30, RectAt(16, 21, 40, 30)}));

TEST(DrawTemplateImage, ThumbnailWithoutAWholeHeaderDrawsNothing)
{
    const Rect frame{0, 0, 72, 72};
    const std::string bmp = OneColourBmp(8, 8, 0, 0, 0);
    for (std::size_t size : {std::size_t{0}, std::size_t{13}, std::size_t{25}}) {
        CDrawingContext dc(frame);
        DrawTemplateImage(dc, frame, Thumbnail(bmp.substr(0, size)));
        EXPECT_TRUE(dc.Operations().empty()) << size;
    }
}

} // namespace
