// Filling the sections of a page layout at their known places must give the
// page that the composer's searches give, messages included, for any layout
// and any blocks; and it must be the way taken for ordinary layouts and
// blocks. Random layouts and blocks, ordinary ones and ones built from
// marker pieces, "%" and awkward Shift-JIS bytes, compare the two.

#include "pagegen/page_assembler.h"
#include "pagegen/page_composer.h"

#include "support/message_recorder.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class Texts {
public:
    explicit Texts(unsigned seed) : m_random(seed) {}

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    // Pieces that make and break markers.
    std::string Odd(int maxPieces)
    {
        static const std::vector<std::string> pieces = {
            "%ITEMST%", "%ITEMED%", "%SHOHIN%", "%ITEM",    "ST%",      "ED%",  "%",
            "\n",       "x",        "<p>",      Sjis("表"), Sjis("ソ"), "\x88", "%ITE%ITEMST%MST%"};
        std::string out;
        for (int n = Pick(maxPieces + 1); n > 0; --n)
            out += pieces[static_cast<std::size_t>(Pick(static_cast<int>(pieces.size())))];
        return out;
    }

    // A layout as templates are written: HTML around sections.
    std::string OrdinaryLayout()
    {
        static const std::vector<std::string> outside = {"<table style=\"width:100%;max-width:960px;\">\n<tr>\n",
                                                         "</tr>\n<tr>\n", "\n", Sjis("<p>おすすめ</p>\n"),
                                                         "</tr>\n</table>\n"};
        std::string layout = outside[static_cast<std::size_t>(Pick(2))];
        for (int n = 1 + Pick(3); n > 0; --n) {
            layout += "%ITEMST%\n<td style=\"padding:0;\">\n%SHOHIN%\n</td>\n%ITEMED%\n";
            layout += outside[static_cast<std::size_t>(Pick(static_cast<int>(outside.size())))];
        }
        return layout;
    }

    std::string OrdinaryBlock(int i)
    {
        std::string block = "<!-- PRODUCTID:T-" + std::to_string(i) + " -->\n<div style=\"width:100%;\">" +
                            Sjis("煎茶") + "</div>\n<!-- /PRODUCTID:T-" + std::to_string(i) + " -->";
        switch (Pick(12)) {
        case 0:
            return block + "%ITEMST%"; // a marker in a memo
        case 1:
            return "%" + block; // a "%" at an edge
        case 2:
            return block + "\x83"; // a lone lead byte
        case 3:
            return block + Odd(3);
        default:
            return block;
        }
    }

private:
    std::mt19937 m_random;
};

struct Outcome {
    std::string page;
    std::vector<std::string> messages;
    bool direct = false;
    int piecesHandedOn = 0; // before the end
};

template <typename Composer>
Outcome Compose(const std::string& layout, const std::vector<std::string>& blocks)
{
    MessageRecorder recorder;
    Outcome out;
    Composer composer(layout, out.page);
    for (const std::string& block : blocks)
        composer.Place(block);
    if constexpr (std::is_same_v<Composer, CPageAssembler>) {
        out.direct = composer.IsDirect();
        composer.Finish();
    } else {
        RemoveItemSectionsInPlace(out.page);
    }
    out.messages = recorder.TextsUtf8();
    return out;
}

TEST(PageAssembler, GivesThePageTheSearchesGive)
{
    Texts texts(15);
    int direct = 0;
    int ordinary = 0;
    for (int round = 0; round < 20000; ++round) {
        const bool isOrdinary = round % 2 == 0;
        const std::string layout = isOrdinary ? texts.OrdinaryLayout() : texts.Odd(14);
        std::vector<std::string> blocks(static_cast<std::size_t>(texts.Pick(8)));
        for (std::size_t i = 0; i < blocks.size(); ++i)
            blocks[i] = isOrdinary ? texts.OrdinaryBlock(static_cast<int>(i)) : texts.Odd(4);

        const Outcome expected = Compose<CPageComposer>(layout, blocks);
        const Outcome got = Compose<CPageAssembler>(layout, blocks);
        ASSERT_EQ(got.page, expected.page) << "round " << round << " layout " << sjis::ToUtf8(layout);
        ASSERT_EQ(got.messages, expected.messages) << "round " << round;
        if (isOrdinary && !blocks.empty()) {
            ++ordinary;
            direct += got.direct ? 1 : 0;
        }
    }
    // Ordinary layouts with ordinary blocks take the direct way.
    EXPECT_GT(direct, ordinary / 4);
}

// The page handed on in pieces as they are finished, then the rest.
Outcome ComposeInPieces(const std::string& layout, const std::vector<std::string>& blocks)
{
    MessageRecorder recorder;
    Outcome out;
    std::string page;
    CPageAssembler assembler(layout, page);
    for (const std::string& block : blocks) {
        assembler.Place(block);
        if (assembler.FinishedLength() > 0)
            ++out.piecesHandedOn;
        out.page.append(page, 0, assembler.FinishedLength());
        assembler.DropFinished();
    }
    out.direct = assembler.IsDirect();
    assembler.Finish();
    out.page += page;
    out.messages = recorder.TextsUtf8();
    return out;
}

TEST(PageAssembler, PageHandedOnInPiecesIsTheWholePage)
{
    Texts texts(16);
    int pieces = 0;
    int searchesAfterPieces = 0;
    for (int round = 0; round < 20000; ++round) {
        const bool isOrdinary = round % 2 == 0;
        const std::string layout = isOrdinary ? texts.OrdinaryLayout() : texts.Odd(14);
        std::vector<std::string> blocks(static_cast<std::size_t>(texts.Pick(12)));
        for (std::size_t i = 0; i < blocks.size(); ++i)
            blocks[i] = isOrdinary ? texts.OrdinaryBlock(static_cast<int>(i)) : texts.Odd(4);

        const Outcome expected = Compose<CPageComposer>(layout, blocks);
        const Outcome got = ComposeInPieces(layout, blocks);
        ASSERT_EQ(got.page, expected.page) << "round " << round << " layout " << sjis::ToUtf8(layout);
        ASSERT_EQ(got.messages, expected.messages) << "round " << round;
        pieces += got.piecesHandedOn > 0 ? 1 : 0;
        searchesAfterPieces += got.piecesHandedOn > 0 && !got.direct ? 1 : 0;
    }
    EXPECT_GT(pieces, 2000);
    // The searches take over after pieces went, and still give the page.
    EXPECT_GT(searchesAfterPieces, 100);
}

TEST(PageAssembler, OrdinaryLayoutIsFilledDirectly)
{
    const std::string layout = "<table style=\"width:100%;\">\n<tr>\n%ITEMST%\n<td>\n%SHOHIN%\n</td>\n%ITEMED%\n"
                               "%ITEMST%\n<td>\n%SHOHIN%\n</td>\n%ITEMED%\n</tr>\n</table>\n";
    std::string page;
    CPageAssembler assembler(layout, page);
    for (const char* block : {"A", "B", "C"})
        assembler.Place(block);
    EXPECT_TRUE(assembler.IsDirect());
    assembler.Finish();
    // Each item loses the line feed before "%ITEMED%", and the free section
    // of the second copy goes with the line feed before it.
    EXPECT_EQ(page, "<table style=\"width:100%;\">\n<tr>\n\n<td>\nA\n</td>\n\n<td>\nB\n</td>\n</tr>\n</table>\n"
                    "<table style=\"width:100%;\">\n<tr>\n\n<td>\nC\n</td>\n</tr>\n</table>\n");
    EXPECT_EQ(page, (Compose<CPageComposer>(layout, {"A", "B", "C"}).page));
}

} // namespace
