#pragma once
// The basic settings: the cart service (Pallas or Tessera) and the account on
// it, the server's product management and the consumption-tax rounding. OK
// checks the entries in a fixed order, stores them in the shared settings,
// saves the profile and reminds the owner of what a change means for pages
// already made and for the server's cart editor. Cancel stores nothing.

#include "resources/resource_ids.h"
#include "settings/plugin_settings.h"
#include "ui/controls.h"
#include "ui/dialog.h"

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
    // The rounding mode of the set radio button; none when none is set.
    TaxRounding CheckedRounding() const;
    // After saving a changed configuration (not the first one).
    void RemindOfChanges() const;

    CButton m_radioTessera{*this, IDC_SETTINGS_TESSERA};
    CButton m_radioPallas{*this, IDC_SETTINGS_PALLAS};
    CEdit m_editUserID{*this, IDC_SETTINGS_ACCOUNT};
    CEdit m_editPassword{*this, IDC_SETTINGS_PASSWORD};
    CEdit m_editAccountLabel{*this, IDC_SETTINGS_ACCOUNT_LABEL};
    CEdit m_editDomainName{*this, IDC_SETTINGS_DOMAIN};
    CButton m_checkStock{*this, IDC_SETTINGS_STOCK};
    CButton m_radioRoundDown{*this, IDC_SETTINGS_ROUND_DOWN};
    CButton m_radioRoundHalfUp{*this, IDC_SETTINGS_ROUND_HALF_UP};
    CButton m_radioRoundUp{*this, IDC_SETTINGS_ROUND_UP};
    CButton m_checkAutoTax{*this, IDC_SETTINGS_AUTO_TAX};
    // The shared settings as they were when the dialog opened; never loaded
    // from or saved to the profile.
    CPluginSettings m_oldSettings;
};
