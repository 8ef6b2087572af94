#pragma once
// The input checks of a product as the owner enters it: what the product entry
// dialog checks when OK is pressed, and what a catalogue import checks of every
// row. The first failing check gives its message and the field to correct.

#include "catalogue/product_list.h"

#include <functional>
#include <optional>
#include <string>

// The fields a check can fault.
enum class ProductEntryField {
    id,
    name,
    price,
    tax,
    rate,
    expoint,
    stock,
    stockRepCount,
    popupUrl,
    popupWidth,
    popupHeight,
};

// The entered texts exactly as typed (a blank at either end fails every
// character test), and the three ticks that decide which stock checks run.
struct ProductEntry {
    std::string id;
    std::string name;
    std::string price;
    std::string tax;
    std::string rate;
    std::string expoint;
    bool stockManaged = false;
    std::string stock;
    bool stockRep = false;
    std::string stockRepCount;
    bool popup = false;
    std::string popupUrl;
    std::string popupWidth;
    std::string popupHeight;
};

struct ProductEntryFault {
    std::string message; // Shift-JIS; "\n" breaks a line
    ProductEntryField field;
};

// Tells whether a product number is already another product's.
using ProductNumberTaken = std::function<bool(const std::string& id)>;

// The first failing check in the fixed order of the entry dialog, or nothing
// when the entry may be stored.
std::optional<ProductEntryFault> CheckProductEntry(const ProductEntry& entry, const ProductNumberTaken& isTaken);

// The entry dialog's duplicate rule: a changed product (at `changedPosition`,
// -1 for a new one) may keep its own number; any other product's number,
// compared byte for byte, is taken.
bool IsNumberOfAnotherProduct(const CProductList& catalogue, int changedPosition, const std::string& id);
