#pragma once
// The help of vitrine-cli in Japanese, its columns lined up by the width
// text takes on a terminal (a kanji takes two columns) rather than by bytes.

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string_view>

// Columns that UTF-8 text takes on a terminal: two for East Asian wide and
// full-width characters, one for the others.
std::size_t DisplayWidth(std::string_view utf8Text);

// Japanese labels and the formatter on `app`, for its commands too.
void UseJapaneseHelp(CLI::App& app);
