#pragma once
// The basic settings: the cart service (Pallas or Tessera) and the account on
// it, the server's product management and the consumption-tax rounding. OK
// checks the entries in a fixed order, stores them in the shared settings,
// saves the profile and reminds the owner of what a change means for pages
// already made and for the server's cart editor. Cancel stores nothing.

#include "framework/controls.h"
#include "framework/dialog.h"
#include "settings/plugin_settings.h"

class CSettingsDlg : public CDialog {
public:
    CSettingsDlg();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnTesseraClicked();
    void OnPallasClicked();
    void OnAutoTaxClicked();

    // The account label and whether the domain name applies.
    void ShowTesseraState();
    void ShowPallasState();
    void EnableRounding(bool enable);
    // The first failing entry check shows its message and moves the focus;
    // false then.
    bool CheckEntries();
    // The rounding mode of the set radio button: 1, 2 or 3; 0 for none.
    int CheckedRounding() const;
    // After saving a changed configuration (not the first one).
    void RemindOfChanges() const;

    CButton m_radioTessera{*this, 1022};
    CButton m_radioPallas{*this, 1021};
    CEdit m_editUserID{*this, 1024};
    CEdit m_editPassword{*this, 1025};
    CEdit m_editAccountLabel{*this, 1023};
    CEdit m_editDomainName{*this, 1026};
    CButton m_checkStock{*this, 1036};
    CButton m_radioRoundDown{*this, 1066};
    CButton m_radioRoundHalfUp{*this, 1067};
    CButton m_radioRoundUp{*this, 1068};
    CButton m_checkAutoTax{*this, 1037};
    // The shared settings as they were when the dialog opened; never loaded
    // from or saved to the profile.
    CPluginSettings m_oldSettings;
};
