#include "app/settings_dlg.h"

#include "app/plugin_app.h"
#include "pagegen/tax.h"
#include "platform/message_box.h"
#include "text/encoding.h"

namespace {

constexpr int kUserIdLimit = 10;
constexpr int kPasswordLimit = 16;

// What the shop owner must set on the server's cart editor to match.
constexpr const char* kAutoTaxOnReminder =
    "サーバーのセットアップページの[カートエディタ]の消費税も「消費税を徴収する」に設定し、"
    "端数処理の計算も同じ計算に設定してください。"
    "すでに商品をページ差し込みしたページがある場合は、商品登録よりページ更新を行ってください。";
constexpr const char* kAutoTaxOffReminder =
    "サーバーのセットアップページの[カートエディタ]の消費税も「消費税を徴収しない」に設定してください。"
    "すでに商品をページ差し込みしたページがある場合は、商品登録よりページ更新を行ってください。";
constexpr const char* kRoundingChangedReminder =
    "サーバーのセットアップページから[カートエディタ]の消費税の端数処理も同じ計算方法で設定してください。"
    "すでに商品をページ差し込みしたページがある場合は、商品登録よりページ更新を行ってください。";
// Pages keep the cart address they were made with.
constexpr const char* kAccountChangedReminder =
    "すでに作成したページには新しい設定が反映されません。新規に作成するページから新しい設定が反映されます。";

constexpr const char* kPasswordCharsMessage =
    R"msg(パスワードには英数字および記号( !"#$%&'()=~|{`+*}<>?_-^\@[;:],./ )を入力してください)msg";

} // namespace

CSettingsDlg::CSettingsDlg() : CDialog(IDD_SETTINGS)
{
    On(IDC_SETTINGS_TESSERA, Notify::click, &CSettingsDlg::OnTesseraClicked);
    On(IDC_SETTINGS_PALLAS, Notify::click, &CSettingsDlg::OnPallasClicked);
    On(IDC_SETTINGS_AUTO_TAX, Notify::click, &CSettingsDlg::OnAutoTaxClicked);
}

void CSettingsDlg::OnInitDialog()
{
    m_editUserID.LimitText(kUserIdLimit);
    m_editPassword.LimitText(kPasswordLimit);

    const CPluginSettings& settings = *GetPluginApp()->GetSettings();
    m_oldSettings = settings;

    if (settings.GetCartService() != CartService::pallas) {
        m_radioTessera.SetCheck(1);
        m_radioPallas.SetCheck(0);
        ShowTesseraState();
    } else {
        m_radioTessera.SetCheck(0);
        m_radioPallas.SetCheck(1);
        ShowPallasState();
        m_editDomainName.SetWindowText(settings.GetDomainName());
    }
    if (settings.GetCartService() != CartService::none) {
        m_editUserID.SetWindowText(settings.GetUserID());
        m_checkStock.SetCheck(settings.GetStock() == 1 ? 1 : 0);
        m_editPassword.SetWindowText(settings.GetPassword());
    }

    const TaxRounding taxMode = settings.GetTaxCalc();
    m_checkAutoTax.SetCheck(AddsTax(taxMode) ? 1 : 0);
    EnableRounding(AddsTax(taxMode));
    m_radioRoundDown.SetCheck(taxMode == TaxRounding::down ? 1 : 0);
    m_radioRoundHalfUp.SetCheck(taxMode == TaxRounding::halfUp ? 1 : 0);
    m_radioRoundUp.SetCheck(taxMode == TaxRounding::up ? 1 : 0);
}

void CSettingsDlg::ShowTesseraState()
{
    m_editAccountLabel.SetWindowText(Sjis("ストアーＩＤ"));
    m_editDomainName.EnableWindow(false);
}

void CSettingsDlg::ShowPallasState()
{
    m_editAccountLabel.SetWindowText(Sjis("ユーザ名"));
    m_editDomainName.EnableWindow(true);
}

void CSettingsDlg::OnTesseraClicked()
{
    ShowTesseraState();
}

void CSettingsDlg::OnPallasClicked()
{
    ShowPallasState();
}

