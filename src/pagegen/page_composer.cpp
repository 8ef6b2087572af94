#include "pagegen/page_composer.h"

#include "pagegen/item_markers.h"
#include "platform/message_box.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <string_view>

CPageComposer::CPageComposer(const std::string& pageLayout, std::string& page)
    : m_strLayout(pageLayout), m_strPage(page)
{
}

void CPageComposer::SearchFromNear(std::size_t pos)
{
    // The remembered start is a boundary that bounds the look back, as long as
    // it lies at or before `pos`.
    m_nSearchFrom = sjis::CharStart(m_strPage, pos, m_nSearchFrom <= pos ? m_nSearchFrom : 0);
}

void CPageComposer::Place(const std::string& block)
{
    std::string& page = m_strPage;
    const std::size_t sizeBefore = page.size();

    std::size_t open = sjis::Find(page, kItemStart, m_nSearchFrom);
    if (open == sjis::npos) {
        // No section left anywhere: start a fresh copy of the layout. A marker
        // can begin at most its length less one before the join.
        page += m_strLayout;
        if (sizeBefore >= kMarkerLength)
            SearchFromNear(sizeBefore - (kMarkerLength - 1));
        else
            m_nSearchFrom = 0;
        open = sjis::Find(page, kItemStart, m_nSearchFrom);
    }
    const std::size_t itemBegin = open == sjis::npos ? sjis::npos : open + kMarkerLength;
    const std::size_t close = open == sjis::npos ? sjis::npos : sjis::Find(page, kItemEnd, itemBegin);
    if (close == sjis::npos) {
        page.resize(sizeBefore);
        ShowMessage(Sjis("テンプレートのフォーマットが間違っています。"));
        return;
    }

    // The character right before "%ITEMED%" is dropped (layouts put a line
    // break there); the whole character, so that no half of one is left.
    const std::size_t itemEnd = close > itemBegin ? sjis::CharStart(page, close - 1, itemBegin) : itemBegin;
    const std::string_view item(page.data() + itemBegin, itemEnd - itemBegin);
    if (sjis::Find(item, kProductSlot) == sjis::npos) {
        page.resize(sizeBefore);
        ShowMessage(Sjis("商品情報の格納に失敗しました。"));
        return;
    }
    const std::string filled = sjis::ReplaceAll(item, kProductSlot, block);
    page.replace(open, close + kMarkerLength - open, filled);

    // Nothing before `open` changed and none of it held a marker, so the next
    // one begins at the earliest where a marker can reach across into the
    // filled item.
    if (open >= kMarkerLength)
        SearchFromNear(open - (kMarkerLength - 1));
    else
        m_nSearchFrom = 0;
}
