#pragma once
// The character classes of the input checks: which single-byte characters a
// product number, a count or an address may hold.

#include <string>

// Class bits; a byte belongs to exactly one class or to none.
constexpr int CHARCLASS_DIGIT = 1;        // "0" to "9"
constexpr int CHARCLASS_LETTER = 2;       // "A" to "Z", "a" to "z"
constexpr int CHARCLASS_CODE_SYMBOL = 4;  // "," "-" "." "_"
constexpr int CHARCLASS_OTHER_SYMBOL = 8; // the other 28 printable ASCII symbols

// The masks of the entry checks: what a product number may hold, and every
// printable ASCII character but the blank (URLs and passwords).
constexpr int CHARCLASS_PRODUCT_NUMBER = CHARCLASS_DIGIT | CHARCLASS_LETTER | CHARCLASS_CODE_SYMBOL;
constexpr int CHARCLASS_PRINTABLE = CHARCLASS_PRODUCT_NUMBER | CHARCLASS_OTHER_SYMBOL;

// The class bit of one byte, or 0.
int ClassifyChar(unsigned char c);

// True when every byte of `text` belongs to a class whose bit is in `mask`;
// an empty text passes.
bool CheckCharClass(const std::string& text, int mask);
