#pragma once
// A product layout split once into its literal text and its placeholders, so
// that the blocks of many products are made by appending pieces instead of
// one replace-all pass over the whole text per placeholder.
//
// Filling by passes lets a value bring in a placeholder that a later pass
// then fills, and lets one be put together from a value and the text beside
// it. Neither can happen when no value but the last holds a "%", the layout
// has no stray "%" near a placeholder, and every value ends on a whole
// character; for
// such products the pieces give exactly the same block. For any other the
// caller fills by passes (FillProductLayout).

#include "settings/setting_values.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class CProduct;
class CPluginSettings;

// The values of one block's placeholders, in the order the passes fill them:
// hidden data, product number, submit URL, picture, memo, name, price, tax.
inline constexpr std::size_t kPlaceholderCount = 8;
using PlaceholderValues = std::array<std::string, kPlaceholderCount>;

// The placeholders of a product layout, in the order of PlaceholderValues.
extern const std::array<std::string_view, kPlaceholderCount> kProductPlaceholders;

// The fixed texts of a block, converted to Shift-JIS once.
struct BlockTexts {
    std::string taxOpen;  // " (内税"
    std::string taxClose; // "円)"
    std::string rateOpen; // "<BR>ポイント還元率:"
    static const BlockTexts& Get();
};

// The submit URL of the service the settings choose.
std::string SubmitUrl(const CPluginSettings& settings);

// The placeholder values of `product` (taken as a copy: the price getters
// trim in place) with the product-management switch `stock`.
PlaceholderValues MakePlaceholderValues(CProduct product, int stock, TaxRounding taxMode, const std::string& submitUrl);

class CSplitProductLayout {
public:
    explicit CSplitProductLayout(std::string_view layout);

    // False when the layout holds a "%" close enough to a placeholder that a
    // value could complete another one: such a layout is filled by passes.
    bool IsSplit() const { return m_bSplit; }

    // Appends the block to `out` and returns true, unless the values are of
    // a kind that only passes fill correctly (then `out` is unchanged).
    bool AppendBlock(std::string& out, const PlaceholderValues& values) const;

private:
    struct Piece {
        std::string_view literal; // text before the placeholder, in m_strLayout
        int placeholder;          // index into the values; -1 for the final literal
    };
    std::string m_strLayout;
    std::vector<Piece> m_pieces;
    bool m_bSplit = false;
};
