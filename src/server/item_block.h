#pragma once
// Reading one "<item>" ... "</item>" block of a download reply into a product.
//
// Each field is the text between the first occurrence of its opening tag in
// the block and the first occurrence of its closing tag (empty when either is
// missing or the closing tag comes first); the two flags are the byte right
// behind their opening tag.

#include "catalogue/product.h"

#include <string_view>

// Reads the block in one pass over its tags.
CProduct ReadItemBlock(std::string_view block);
// The same into a product at its construction values.
void ReadItemBlock(std::string_view block, CProduct& product);

// The same by two searches from the block's start for every field: the plain
// way that ReadItemBlock must match.
CProduct ReadItemBlockBySearches(std::string_view block);

// The text between the first `openTag` of `text` and its first `closeTag`;
// empty when either is missing or the closing tag comes first.
std::string_view TextBetween(std::string_view text, std::string_view openTag, std::string_view closeTag);
