#include "catalogue/product.h"

#include "text/sjis.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace {

int SetFlagFromChar(int& flag, char c)
{
    if (c == 'Y' || c == 'y') {
        flag = 1;
        return 0;
    }
    if (c == 'N' || c == 'n') {
        flag = 0;
        return 0;
    }
    return -1;
}

} // namespace

int CProduct::SetId(std::string value)
{
    id = std::move(value);
    return 0;
}
int CProduct::SetName(std::string_view value)
{
    SetText(kName, value);
    return 0;
}
std::string CProduct::GetPrice()
{
    return StripSpaces(kPrice);
}
int CProduct::SetPrice(const std::string& value)
{
    SetText(kPrice, sjis::TrimWhiteSpace(value));
    return 0;
}
std::string CProduct::GetTax()
{
    return StripSpaces(kTax);
}
int CProduct::SetTax(const std::string& value)
{
    SetText(kTax, sjis::TrimSpaces(value));
    return 0;
}
std::string CProduct::GetRate()
{
    return StripSpaces(kRate);
}
int CProduct::SetRate(const std::string& value)
{
    SetText(kRate, sjis::TrimWhiteSpace(value));
    return 0;
}
std::string CProduct::GetStock()
{
    return StripSpaces(kStock);
}
int CProduct::SetStock(const std::string& value)
{
    SetText(kStock, sjis::TrimSpaces(value));
    return 0;
}
int CProduct::SetMemo(std::string_view value)
{
    SetText(kMemo, value);
    return 0;
}
int CProduct::SetStockManaged(int value)
{
    stockManaged = value;
    return 0;
}
int CProduct::SetStockRep(int value)
{
    stockRep = value;
    return 0;
}
std::string CProduct::GetStockRepCount()
{
    return StripSpaces(kStockRepCount);
}
int CProduct::SetStockRepCount(const std::string& value)
{
    SetText(kStockRepCount, sjis::TrimSpaces(value));
    return 0;
}
int CProduct::SetStockRepComment(std::string_view value)
{
    SetText(kStockRepComment, value);
    return 0;
}
int CProduct::SetPopup(int value)
{
    popup = value;
    return 0;
}
int CProduct::SetPopupUrl(std::string_view value)
{
    SetText(kPopupUrl, value);
    return 0;
}
std::string CProduct::GetPopupWidth()
{
    return StripSpaces(kPopupWidth);
}
int CProduct::SetPopupWidth(const std::string& value)
{
    SetText(kPopupWidth, sjis::TrimSpaces(value));
    return 0;
}
std::string CProduct::GetPopupHeight()
{
    return StripSpaces(kPopupHeight);
}
int CProduct::SetPopupHeight(const std::string& value)
{
    SetText(kPopupHeight, sjis::TrimSpaces(value));
    return 0;
}
int CProduct::SetCategory(std::string_view value)
{
    SetText(kCategory, value);
    return 0;
}
int CProduct::SetImage(std::string_view value)
{
    SetText(kImage, value);
    return 0;
}
std::string CProduct::GetExpoint()
{
    return StripSpaces(kExpoint);
}
int CProduct::SetExpoint(const std::string& value)
{
    SetText(kExpoint, sjis::TrimSpaces(value));
    return 0;
}

int CProduct::SetSelectedForPage(int value)
{
    selectedForPage = value;
    return 0;
}
int CProduct::SetPageUpdatePending(int value)
{
    pageUpdatePending = value;
    return 0;
}
int CProduct::SetServerUpToDate(int value)
{
    serverUpToDate = value;
    return 0;
}
int CProduct::SetAddedThisRun(int value)
{
    addedThisRun = value;
    return 0;
}

char CProduct::GetStockRepChar() const
{
    return stockRep == 1 ? 'Y' : 'N';
}
char CProduct::GetPopupChar() const
{
    return popup == 1 ? 'Y' : 'N';
}
int CProduct::SetStockRepChar(char c)
{
    return SetFlagFromChar(stockRep, c);
}
int CProduct::SetPopupChar(char c)
{
    return SetFlagFromChar(popup, c);
}

bool CProduct::operator==(const CProduct& other) const
{
    // By value, wherever the texts are kept.
    return id == other.id && textEnds == other.textEnds && AllTexts() == other.AllTexts() &&
           stockManaged == other.stockManaged && stockRep == other.stockRep && popup == other.popup &&
           selectedForPage == other.selectedForPage && pageUpdatePending == other.pageUpdatePending &&
           serverUpToDate == other.serverUpToDate && addedThisRun == other.addedThisRun;
}

void CProduct::ReserveTexts(std::size_t bytes)
{
    OwnTexts();
    texts.reserve(bytes);
}

std::string_view CProduct::Text(TextField field) const
{
    const std::uint32_t start = field == 0 ? 0 : textEnds[field - 1];
    return AllTexts().substr(start, textEnds[field] - start);
}

void CProduct::SetText(TextField field, std::string_view value)
{
    OwnTexts();
    const std::uint32_t start = field == 0 ? 0 : textEnds[field - 1];
    const std::size_t held = textEnds[field] - start;
    if (texts.size() - held + value.size() > UINT32_MAX)
        throw std::length_error("CProduct: texts too long");
    if (held == 0 && start == texts.size())
        texts.append(value); // a fresh product filled in order
    else
        texts.replace(start, held, value);
    const std::int64_t shift = static_cast<std::int64_t>(value.size()) - static_cast<std::int64_t>(held);
    for (int i = field; i < kTextCount; ++i)
        textEnds[i] = static_cast<std::uint32_t>(textEnds[i] + shift);
}

std::string CProduct::StripSpaces(TextField field)
{
    std::string stripped = sjis::TrimSpaces(Text(field));
    if (stripped.size() != Text(field).size())
        SetText(field, stripped);
    return stripped;
}

void CProduct::AssignTexts(std::string_view packed, const TextEnds& ends)
{
    shared.reset();
    texts.assign(packed);
    textEnds = ends;
}

void CProduct::ShareTexts(std::shared_ptr<const char> start, const TextEnds& ends)
{
    texts.clear();
    shared = std::move(start);
    textEnds = ends;
}

void CProduct::OwnTexts()
{
    if (!shared)
        return;
    texts.assign(AllTexts());
    shared.reset();
}
