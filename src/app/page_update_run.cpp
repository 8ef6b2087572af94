#include "app/page_update_run.h"

void RunPageUpdate(CDialog& /*owner*/)
{
    // filled in by the runs
}
