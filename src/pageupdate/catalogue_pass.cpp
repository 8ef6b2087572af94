#include "pageupdate/page_update.h"

#include "pagegen/product_html.h"

#include <cstring>
#include <set>
#include <string_view>
#include <unordered_set>

namespace {

constexpr std::string_view kStartPrefix = "<!-- PRODUCTID:";
constexpr std::string_view kCommentEnd = " -->";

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
IdSet IdsAfterStartComments(std::string_view page)
{
    IdSet ids;
    const char* const end = page.data() + page.size();
    const char* from = page.data();
    while (const void* found = ::memmem(from, static_cast<std::size_t>(end - from), kStartPrefix.data(),
                                        kStartPrefix.size())) {
        const std::size_t idBegin = static_cast<std::size_t>(static_cast<const char*>(found) - page.data()) +
                                    kStartPrefix.size();
        const std::size_t idEnd = page.find(kCommentEnd, idBegin);
        if (idEnd == std::string_view::npos)
            break;
        ids.emplace(page.substr(idBegin, idEnd - idBegin));
        // The prefix holds one "<" only, so occurrences cannot overlap.
        from = page.data() + idBegin;
    }
    return ids;
}

bool CanHoldCommentEnd(const std::string& id)
{
    return id.find(kCommentEnd) != std::string::npos;
}

} // namespace

bool UpdateBlocksOfProductsInPage(std::string& page, const CProductList& catalogue, std::string& log,
                                  const std::string& pagePath, const std::string& siteRoot)
{
    IdSet known = IdsAfterStartComments(page);
    if (known.empty())
        return true; // no start comment at all: no product has a block here

    // Positions still to visit, in catalogue order.
    std::set<int> toVisit;
    const int count = catalogue.GetCount();
    for (int i = 0; i < count; ++i) {
        const std::string id = catalogue.Peek(i).GetId();
        if (known.contains(id) || CanHoldCommentEnd(id))
            toVisit.insert(i);
    }

    CProductHtml html;
    while (!toVisit.empty()) {
        const int position = *toVisit.begin();
        toVisit.erase(toVisit.begin());
        const int result = html.UpdateProductBlocks(page, catalogue.GetAt(position), log, pagePath, siteRoot);
        if (result == kUpdateFailed)
            return false;
        if (result != kBlocksUpdated)
            continue;

        // Regenerated sections can bring ID comments of products that come
        // later in the catalogue (a memo may show another product's block).
        // Positions once listed stay listed: a visit without a block is
        // harmless, a missed one is not.
        IdSet added;
        for (auto& id : IdsAfterStartComments(page)) {
            if (!known.contains(id))
                added.insert(id);
        }
        if (added.empty())
            continue;
        for (int i = position + 1; i < count; ++i) {
            if (added.contains(catalogue.Peek(i).GetId()))
                toVisit.insert(i);
        }
        known.merge(added);
    }
    return true;
}

bool UpdateBlocksOfEveryProduct(std::string& page, const CProductList& catalogue, std::string& log,
                                const std::string& pagePath, const std::string& siteRoot)
{
    CProductHtml html;
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        if (html.UpdateProductBlocks(page, catalogue.GetAt(i), log, pagePath, siteRoot) == kUpdateFailed)
            return false;
    }
    return true;
}
