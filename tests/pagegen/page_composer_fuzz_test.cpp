// The composer remembers where to search next and removal compacts in place;
// both must give exactly what the plain algorithm gives when it searches the
// whole page from its start every time. Random layouts built from marker
// pieces and awkward Shift-JIS characters compare the two.

#include "pagegen/page_composer.h"
#include "pagegen/product_html.h"

#include "pagegen/plain_composition.h"

#include "support/message_recorder.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const std::string kOpen = "%ITEMST%";
const std::string kClose = "%ITEMED%";
const std::string kSlot = "%SHOHIN%";

class Pieces {
public:
    explicit Pieces(unsigned seed) : m_random(seed) {}

    std::string Text(int maxPieces)
    {
        static const std::vector<std::string> pieces = {kOpen, kOpen, kClose, kClose, kSlot, kSlot, "%ITEM", "ST%",
                                                        "ED%", "%ITE", "MST%", "%", "\n", "x", "<p>", Sjis("表"),
                                                        Sjis("亜"), Sjis("ソ"), "\x88", "\x95",
                                                        // A filled section whose head and item put a marker together.
                                                        "%ITE%ITEMST%MST%", "%I%ITEMST%TEMST%"};
        std::uniform_int_distribution<int> count(0, maxPieces);
        std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
        std::string out;
        for (int n = count(m_random); n > 0; --n)
            out += pieces[pick(m_random)];
        return out;
    }

private:
    std::mt19937 m_random;
};

TEST(PageComposerFuzz, SameAsSearchingFromTheStartEveryTime)
{
    Pieces pieces(20240607);
    MessageRecorder recorder;
    for (int round = 0; round < 20000; ++round) {
        const std::string layout = pieces.Text(14);
        std::vector<std::string> blocks(static_cast<std::size_t>(round % 7));
        for (std::string& block : blocks)
            block = pieces.Text(4);

        PlainOutcome plain;
        for (const std::string& block : blocks)
            PlainPlace(layout, plain, block);

        recorder.Clear();
        std::string page;
        CPageComposer composer(layout, page);
        for (const std::string& block : blocks)
            composer.Place(block);

        std::vector<std::string> shown;
        for (const std::string& text : recorder.TextsUtf8())
            shown.push_back(PlainMessageKind(text));

        ASSERT_EQ(page, plain.page) << "round " << round << " layout " << sjis::ToUtf8(layout);
        ASSERT_EQ(shown, plain.messages) << "round " << round;
        ASSERT_EQ(CProductHtml().RemoveItemSections(page), PlainRemove(page)) << "round " << round;
    }
}

TEST(PageComposerFuzz, RemovalSameAsThePlainOneOnAnyText)
{
    Pieces pieces(77);
    for (int round = 0; round < 4000; ++round) {
        const std::string text = pieces.Text(24);
        ASSERT_EQ(CProductHtml().RemoveItemSections(text), PlainRemove(text)) << sjis::ToUtf8(text);
    }
}

} // namespace
