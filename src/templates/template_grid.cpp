/*
 * Integer arithmetic for scrolling the template grid.
 */
#include "templates/template_grid.h"

int TemplateGridLastRow(int count)
{
    if (count <= 0)
        return -1;
    // Rounds up: 7 gives 9 / 3 - 1 = 2, 6 gives 1.
    return (count + kTemplateGridColumns - 1) / kTemplateGridColumns - 1;
}

bool TemplateGridScrolls(int count)
{
    return TemplateGridLastRow(count) >= 2;
}

int TemplateGridFirstIndex(int count, int scrollRow)
{
    return count <= kTemplateGridSlots ? 0 : scrollRow * kTemplateGridColumns;
}
