/*
 * Checks how Shift-JIS text is broken into lines of a given number of columns. Each table row is
 * converted from UTF-8, wrapped, and converted back to be compared, and stands for one rule about
 * where a line may break. A separate test wraps one long text and checks what must hold for the
 * whole result: the width of the lines, and that joining them gives the text back.
 */
#include "text/encoding.h"
#include "text/line_wrap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WrapCase {
    const char* what;
    const char* text; // UTF-8 here, Shift-JIS when wrapped
    // Double-byte characters take two columns and half-width ones one, so 10 holds five kana or
    // ten half-width katakana.
    int columns;
    const char* wrapped;
};

// With 10 columns, "あいうえお。" runs to 12 because 。 may hang, while 」 may not and pulls お down with
// it.
const WrapCase kWrapCases[] = {
    {"short text stays", "短い文です。", 20, "短い文です。"},
    {"breaks between kanji", "あいうえおかきくけこ", 10, "あいうえお\nかきくけこ"},
    {"three lines", "あいうえおかきくけこさしす", 10, "あいうえお\nかきくけこ\nさしす"},
    {"。 hangs past the end", "あいうえお。かき", 10, "あいうえお。\nかき"},
    {"、 hangs past the end", "あいうえお、かき", 10, "あいうえお、\nかき"},
    {"」 takes the character before along", "あいうえお」かき", 10, "あいうえ\nお」かき"},
    {"） takes the character before along", "あいうえお）", 10, "あいうえ\nお）"},
    {"small kana stays with its syllable", "あいうえチョコ", 10, "あいうえ\nチョコ"},
    {"ー stays with its syllable", "あいうえおケーキ", 12, "あいうえお\nケーキ"},
    {"「 moves down to what it opens", "あいうえ「かき」", 10, "あいうえ\n「かき」"},
    {"an ASCII word stays whole", "あいうえFTPで", 10, "あいうえ\nFTPで"},
    {"a blank where the line breaks goes", "hello world", 7, "hello\nworld"},
    {"a word longer than a line is cut", "abcdefghijkl", 5, "abcde\nfghij\nkl"},
    {"line feeds in the text are kept", "あ\nいうえおかきく\n\nけ", 6, "あ\nいうえ\nおかき\nく\n\nけ"},
    {"half-width katakana take one column", "ｱｲｳｴｵｶｷｸｹｺｻ", 10, "ｱｲｳｴｵｶｷｸｹｺ\nｻ"},
    {"a line of one closing mark is not left empty", "」」」", 2, "」\n」\n」"},
};

class WrapLinesTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapLinesTable, BreaksAsJapaneseIsSet)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(sjis::ToUtf8(sjis::WrapLines(Sjis(c.text), c.columns)), c.wrapped) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, WrapLinesTable, ::testing::ValuesIn(kWrapCases));

TEST(WrapLines, NoLineOfALongQuestionIsWiderThanAsked)
{
    const std::string question =
        Sjis("商品リストから削除します。ページに差し込まれた商品説明は商品リストの削除だけでは、"
             "削除されません。ホームページビルダーのページ編集画面上で削除します。"
             "商品管理を使用している場合は、商品リストから商品削除後、商品管理更新を行います。");
    const std::string wrapped = sjis::WrapLines(question, 40);
    std::string joined;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = wrapped.find('\n', start);
        const std::string line = wrapped.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // 42 is the 40 asked for plus the two columns of one double-byte mark.
        EXPECT_LE(sjis::Columns(line), 42) << sjis::ToUtf8(line); // a hanging 。 at most
        joined += line;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // This holds because the question has no blanks: a blank where a line breaks would be dropped.
    EXPECT_EQ(joined, question); // nothing lost, nothing added but the breaks
}

} // namespace
