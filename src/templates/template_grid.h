#pragma once
// The grid in which the template selection shows one kind of template: six
// slots, three across and two down, scrolled one row of three at a time.

// Slots in the grid and templates in a row.
inline constexpr int kTemplateGridSlots = 6;
inline constexpr int kTemplateGridColumns = 3;

// The index of the last row of `count` templates: ceil(count / 3) - 1, or -1
// when there is none.
int TemplateGridLastRow(int count);

// Whether the grid needs its scroll bar: from the third row on, that is from
// seven templates. The bar then ranges over 0 to TemplateGridLastRow, so
// that its last position shows the last row alone in the top line.
bool TemplateGridScrolls(int count);

// The index of the template in the top-left slot at scroll position
// `scrollRow`: 0 while all templates fit, otherwise three per row scrolled.
int TemplateGridFirstIndex(int count, int scrollRow);
