#pragma once
// Product blocks: making them from a product layout and placing them into a
// page layout (the page update, which regenerates them inside pages saved
// earlier, is pageupdate/page_update.h). The class holds no state; callers
// make one on the stack for one run and hand it the run's settings.

#include "catalogue/product.h"
#include "catalogue/product_list.h"
#include "settings/setting_values.h"

#include <functional>
#include <string>
#include <string_view>

class CPluginSettings;

class CProductHtml {
public:
    // Generation (pagegen/product_block.cpp).
    std::string MakeProductBlock(std::string layout, const CProduct& product, const CPluginSettings& settings);

    // Composition (pagegen/page_composition.cpp).
    std::string ComposePage(const std::string& pageLayout, const std::string& productLayout,
                            const CProductList& products, const CPluginSettings& settings);
    // The same page handed to `write` in pieces, in order, for a caller that
    // only writes it out: a large page is then never held whole.
    void ComposePageTo(const std::string& pageLayout, const std::string& productLayout, const CProductList& products,
                       const CPluginSettings& settings, const std::function<void(std::string_view)>& write);
    std::string PlaceProductBlock(const std::string& pageLayout, std::string& page, const std::string& block);
    std::string RemoveItemSections(const std::string& text);
};

// The hidden cart inputs of one product.
std::string BuildHiddenData(const CProduct& product, int stock, TaxRounding taxMode);
