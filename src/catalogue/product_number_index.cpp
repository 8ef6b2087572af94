/*
 * Chains products that share a number: the map keeps the first and last position of each number,
 * and m_next leads from one position to the next, with -1 at the end. Lookups start at First and
 * follow Next.
 */
#include "catalogue/product_number_index.h"

CProductNumberIndex::CProductNumberIndex(const CProductList& catalogue)
{
    const int count = catalogue.GetCount();
    m_ends.reserve(static_cast<std::size_t>(count));
    m_next.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        Add(i, catalogue.Peek(i).GetIdRef());
}

int CProductNumberIndex::First(std::string_view id) const
{
    const auto found = m_ends.find(id);
    return found == m_ends.end() ? -1 : found->second.first;
}

std::vector<int> CProductNumberIndex::PositionsOf(std::string_view id) const
{
    std::vector<int> positions;
    for (int at = First(id); at >= 0; at = Next(at))
        positions.push_back(at);
    return positions;
}

void CProductNumberIndex::Add(int position, std::string_view id)
{
    if (static_cast<std::size_t>(position) >= m_next.size())
        m_next.resize(static_cast<std::size_t>(position) + 1, -1);
    const auto [ends, added] = m_ends.try_emplace(std::string(id), Ends{position, position});
    if (added)
        return;
    // With a number already at 0 and 2, adding 5 sets m_next[2] to 5 and last to 5; first stays 0.
    m_next[static_cast<std::size_t>(ends->second.last)] = position;
    ends->second.last = position;
}
