#include "app/product_management_update.h"

void RunProductManagementUpdate(CDialog& /*owner*/)
{
    // filled in by the runs
}
