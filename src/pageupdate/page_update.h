#pragma once
// The page update: regenerating the product blocks inside pages saved earlier,
// one page file or one page text at a time, and the pieces of it that its
// tests and benchmarks reach directly (the two ways of running a whole
// catalogue over one page text). The blocks are made with the settings given,
// as generation makes them. File errors are raised as CFileException.
//
// `siteRoot` is the folder of the site the page belongs to, as the user
// picked it: site-root picture sources ("/img/a.jpg") lie below it, and no
// picture is copied outside it. Empty: the page's own folder is the site's
// root, and relative sources are copied wherever they point.

#include "catalogue/product_list.h"
#include "catalogue/product_number_index.h"
#include "text/page_encoding.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CPluginSettings;

// Results of UpdateProductBlocks.
constexpr int kBlocksUpdated = 0;  // at least one block of the product changed
constexpr int kUpdateFailed = 1;   // the page is untouched; the log says why
constexpr int kNothingChanged = 2; // no block, or every block already current

// The comments around every block of a product, "<!-- PRODUCTID:N -->" and
// "<!-- /PRODUCTID:N -->".
inline constexpr std::string_view kProductIdStart = "<!-- PRODUCTID:";
inline constexpr std::string_view kProductIdEnd = "<!-- /PRODUCTID:";
inline constexpr std::string_view kProductIdCommentEnd = " -->";

inline std::string ProductIdComment(std::string_view prefix, std::string_view pageId)
{
    std::string comment(prefix);
    comment += pageId;
    comment += kProductIdCommentEnd;
    return comment;
}

// The product number `id` as its comments write it in a page in `encoding`;
// nothing when the encoding cannot hold it, and no page can hold its blocks.
std::optional<std::string> ProductIdCommentId(const std::string& id, PageEncoding encoding);

// Regenerating the blocks of one product, one block at a time: the marked
// sections, the order form's encoding and the first picture, as
// UpdateProductBlocks does to each block it finds.
class CBlockRegeneration {
public:
    CBlockRegeneration(CProduct product, PageEncoding encoding, const CPluginSettings& settings,
                       const std::string& path, const std::string& siteRoot);
    ~CBlockRegeneration();
    CBlockRegeneration(const CBlockRegeneration&) = delete;
    CBlockRegeneration& operator=(const CBlockRegeneration&) = delete;

    // The new text of `block` (from its start comment up to its end comment);
    // nothing, with the failure logged, when the product fails. Reads the
    // stock setting at the first block, and may copy the product's picture.
    std::optional<std::string> Regenerate(std::string_view block, std::string& log);

private:
    CProduct m_product;
    PageEncoding m_encoding;
    const CPluginSettings& m_settings;
    const std::string& m_path;
    const std::string& m_siteRoot;
    std::optional<std::array<std::string, 5>> m_contents; // the sections' new text, once read
};

// Where an update changed a page: every byte before `begin` and every byte
// from `end` on (of the new page) stands as it stood, only shifted.
struct PageChange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Regenerates every block of `product` in `page`, the page file `path`.
int UpdateProductBlocks(std::string& page, CProduct product, const CPluginSettings& settings, std::string& log,
                        const std::string& path, const std::string& siteRoot = {});

// Runs the catalogue over the page file at `path` (UpdatePageFileWith with
// the pass that visits only the products in the page).
bool UpdatePageFile(const std::string& path, CProductList& catalogue, const CPluginSettings& settings, std::string& log,
                    const std::string& siteRoot = {});

// UpdateProductBlocks for a page in `encoding`, as the passes below have
// found it, that also tells, when it returns kBlocksUpdated, where the page
// changed.
int UpdateProductBlocksOfPage(std::string& page, PageEncoding encoding, CProduct product,
                              const CPluginSettings& settings, std::string& log, const std::string& path,
                              const std::string& siteRoot, PageChange& change);

// Runs the products of `catalogue`, in catalogue order, over `page` with
// UpdateProductBlocks, in the page's own encoding. False as soon
// as a product fails; the page then holds what the products before it made of
// it, and the log ends with the failure. False at once, the page untouched,
// when the page is in an encoding the program does not handle. Flags are not
// touched.
using CataloguePass = bool (*)(std::string& page, const CProductList& catalogue, const CPluginSettings& settings,
                               std::string& log, const std::string& pagePath, const std::string& siteRoot);

// Visits only the products whose ID comments occur in the page, found in one
// pass and looked for again only when a product has changed the page. Gives
// exactly what UpdateBlocksOfEveryProduct gives, at a cost that grows with the
// catalogue only by a lookup per product.
bool UpdateBlocksOfProductsInPage(std::string& page, const CProductList& catalogue, const CPluginSettings& settings,
                                  std::string& log, const std::string& pagePath, const std::string& siteRoot = {});

// Where each product number stands in a catalogue, made once for a run over
// many pages; the catalogue must not change while the index is used.
class CCatalogueIndex {
public:
    explicit CCatalogueIndex(const CProductList& catalogue);
    const CProductNumberIndex& Numbers() const { return m_numbers; }
    // The products whose number holds " -->": their comments cannot be told
    // from the page alone, so every page visits them.
    const std::vector<int>& AlwaysVisited() const { return m_alwaysVisited; }

private:
    CProductNumberIndex m_numbers;
    std::vector<int> m_alwaysVisited;
};

enum class ScanOutcome {
    done,       // every product's blocks are up to date
    failed,     // a product failed: the page holds what those before it made of it, the log says why
    unscannable // the page and the log are as they were; pictures may have been copied
};

// The products of `catalogue`, in catalogue order, over `page` as
// UpdateProductBlocks would run them, found in one scan of the
// page and put together once. Unscannable when that could differ from the
// product-by-product visit: blocks that nest, overlap or lack their end
// comment, a product number holding " -->", or a regenerated block that
// holds ID comments or ends inside a character.
ScanOutcome UpdateBlocksInOneScan(std::string& page, PageEncoding encoding, const CProductList& catalogue,
                                  const CCatalogueIndex& index, const CPluginSettings& settings, std::string& log,
                                  const std::string& pagePath, const std::string& siteRoot);

// The same with the run's index.
bool UpdateBlocksOfProductsInPage(std::string& page, const CProductList& catalogue, const CCatalogueIndex& index,
                                  const CPluginSettings& settings, std::string& log, const std::string& pagePath,
                                  const std::string& siteRoot);

// The plain form that the fast one must match: every product in turn.
bool UpdateBlocksOfEveryProduct(std::string& page, const CProductList& catalogue, const CPluginSettings& settings,
                                std::string& log, const std::string& pagePath, const std::string& siteRoot = {});

// UpdatePageFile with the given pass: reads the page whole, runs the pass,
// and when it succeeds rewrites the page atomically and then clears every
// product's pageUpdatePending flag. Returns false, writing nothing and
// clearing no flag, when a product failed.
bool UpdatePageFileWith(const std::string& pagePath, CProductList& catalogue, const CPluginSettings& settings,
                        std::string& log, CataloguePass pass, const std::string& siteRoot = {});
