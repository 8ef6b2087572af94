#include "pagegen/product_html.h"

#include "pagegen/block_filler.h"
#include "pagegen/item_markers.h"
#include "pagegen/page_assembler.h"
#include "pagegen/page_composer.h"
#include "pagegen/split_layout.h"
#include "platform/memory.h"
#include "settings/plugin_settings.h"
#include "text/sjis.h"

#include <cstring>

void RemoveItemSectionsInPlace(std::string& t)
{
    // Each pass removes the first free section, its closing marker and the
    // character before its opening marker. The text is compacted in place:
    // t[0, kept) is the result so far and t[next, end) the text still to look
    // at; the text being worked on is the two joined.
    std::size_t kept = 0;
    std::size_t next = 0;
    std::size_t keptBoundary = 0; // a character boundary at or before `kept`
    while (true) {
        const std::size_t open = sjis::Find(t, kItemStart, next);
        if (open == sjis::npos)
            break;
        // A closing marker before the opening one, or none at all, is no
        // section: the rest is kept as it stands.
        const std::size_t close = sjis::Find(t, kItemEnd, next);
        if (close == sjis::npos || close < open)
            break;

        if (open > next) {
            const std::size_t keepEnd = sjis::CharStart(t, open - 1, next);
            std::memmove(t.data() + kept, t.data() + next, keepEnd - next);
            kept += keepEnd - next;
        } else if (kept > 0) {
            // The character before the marker is the last one already kept.
            kept = sjis::CharStart(t, kept - 1, keptBoundary <= kept - 1 ? keptBoundary : 0);
        }
        next = close + kMarkerLength;

        // The join can put a marker together out of bytes on both sides; hand
        // the last bytes kept back to the text still to look at. The removed
        // section leaves room for them (it is at least 16 bytes long).
        std::size_t from = 0;
        if (kept >= kMarkerLength)
            from = sjis::CharStart(t, kept - (kMarkerLength - 1),
                                   keptBoundary <= kept - (kMarkerLength - 1) ? keptBoundary : 0);
        const std::size_t back = kept - from;
        next -= back;
        std::memmove(t.data() + next, t.data() + from, back);
        kept = from;
        keptBoundary = from;
    }
    t.erase(kept, next - kept);
}

namespace {

// The page is handed on in pieces of about this size.
constexpr std::size_t kPiece = 128 * 1024;

// Composes the page into `page`; with `write`, hands each finished piece of
// it on and leaves only the last in `page`.
void ComposeInto(const std::string& pageLayout, const std::string& productLayout, const CProductList& products,
                 const CPluginSettings& settings, std::string& page, const std::function<void(std::string_view)>* write)
{
    // The switch and the settings do not change while a page is composed, so
    // they are read once rather than once per product, and the product
    // layout is split once into the pieces every block is made of.
    const int stock = ReadStockSwitch();
    const TaxRounding taxMode = settings.GetTaxCalc();
    const std::string submitUrl = SubmitUrl(settings);
    const CSplitProductLayout split(productLayout);

    CPageAssembler assembler(pageLayout, page);
    std::string block;
    const int count = products.GetCount();
    for (int i = 0; i < count; ++i) {
        block.clear();
        if (stock != kStockNeverSaved) {
            const PlaceholderValues values = MakePlaceholderValues(products.Peek(i), stock, taxMode, submitUrl);
            if (!split.AppendBlock(block, values))
                block = FillProductLayoutByPasses(productLayout, values);
        }
        assembler.Place(block);
        if (write) {
            if (assembler.FinishedLength() >= kPiece) {
                (*write)(std::string_view(page).substr(0, assembler.FinishedLength()));
                assembler.DropFinished();
            }
        } else if (i == 0) {
            // Room for the whole page once the first block shows its size, so
            // that the page is not copied each time it outgrows its buffer.
            page.reserve(page.size() + (block.size() + pageLayout.size()) * static_cast<std::size_t>(count) +
                         pageLayout.size());
            PrepareForFilling(page.data() + page.size(), page.capacity() - page.size());
        }
    }
    assembler.Finish();
}

} // namespace

std::string CProductHtml::ComposePage(const std::string& pageLayout, const std::string& productLayout,
                                      const CProductList& products, const CPluginSettings& settings)
{
    std::string page;
    ComposeInto(pageLayout, productLayout, products, settings, page, nullptr);
    return page;
}

void CProductHtml::ComposePageTo(const std::string& pageLayout, const std::string& productLayout,
                                 const CProductList& products, const CPluginSettings& settings,
                                 const std::function<void(std::string_view)>& write)
{
    std::string rest;
    ComposeInto(pageLayout, productLayout, products, settings, rest, &write);
    if (!rest.empty())
        write(rest);
}

std::string CProductHtml::PlaceProductBlock(const std::string& pageLayout, std::string& page, const std::string& block)
{
    CPageComposer(pageLayout, page).Place(block);
    return page;
}

std::string CProductHtml::RemoveItemSections(const std::string& text)
{
    std::string t = text;
    RemoveItemSectionsInPlace(t);
    return t;
}
