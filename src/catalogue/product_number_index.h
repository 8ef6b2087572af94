#pragma once
// Where each product number stands in a catalogue, so that work that looks
// many numbers up (an import, a merge, a page update) pays one hash lookup
// each instead of a walk of the whole catalogue.

#include "catalogue/product_list.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CProductNumberIndex {
public:
    CProductNumberIndex() = default;
    // Indexes every product of `catalogue`, in catalogue order.
    explicit CProductNumberIndex(const CProductList& catalogue);

    // The position of the first product with this number, compared byte for
    // byte; -1 when there is none.
    int First(std::string_view id) const;
    // The position of the next product with the same number as the one at
    // `position`, in catalogue order; -1 after the last.
    int Next(int position) const { return m_next.at(static_cast<std::size_t>(position)); }
    // The positions of every product with this number, in catalogue order.
    std::vector<int> PositionsOf(std::string_view id) const;

    // Records that the product at `position`, the catalogue's new last one,
    // has this number. Positions must be added in increasing order.
    void Add(int position, std::string_view id);

private:
    // A hasher of our own: with the standard one, small maps are searched by
    // comparing with every member.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const noexcept { return std::hash<std::string_view>{}(id); }
    };
    struct Ends {
        int first;
        int last;
    };
    std::unordered_map<std::string, Ends, Hash, std::equal_to<>> m_ends;
    std::vector<int> m_next; // by position: the next one with the same number
};
