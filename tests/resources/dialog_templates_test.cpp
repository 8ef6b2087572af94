#include "text/encoding.h"
#include "ui/dialog_template.h"
#include "ui/resources.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DialogTemplatesTest, EveryDialogOfTheProgramIsThere)
{
    EXPECT_EQ(DialogTemplateIds(), (std::vector<int>{102, 129, 130, 131, 132, 133, 134, 135, 136}));
}

class EachTemplateTest : public ::testing::TestWithParam<int> {};

TEST_P(EachTemplateTest, NumbersAreUniqueAndControlsLieInsideTheDialog)
{
    const DialogTemplate* t = FindDialogTemplate(GetParam());
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->caption.empty());
    std::set<int> ids;
    for (const ControlTemplate& c : t->controls) {
        if (c.id != IDC_STATIC) {
            EXPECT_TRUE(ids.insert(c.id).second) << "control " << c.id << " twice";
        }
        EXPECT_GE(c.place.left, 0) << c.id;
        EXPECT_GE(c.place.top, 0) << c.id;
        EXPECT_LE(c.place.right, t->width) << c.id;
        EXPECT_LE(c.place.bottom, t->height) << c.id;
    }
}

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
    const ControlTemplate* c = FindDialogTemplate(e.dialog)->FindControl(e.control);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, e.kind);
    EXPECT_EQ(c->place, e.place);
    EXPECT_EQ(sjis::ToUtf8(c->text), e.text);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ControlTemplateTest,
    ::testing::Values(Expected{102, 1071, ControlKind::picture, RectAt(22, 2, 35, 19), ""},
                      Expected{102, 1001, ControlKind::pushButton, RectAt(0, 37, 81, 14), "タナテンプレート"},
                      Expected{102, 1004, ControlKind::pushButton, RectAt(0, 80, 81, 14), "終了"},
                      Expected{136, 1036, ControlKind::checkBox, RectAt(7, 165, 79, 10), "次回から表示しない"},
                      Expected{136, IDOK, ControlKind::pushButton, RectAt(163, 161, 50, 14), "次へ"},
                      Expected{135, 1026, ControlKind::edit, RectAt(7, 7, 302, 155), ""},
                      Expected{129, 1010, ControlKind::pushButton, RectAt(261, 95, 50, 14), "商品管理更新"},
                      Expected{130, 1060, ControlKind::scrollBar, RectAt(204, 50, 10, 146), ""},
                      Expected{130, 1056, ControlKind::label, RectAt(87, 104, 48, 15), "スタティック"},
                      Expected{131, 1046, ControlKind::pushButton, RectAt(292, 244, 19, 14), "下へ"},
                      Expected{132, 1068, ControlKind::radioButton, RectAt(208, 172, 42, 10), "切り上げ"},
                      Expected{134, 1045, ControlKind::checkListBox, RectAt(7, 7, 250, 174), ""}));

TEST(DialogTemplatesTest, LauncherAndGuideFrames)
{
    const DialogTemplate* launcher = FindDialogTemplate(102);
    EXPECT_EQ(sjis::ToUtf8(launcher->caption), "ルモラ");
    EXPECT_EQ(launcher->width, 81);
    EXPECT_EQ(launcher->height, 119);
    EXPECT_EQ(sjis::ToUtf8(launcher->fontName), "ＭＳ Ｐゴシック");
    EXPECT_EQ(launcher->pointSize, 9);
    EXPECT_TRUE(launcher->style & ds::kAppWindow);
    const DialogTemplate* guide = FindDialogTemplate(136);
    EXPECT_EQ(sjis::ToUtf8(guide->caption), "すべてはウェブショップ成功のためにルモラのサービス群");
    EXPECT_EQ(guide->fontName, "MS Shell Dlg");
    EXPECT_EQ(guide->pointSize, 8);
    EXPECT_EQ(guide->FindControl(1065)->bitmapId, 141);
    EXPECT_TRUE(guide->FindControl(1065)->style & cs::kNotify);
    EXPECT_TRUE(guide->FindControl(IDOK)->style & cs::kDefault);
    EXPECT_TRUE(FindDialogTemplate(134)->FindControl(1045)->style & cs::kSorted);
    EXPECT_EQ(FindDialogTemplate(999), nullptr);
}

TEST(ResourcesTest, TitleStringAndPictures)
{
    EXPECT_EQ(sjis::ToUtf8(LoadResourceString(AFX_IDS_APP_TITLE)), "ルモラ");
    EXPECT_TRUE(LoadResourceString(1).empty());
    for (int bitmap : {141, 143, 147})
        EXPECT_EQ(FindBitmapResource(bitmap).substr(0, 2), "BM") << bitmap;
    EXPECT_EQ(FindIconResource(128).substr(1, 3), "PNG");
    EXPECT_TRUE(FindBitmapResource(128).empty());
}

} // namespace
