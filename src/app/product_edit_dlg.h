#pragma once
// The product entry form: one product typed in, new or changed, with a
// preview of its picture. OK checks the fields in a fixed order, stopping at
// the first fault with a message and the focus on the field; when all pass
// the product goes into the catalogue and the product file is rewritten.

#include "app/picture_drawing.h"
#include "ui/dialog.h"

#include <optional>

class CProduct;

class CProductEditDlg : public CDialog {
public:
    CProductEditDlg();

    // The catalogue position of the product being changed; -1 for a new one.
    int m_nIndex = -1;
    // The preview; none until a picture has loaded.
    std::optional<CPicture> m_picture;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnStockManagedClicked();
    void OnStockRepClicked();
    void OnPopupClicked();
    void OnOpenImage();
    void OnImageKillFocus();
    void OnPaint();

    // The stock rows are usable only under "在庫管理を行う", the notice and
    // pop-up rows only under their own boxes as well.
    void EnableStockRow();
    void EnableNoticeRow();
    void EnablePopupRow();

    void LoadPreview(const std::string& path);
    // The first failing input check, after its message and with the focus on
    // its field; false when every check passes.
    bool FindInputFault();
    // The product as the form shows it, over `record`.
    void StoreInto(CProduct& record);
};
