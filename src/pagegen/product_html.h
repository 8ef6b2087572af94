#pragma once
// Product blocks: making them from a product layout, placing them into a page
// layout, and regenerating them inside pages saved earlier. The class holds no
// state; callers make one on the stack for one run.

#include "catalogue/product.h"
#include "catalogue/product_list.h"

#include <functional>
#include <string>
#include <string_view>

class CProductHtml {
public:
    // Generation (pagegen/product_block.cpp).
    std::string MakeProductBlock(std::string layout, const CProduct& product);

    // Composition (pagegen/page_composition.cpp).
    std::string ComposePage(const std::string& pageLayout, const std::string& productLayout,
                            const CProductList& products);
    // The same page handed to `write` in pieces, in order, for a caller that
    // only writes it out: a large page is then never held whole.
    void ComposePageTo(const std::string& pageLayout, const std::string& productLayout, const CProductList& products,
                       const std::function<void(std::string_view)>& write);
    std::string PlaceProductBlock(const std::string& pageLayout, std::string& page, const std::string& block);
    std::string RemoveItemSections(const std::string& text);

    // Page update (pageupdate/). File errors are raised as CFileException.
    // `siteRoot` is the folder of the site the page belongs to, as the user
    // picked it: site-root picture sources ("/img/a.jpg") lie below it, and no
    // picture is copied outside it. Empty: the page's own folder is the
    // site's root, and relative sources are copied wherever they point.
    bool UpdatePageFile(const std::string& path, CProductList& catalogue, std::string& log,
                        const std::string& siteRoot = {});
    int UpdateProductBlocks(std::string& page, CProduct product, std::string& log, const std::string& path,
                            const std::string& siteRoot = {});
    static bool FileExists(const std::string& path);
};

// The hidden cart inputs of one product.
std::string BuildHiddenData(const CProduct& product, int stock, int taxMode);
