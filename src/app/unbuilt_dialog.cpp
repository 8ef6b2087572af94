#include "app/unbuilt_dialog.h"

#include "framework/dialog_template.h"
#include "framework/message_box.h"
#include "text/encoding.h"

int CUnbuiltDialog::DoModal()
{
    ShowMessage(Sjis("「") + m_strFunctionName + Sjis("」はまだ使用できません。"));
    return IDCANCEL;
}
