#include "server/item_block.h"

#include "text/sjis.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

// The elements of an item, in the order their fields are set.
enum Field : std::size_t {
    kId,
    kName,
    kPrice,
    kTax,
    kCategory,
    kRate,
    kExpoint,
    kStock,
    kStockRep,
    kStockRepCount,
    kStockRepComment,
    kPopup,
    kPopupUrl,
    kPopupWidth,
    kPopupHeight,
    kFieldCount
};

constexpr std::array<std::string_view, kFieldCount> kNames = {
    "id",
    "name",
    "price",
    "tax",
    "category",
    "rate",
    "expoint",
    "stock",
    "stock-rep",
    "stock-rep-count",
    "stock-rep-comment",
    "popup",
    "popup-url",
    "popup-width",
    "popup-height",
};

constexpr std::size_t kLongestName = 17; // "stock-rep-comment"
constexpr std::size_t kNotFound = std::string_view::npos;

// The field of an element name, or kFieldCount; by the name's length
// first, which leaves at most three names to compare.
std::size_t FieldNamed(std::string_view name)
{
    static const auto byLength = [] {
        std::array<std::array<std::size_t, 4>, kLongestName + 1> table{};
        for (auto& candidates : table)
            candidates.fill(kFieldCount);
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            auto& candidates = table[kNames[field].size()];
            *std::find(candidates.begin(), candidates.end(), kFieldCount) = field;
        }
        return table;
    }();
    if (name.size() > kLongestName)
        return kFieldCount;
    for (const std::size_t field : byLength[name.size()]) {
        if (field == kFieldCount)
            break;
        if (kNames[field][0] == name[0] && kNames[field] == name)
            return field;
    }
    return kFieldCount;
}

// Where the first opening and closing tag of every field begins.
struct TagPositions {
    std::array<std::size_t, kFieldCount> open;
    std::array<std::size_t, kFieldCount> close;
};

// Finds every tag of the block in one walk over its "<" bytes. A "<" is
// taken only where a character starts, as the searches take it: after a
// lead byte it is that character's second byte.
TagPositions FindTags(std::string_view block)
{
    TagPositions found;
    found.open.fill(kNotFound);
    found.close.fill(kNotFound);
    const char* const data = block.data();
    std::size_t cursor = 0; // a character boundary
    while (cursor < block.size()) {
        const void* hitPointer = std::memchr(data + cursor, '<', block.size() - cursor);
        if (!hitPointer)
            break;
        const std::size_t hit = static_cast<std::size_t>(static_cast<const char*>(hitPointer) - data);
        const bool startsCharacter = sjis::CharStart(block, hit, cursor) == hit;
        cursor = hit + 1; // behind a whole "<", or behind the character it ended
        if (!startsCharacter)
            continue;
        std::size_t nameBegin = hit + 1;
        const bool closing = nameBegin < block.size() && data[nameBegin] == '/';
        if (closing)
            ++nameBegin;
        const std::size_t limit = std::min(block.size(), nameBegin + kLongestName + 1);
        const void* gt = std::memchr(data + nameBegin, '>', limit > nameBegin ? limit - nameBegin : 0);
        if (!gt)
            continue;
        const std::string_view name(data + nameBegin,
                                    static_cast<std::size_t>(static_cast<const char*>(gt) - data) - nameBegin);
        const std::size_t field = FieldNamed(name);
        if (field != kFieldCount) {
            std::size_t& position = closing ? found.close[field] : found.open[field];
            if (position == kNotFound)
                position = hit;
        }
    }
    return found;
}

std::string_view RawBetween(std::string_view block, const TagPositions& tags, Field field)
{
    const std::size_t open = tags.open[field];
    const std::size_t close = tags.close[field];
    const std::size_t begin = open + kNames[field].size() + 2; // "<" name ">"
    if (open == kNotFound || close == kNotFound || close < begin)
        return {};
    return block.substr(begin, close - begin);
}

// The field's value with its entities decoded, valid until the next call
// with the same `scratch`.
std::string_view Between(std::string_view block, const TagPositions& tags, Field field, std::string& scratch)
{
    return sjis::XmlTextValue(RawBetween(block, tags, field), scratch);
}

std::string ValueBetween(std::string_view block, std::string_view openTag, std::string_view closeTag)
{
    std::string scratch;
    return std::string(sjis::XmlTextValue(TextBetween(block, openTag, closeTag), scratch));
}

