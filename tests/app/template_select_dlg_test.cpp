#include "app/shell_fixture.h"
#include "app/template_select_dlg.h"
#include "platform/file.h"
#include "platform/profile.h"
#include "support/template_files.h"
#include "text/encoding.h"

#include <vector>

namespace {

// The picture frame and name text of each slot, in slot order.
const int kSlotPictures[] = {IDC_TEMPLATE_SELECT_PICTURE_0, IDC_TEMPLATE_SELECT_PICTURE_1,
                             IDC_TEMPLATE_SELECT_PICTURE_2, IDC_TEMPLATE_SELECT_PICTURE_3,
                             IDC_TEMPLATE_SELECT_PICTURE_4, IDC_TEMPLATE_SELECT_PICTURE_5};
const int kSlotNames[] = {IDC_TEMPLATE_SELECT_NAME_0, IDC_TEMPLATE_SELECT_NAME_1, IDC_TEMPLATE_SELECT_NAME_2,
                          IDC_TEMPLATE_SELECT_NAME_3, IDC_TEMPLATE_SELECT_NAME_4, IDC_TEMPLATE_SELECT_NAME_5};

class TemplateSelectDlgTest : public ShellTest {
protected:
    void SetUp() override { StoreSettings("0", 0); }

    // Templates numbered `numbers` of one kind, named "<kind> <number>".
    void WriteTemplates(const std::string& kind, const std::vector<int>& numbers)
    {
        for (int n : numbers)
            WriteTestTemplate(folder, {kind, n, kind + " " + std::to_string(n), ""});
    }
    static std::vector<int> Numbers(int from, int count)
    {
        std::vector<int> numbers;
        for (int i = 0; i < count; ++i)
            numbers.push_back(from + i);
        return numbers;
    }

    int Run(const CMemoryUiPeer::Script& script)
    {
        peer.ExpectModal(IDD_TEMPLATE_SELECT, script);
        CTemplateSelectDlg dlg;
        return dlg.DoModal();
    }

    // The names shown in the six slots, in slot order; "" for a hidden slot.
    static std::vector<std::string> Slots(CMemoryDialog& w)
    {
        w.Paint();
        std::vector<std::string> shown;
        for (int slot = 0; slot < 6; ++slot) {
            const bool pictureShown = w.Control(kSlotPictures[slot]).shown;
            EXPECT_EQ(pictureShown, w.Control(kSlotNames[slot]).shown) << slot;
            shown.push_back(pictureShown ? w.TextUtf8(kSlotNames[slot]) : "");
        }
        return shown;
    }

    // The shown slot whose frame carries the grey selection rectangle; -1 for none.
    static int HighlightedSlot(CMemoryDialog& w)
    {
        int found = -1;
        for (int slot = 0; slot < 6; ++slot) {
            if (!w.Control(kSlotPictures[slot]).shown)
                continue;
            const DrawList& drawing = w.Drawing(kSlotPictures[slot]);
            if (!drawing.empty() && drawing.front().kind == DrawOp::rectangle) {
                EXPECT_EQ(found, -1) << "two slots highlighted";
                found = slot;
            }
        }
        return found;
    }
};

struct GridCase {
    int count;
    bool scrollBar;
    int lastRow;
    std::vector<std::string> atTop;    // slots at scroll position 0
    int scrolledTo;                    // a position to scroll to, -1 for none
    std::vector<std::string> scrolled; // slots there
};

class TemplateGridTest : public TemplateSelectDlgTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(TemplateGridTest, ScrollRangeAndSlotsFollowTheNumberOfTemplates)
{
    const GridCase& c = GetParam();
    if (c.count > 0)
        WriteTemplates("product", Numbers(1, c.count));
    WriteTemplates("page", {1});
    Run([&](CMemoryDialog& w) {
        EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_SCROLL).shown, c.scrollBar);
        if (c.scrollBar) {
            EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_SCROLL).scrollMin, 0);
            EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_SCROLL).scrollMax, c.lastRow);
        }
        EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_SCROLL).scrollPos, 0);
        EXPECT_EQ(Slots(w), c.atTop);
        for (int i = 0; i < c.scrolledTo; ++i)
            w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::lineDown);
        if (c.scrolledTo >= 0) {
            EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_SCROLL).scrollPos, c.scrolledTo);
            EXPECT_EQ(Slots(w), c.scrolled);
        }
        w.Click(IDCANCEL);
    });
}

