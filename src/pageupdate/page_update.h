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
#include "text/page_encoding.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CPluginSettings;

// Results of UpdateProductBlocks.
constexpr int kBlocksUpdated = 0;  // at least one block of the product changed
constexpr int kUpdateFailed = 1;   // the page is untouched; the log says why
constexpr int kNothingChanged = 2; // no block, or every block already current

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
bool UpdatePageFile(const std::string& path, CProductList& catalogue, const CPluginSettings& settings,
                    std::string& log, const std::string& siteRoot = {});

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
    // The positions of the products with this number, in catalogue order.
    const std::vector<int>& PositionsOf(const std::string& id) const;
    // The products whose number holds " -->": their comments cannot be told
    // from the page alone, so every page visits them.
    const std::vector<int>& AlwaysVisited() const { return m_alwaysVisited; }

private:
    struct Hash {
        std::size_t operator()(const std::string& id) const noexcept { return std::hash<std::string_view>{}(id); }
    };
    std::unordered_map<std::string, std::vector<int>, Hash> m_positions;
    std::vector<int> m_alwaysVisited;
};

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
