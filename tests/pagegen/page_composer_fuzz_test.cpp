// The composer remembers where to search next and removal compacts in place;
// both must give exactly what the plain algorithm gives when it searches the
// whole page from its start every time. Random layouts built from marker
// pieces and awkward Shift-JIS characters compare the two.

#include "pagegen/page_composer.h"
#include "pagegen/product_html.h"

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

// Start of the character that ends at `end`, walking from the text's start.
std::size_t StartOfCharBefore(const std::string& text, std::size_t end)
{
    std::size_t pos = 0;
    std::size_t last = 0;
    while (pos < end) {
        last = pos;
        pos += sjis::CharLength(text, pos);
    }
    return last;
}

struct Outcome {
    std::string page;
    std::vector<std::string> messages;
};

void PlainPlace(const std::string& layout, Outcome& out, const std::string& block)
{
    std::string w = out.page;
    std::size_t b = sjis::Find(w, kOpen);
    if (b == sjis::npos) {
        w += layout;
        b = sjis::Find(w, kOpen);
    }
    if (b == sjis::npos) {
        out.messages.push_back("format");
        return;
    }
    const std::string rest = w.substr(b + 8);
    const std::size_t d = sjis::Find(rest, kClose);
    if (d == sjis::npos) {
        out.messages.push_back("format");
        return;
    }
    std::string item = rest.substr(0, d == 0 ? 0 : StartOfCharBefore(rest, d));
    if (sjis::Find(item, kSlot) == sjis::npos) {
        out.messages.push_back("store");
        return;
    }
    out.page = w.substr(0, b) + sjis::ReplaceAll(item, kSlot, block) + rest.substr(d + 8);
}

std::string PlainRemove(std::string text)
{
    for (std::size_t b = sjis::Find(text, kOpen); b != sjis::npos; b = sjis::Find(text, kOpen)) {
        const std::size_t c = sjis::Find(text, kClose);
        if (c == sjis::npos || c < b)
            break;
        text = text.substr(0, b == 0 ? 0 : StartOfCharBefore(text, b)) + text.substr(c + 8);
    }
    return text;
}

class Pieces {
public:
    explicit Pieces(unsigned seed) : m_random(seed) {}

    std::string Text(int maxPieces)
    {
        static const std::vector<std::string> pieces = {
            kOpen, kOpen, kClose, kClose, kSlot, kSlot, "%ITEM", "ST%", "ED%", "%ITE", "MST%", "%", "\n",
            "x", "<p>", Sjis("表"), Sjis("亜"), Sjis("ソ"), "\x88", "\x95",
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

        Outcome plain;
        for (const std::string& block : blocks)
            PlainPlace(layout, plain, block);

        recorder.Clear();
        std::string page;
        CPageComposer composer(layout, page);
        for (const std::string& block : blocks)
            composer.Place(block);

        std::vector<std::string> shown;
        for (const std::string& text : recorder.TextsUtf8())
            shown.push_back(text == "テンプレートのフォーマットが間違っています。" ? "format" : "store");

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
