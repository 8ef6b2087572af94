#pragma once
// The log lines of the page update about a page's encoding: a text that the
// page's encoding cannot hold, a page text that the program cannot read, and
// a page in an encoding the program does not handle. Shift-JIS, as every
// line of the log.

#include "text/page_encoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// "  商品番号：N" and "の置換に失敗しました。": how a product's failure begins.
std::string ProductFailureText(const std::string& id);

// The failure of product `id` because the character at `at` of its text
// `sjisText` has no form in the page's encoding (or is no character at all):
// the character and its code, "「①」(0x8740)", and the encoding's name.
std::string UnwritableCharText(const std::string& id, std::string_view sjisText, std::size_t at, PageEncoding encoding);

// The failure of product `id` because the character at `at` of the page text
// `pageText` (the source of a block's picture) has no Shift-JIS form: its
// code, "U+1F600" on a UTF-8 page, its bytes on another.
std::string UnreadableCharText(const std::string& id, std::string_view pageText, std::size_t at, PageEncoding encoding);

// The refusal of a page whose encoding, named by `label`, the program does not
// handle. The label comes from the page: only its printable ASCII is shown,
// and no more than a few dozen bytes of it. Ends with CR LF, as the other
// report that concerns the page rather than a product.
std::string UnhandledEncodingText(std::string_view label);

// The refusal of a page whose bytes are not what `detected` took them for:
// what the page said (its byte order mark, its declaration, or nothing) and
// what its bytes are (`bytes`; nothing when they fit none of the three).
// Ends with CR LF.
std::string MisdeclaredEncodingText(const DetectedPageEncoding& detected, std::optional<PageEncoding> bytes);

// The encoding in which the update reads and writes `page`; nothing, with the
// refusal appended to `log`, when the program does not handle it, or when
// the page's bytes are not in the encoding it names: writing the program's
// text into it would leave a page in two encodings.
std::optional<PageEncoding> EncodingOfPageToUpdate(std::string_view page, std::string& log);
