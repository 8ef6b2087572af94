/*
 * Moves the settings between the profile and memory: Load reads each key, in most cases with a
 * default, and Save hands them all to one writer and commits once. The password passes through
 * CPasswordScrambler both ways, so both sides must use the same key word. Section and key names
 * are repeated in Load and Save and must stay equal, or a saved value is not found again.
 */
#include "settings/plugin_settings.h"

#include "platform/profile.h"
#include "settings/password_scrambler.h"
#include "text/encoding.h"

#include <vector>

const char* const CPluginSettings::kDefaultTesseraServerURL = "https://upload.tessera.example/upload.cgi";
const char* const CPluginSettings::kDefaultPallasServerURL = "https://upload.pallas.example/upload.cgi";
// Nothing in this file fills in the %...% parts; the address is loaded and saved with them in
// place.
const char* const CPluginSettings::kDefaultTesseraCartURL = "http://cart.tessera.example/%STOREID%/cart.cgi";
const char* const CPluginSettings::kDefaultPallasCartURL = "http://cart.pallas.example/%DOMAIN%/cart.cgi";

namespace {
// Despite its name, this section holds the account of either service, along with the stock and tax
// settings.
const std::string kAccountSection = "Tessera";
const std::string kTemplateSection = "Template";
const std::string kSplashSection = "Splash";
const std::string kServerSection = "Server";
const std::string kCartSection = "Cart";
} // namespace

void CPluginSettings::Load()
{
    m_strAccount = GetProfileString(kAccountSection, "Account");
    m_strUserID = GetProfileString(kAccountSection, "UserID");
    m_strDomainName = GetProfileString(kAccountSection, "DomainName");
    m_nStock = GetProfileInt(kAccountSection, "Stock", 0);
    // TaxRounding has int as its fixed underlying type, so the cast keeps an unlisted number such
    // as 7, and Save writes 7 back.
    m_taxCalc = static_cast<TaxRounding>(GetProfileInt(kAccountSection, "TAXCALC", 0));
    // The default here is 1, whereas an object that was never loaded holds 0 for both template
    // numbers.
    m_nTemplatePage = GetProfileInt(kTemplateSection, "Page", 1);
    m_nTemplateItem = GetProfileInt(kTemplateSection, "Item", 1);
    m_nStartup = GetProfileInt(kSplashSection, "Startup", 1);
    m_strTesseraServerURL = GetProfileString(kServerSection, "TesseraURL", kDefaultTesseraServerURL);
    m_strPallasServerURL = GetProfileString(kServerSection, "PallasURL", kDefaultPallasServerURL);
    m_strTesseraCartURL = GetProfileString(kCartSection, "TesseraURL", kDefaultTesseraCartURL);
    m_strPallasCartURL = GetProfileString(kCartSection, "PallasURL", kDefaultPallasCartURL);

    // Without an account a stored password belongs to nobody.
    if (m_strAccount.empty())
        return;
    std::vector<unsigned char> stored;
    // Save stores an absent password as empty text, hence the test for empty data. Damaged data
    // comes back from Unscramble as an empty password.
    if (GetProfileBinary(kAccountSection, "Password", stored) && !stored.empty())
        m_strPassword = CPasswordScrambler().Unscramble(stored);
}

std::string CPluginSettings::Save()
{
    // One replacement of the profile with every key: a crash part-way must not
    // leave new account details beside an old stock setting.
    CProfileWriter profile;
    profile.WriteString(kAccountSection, "Account", m_strAccount);
    profile.WriteString(kAccountSection, "UserID", m_strUserID);
    // Tessera has no domain name; the field keeps a Pallas domain in memory.
    profile.WriteString(kAccountSection, "DomainName",
                        GetCartService() == CartService::tessera ? std::string() : m_strDomainName);
    profile.WriteInt(kAccountSection, "Stock", m_nStock);
    profile.WriteInt(kAccountSection, "TAXCALC", static_cast<int>(m_taxCalc));
    profile.WriteInt(kTemplateSection, "Page", m_nTemplatePage);
    profile.WriteInt(kTemplateSection, "Item", m_nTemplateItem);
    profile.WriteInt(kSplashSection, "Startup", m_nStartup);
    profile.WriteString(kServerSection, "TesseraURL", m_strTesseraServerURL);
    profile.WriteString(kServerSection, "PallasURL", m_strPallasServerURL);
    profile.WriteString(kCartSection, "TesseraURL", m_strTesseraCartURL);
    profile.WriteString(kCartSection, "PallasURL", m_strPallasCartURL);
    // An empty password is written as empty text, not as the single length byte Scramble would
    // give, and so replaces one stored earlier.
    if (m_strPassword.empty())
        profile.WriteString(kAccountSection, "Password", std::string());
    else
        profile.WriteBinary(kAccountSection, "Password", CPasswordScrambler().Scramble(m_strPassword));
    if (profile.Commit())
        return std::string();
    // A named holder means another program is using the profile. Only the literals go through
    // Sjis; the name is joined as it comes.
    if (!profile.GetBusyHolder().empty())
        return Sjis("設定ファイルは ") + profile.GetBusyHolder() +
               Sjis(" が使用中のため、設定を保存できませんでした。そのプログラムの処理が終わってから、やり直してくださ"
                    "い。");
    return Sjis("設定を保存できませんでした。ディスクの空き容量と、設定ファイル「") + GetProfilePath() +
           Sjis("」に書き込めるかを確かめてください。");
}