const std::vector<std::string> kNone(6, "");

INSTANTIATE_TEST_SUITE_P(
    Counts, TemplateGridTest,
    ::testing::Values(
        GridCase{0, false, 0, kNone, -1, {}},
        GridCase{6, false, 0, {"product 1", "product 2", "product 3", "product 4", "product 5", "product 6"}, -1, {}},
        GridCase{7,
                 true,
                 2,
                 {"product 1", "product 2", "product 3", "product 4", "product 5", "product 6"},
                 1,
                 {"product 4", "product 5", "product 6", "product 7", "", ""}},
        GridCase{7,
                 true,
                 2,
                 {"product 1", "product 2", "product 3", "product 4", "product 5", "product 6"},
                 2,
                 {"product 7", "", "", "", "", ""}},
        // Scrolling stops at the last row.
        GridCase{13,
                 true,
                 4,
                 {"product 1", "product 2", "product 3", "product 4", "product 5", "product 6"},
                 4,
                 {"product 13", "", "", "", "", ""}},
        GridCase{13,
                 true,
                 4,
                 {"product 1", "product 2", "product 3", "product 4", "product 5", "product 6"},
                 3,
                 {"product 10", "product 11", "product 12", "product 13", "", ""}}),
    [](const auto& info) {
        return std::to_string(info.param.count) + "TemplatesAtRow" + std::to_string(std::max(0, info.param.scrolledTo));
    });

TEST_F(TemplateSelectDlgTest, ScrollRequestsMoveByLineAndPageWithinTheRange)
{
    WriteTemplates("product", Numbers(1, 13)); // rows 0 to 4
    WriteTemplates("page", {1});
    Run([](CMemoryDialog& w) {
        const auto pos = [&] { return w.Control(IDC_TEMPLATE_SELECT_SCROLL).scrollPos; };
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::pageDown);
        EXPECT_EQ(pos(), 2);
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::pageDown);
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::lineDown);
        EXPECT_EQ(pos(), 4);
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::pageUp);
        EXPECT_EQ(pos(), 2);
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::lineUp);
        EXPECT_EQ(pos(), 1);
        // Other requests leave the grid where it is.
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::bottom);
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::endScroll);
        EXPECT_EQ(pos(), 1);
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::pageUp);
        EXPECT_EQ(pos(), 0);
        // A dragged thumb takes the grid along, within the range.
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::thumbTrack, 3);
        EXPECT_EQ(pos(), 3);
        EXPECT_EQ(Slots(w), (std::vector<std::string>{"product 10", "product 11", "product 12", "product 13", "", ""}));
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::thumbPosition, 9);
        EXPECT_EQ(pos(), 4);
        w.Click(IDCANCEL);
    });
}

TEST_F(TemplateSelectDlgTest, KindWithoutTemplatesShowsNothingAndKeepsItsStoredNumber)
{
    WriteTemplates("product", {5, 9});
    folder.Write("template/page/readme.txt", "");
    WriteProfileInt("Template", "Page", 4);
    const int result = Run([&](CMemoryDialog& w) {
        w.SelectTab(IDC_TEMPLATE_SELECT_TABS, 1);
        EXPECT_EQ(Slots(w), kNone);
        EXPECT_FALSE(w.Control(IDC_TEMPLATE_SELECT_SCROLL).shown);
        EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_CURRENT).text, "");
        w.Click(IDC_TEMPLATE_SELECT_PREVIEW);
        EXPECT_TRUE(peer.ShellOpened().empty());
        w.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The empty page folder's error number at opening, then the preview's message.
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{"2", "テンプレートを選択してください。"}));
    EXPECT_EQ(GetProfileInt("Template", "Page", -1), 4);
    EXPECT_EQ(GetProfileInt("Template", "Item", -1), 5);
}

