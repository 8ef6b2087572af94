#pragma once
// Composing a page block by block, as CPageComposer does, but for a page
// layout whose item sections can be found once in the layout itself: the
// blocks then go straight to the known places in the copy being filled, with
// no search of the page at all.
//
// That is exact only while nothing can make a marker the layout does not
// have: the layout's "%" bytes must stay clear of the places where texts are
// joined, its item texts must hold no "%" but their "%SHOHIN%", and every
// block must hold no marker, no "%" near its edges, and end on a whole
// character. A layout that fails is composed by CPageComposer from the
// start; a block that fails hands the rest of the page to it.

#include "pagegen/page_composer.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CPageAssembler {
public:
    // Both must outlive the assembler; `page` is the page under composition.
    CPageAssembler(const std::string& pageLayout, std::string& page);

    // Puts `block` into the next free item section, as CPageComposer::Place.
    void Place(const std::string& block);

    // Removes the free item sections left, as RemoveItemSectionsInPlace.
    void Finish();

    // True while the sections are filled at their known places.
    bool IsDirect() const { return m_bDirect; }

    // How many bytes at the start of the page no later Place or Finish
    // changes: while the sections are filled directly, every copy of the
    // layout before the one being filled.
    std::size_t FinishedLength() const { return m_bDirect ? m_nCopyStart : 0; }
    // Removes those bytes from the page, once the caller has taken them. What
    // is left composes on as the whole page would: the removed part holds no
    // marker, ends on a whole character, and no marker can span its end.
    void DropFinished();

private:
    struct Section {
        std::size_t open;                   // where "%ITEMST%" begins in the layout
        std::size_t end;                    // just behind its "%ITEMED%"
        std::vector<std::string_view> item; // the item text around its "%SHOHIN%"s
    };
    bool SplitLayout();
    static bool IsInert(const std::string& block);

    const std::string& m_strLayout;
    std::string& m_strPage;
    CPageComposer m_composer;
    std::vector<Section> m_sections;
    bool m_bDirect = false;
    std::size_t m_nCopyStart = 0; // where the copy being filled begins in the page
    std::size_t m_nGrowth = 0;    // how much its filled sections have grown it
    std::size_t m_nNext = 0;      // its next free section
    std::string m_strFilled;      // the filled item, made anew for each block
};
