/*
 * Shows one message built around the stored name, then reports a cancel.
 */
#include "app/unbuilt_dialog.h"

#include "platform/message_box.h"
#include "text/encoding.h"
#include "ui/dialog_template.h"

int CUnbuiltDialog::DoModal()
{
    ShowMessage(Sjis("「") + m_strFunctionName + Sjis("」はまだ使用できません。"));
    return IDCANCEL;
}
