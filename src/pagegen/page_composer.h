#pragma once
// Places product blocks one after the other into the item sections of a page
// layout. An item section runs from "%ITEMST%" to the next "%ITEMED%"; its
// "%SHOHIN%" receives the block. When the page has no free section left, a
// fresh copy of the layout is appended.
//
// The composer remembers how far the page is known to hold no "%ITEMST%", so
// each block costs the text it adds, not a new search of the whole page. The
// page it makes is the same as searching from the start every time.

#include <cstddef>
#include <string>

class CPageComposer {
public:
    // `page` is the page under composition, changed by Place; both references
    // must outlive the composer.
    CPageComposer(const std::string& pageLayout, std::string& page);

    // Puts `block` into the next free item section. When the layout has no
    // whole item section, or the section has no "%SHOHIN%", the user is told
    // and the page stays as it was.
    void Place(const std::string& block);

private:
    // Moves the search start to the character holding byte `pos` (or the
    // start of the page), so that a marker made up across a join is found.
    void SearchFromNear(std::size_t pos);

    const std::string& m_strLayout;
    std::string& m_strPage;
    std::size_t m_nSearchFrom = 0; // a character boundary; no "%ITEMST%" starts before it
};

// Removes the free item sections that are left in a composed page, each with
// the character before its opening marker.
void RemoveItemSectionsInPlace(std::string& page);
