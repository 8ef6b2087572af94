/*
 * Holds the built-in dialog templates and other resources against fixed expectations. One suite
 * runs once for each listed dialog number and checks its layout in general, another compares
 * chosen controls with a table of kind, place and text, and the plain tests check the list itself,
 * two dialogs and the strings and pictures. Captions and control texts are kept in Shift-JIS, so
 * they go through sjis::ToUtf8 before they meet the UTF-8 literals here.
 */
#include "resources/resource_ids.h"
#include "text/encoding.h"
#include "ui/dialog_template.h"
#include "ui/resources.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DialogTemplatesTest, EveryDialogOfTheProgramIsThere)
{
    // The order counts as well as the content, so a new dialog must be entered here at the place
    // where DialogTemplateIds gives it.
    EXPECT_EQ(DialogTemplateIds(),
              (std::vector<int>{IDD_MAIN_MENU, IDD_PRODUCT_LIST, IDD_TEMPLATE_SELECT, IDD_PAGE_INSERT, IDD_SETTINGS,
                                IDD_PRODUCT_EDIT, IDD_SELECT_FILE, IDD_LOG, IDD_STARTUP}));
}

class EachTemplateTest : public ::testing::TestWithParam<int> {};

TEST_P(EachTemplateTest, NumbersAreUniqueAndControlsLieInsideTheDialog)
{
    const DialogTemplate* t = FindDialogTemplate(GetParam());
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->caption.empty());
    std::set<int> ids;
    for (const ControlTemplate& c : t->controls) {
        // IDC_STATIC may occur many times in one dialog; every other number must be unique, or
        // FindControl could not tell two controls apart.
        if (c.id != IDC_STATIC) {
            EXPECT_TRUE(ids.insert(c.id).second) << "control " << c.id << " twice";
        }
        EXPECT_GE(c.place.left, 0) << c.id;
        EXPECT_GE(c.place.top, 0) << c.id;
        // A control may touch the far edge: in the launcher, which is 81 wide, a right edge of 81
        // passes and 82 fails.
        EXPECT_LE(c.place.right, t->width) << c.id;
        EXPECT_LE(c.place.bottom, t->height) << c.id;
    }
}

// The numbers come from the program's own list, so a new dialog is checked without a change here.
INSTANTIATE_TEST_SUITE_P(All, EachTemplateTest, ::testing::ValuesIn(DialogTemplateIds()));

struct Expected {
    int dialog;
    int control;
    ControlKind kind;
    Rect place;
    const char* text;
};

class ControlTemplateTest : public ::testing::TestWithParam<Expected> {};

TEST_P(ControlTemplateTest, HasItsKindPlaceAndText)
{
    const Expected e = GetParam();
    // FindDialogTemplate gives null for an unknown number and is not checked here, so each row
    // must name an existing dialog.
    const ControlTemplate* c = FindDialogTemplate(e.dialog)->FindControl(e.control);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, e.kind);
    EXPECT_EQ(c->place, e.place);
    EXPECT_EQ(sjis::ToUtf8(c->text), e.text);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ControlTemplateTest,
    ::testing::Values(
        Expected{IDD_MAIN_MENU, IDC_MAIN_MENU_MASCOT, ControlKind::picture, RectAt(22, 2, 35, 19), ""},
        Expected{IDD_MAIN_MENU, IDC_MAIN_MENU_TEMPLATES, ControlKind::pushButton, RectAt(0, 37, 81, 14),
                 "タナテンプレート"},
        Expected{IDD_MAIN_MENU, IDC_MAIN_MENU_EXIT, ControlKind::pushButton, RectAt(0, 80, 81, 14), "終了"},
        Expected{IDD_STARTUP, IDC_STARTUP_HIDE, ControlKind::checkBox, RectAt(7, 165, 79, 10), "次回から表示しない"},
        Expected{IDD_STARTUP, IDOK, ControlKind::pushButton, RectAt(163, 161, 50, 14), "次へ"},
        Expected{IDD_LOG, IDC_LOG_TEXT, ControlKind::edit, RectAt(7, 7, 302, 155), ""},
        Expected{IDD_PRODUCT_LIST, IDC_PRODUCT_LIST_MANAGEMENT_UPDATE, ControlKind::pushButton, RectAt(261, 95, 50, 14),
                 "商品管理更新"},
        Expected{IDD_TEMPLATE_SELECT, IDC_TEMPLATE_SELECT_SCROLL, ControlKind::scrollBar, RectAt(204, 50, 10, 146), ""},
        Expected{IDD_TEMPLATE_SELECT, IDC_TEMPLATE_SELECT_NAME_1, ControlKind::label, RectAt(87, 104, 48, 15),
                 "スタティック"},
        Expected{IDD_PAGE_INSERT, IDC_PAGE_INSERT_DOWN, ControlKind::pushButton, RectAt(292, 244, 19, 14), "下へ"},
        Expected{IDD_SETTINGS, IDC_SETTINGS_ROUND_UP, ControlKind::radioButton, RectAt(208, 172, 42, 10), "切り上げ"},
        Expected{IDD_SELECT_FILE, IDC_SELECT_FILE_FILES, ControlKind::checkListBox, RectAt(7, 7, 250, 174), ""}));

TEST(DialogTemplatesTest, LauncherAndGuideFrames)
{
    const DialogTemplate* launcher = FindDialogTemplate(IDD_MAIN_MENU);
    EXPECT_EQ(sjis::ToUtf8(launcher->caption), "ルモラ");
    EXPECT_EQ(launcher->width, 81);
    EXPECT_EQ(launcher->height, 119);
    EXPECT_EQ(sjis::ToUtf8(launcher->fontName), "ＭＳ Ｐゴシック");
    EXPECT_EQ(launcher->pointSize, 9);
    EXPECT_TRUE(launcher->style & ds::kAppWindow);
    const DialogTemplate* guide = FindDialogTemplate(IDD_STARTUP);
    EXPECT_EQ(sjis::ToUtf8(guide->caption), "すべてはウェブショップ成功のためにルモラのサービス群");
    EXPECT_EQ(guide->fontName, "MS Shell Dlg");
    EXPECT_EQ(guide->pointSize, 8);
    EXPECT_EQ(guide->FindControl(IDC_STARTUP_PICTURE)->bitmapId, IDB_STARTUP_GUIDE);
    EXPECT_TRUE(guide->FindControl(IDC_STARTUP_PICTURE)->style & cs::kNotify);
    EXPECT_TRUE(guide->FindControl(IDOK)->style & cs::kDefault);
    EXPECT_TRUE(FindDialogTemplate(IDD_SELECT_FILE)->FindControl(IDC_SELECT_FILE_FILES)->style & cs::kSorted);
    EXPECT_EQ(FindDialogTemplate(999), nullptr);
}

TEST(ResourcesTest, TitleStringAndPictures)
{
    EXPECT_EQ(sjis::ToUtf8(LoadResourceString(IDS_APP_TITLE)), "ルモラ");
    EXPECT_TRUE(LoadResourceString(1).empty());
    for (int bitmap : {IDB_STARTUP_GUIDE, IDB_MASCOT, IDB_ONLINE_HELP})
        EXPECT_EQ(FindBitmapResource(bitmap).substr(0, 2), "BM") << bitmap;
    // The signature of a PNG file starts with a byte that is not a letter; the three letters
    // follow it at index 1.
    EXPECT_EQ(FindIconResource(IDI_APP).substr(1, 3), "PNG");
    // Icons and bitmaps are looked up separately: an icon's number finds no bitmap.
    EXPECT_TRUE(FindBitmapResource(IDI_APP).empty());
}

} // namespace