void CSettingsDlg::EnableRounding(bool enable)
{
    m_radioRoundDown.EnableWindow(enable);
    m_radioRoundHalfUp.EnableWindow(enable);
    m_radioRoundUp.EnableWindow(enable);
}

void CSettingsDlg::OnAutoTaxClicked()
{
    const bool ticked = m_checkAutoTax.GetCheck() != 0;
    // On the first configuration there are no pages and no cart editor set
    // up yet to remind of.
    if (m_oldSettings.GetCartService() != CartService::none)
        ShowMessage(Sjis(ticked ? kAutoTaxOnReminder : kAutoTaxOffReminder));
    EnableRounding(ticked);
}

TaxRounding CSettingsDlg::CheckedRounding() const
{
    if (m_radioRoundDown.GetCheck())
        return TaxRounding::down;
    if (m_radioRoundHalfUp.GetCheck())
        return TaxRounding::halfUp;
    if (m_radioRoundUp.GetCheck())
        return TaxRounding::up;
    return TaxRounding::none;
}

bool CSettingsDlg::CheckEntries()
{
    const bool tessera = m_radioTessera.GetCheck() != 0;
    const auto fail = [this](const char* message, int focus) {
        ShowMessage(Sjis(message));
        if (focus != 0)
            GotoDlgCtrl(focus);
        return false;
    };

    const std::string userId = m_editUserID.GetWindowText();
    if (userId.empty())
        return fail(tessera ? "ストアーＩＤを入力してください。" : "ユーザ名を入力してください。",
                    IDC_SETTINGS_ACCOUNT);
    if (!CheckCharClass(userId, CHARCLASS_DIGIT))
        return fail(tessera ? "ストアーＩＤには数字を入力してください。" : "ユーザ名には数字を入力してください。",
                    IDC_SETTINGS_ACCOUNT);

    const std::string password = m_editPassword.GetWindowText();
    if (password.empty())
        return fail("パスワードを入力してください", IDC_SETTINGS_PASSWORD);
    if (!CheckCharClass(password, CHARCLASS_PRINTABLE))
        return fail(kPasswordCharsMessage, IDC_SETTINGS_PASSWORD);

    if (m_checkAutoTax.GetCheck() && !AddsTax(CheckedRounding()))
        return fail("消費税の端数処理計算方法を選択してください。", 0);
    return true;
}

void CSettingsDlg::OnOK()
{
    if (!CheckEntries())
        return;

    CPluginSettings& settings = *GetPluginApp()->GetSettings();
    if (m_radioTessera.GetCheck()) {
        // The domain name stays in memory; saving a Tessera account writes it empty.
        settings.SetCartService(CartService::tessera);
        settings.SetUserID(m_editUserID.GetWindowText());
    } else {
        settings.SetCartService(CartService::pallas);
        settings.SetUserID(m_editUserID.GetWindowText());
        settings.SetDomainName(m_editDomainName.GetWindowText());
    }
    settings.SetStock(m_checkStock.GetCheck() ? 1 : 0);
    settings.SetPassword(m_editPassword.GetWindowText());
    settings.SetTaxCalc(m_checkAutoTax.GetCheck() ? CheckedRounding() : TaxRounding::none);
    // A profile that could not be written keeps the dialog open, so that
    // nothing the owner typed is lost.
    const std::string failure = settings.Save();
    if (!failure.empty()) {
        ShowMessage(failure);
        return;
    }

    if (m_oldSettings.GetCartService() != CartService::none)
        RemindOfChanges();
    EndDialog(IDOK);
}

void CSettingsDlg::RemindOfChanges() const
{
    const CPluginSettings& settings = *GetPluginApp()->GetSettings();
    if (settings.GetAccount() != m_oldSettings.GetAccount() || settings.GetUserID() != m_oldSettings.GetUserID() ||
        settings.GetDomainName() != m_oldSettings.GetDomainName())
        ShowMessage(Sjis(kAccountChangedReminder));

    // Switching automatic tax on or off was reminded of at the click.
    const TaxRounding oldMode = m_oldSettings.GetTaxCalc();
    const TaxRounding newMode = settings.GetTaxCalc();
    if (AddsTax(oldMode) && AddsTax(newMode) && oldMode != newMode)
        ShowMessage(Sjis(kRoundingChangedReminder));
}
