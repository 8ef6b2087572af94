#pragma once
// One product of the shop's catalogue: a plain value.
//
// Texts are Shift-JIS; numbers the owner types (prices, counts, sizes) are
// kept as the typed text. Some accessors strip blanks: "white space" is space,
// tab, LF, VT, FF and CR; "spaces" is byte 32 alone. A getter that strips
// spaces strips them from the stored field too, which is why it is not const.
// The last four fields are per-run flags that are never stored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

    bool operator==(const CProduct& other) const;

    std::string GetId() const { return id; }
    // The number without a copy, for walks over large catalogues.
    const std::string& GetIdRef() const { return id; }
    int SetId(std::string value);
    std::string GetName() const { return std::string(Text(kName)); }
    int SetName(std::string_view value);
    std::string GetPrice();
    int SetPrice(const std::string& value);
    std::string GetTax();
    int SetTax(const std::string& value);
    std::string GetRate();
    int SetRate(const std::string& value);
    std::string GetStock();
    int SetStock(const std::string& value);
    std::string GetMemo() const { return std::string(Text(kMemo)); }
    int SetMemo(std::string_view value);
    int GetStockManaged() const { return stockManaged; }
    int SetStockManaged(int value);
    int GetStockRep() const { return stockRep; }
    int SetStockRep(int value);
    std::string GetStockRepCount();
    int SetStockRepCount(const std::string& value);
    std::string GetStockRepComment() const { return std::string(Text(kStockRepComment)); }
    int SetStockRepComment(std::string_view value);
    int GetPopup() const { return popup; }
    int SetPopup(int value);
    std::string GetPopupUrl() const { return std::string(Text(kPopupUrl)); }
    int SetPopupUrl(std::string_view value);
    std::string GetPopupWidth();
    int SetPopupWidth(const std::string& value);
    std::string GetPopupHeight();
    int SetPopupHeight(const std::string& value);
    std::string GetCategory() const { return std::string(Text(kCategory)); }
    int SetCategory(std::string_view value);
    std::string GetImage() const { return std::string(Text(kImage)); }
    int SetImage(std::string_view value);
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

    // Makes room for texts of `bytes` bytes in all, the number apart, so that
    // a product filled field by field allocates once.
    void ReserveTexts(std::size_t bytes);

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

    // The texts but the number, in the order they are kept in `texts`.
    enum TextField : unsigned char {
        // In the order the server's items give them, so that a product
        // filled from one only appends (the product file's order too).
        kName,
        kPrice,
        kTax,
        kCategory,
        kRate,
        kExpoint,
        kStock,
        kStockRepCount,
        kStockRepComment,
        kPopupUrl,
        kPopupWidth,
        kPopupHeight,
        kMemo,
        kImage,
        kTextCount
    };
    using TextEnds = std::array<std::uint32_t, kTextCount>;
    // Every text but the number, one after another, wherever they are kept.
    std::string_view AllTexts() const
    {
        return shared ? std::string_view(shared.get(), textEnds[kTextCount - 1]) : std::string_view(texts);
    }
    std::string_view Text(TextField field) const;
    void SetText(TextField field, std::string_view value);
    // The field with its spaces stripped, stored back when any were.
    std::string StripSpaces(TextField field);
    // Sets every text at once from `packed`, laid out as `ends` says.
    void AssignTexts(std::string_view packed, const TextEnds& ends);
    // Takes the texts at `start`, laid out as `ends` says, from a block that
    // products loaded together share; `start` owns a share of the block.
    void ShareTexts(std::shared_ptr<const char> start, const TextEnds& ends);
    // Gives the product texts of its own before one of them changes.
    void OwnTexts();

    // The number has a string of its own, for walks that look at it alone.
    std::string id;
    // The other texts, one after another, each ending where `textEnds` says:
    // one allocation per product instead of one per long text, and a product
    // a fraction of the size of one string per field, which a catalogue of
    // 100,000 products spends most of its loading time on.
    std::string texts;
    // Or, for a product as it was loaded, the same texts in the block that
    // the products of the load share (`texts` is then empty): a load then
    // costs no allocation per product and copies share their texts, until a
    // setter gives the product texts of its own.
    std::shared_ptr<const char> shared;
    TextEnds textEnds{};
    int stockManaged = 0;
    int stockRep = 0;
    int popup = 0;
    int selectedForPage = 0;
    int pageUpdatePending = 0;
    int serverUpToDate = 1;
    int addedThisRun = 0;
};
