#pragma once
// Every persistent setting of Vitrine, kept in the application profile.
//
// The service selector decides what differs between the two cart services
// (settings/setting_values.h): it is kept as the profile holds it, so that
// saving writes back exactly the text that was read. Setters change memory
// only; callers call Save afterwards.

#include "settings/setting_values.h"

#include <string>

class CPluginSettings {
public:
    CPluginSettings() = default;
    virtual ~CPluginSettings() = default;

    void Load();
    // Writes every setting to the profile. Empty when written; otherwise the
    // message that tells the user why not (nothing was written then).
    std::string Save();

    // The service selector as the profile holds it.
    std::string GetAccount() const { return m_strAccount; }
    CartService GetCartService() const { return CartServiceOfSelector(m_strAccount); }
    std::string GetUserID() const { return m_strUserID; }
    std::string GetDomainName() const { return m_strDomainName; }
    std::string GetPassword() const { return m_strPassword; }
    std::string GetTesseraServerURL() const { return m_strTesseraServerURL; }
    std::string GetPallasServerURL() const { return m_strPallasServerURL; }
    std::string GetTesseraCartURL() const { return m_strTesseraCartURL; }
    std::string GetPallasCartURL() const { return m_strPallasCartURL; }
    // Where the catalogue is uploaded to and downloaded from: the Tessera
    // server for a Tessera account, the Pallas server for any other.
    std::string GetServerURL() const
    {
        return GetCartService() == CartService::tessera ? m_strTesseraServerURL : m_strPallasServerURL;
    }
    int GetStock() const { return m_nStock; }
    int GetStartup() const { return m_nStartup; }
    TaxRounding GetTaxCalc() const { return m_taxCalc; }

    void SetAccount(const std::string& selector) { m_strAccount = selector; }
    void SetCartService(CartService service) { m_strAccount = SelectorOfCartService(service); }
    void SetUserID(const std::string& value) { m_strUserID = value; }
    void SetDomainName(const std::string& value) { m_strDomainName = value; }
    void SetPassword(const std::string& value) { m_strPassword = value; }
    void SetStock(int value) { m_nStock = value; }
    void SetTemplateItem(int value) { m_nTemplateItem = value; }
    void SetTemplatePage(int value) { m_nTemplatePage = value; }
    void SetStartup(int value) { m_nStartup = value; }
    void SetTaxCalc(TaxRounding value) { m_taxCalc = value; }

    // The addresses used when the profile names none.
    static const char* const kDefaultTesseraServerURL;
    static const char* const kDefaultPallasServerURL;
    static const char* const kDefaultTesseraCartURL;
    static const char* const kDefaultPallasCartURL;

private:
    std::string m_strAccount;
    std::string m_strUserID;
    std::string m_strDomainName;
    std::string m_strPassword; // plain text, in memory only
    int m_nStock = 0;
    int m_nTemplateItem = 0;
    int m_nTemplatePage = 0;
    int m_nStartup = 1;
    std::string m_strTesseraServerURL;
    std::string m_strPallasServerURL;
    std::string m_strTesseraCartURL;
    std::string m_strPallasCartURL;
    TaxRounding m_taxCalc = TaxRounding::none;
};