template <typename Setter>
void ReadFlagAt(std::string_view block, const TagPositions& tags, Field field, Setter set)
{
    const std::size_t open = tags.open[field];
    const std::size_t behind = open + kNames[field].size() + 2;
    if (open != kNotFound && behind < block.size())
        set(block[behind]);
}

template <typename Setter>
void ReadFlag(std::string_view block, std::string_view openTag, Setter set)
{
    const std::size_t at = sjis::Find(block, openTag);
    if (at != sjis::npos && at + openTag.size() < block.size())
        set(block[at + openTag.size()]);
}

} // namespace

CProduct ReadItemBlock(std::string_view block)
{
    CProduct product;
    ReadItemBlock(block, product);
    return product;
}

void ReadItemBlock(std::string_view block, CProduct& product)
{
    const TagPositions tags = FindTags(block);
    // Room for the texts the product keeps together, so that it allocates
    // once (the number and the flags are kept apart).
    std::size_t texts = 0;
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        if (field != kId && field != kStockRep && field != kPopup)
            texts += RawBetween(block, tags, static_cast<Field>(field)).size();
    }
    // Decoding entities only shortens a value.
    product.ReserveTexts(texts);
    std::string scratch;
    product.SetId(std::string(Between(block, tags, kId, scratch)));
    product.SetName(Between(block, tags, kName, scratch));
    product.SetPrice(std::string(Between(block, tags, kPrice, scratch)));
    product.SetTax(std::string(Between(block, tags, kTax, scratch)));
    product.SetCategory(Between(block, tags, kCategory, scratch));
    product.SetRate(std::string(Between(block, tags, kRate, scratch)));
    product.SetExpoint(std::string(Between(block, tags, kExpoint, scratch)));
    const std::string stock(Between(block, tags, kStock, scratch));
    product.SetStockManaged(stock.empty() ? 0 : 1);
    product.SetStock(stock);
    ReadFlagAt(block, tags, kStockRep, [&](char c) { product.SetStockRepChar(c); });
    product.SetStockRepCount(std::string(Between(block, tags, kStockRepCount, scratch)));
    product.SetStockRepComment(Between(block, tags, kStockRepComment, scratch));
    ReadFlagAt(block, tags, kPopup, [&](char c) { product.SetPopupChar(c); });
    product.SetPopupUrl(Between(block, tags, kPopupUrl, scratch));
    product.SetPopupWidth(std::string(Between(block, tags, kPopupWidth, scratch)));
    product.SetPopupHeight(std::string(Between(block, tags, kPopupHeight, scratch)));
}

CProduct ReadItemBlockBySearches(std::string_view block)
{
    CProduct product;
    product.SetId(ValueBetween(block, "<id>", "</id>"));
    product.SetName(ValueBetween(block, "<name>", "</name>"));
    product.SetPrice(ValueBetween(block, "<price>", "</price>"));
    product.SetTax(ValueBetween(block, "<tax>", "</tax>"));
    product.SetCategory(ValueBetween(block, "<category>", "</category>"));
    product.SetRate(ValueBetween(block, "<rate>", "</rate>"));
    product.SetExpoint(ValueBetween(block, "<expoint>", "</expoint>"));

    const std::string stock = ValueBetween(block, "<stock>", "</stock>");
    product.SetStock(stock);
    product.SetStockManaged(stock.empty() ? 0 : 1);
    ReadFlag(block, "<stock-rep>", [&](char c) { product.SetStockRepChar(c); });
    product.SetStockRepCount(ValueBetween(block, "<stock-rep-count>", "</stock-rep-count>"));
    product.SetStockRepComment(ValueBetween(block, "<stock-rep-comment>", "</stock-rep-comment>"));
    ReadFlag(block, "<popup>", [&](char c) { product.SetPopupChar(c); });
    product.SetPopupUrl(ValueBetween(block, "<popup-url>", "</popup-url>"));
    product.SetPopupWidth(ValueBetween(block, "<popup-width>", "</popup-width>"));
    product.SetPopupHeight(ValueBetween(block, "<popup-height>", "</popup-height>"));
    return product;
}

std::string_view TextBetween(std::string_view text, std::string_view openTag, std::string_view closeTag)
{
    const std::size_t open = sjis::Find(text, openTag);
    const std::size_t close = sjis::Find(text, closeTag);
    if (open == sjis::npos || close == sjis::npos || close < open + openTag.size())
        return {};
    const std::size_t begin = open + openTag.size();
    return text.substr(begin, close - begin);
}