TEST_F(TemplateSelectDlgTest, OpensOnTheStoredTemplatesOrTheFirstOne)
{
    WriteTemplates("product", {2, 4, 6});
    WriteTemplates("page", {1, 3});
    WriteProfileInt("Template", "Item", 6);
    WriteProfileInt("Template", "Page", 7); // no template carries it
    Run([](CMemoryDialog& w) {
        EXPECT_EQ(w.TextUtf8(IDC_TEMPLATE_SELECT_CURRENT), "product 6");
        EXPECT_EQ(HighlightedSlot(w), 2);
        EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_TABS).lines.size(), 2u);
        EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_TABS).curSel, 0);
        w.SelectTab(IDC_TEMPLATE_SELECT_TABS, 1);
        w.Paint();
        EXPECT_EQ(w.TextUtf8(IDC_TEMPLATE_SELECT_CURRENT), "page 1");
        EXPECT_EQ(HighlightedSlot(w), 0);
        w.Click(IDCANCEL);
    });
}

TEST_F(TemplateSelectDlgTest, SelectionRectangleLiesUnderTheCentredThumbnail)
{
    WriteTestTemplate(folder, {"product", 1, "small", "", 40});
    WriteTestTemplate(folder, {"product", 2, "large", "", 100});
    WriteTemplates("page", {1});
    Run([](CMemoryDialog& w) {
        w.Paint();
        const Rect frame = w.Control(IDC_TEMPLATE_SELECT_PICTURE_0).rect;
        const Rect client{0, 0, frame.Width(), frame.Height()};
        const DrawList& chosen = w.Drawing(IDC_TEMPLATE_SELECT_PICTURE_0);
        ASSERT_EQ(chosen.size(), 2u);
        EXPECT_EQ(chosen[0].kind, DrawOp::rectangle);
        EXPECT_EQ(chosen[0].where, client);
        EXPECT_EQ(chosen[0].pen, (Colour{0, 0, 0}));
        EXPECT_EQ(chosen[0].penWidth, 2);
        EXPECT_EQ(chosen[0].brush, (Colour{127, 127, 127}));
        EXPECT_EQ(chosen[1].kind, DrawOp::image);
        EXPECT_EQ(chosen[1].where, RectAt((client.Width() - 40) / 2, (client.Height() - 40) / 2, 40, 40));
        // Not chosen: the thumbnail alone, larger than its frame and clipped.
        const DrawList& other = w.Drawing(IDC_TEMPLATE_SELECT_PICTURE_1);
        ASSERT_EQ(other.size(), 1u);
        EXPECT_EQ(other[0].where, RectAt((client.Width() - 100) / 2, (client.Height() - 100) / 2, 100, 100));
        w.Click(IDC_TEMPLATE_SELECT_PICTURE_1);
        w.Paint();
        EXPECT_EQ(HighlightedSlot(w), 1);
        EXPECT_EQ(w.Drawing(IDC_TEMPLATE_SELECT_PICTURE_0).size(), 1u);
        EXPECT_EQ(w.TextUtf8(IDC_TEMPLATE_SELECT_CURRENT), "large");
        w.Click(IDCANCEL);
    });
}

TEST_F(TemplateSelectDlgTest, ClickAtAScrolledPositionSelectsByRow)
{
    WriteTemplates("product", Numbers(1, 8));
    WriteTemplates("page", {1});
    Run([](CMemoryDialog& w) {
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::lineDown);
        w.Paint();
        w.Click(IDC_TEMPLATE_SELECT_PICTURE_4); // the bottom middle slot
        w.Paint();
        EXPECT_EQ(w.TextUtf8(IDC_TEMPLATE_SELECT_CURRENT), "product 8"); // index 7
        w.Click(IDOK);
    });
    EXPECT_EQ(GetProfileInt("Template", "Item", -1), 8);
}

