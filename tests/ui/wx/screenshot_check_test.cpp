// The check that a saved screenshot shows a window's contents: what a window
// whose controls did not come through looks like, against what the smallest
// real dialog shows.

#include "ui/wx/screenshot_check.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Picture {
    int width, height;
    std::vector<unsigned char> rgb;

    Picture(int w, int h, unsigned char grey) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3, grey) {}

    void Fill(int left, int top, int w, int h, unsigned char grey, int step = 1)
    {
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; x += step)
                for (int c = 0; c < 3; ++c)
                    rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c] = grey;
    }
};

TEST(ScreenshotCheck, OneColourIsBlank)
{
    EXPECT_TRUE(LooksBlank(Picture(557, 388, 0xF0).rgb));
    EXPECT_TRUE(LooksBlank(Picture(1, 1, 0).rgb));
    EXPECT_TRUE(LooksBlank({}));
}

TEST(ScreenshotCheck, BackgroundWithAFocusFrameAndASizeGripIsBlank)
{
    // The settings dialog as its first shots under Wine came out: white, a
    // dotted focus frame around a radio button, the size grip in a corner.
    Picture shot(495, 423, 0xFF);
    shot.Fill(45, 80, 34, 1, 0, 2);
    shot.Fill(45, 93, 34, 1, 0, 2);
    shot.Fill(45, 80, 1, 14, 0);
    shot.Fill(78, 80, 1, 14, 0);
    shot.Fill(485, 413, 10, 10, 0xA0, 3);
    EXPECT_TRUE(LooksBlank(shot.rgb));
}

TEST(ScreenshotCheck, ControlsOnTheBackgroundAreNotBlank)
{
    // A message box: a grey surface, a line of text and a button.
    Picture box(300, 120, 0xF0);
    box.Fill(20, 20, 200, 12, 0x00, 3);
    box.Fill(110, 80, 80, 24, 0xE1);
    EXPECT_FALSE(LooksBlank(box.rgb));
    // A list filling most of a dialog: the most common colour is the list's.
    Picture list(557, 388, 0xF0);
    list.Fill(12, 30, 440, 230, 0xFF);
    EXPECT_FALSE(LooksBlank(list.rgb));
}

} // namespace
