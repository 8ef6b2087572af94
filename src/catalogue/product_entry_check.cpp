#include "catalogue/product_entry_check.h"

#include "catalogue/catalogue_queries.h"
#include "text/char_class.h"
#include "text/encoding.h"

namespace {

enum class Fault { empty, notDigits, notProductNumber, notUrl, taken };
enum class Needs { nothing, stockManaged, stockRep, popup };

struct Check {
    ProductEntryField field;
    std::string ProductEntry::*text;
    Fault fault;
    Needs needs;
    const char* message; // UTF-8
};

using F = ProductEntryField;
using E = ProductEntry;

// In the order the entry dialog runs them.
const Check kChecks[] = {
    {F::id, &E::id, Fault::empty, Needs::nothing, "商品番号を入力してください。"},
    {F::id, &E::id, Fault::notProductNumber, Needs::nothing, "商品番号には英数字および記号(.,-_)を入力してください。"},
    {F::id, &E::id, Fault::taken, Needs::nothing,
     "すでに同じ商品番号が存在しています。\n他の商品番号を入力してください。"},
    {F::name, &E::name, Fault::empty, Needs::nothing, "商品名を入力してください。"},
    {F::price, &E::price, Fault::empty, Needs::nothing, "商品単価を入力してください。"},
    {F::price, &E::price, Fault::notDigits, Needs::nothing, "商品単価には半角数字を入力してください"},
    {F::tax, &E::tax, Fault::notDigits, Needs::nothing, "消費税には半角数字を入力してください"},
    {F::rate, &E::rate, Fault::notDigits, Needs::nothing, "ポイント還元率には半角数字を入力してください"},
    {F::expoint, &E::expoint, Fault::notDigits, Needs::nothing, "景品交換ポイント数には半角数字を入力してください"},
    {F::stock, &E::stock, Fault::empty, Needs::stockManaged, "在庫数を入力してください"},
    {F::stock, &E::stock, Fault::notDigits, Needs::stockManaged, "在庫数には半角数字を入力してください"},
    {F::stockRepCount, &E::stockRepCount, Fault::empty, Needs::stockRep, "在庫お知らせ通知設定数を入力してください"},
    {F::stockRepCount, &E::stockRepCount, Fault::notDigits, Needs::stockRep,
     "在庫お知らせ通知設定数には半角数字を入力してください"},
    {F::popupUrl, &E::popupUrl, Fault::empty, Needs::popup, "ポップアップURLを入力してください"},
    {F::popupUrl, &E::popupUrl, Fault::notUrl, Needs::popup,
     "ポップアップURLには英数字および記号( !\"#$%&'()=~|{`+*}<>?_-^\\@[;:],./ )を入力してください"},
    {F::popupWidth, &E::popupWidth, Fault::empty, Needs::popup, "ポップアップ幅を入力してください"},
    {F::popupWidth, &E::popupWidth, Fault::notDigits, Needs::popup, "ポップアップ幅には半角数字を入力してください"},
    {F::popupHeight, &E::popupHeight, Fault::empty, Needs::popup, "ポップアップ高さを入力してください"},
    {F::popupHeight, &E::popupHeight, Fault::notDigits, Needs::popup, "ポップアップ高さには半角数字を入力してください"},
};

// The notice and pop-up fields count only under stock management.
bool Applies(Needs needs, const ProductEntry& entry)
{
    switch (needs) {
    case Needs::nothing:
        return true;
    case Needs::stockManaged:
        return entry.stockManaged;
    case Needs::stockRep:
        return entry.stockManaged && entry.stockRep;
    case Needs::popup:
        return entry.stockManaged && entry.popup;
    }
    return false;
}

bool Fails(Fault fault, const std::string& text, const ProductNumberTaken& isTaken)
{
    switch (fault) {
    case Fault::empty:
        return text.empty();
    case Fault::notDigits:
        return !CheckCharClass(text, CHARCLASS_DIGIT);
    case Fault::notProductNumber:
        return !CheckCharClass(text, CHARCLASS_PRODUCT_NUMBER);
    case Fault::notUrl:
        return !CheckCharClass(text, CHARCLASS_PRINTABLE);
    case Fault::taken:
        return isTaken && isTaken(text);
    }
    return false;
}

} // namespace

std::optional<ProductEntryFault> CheckProductEntry(const ProductEntry& entry, const ProductNumberTaken& isTaken)
{
    for (const Check& check : kChecks) {
        if (Applies(check.needs, entry) && Fails(check.fault, entry.*check.text, isTaken))
            return ProductEntryFault{Sjis(check.message), check.field};
    }
    return std::nullopt;
}

bool IsNumberOfAnotherProduct(const CProductList& catalogue, int changedPosition, const std::string& id)
{
    if (changedPosition >= 0 && changedPosition < catalogue.GetCount() && catalogue.Peek(changedPosition).GetId() == id)
        return false; // the product keeps its own number
    return FindProductById(catalogue, id) >= 0;
}
