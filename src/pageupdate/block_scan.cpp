// The page update of a whole catalogue in one scan of the page: every ID
// comment is found once, each block is regenerated where it stands, and the
// new page is put together once. Visiting the products one after another and
// searching the page afresh for each costs the page's size once per product,
// and a page of thousands of blocks then takes seconds where this takes
// milliseconds.
//
// The result must be what that product-by-product visit gives. It is, as long
// as the page's blocks neither nest nor overlap and none loses its end
// comment, and no regenerated block brings ID comments of its own or ends
// inside a character: the visit would then find every block where the scan
// found it. Other pages are left to the visit.

#include "pageupdate/page_update.h"

#include "pageupdate/update_report.h"
#include "text/sjis.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct IdComment {
    std::size_t at; // where its "<" stands
    bool start;     // a start comment; otherwise an end comment
    std::string_view id;
};

// Every start or end comment prefix in the page, found as the update's own
// searches find them (on character boundaries), with the text that follows it
// up to the first " -->": for a number without " -->" in it, that text is the
// number whenever the number's comment stands there.
std::vector<IdComment> FindIdComments(std::string_view page, PageEncoding encoding)
{
    std::vector<IdComment> comments;
    for (const bool start : {true, false}) {
        const std::string_view prefix = start ? kProductIdStart : kProductIdEnd;
        for (std::size_t found = FindInPage(encoding, page, prefix); found != std::string_view::npos;) {
            const std::size_t idBegin = found + prefix.size();
            const std::size_t idEnd = page.find(kProductIdCommentEnd, idBegin);
            if (idEnd == std::string_view::npos)
                break;
            comments.push_back({found, start, page.substr(idBegin, idEnd - idBegin)});
            // Behind the prefix's ":" a character begins.
            found = FindInPage(encoding, page, prefix, idBegin);
        }
    }
    std::sort(comments.begin(), comments.end(), [](const IdComment& a, const IdComment& b) { return a.at < b.at; });
    return comments;
}

// True when `block`, regenerated from a block that began with `startComment`,
// still begins with it, holds no other ID comment and ends on a character
// boundary: the pass that searches again after each product would then find
// it where it stands, and nothing else in it.
bool KeepsItsPlace(std::string_view block, std::string_view startComment, PageEncoding encoding)
{
    if (block.substr(0, startComment.size()) != startComment)
        return false;
    if (sjis::FindBytes(block, kProductIdStart, 1) != sjis::npos || sjis::FindBytes(block, kProductIdEnd) != sjis::npos)
        return false;
    if (encoding != PageEncoding::ShiftJis)
        return true;
    std::size_t at = 0;
    while (at < block.size())
        at += sjis::CharLength(block, at);
    return at == block.size();
}

struct Visit {
    int position;        // in the catalogue
    std::string_view id; // as the page writes it
};

} // namespace

ScanOutcome UpdateBlocksInOneScan(std::string& page, PageEncoding encoding, const CProductList& catalogue,
                                  const CCatalogueIndex& index, const CPluginSettings& settings, std::string& log,
                                  const std::string& pagePath, const std::string& siteRoot)
{
    // A number holding " -->" cannot be told from the text after a prefix.
    if (!index.AlwaysVisited().empty())
        return ScanOutcome::unscannable;
    const std::vector<IdComment> comments = FindIdComments(page, encoding);

    // The blocks of each number, in page order, by their start comment.
    std::unordered_map<std::string_view, std::vector<std::size_t>> blocksOf;
    for (std::size_t i = 0; i < comments.size(); ++i) {
        if (comments[i].start)
            blocksOf[comments[i].id].push_back(i);
    }

    // The products with blocks here, in catalogue order. A product whose
    // number the page writes otherwise (a character with two forms) has no
    // block under this spelling.
    std::vector<Visit> visits;
    for (const auto& [id, blocks] : blocksOf) {
        std::vector<int> positions;
        const bool ascii = std::all_of(id.begin(), id.end(), [](char c) { return (c & 0x80) == 0; });
        if (encoding == PageEncoding::ShiftJis || ascii) {
            positions = index.Numbers().PositionsOf(id);
        } else if (const PageTextConversion sjisId = PageToShiftJis(id, encoding); sjisId.Converted()) {
            for (const int position : index.Numbers().PositionsOf(sjisId.text)) {
                if (ProductIdCommentId(catalogue.Peek(position).GetIdRef(), encoding) == id)
                    positions.push_back(position);
            }
        }
        if (positions.empty())
            continue;
        // Each start comment of a visited number must be followed by its own
        // end comment and nothing in between.
        for (const std::size_t start : blocks) {
            const std::size_t next = start + 1;
            if (next == comments.size() || comments[next].start || comments[next].id != id)
                return ScanOutcome::unscannable;
        }
        for (const int position : positions)
            visits.push_back({position, id});
    }
    std::sort(visits.begin(), visits.end(), [](const Visit& a, const Visit& b) { return a.position < b.position; });

    // The regenerated text of each block, by its start comment's index;
    // nothing while it stands as in the page.
    std::vector<std::optional<std::string>> regenerated(comments.size());
    auto textOf = [&](std::size_t start) -> std::string_view {
        if (regenerated[start])
            return *regenerated[start];
        return std::string_view(page).substr(comments[start].at, comments[start + 1].at - comments[start].at);
    };
    auto assemble = [&] {
        std::size_t size = page.size();
        for (std::size_t i = 0; i < comments.size(); ++i) {
            if (regenerated[i])
                size = size + regenerated[i]->size() - (comments[i + 1].at - comments[i].at);
        }
        std::string out;
        out.reserve(size);
        std::size_t copied = 0;
        for (std::size_t i = 0; i < comments.size(); ++i) {
            if (!regenerated[i])
                continue;
            out.append(page, copied, comments[i].at - copied);
            out += *regenerated[i];
            copied = comments[i + 1].at;
        }
        out.append(page, copied, std::string::npos);
        page = std::move(out);
    };

    const std::size_t logBefore = log.size();
    bool anyChanged = false;
    for (const Visit& visit : visits) {
        const CProduct& product = catalogue.Peek(visit.position);
        CBlockRegeneration regeneration(product, encoding, settings, pagePath, siteRoot);
        const std::string startComment = ProductIdComment(kProductIdStart, visit.id);
        // A product that fails changes no block, as the visit works on a copy.
        std::vector<std::pair<std::size_t, std::string>> changes;
        for (const std::size_t start : blocksOf[visit.id]) {
            const std::string_view before = textOf(start);
            std::optional<std::string> block = regeneration.Regenerate(before, log);
            if (!block) {
                if (anyChanged)
                    assemble();
                return ScanOutcome::failed;
            }
            if (*block == before)
                continue;
            if (!KeepsItsPlace(*block, startComment, encoding)) {
                // The visit that searches again takes over from the start;
                // what this one logged would be logged again.
                log.resize(logBefore);
                return ScanOutcome::unscannable;
            }
            changes.emplace_back(start, *std::move(block));
        }
        if (changes.empty())
            continue;
        for (auto& [start, block] : changes)
            regenerated[start] = std::move(block);
        log += UpdatedProductMessage(product.GetIdRef());
        anyChanged = true;
    }
    if (anyChanged)
        assemble();
    return ScanOutcome::done;
}
