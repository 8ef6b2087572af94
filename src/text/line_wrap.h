#pragma once
// Wrapping Japanese text into lines of a readable width.
//
// Japanese has no blanks between words: a toolkit that breaks lines only at
// blanks shows a long sentence as one line as wide as the screen, cut off at
// its edge. These rules break between any two characters, as Japanese text
// is set, keeping closing punctuation (。、」）ー, small kana, ...) off the
// start of a line and opening brackets (「（...) off its end; a run of ASCII
// characters without blanks (a word, a number, an address) stays whole when
// it fits on a line.

#include <string>
#include <string_view>

namespace sjis {

// Columns a Shift-JIS text takes: 2 for a double-byte character, 1 for a
// single-byte one (half-width katakana included).
int Columns(std::string_view text);

// `text` with line feeds inserted so that no line is wider than `maxColumns`
// (a character that may not start a line can hang one character past it).
// Line feeds already in the text are kept; a blank where a line is broken is
// dropped.
std::string WrapLines(std::string_view text, int maxColumns);

} // namespace sjis
