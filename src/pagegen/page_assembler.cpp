#include "pagegen/page_assembler.h"

#include "pagegen/item_markers.h"
#include "text/sjis.h"

#include <cstring>

namespace {

// A marker is put together across a join only out of a "%" on each side
// within this many bytes of it.
constexpr std::size_t kNear = kMarkerLength - 1;

bool HasPercent(std::string_view text)
{
    return text.find('%') != std::string_view::npos;
}

bool HasPercentNearEnds(std::string_view text)
{
    return HasPercent(text.substr(0, kNear)) || HasPercent(text.substr(text.size() > kNear ? text.size() - kNear : 0));
}

// Text outside the item sections: a stray "%ITEMED%" there would stop the
// removal of the free sections at the end, wherever it stands in the page.
bool IsPlainOutside(std::string_view text)
{
    return !HasPercentNearEnds(text) && text.find(kItemEnd) == std::string_view::npos;
}

} // namespace

CPageAssembler::CPageAssembler(const std::string& pageLayout, std::string& page)
    : m_strLayout(pageLayout), m_strPage(page), m_composer(pageLayout, page)
{
    m_bDirect = page.empty() && SplitLayout();
    m_nNext = m_sections.size(); // the first block starts a copy
}

bool CPageAssembler::SplitLayout()
{
    const std::string_view layout = m_strLayout;
    if (!sjis::EndsOnWholeChar(layout))
        return false;
    std::size_t outsideBegin = 0;
    for (std::size_t open = sjis::Find(layout, kItemStart); open != sjis::npos;
         open = sjis::Find(layout, kItemStart, outsideBegin)) {
        if (!IsPlainOutside(layout.substr(outsideBegin, open - outsideBegin)))
            return false;
        const std::size_t itemBegin = open + kMarkerLength;
        const std::size_t close = sjis::Find(layout, kItemEnd, itemBegin);
        if (close == sjis::npos)
            return false; // the composer reports the format
        // The character before "%ITEMED%" is dropped, as the composer drops it.
        const std::size_t itemEnd = close > itemBegin ? sjis::CharStart(layout, close - 1, itemBegin) : itemBegin;
        Section section{open, close + kMarkerLength, {}};
        std::size_t pieceBegin = itemBegin;
        const std::string_view item = layout.substr(0, itemEnd);
        for (std::size_t slot = sjis::Find(item, kProductSlot, itemBegin); slot != sjis::npos;
             slot = sjis::Find(item, kProductSlot, pieceBegin)) {
            section.item.push_back(layout.substr(pieceBegin, slot - pieceBegin));
            pieceBegin = slot + kMarkerLength;
        }
        if (section.item.empty())
            return false; // the composer reports the missing slot
        section.item.push_back(layout.substr(pieceBegin, itemEnd - pieceBegin));
        for (const std::string_view piece : section.item) {
            if (HasPercent(piece))
                return false;
        }
        m_sections.push_back(std::move(section));
        outsideBegin = close + kMarkerLength;
    }
    return !m_sections.empty() && IsPlainOutside(layout.substr(outsideBegin));
}

bool CPageAssembler::IsInert(const std::string& block)
{
    if (HasPercentNearEnds(block) || !sjis::EndsOnWholeChar(block))
        return false;
    // Any "%" that begins a marker, as bytes: that finds every marker the
    // searches could find, and perhaps more.
    for (const char* at = static_cast<const char*>(std::memchr(block.data(), '%', block.size())); at;) {
        const std::string_view rest(at, static_cast<std::size_t>(block.data() + block.size() - at));
        if (rest.starts_with(kItemStart) || rest.starts_with(kItemEnd))
            return false;
        at = static_cast<const char*>(std::memchr(at + 1, '%', rest.size() - 1));
    }
    return true;
}

void CPageAssembler::Place(const std::string& block)
{
    if (m_bDirect && !IsInert(block))
        m_bDirect = false; // the composer takes over, searching from the start
    if (!m_bDirect) {
        m_composer.Place(block);
        return;
    }
    if (m_nNext == m_sections.size()) {
        m_nCopyStart = m_strPage.size();
        m_strPage += m_strLayout;
        m_nGrowth = 0;
        m_nNext = 0;
    }
    const Section& section = m_sections[m_nNext++];
    m_strFilled.clear();
    for (std::size_t i = 0; i < section.item.size(); ++i) {
        if (i > 0)
            m_strFilled += block;
        m_strFilled += section.item[i];
    }
    const std::size_t open = m_nCopyStart + m_nGrowth + section.open;
    const std::size_t length = section.end - section.open;
    m_strPage.replace(open, length, m_strFilled);
    m_nGrowth += m_strFilled.size() - length; // may wrap; only sums of it are used
}

void CPageAssembler::DropFinished()
{
    const std::size_t finished = FinishedLength();
    m_strPage.erase(0, finished);
    m_nCopyStart -= finished;
}

void CPageAssembler::Finish()
{
    if (!m_bDirect) {
        RemoveItemSectionsInPlace(m_strPage);
        return;
    }
    if (m_nNext == m_sections.size())
        return; // every section is filled
    // Only the copy being filled holds markers, and it begins on a character
    // boundary with a filled section: the byte before each free section lies
    // inside it.
    std::string copy = m_strPage.substr(m_nCopyStart);
    RemoveItemSectionsInPlace(copy);
    m_strPage.resize(m_nCopyStart);
    m_strPage += copy;
}
