#include "pageupdate/page_update.h"

#include "pageupdate/encoding_report.h"
#include "text/sjis.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <set>
#include <string_view>
#include <unordered_set>

namespace {

constexpr std::string_view kStartPrefix = kProductIdStart;
constexpr std::string_view kCommentEnd = kProductIdCommentEnd;

// A hasher of our own: with the standard one, small sets are searched by
// comparing with every member, which would cost each catalogue product one
// comparison per product shown in the page.
struct IdHash {
    std::size_t operator()(const std::string& id) const noexcept { return std::hash<std::string_view>{}(id); }
};
using IdSet = std::unordered_set<std::string, IdHash>;

// Every text that follows "<!-- PRODUCTID:" in the page up to the first " -->"
// behind it. The search is byte-wise, so it finds every start comment that
// the character-aware search of the update can find, and perhaps more. For a
// product number without " -->" in it the text up to the first " -->" is the
// number itself whenever its start comment is there, because " -->" cannot
// overlap itself; numbers that do hold " -->" are visited in any case.
IdSet IdsAfterStartComments(std::string_view page, std::size_t from = 0, std::size_t until = std::string_view::npos)
{
    IdSet ids;
    // Start comments that begin before `until`.
    const std::size_t limit =
        until >= page.size() ? page.size() : std::min(page.size(), until + kStartPrefix.size() - 1);
    const std::string_view searched = page.substr(0, limit);
    for (std::size_t found = sjis::FindBytes(searched, kStartPrefix, std::min(from, limit));
         found != std::string_view::npos;) {
        const std::size_t idBegin = found + kStartPrefix.size();
        const std::size_t idEnd = page.find(kCommentEnd, idBegin);
        if (idEnd == std::string_view::npos)
            break;
        ids.emplace(page.substr(idBegin, idEnd - idBegin));
        // The prefix holds one "<" only, so occurrences cannot overlap.
        found = sjis::FindBytes(searched, kStartPrefix, idBegin);
    }
    return ids;
}

// The ids after start comments that a change of the page at `change` can
// have brought or altered: of the comments that begin before its end and
// whose id runs on past the last " -->" ending before its start. The others
// stand as they stood, with the same ids.
IdSet IdsAfterStartCommentsNear(std::string_view page, const PageChange& change)
{
    std::size_t from = 0;
    if (change.begin >= kCommentEnd.size()) {
        const std::size_t arrow = page.rfind(kCommentEnd, change.begin - kCommentEnd.size());
        if (arrow != std::string_view::npos && arrow + 1 >= kStartPrefix.size())
            from = arrow + 1 - kStartPrefix.size();
    }
    return IdsAfterStartComments(page, from, change.end);
}

bool CanHoldCommentEnd(const std::string& id)
{
    return id.find(kCommentEnd) != std::string::npos;
}

// The catalogue positions of the product number `pageId`, as a page in
// `encoding` writes it.
std::vector<int> PositionsOfPageId(const CCatalogueIndex& index, const std::string& pageId, PageEncoding encoding)
{
    const bool ascii = std::all_of(pageId.begin(), pageId.end(), [](char c) { return (c & 0x80) == 0; });
    if (encoding == PageEncoding::ShiftJis || ascii)
        return index.Numbers().PositionsOf(pageId);
    const PageTextConversion id = PageToShiftJis(pageId, encoding);
    return id.Converted() ? index.Numbers().PositionsOf(id.text) : std::vector<int>{};
}

} // namespace

CCatalogueIndex::CCatalogueIndex(const CProductList& catalogue) : m_numbers(catalogue)
{
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        if (CanHoldCommentEnd(catalogue.Peek(i).GetIdRef()))
            m_alwaysVisited.push_back(i);
    }
}

bool UpdateBlocksOfProductsInPage(std::string& page, const CProductList& catalogue, const CPluginSettings& settings,
                                  std::string& log, const std::string& pagePath, const std::string& siteRoot)
{
    return UpdateBlocksOfProductsInPage(page, catalogue, CCatalogueIndex(catalogue), settings, log, pagePath, siteRoot);
}

bool UpdateBlocksOfProductsInPage(std::string& page, const CProductList& catalogue, const CCatalogueIndex& index,
                                  const CPluginSettings& settings, std::string& log, const std::string& pagePath,
                                  const std::string& siteRoot)
{
    const std::optional<PageEncoding> encoding = EncodingOfPageToUpdate(page, log);
    if (!encoding)
        return false;
    switch (UpdateBlocksInOneScan(page, *encoding, catalogue, index, settings, log, pagePath, siteRoot)) {
    case ScanOutcome::done:
        return true;
    case ScanOutcome::failed:
        return false;
    case ScanOutcome::unscannable:
        break;
    }
    IdSet known = IdsAfterStartComments(page);
    if (known.empty())
        return true; // no start comment at all: no product has a block here

    // Positions still to visit, in catalogue order.
    std::set<int> toVisit(index.AlwaysVisited().begin(), index.AlwaysVisited().end());
    for (const std::string& id : known) {
        const std::vector<int> positions = PositionsOfPageId(index, id, *encoding);
        toVisit.insert(positions.begin(), positions.end());
    }

    while (!toVisit.empty()) {
        const int position = *toVisit.begin();
        toVisit.erase(toVisit.begin());
        PageChange change;
        const int result = UpdateProductBlocksOfPage(page, *encoding, catalogue.GetAt(position), settings, log,
                                                     pagePath, siteRoot, change);
        if (result == kUpdateFailed)
            return false;
        if (result != kBlocksUpdated)
            continue;

        // Regenerated sections can bring ID comments of products that come
        // later in the catalogue (a memo may show another product's block).
        // Positions once listed stay listed: a visit without a block is
        // harmless, a missed one is not.
        IdSet added;
        for (auto& id : IdsAfterStartCommentsNear(page, change)) {
            if (!known.contains(id))
                added.insert(id);
        }
        for (const std::string& id : added) {
            for (const int later : PositionsOfPageId(index, id, *encoding)) {
                if (later > position)
                    toVisit.insert(later);
            }
        }
        known.merge(added);
    }
    return true;
}

bool UpdateBlocksOfEveryProduct(std::string& page, const CProductList& catalogue, const CPluginSettings& settings,
                                std::string& log, const std::string& pagePath, const std::string& siteRoot)
{
    // Told once: what the products write must not make the page look like
    // another encoding to the products after them.
    const std::optional<PageEncoding> encoding = EncodingOfPageToUpdate(page, log);
    if (!encoding)
        return false;
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        PageChange change;
        if (UpdateProductBlocksOfPage(page, *encoding, catalogue.GetAt(i), settings, log, pagePath, siteRoot, change) ==
            kUpdateFailed)
            return false;
    }
    return true;
}