TEST_F(TemplateSelectDlgTest, TabSwitchStartsAtTheTopAndKeepsBothSelections)
{
    WriteTemplates("product", Numbers(1, 9));
    WriteTemplates("page", Numbers(1, 12));
    Run([](CMemoryDialog& w) {
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::pageDown);
        w.Paint();
        w.Click(IDC_TEMPLATE_SELECT_PICTURE_0); // index 6
        w.SelectTab(IDC_TEMPLATE_SELECT_TABS, 1);
        EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_SCROLL).scrollPos, 0);
        EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_SCROLL).scrollMax, 3);
        w.Scroll(IDC_TEMPLATE_SELECT_SCROLL, ScrollRequest::lineDown);
        w.Paint();
        w.Click(IDC_TEMPLATE_SELECT_PICTURE_5); // index 3 + 5
        w.SelectTab(IDC_TEMPLATE_SELECT_TABS, 0);
        EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_SCROLL).scrollPos, 0);
        EXPECT_EQ(w.Control(IDC_TEMPLATE_SELECT_SCROLL).scrollMax, 2);
        w.Paint();
        EXPECT_EQ(w.TextUtf8(IDC_TEMPLATE_SELECT_CURRENT), "product 7");
        EXPECT_EQ(HighlightedSlot(w), -1); // index 6 is on row 2, out of sight
        w.SelectTab(IDC_TEMPLATE_SELECT_TABS, 1);
        w.Paint();
        EXPECT_EQ(w.TextUtf8(IDC_TEMPLATE_SELECT_CURRENT), "page 9");
        w.Click(IDCANCEL);
    });
}

TEST_F(TemplateSelectDlgTest, OkStoresTheChosenNumbersNotTheirIndices)
{
    WriteTemplates("product", {5, 9});
    WriteTemplates("page", {3, 20, 21});
    const int result = Run([](CMemoryDialog& w) {
        w.Click(IDC_TEMPLATE_SELECT_PICTURE_1); // the second product layout: number 9
        w.SelectTab(IDC_TEMPLATE_SELECT_TABS, 1);
        w.Paint();
        w.Click(IDC_TEMPLATE_SELECT_PICTURE_2); // the third page layout: number 21
        w.SelectTab(IDC_TEMPLATE_SELECT_TABS, 0);
        w.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(GetProfileInt("Template", "Item", -1), 9);
    EXPECT_EQ(GetProfileInt("Template", "Page", -1), 21);
}

TEST_F(TemplateSelectDlgTest, CancelStoresNothing)
{
    WriteTemplates("product", {5, 9});
    WriteTemplates("page", {3});
    const std::string before = folder.Read("vitrine.ini");
    Run([](CMemoryDialog& w) {
        w.Click(IDC_TEMPLATE_SELECT_PICTURE_1);
        w.Click(IDCANCEL);
    });
    EXPECT_EQ(folder.Read("vitrine.ini"), before);
}

TEST_F(TemplateSelectDlgTest, PreviewOpensTheSamplePageOfTheShownKind)
{
    WriteTemplates("product", {5});
    WriteTemplates("page", {3});
    folder.Write("template/product/s5.html", "<p>product sample</p>");
    folder.Write("template/page/s3.html", "<p>page sample</p>");
    Run([](CMemoryDialog& w) {
        w.Click(IDC_TEMPLATE_SELECT_PREVIEW);
        w.SelectTab(IDC_TEMPLATE_SELECT_TABS, 1);
        w.Click(IDC_TEMPLATE_SELECT_PREVIEW);
        w.Click(IDCANCEL);
    });
    // Written in upper case by the dialog, the paths reach the files as the
    // folders are spelt (on Windows the file system does that itself).
    std::vector<std::string> opened;
    for (const std::string& path : peer.ShellOpened())
        opened.push_back(ReadWholeFile(path));
    EXPECT_EQ(opened, (std::vector<std::string>{"<p>product sample</p>", "<p>page sample</p>"}));
}

} // namespace
