#include "catalogue/product.h"

#include "text/sjis.h"

#include <utility>

namespace {

std::string StripSpaces(std::string& field)
{
    field = sjis::TrimSpaces(field);
    return field;
}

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

int CProduct::SetId(std::string value) { id = std::move(value); return 0; }
int CProduct::SetName(std::string value) { name = std::move(value); return 0; }
std::string CProduct::GetPrice() { return StripSpaces(price); }
int CProduct::SetPrice(const std::string& value) { price = sjis::TrimWhiteSpace(value); return 0; }
std::string CProduct::GetTax() { return StripSpaces(tax); }
int CProduct::SetTax(const std::string& value) { tax = sjis::TrimSpaces(value); return 0; }
std::string CProduct::GetRate() { return StripSpaces(rate); }
int CProduct::SetRate(const std::string& value) { rate = sjis::TrimWhiteSpace(value); return 0; }
std::string CProduct::GetStock() { return StripSpaces(stock); }
int CProduct::SetStock(const std::string& value) { stock = sjis::TrimSpaces(value); return 0; }
int CProduct::SetMemo(std::string value) { memo = std::move(value); return 0; }
int CProduct::SetStockManaged(int value) { stockManaged = value; return 0; }
int CProduct::SetStockRep(int value) { stockRep = value; return 0; }
std::string CProduct::GetStockRepCount() { return StripSpaces(stockRepCount); }
int CProduct::SetStockRepCount(const std::string& value) { stockRepCount = sjis::TrimSpaces(value); return 0; }
int CProduct::SetStockRepComment(std::string value) { stockRepComment = std::move(value); return 0; }
int CProduct::SetPopup(int value) { popup = value; return 0; }
int CProduct::SetPopupUrl(std::string value) { popupUrl = std::move(value); return 0; }
std::string CProduct::GetPopupWidth() { return StripSpaces(popupWidth); }
int CProduct::SetPopupWidth(const std::string& value) { popupWidth = sjis::TrimSpaces(value); return 0; }
std::string CProduct::GetPopupHeight() { return StripSpaces(popupHeight); }
int CProduct::SetPopupHeight(const std::string& value) { popupHeight = sjis::TrimSpaces(value); return 0; }
int CProduct::SetCategory(std::string value) { category = std::move(value); return 0; }
int CProduct::SetImage(std::string value) { image = std::move(value); return 0; }
std::string CProduct::GetExpoint() { return StripSpaces(expoint); }
int CProduct::SetExpoint(const std::string& value) { expoint = sjis::TrimSpaces(value); return 0; }

int CProduct::SetSelectedForPage(int value) { selectedForPage = value; return 0; }
int CProduct::SetPageUpdatePending(int value) { pageUpdatePending = value; return 0; }
int CProduct::SetServerUpToDate(int value) { serverUpToDate = value; return 0; }
int CProduct::SetAddedThisRun(int value) { addedThisRun = value; return 0; }

char CProduct::GetStockRepChar() const { return stockRep == 1 ? 'Y' : 'N'; }
char CProduct::GetPopupChar() const { return popup == 1 ? 'Y' : 'N'; }
int CProduct::SetStockRepChar(char c) { return SetFlagFromChar(stockRep, c); }
int CProduct::SetPopupChar(char c) { return SetFlagFromChar(popup, c); }
