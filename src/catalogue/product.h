#pragma once
// One product of the shop's catalogue: a plain value.
//
// Texts are Shift-JIS; numbers the owner types (prices, counts, sizes) are
// kept as the typed text. Some accessors strip blanks: "white space" is space,
// tab, LF, VT, FF and CR; "spaces" is byte 32 alone. A getter that strips
// spaces strips them from the stored field too, which is why it is not const.
// The last four fields are per-run flags that are never stored.

#include <string>

struct ProductFileRecord;

class CProduct {
public:
    CProduct() = default;
    CProduct(const CProduct&) = default;
    CProduct& operator=(const CProduct&) = default;
    // Declared, because the virtual destructor would otherwise leave a
    // product only copies: a catalogue of long texts then copies every text
    // each time a product is handed on.
    CProduct(CProduct&&) noexcept = default;
    CProduct& operator=(CProduct&&) noexcept = default;
    virtual ~CProduct() = default;

    bool operator==(const CProduct&) const = default;

    std::string GetId() const { return id; }
    // The number without a copy, for walks over large catalogues.
    const std::string& GetIdRef() const { return id; }
    int SetId(std::string value);
    std::string GetName() const { return name; }
    int SetName(std::string value);
    std::string GetPrice();
    int SetPrice(const std::string& value);
    std::string GetTax();
    int SetTax(const std::string& value);
    std::string GetRate();
    int SetRate(const std::string& value);
    std::string GetStock();
    int SetStock(const std::string& value);
    std::string GetMemo() const { return memo; }
    int SetMemo(std::string value);
    int GetStockManaged() const { return stockManaged; }
    int SetStockManaged(int value);
    int GetStockRep() const { return stockRep; }
    int SetStockRep(int value);
    std::string GetStockRepCount();
    int SetStockRepCount(const std::string& value);
    std::string GetStockRepComment() const { return stockRepComment; }
    int SetStockRepComment(std::string value);
    int GetPopup() const { return popup; }
    int SetPopup(int value);
    std::string GetPopupUrl() const { return popupUrl; }
    int SetPopupUrl(std::string value);
    std::string GetPopupWidth();
    int SetPopupWidth(const std::string& value);
    std::string GetPopupHeight();
    int SetPopupHeight(const std::string& value);
    std::string GetCategory() const { return category; }
    int SetCategory(std::string value);
    std::string GetImage() const { return image; }
    int SetImage(std::string value);
    std::string GetExpoint();
    int SetExpoint(const std::string& value);

    int GetSelectedForPage() const { return selectedForPage; }
    int SetSelectedForPage(int value);
    int GetPageUpdatePending() const { return pageUpdatePending; }
    int SetPageUpdatePending(int value);
    int GetServerUpToDate() const { return serverUpToDate; }
    int SetServerUpToDate(int value);
    int GetAddedThisRun() const { return addedThisRun; }
    int SetAddedThisRun(int value);

    // 'Y' when the flag is exactly 1, otherwise 'N'.
    char GetStockRepChar() const;
    char GetPopupChar() const;
    // 'Y'/'y' set 1, 'N'/'n' set 0 (result 0); any other character changes
    // nothing (result -1).
    int SetStockRepChar(char c);
    int SetPopupChar(char c);

private:
    // The product file reads the stored fields without copying the product.
    friend struct ProductFileRecord;

    // Named after the server's XML elements.
    std::string id;
    std::string name;
    std::string price;
    std::string tax;
    std::string rate;
    std::string stock;
    std::string memo;
    int stockManaged = 0;
    int stockRep = 0;
    std::string stockRepCount;
    std::string stockRepComment;
    int popup = 0;
    std::string popupUrl;
    std::string popupWidth;
    std::string popupHeight;
    std::string category;
    std::string image;
    std::string expoint;
    int selectedForPage = 0;
    int pageUpdatePending = 0;
    int serverUpToDate = 1;
    int addedThisRun = 0;
};
