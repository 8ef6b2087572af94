/*
 * Drives the settings dialog through a memory window peer and checks three things: what its
 * controls show, which messages come up, and what ends up in the profile and in the app's
 * settings. A typical test first stores a profile, then hands a script to the peer, which plays
 * the user while DoModal runs, and afterwards compares messages, stored keys and settings in
 * memory. Parameterised suites cover entry checks, failed saves and reminders, each from a table
 * of named cases. Account "0" stands for Tessera and "1" for Pallas throughout, and the tax mode
 * is a number from 0 to 3.
 */
#include "app/settings_dlg.h"
#include "app/shell_fixture.h"
#include "platform/file_lock.h"
#include "platform/profile.h"
#include "support/test_platform.h"
#include "text/encoding.h"

#include <filesystem>
#include <optional>

namespace {

// The two tax texts are expected at the click on the automatic tax box, before OK. The rounding
// and account texts further down are expected only after OK has saved. All four are compared in
// full, so a change of wording in the dialog has to be made here too.
const char* const kTaxOnReminder =
    "サーバーのセットアップページの[カートエディタ]の消費税も「消費税を徴収する」に設定し、"
    "端数処理の計算も同じ計算に設定してください。"
    "すでに商品をページ差し込みしたページがある場合は、商品登録よりページ更新を行ってください。";
const char* const kTaxOffReminder =
    "サーバーのセットアップページの[カートエディタ]の消費税も「消費税を徴収しない」に設定してください。"
    "すでに商品をページ差し込みしたページがある場合は、商品登録よりページ更新を行ってください。";
const char* const kRoundingReminder =
    "サーバーのセットアップページから[カートエディタ]の消費税の端数処理も同じ計算方法で設定してください。"
    "すでに商品をページ差し込みしたページがある場合は、商品登録よりページ更新を行ってください。";
const char* const kAccountReminder =
    "すでに作成したページには新しい設定が反映されません。新規に作成するページから新しい設定が反映されます。";

class SettingsDlgTest : public ShellTest {
protected:
    // A configured shop: the account, its password and tax mode in the profile.
    void StoreAccount(const std::string& account, const std::string& userId, const std::string& domain, int taxMode,
                      int stock = 0)
    {
        // Loads first, so that the Save below writes the given values on top of whatever the
        // profile already holds. The password is always "secret", which tests compare against
        // after opening or cancelling the dialog.
        CPluginSettings settings;
        settings.Load();
        settings.SetAccount(account);
        settings.SetUserID(userId);
        settings.SetDomainName(domain);
        settings.SetPassword("secret");
        // The tax mode is the number kept under TAXCALC: 0 is automatic tax off, 1 rounds down, 2
        // rounds half up and 3 rounds up. The cast passes it on unchecked, so callers stay within
        // 0 to 3.
        settings.SetTaxCalc(static_cast<TaxRounding>(taxMode));
        settings.SetStock(stock);
        settings.Save();
    }

    int Run(const CMemoryUiPeer::Script& script)
    {
        // The script has to be registered before DoModal, which blocks until the dialog ends. It
        // must therefore finish with a click on OK or Cancel that closes the dialog, and that
        // button's ID comes back as the result.
        peer.ExpectModal(IDD_SETTINGS, script);
        CSettingsDlg dlg;
        return dlg.DoModal();
    }
};

// Nothing is stored beforehand, so this shows the defaults: Tessera chosen, the domain out of use,
// and no rounding radio checked while automatic tax is off. An unset rounding is what lets the
// later check for a missing choice fire.
TEST_F(SettingsDlgTest, FirstOpeningSelectsTesseraWithEmptyFieldsAndRoundingDisabled)
{
    Run([](CMemoryDialog& w) {
        EXPECT_EQ(w.Control(IDC_SETTINGS_TESSERA).check, 1);
        EXPECT_EQ(w.Control(IDC_SETTINGS_PALLAS).check, 0);
        EXPECT_EQ(w.TextUtf8(IDC_SETTINGS_ACCOUNT_LABEL), "ストアーＩＤ");
        EXPECT_FALSE(w.Control(IDC_SETTINGS_DOMAIN).enabled);
        for (int edit : {IDC_SETTINGS_ACCOUNT, IDC_SETTINGS_PASSWORD, IDC_SETTINGS_DOMAIN})
            EXPECT_EQ(w.Control(edit).text, "") << edit;
        EXPECT_EQ(w.Control(IDC_SETTINGS_STOCK).check, 0);
        EXPECT_EQ(w.Control(IDC_SETTINGS_AUTO_TAX).check, 0);
        for (int radio : {IDC_SETTINGS_ROUND_DOWN, IDC_SETTINGS_ROUND_HALF_UP, IDC_SETTINGS_ROUND_UP}) {
            EXPECT_FALSE(w.Control(radio).enabled) << radio;
            EXPECT_EQ(w.Control(radio).check, 0) << radio;
        }
        // The entry limits are 10 characters for the account and 16 for the password. The test
        // that types symbols fills both fields exactly to these lengths.
        EXPECT_EQ(w.Control(IDC_SETTINGS_ACCOUNT).limit, 10);
        EXPECT_EQ(w.Control(IDC_SETTINGS_PASSWORD).limit, 16);
        w.Click(IDCANCEL);
    });
}

TEST_F(SettingsDlgTest, PallasAccountOpensWithItsFieldsAndTaxMode)
{
    // Tax mode 3 has to open as two controls, the automatic tax box checked and the round-up radio
    // checked, with the radios enabled. The last argument, 1, is the stock flag and checks the
    // stock box.
    StoreAccount("1", "777", Sjis("shop.example"), 3, 1);
    Run([](CMemoryDialog& w) {
        EXPECT_EQ(w.Control(IDC_SETTINGS_PALLAS).check, 1);
        EXPECT_EQ(w.Control(IDC_SETTINGS_TESSERA).check, 0);
        EXPECT_EQ(w.TextUtf8(IDC_SETTINGS_ACCOUNT_LABEL), "ユーザ名");
        EXPECT_TRUE(w.Control(IDC_SETTINGS_DOMAIN).enabled);
        EXPECT_EQ(w.Control(IDC_SETTINGS_ACCOUNT).text, "777");
        EXPECT_EQ(w.Control(IDC_SETTINGS_PASSWORD).text, "secret");
        EXPECT_EQ(w.Control(IDC_SETTINGS_DOMAIN).text, "shop.example");
        EXPECT_EQ(w.Control(IDC_SETTINGS_STOCK).check, 1);
        EXPECT_EQ(w.Control(IDC_SETTINGS_AUTO_TAX).check, 1);
        EXPECT_EQ(w.Control(IDC_SETTINGS_ROUND_UP).check, 1);
        EXPECT_TRUE(w.Control(IDC_SETTINGS_ROUND_DOWN).enabled);
        // Tessera keeps the domain's text but takes it out of use.
        w.Click(IDC_SETTINGS_TESSERA);
        EXPECT_EQ(w.TextUtf8(IDC_SETTINGS_ACCOUNT_LABEL), "ストアーＩＤ");
        EXPECT_FALSE(w.Control(IDC_SETTINGS_DOMAIN).enabled);
        EXPECT_EQ(w.Control(IDC_SETTINGS_DOMAIN).text, "shop.example");
        // Going back to Pallas must enable the domain again; its text was never cleared, so the
        // owner need not type it a second time.
        w.Click(IDC_SETTINGS_PALLAS);
        EXPECT_TRUE(w.Control(IDC_SETTINGS_DOMAIN).enabled);
        w.Click(IDCANCEL);
    });
}

TEST_F(SettingsDlgTest, TesseraAccountOpensWithoutItsStoredDomain)
{
    StoreAccount("0", "12345", "", 0);
    // Written directly to the profile after the account is stored, which leaves a domain next to
    // service "0".
    WriteProfileString("Tessera", "DomainName", "old.example"); // as a hand-edited profile may hold
    Run([](CMemoryDialog& w) {
        EXPECT_EQ(w.Control(IDC_SETTINGS_TESSERA).check, 1);
        // A domain found in the profile is not shown when the dialog opens on Tessera. This
        // differs from switching to Tessera in an open dialog, where the text already in the field
        // stays.
        EXPECT_EQ(w.Control(IDC_SETTINGS_DOMAIN).text, "");
        EXPECT_EQ(w.Control(IDC_SETTINGS_ACCOUNT).text, "12345");
        w.Click(IDCANCEL);
    });
}

// One entry check: what is typed, which service and tax boxes are set, and
// the message and focus that follow.
struct EntryCase {
    // Used as the suffix of the generated test name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    bool pallas;
    const char* userId; // UTF-8
    const char* password;
    bool autoTax;
    int rounding; // radio button to set, 0 for none
    // The one message expected, as UTF-8. A case that fails several checks names the message of
    // the first.
    const char* message;
    int focus; // 0: the focus stays where OK put it
};

class SettingsEntryCheckTest : public SettingsDlgTest, public ::testing::WithParamInterface<EntryCase> {};

// Each case starts from an empty profile, types its values and presses OK once. The dialog must
// refuse, show exactly one message and leave the profile without an account.
TEST_P(SettingsEntryCheckTest, FirstFailingCheckShowsItsMessageAndKeepsTheDialogOpen)
{
    const EntryCase& c = GetParam();
    Run([&](CMemoryDialog& w) {
        w.Click(c.pallas ? IDC_SETTINGS_PALLAS : IDC_SETTINGS_TESSERA);
        w.TypeUtf8(IDC_SETTINGS_ACCOUNT, c.userId);
        w.TypeUtf8(IDC_SETTINGS_PASSWORD, c.password);
        // The rounding radios are disabled until automatic tax is on, so the box is clicked first
        // and a radio only after it.
        if (c.autoTax) {
            w.Click(IDC_SETTINGS_AUTO_TAX);
            if (c.rounding)
                w.Click(c.rounding);
        }
        w.Click(IDOK);
        EXPECT_FALSE(w.Ended());
        // Clicking OK moves the focus to the button itself. A failed field check then moves it to
        // the field at fault, while a case with focus 0 expects it still on OK.
        EXPECT_EQ(w.GetFocus(), c.focus == 0 ? IDOK : c.focus);
        // The refused OK leaves the dialog running, so Cancel is needed for DoModal to return.
        w.Click(IDCANCEL);
    });
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{c.message}));
    // The default "none" comes back only when the key was never written, which proves that the
    // refused OK saved nothing.
    EXPECT_EQ(GetProfileString("Tessera", "Account", "none"), "none");
}

// A raw literal, so that the quotation mark and the backslash among the listed symbols need no
// escapes.
const char* const kPasswordCharsMessage =
    R"msg(パスワードには英数字および記号( !"#$%&'()=~|{`+*}<>?_-^\@[;:],./ )を入力してください)msg";

// The order of the checks shows in the cases: account, then password, then rounding.
// "BlankInStoreId" has an empty password as well, yet expects only the message about the account.
// "AutoTaxWithoutRounding" has a valid account and password, so it gets as far as the rounding.
// Full-width digits and letters count as wrong characters, not as their ASCII counterparts.
INSTANTIATE_TEST_SUITE_P(
    Checks, SettingsEntryCheckTest,
    ::testing::Values(
        EntryCase{"EmptyStoreId", false, "", "pw", false, 0, "ストアーＩＤを入力してください。", IDC_SETTINGS_ACCOUNT},
        EntryCase{"EmptyUserName", true, "", "pw", false, 0, "ユーザ名を入力してください。", IDC_SETTINGS_ACCOUNT},
        EntryCase{"LetterInStoreId", false, "12a", "pw", false, 0, "ストアーＩＤには数字を入力してください。",
                  IDC_SETTINGS_ACCOUNT},
        EntryCase{"LetterInUserName", true, "12a", "pw", false, 0, "ユーザ名には数字を入力してください。",
                  IDC_SETTINGS_ACCOUNT},
        EntryCase{"BlankInStoreId", false, "12 3", "", false, 0, "ストアーＩＤには数字を入力してください。",
                  IDC_SETTINGS_ACCOUNT},
        EntryCase{"FullWidthDigit", false, "１２", "pw", false, 0, "ストアーＩＤには数字を入力してください。",
                  IDC_SETTINGS_ACCOUNT},
        EntryCase{"EmptyPassword", false, "123", "", false, 0, "パスワードを入力してください", IDC_SETTINGS_PASSWORD},
        EntryCase{"BlankInPassword", false, "123", "pass word", false, 0, kPasswordCharsMessage, IDC_SETTINGS_PASSWORD},
        EntryCase{"FullWidthInPassword", false, "123", "passｗ", false, 0, kPasswordCharsMessage,
                  IDC_SETTINGS_PASSWORD},
        EntryCase{"KanaInPassword", true, "123", "パス", false, 0, kPasswordCharsMessage, IDC_SETTINGS_PASSWORD},
        EntryCase{"AutoTaxWithoutRounding", false, "123", "p@ss!~", true, 0,
                  "消費税の端数処理計算方法を選択してください。", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDlgTest, EverySymbolOfThePasswordMessageIsAccepted)
{
    // Ten digits and sixteen symbols, each entry exactly as long as its field allows. The stored
    // password must come back unchanged, quotation mark and backquote included.
    const int result = Run([](CMemoryDialog& w) {
        w.Type(IDC_SETTINGS_ACCOUNT, "0123456789");
        w.Type(IDC_SETTINGS_PASSWORD, "!\"#$%&'()=~|{`+*");
        w.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(app.GetSettings()->GetPassword(), "!\"#$%&'()=~|{`+*");
}

// No account is stored yet, so neither switching tax on nor entering an account and a rounding
// brings up a reminder. The same edits in a configured shop do, as the reminder cases below show.
TEST_F(SettingsDlgTest, FirstConfigurationStoresAndSavesWithoutReminders)
{
    const int result = Run([](CMemoryDialog& w) {
        w.Type(IDC_SETTINGS_ACCOUNT, "4711");
        w.Type(IDC_SETTINGS_PASSWORD, "Pa55-word");
        w.Click(IDC_SETTINGS_STOCK);
        w.Click(IDC_SETTINGS_AUTO_TAX); // no reminder before an account exists
        EXPECT_TRUE(w.Control(IDC_SETTINGS_ROUND_HALF_UP).enabled);
        w.Click(IDC_SETTINGS_ROUND_HALF_UP);
        w.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(messages.Messages().empty());
    const CPluginSettings& s = *app.GetSettings();
    EXPECT_EQ(s.GetAccount(), "0");
    EXPECT_EQ(s.GetUserID(), "4711");
    EXPECT_EQ(s.GetPassword(), "Pa55-word");
    EXPECT_EQ(s.GetStock(), 1);
    EXPECT_EQ(s.GetTaxCalc(), TaxRounding::halfUp);

    // What the profile holds reads back the same, the password scrambled.
    CPluginSettings reread;
    // Read through a second settings object, so that the values come from the profile and not from
    // the object the dialog filled.
    reread.Load();
    EXPECT_EQ(reread.GetAccount(), "0");
    EXPECT_EQ(reread.GetUserID(), "4711");
    EXPECT_EQ(reread.GetPassword(), "Pa55-word");
    EXPECT_EQ(reread.GetTaxCalc(), TaxRounding::halfUp);
    EXPECT_EQ(folder.Read("vitrine.ini").find("Pa55-word"), std::string::npos);
}

// A profile that cannot be written: the owner is told, the dialog stays open
// with what was typed, and OK once the cause is gone saves it.
struct UnwritableSettingsCase {
    const char* name;
    bool heldByAnotherProgram; // otherwise the program folder is read-only
    // Only a part of the message, looked up inside the first one shown.
    const char* message;
};

class UnwritableSettingsTest : public SettingsDlgTest, public ::testing::WithParamInterface<UnwritableSettingsCase> {};

TEST_P(UnwritableSettingsTest, FailedSaveSaysSoAndKeepsTheDialogOpen)
{
    const UnwritableSettingsCase& c = GetParam();
    // The read-only case depends on permission bits that the system applies to this process. Where
    // they have no effect the save would succeed, so the case is skipped. The case with the lock
    // runs everywhere.
    if (!c.heldByAnotherProgram && (!FilesHavePermissionBits() || !PermissionsBindThisProcess()))
        GTEST_SKIP() << "a read-only folder does not keep files out here (Windows, or the superuser)";
    StoreAccount("0", "4711", "", 0);
    // The whole profile text, compared after the refused OK, so that a partly written file would
    // show as well as a changed key.
    const std::string before = folder.Read("vitrine.ini");
    CFileLock other;
    const auto block = [&] {
        // One of two obstacles: a lock held on the profile, or a program folder without write
        // permission. Read and search permission remain, because the script still reads the
        // profile while the folder is blocked.
        if (c.heldByAnotherProgram)
            ASSERT_EQ(other.Acquire(GetProfilePath()), CFileLock::Outcome::locked);
        else
            std::filesystem::permissions(folder.Path(),
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    };
    // Undoes both obstacles whichever case is running, and is called twice. It therefore relies on
    // Release being harmless when no lock is held; setting the permissions again changes nothing.
    const auto unblock = [&] {
        other.Release();
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    };
    const int result = Run([&](CMemoryDialog& w) {
        w.Type(IDC_SETTINGS_ACCOUNT, "8080");
        // Blocked only once the dialog is open and the new account typed, so that the save is what
        // fails and not the opening. After unblock the same click on OK must succeed without
        // anything being typed again.
        block();
        w.Click(IDOK);
        EXPECT_FALSE(w.Ended());
        EXPECT_EQ(w.Control(IDC_SETTINGS_ACCOUNT).text, "8080");
        EXPECT_EQ(folder.Read("vitrine.ini"), before);
        unblock();
        w.Click(IDOK);
        EXPECT_TRUE(w.Ended());
    });
    // Repeated after the dialog so that neither the lock nor the read-only folder outlasts the
    // run, however the script ended.
    unblock();
    EXPECT_EQ(result, IDOK);
    // An ASSERT, because the next line reads element 0. Just the first message is compared: the
    // second OK saves a user ID changed from 4711 to 8080 and may bring a reminder of its own.
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_NE(messages.TextsUtf8()[0].find(c.message), std::string::npos) << messages.TextsUtf8()[0];
    CPluginSettings reread;
    reread.Load();
    EXPECT_EQ(reread.GetUserID(), "8080");
}

INSTANTIATE_TEST_SUITE_P(Profile, UnwritableSettingsTest,
                         ::testing::Values(UnwritableSettingsCase{"HeldByAnotherProgram", true, "が使用中のため"},
                                           UnwritableSettingsCase{"ReadOnlyFolder", false,
                                                                  "設定を保存できませんでした。"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDlgTest, SwitchingFromPallasToTesseraStoresAnEmptyDomainAndReminds)
{
    // Tax mode 0 and an untouched password leave the service as the one change, so a single
    // account reminder is expected.
    StoreAccount("1", "777", "shop.example", 0);
    Run([](CMemoryDialog& w) {
        w.Click(IDC_SETTINGS_TESSERA);
        w.Click(IDOK);
    });
    EXPECT_EQ(messages.TextsUtf8(), (std::vector<std::string>{kAccountReminder}));
    EXPECT_EQ(GetProfileString("Tessera", "Account"), "0");
    // The default "none" tells a key stored as empty from a missing one: the domain must have been
    // overwritten with "", not just left out.
    EXPECT_EQ(GetProfileString("Tessera", "DomainName", "none"), "");
    // The domain in memory stays until the program ends.
    EXPECT_EQ(app.GetSettings()->GetDomainName(), "shop.example");
}

struct ReminderCase {
    const char* name;
    // The tax mode stored before the dialog opens, in the numbers StoreAccount takes; storedTax is
    // the one expected after OK.
    int oldTax;
    std::function<void(CMemoryDialog&)> edit;
    std::vector<std::string> clickMessages; // shown before OK
    std::vector<std::string> okMessages;    // shown after saving
    int storedTax;
};

class SettingsReminderTest : public SettingsDlgTest, public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(SettingsReminderTest, RemindersFollowWhatChanged)
{
    const ReminderCase& c = GetParam();
    // Each case starts from the same Pallas shop with user 777 and a domain, and differs only in
    // the tax mode. With an account present, reminders can come up.
    StoreAccount("1", "777", "shop.example", c.oldTax);
    std::vector<std::string> beforeOk;
    Run([&](CMemoryDialog& w) {
        c.edit(w);
        // The messages so far are copied and cleared before OK, so that those shown at a click and
        // those shown after saving are compared separately. Without the Clear, a tax reminder
        // would turn up in both lists.
        beforeOk = messages.TextsUtf8();
        messages.Clear();
        w.Click(IDOK);
        EXPECT_TRUE(w.Ended());
    });
    EXPECT_EQ(beforeOk, c.clickMessages);
    EXPECT_EQ(messages.TextsUtf8(), c.okMessages);
    EXPECT_EQ(app.GetSettings()->GetTaxCalc(), static_cast<TaxRounding>(c.storedTax));
    // Checked in the profile as well as in memory. The default -1 keeps a missing key from passing
    // as mode 0, automatic tax off.
    EXPECT_EQ(GetProfileInt("Tessera", "TAXCALC", -1), c.storedTax);
}

// A reminder depends on the stored value compared with the new one. Going from mode 1 to 3 brings
// the rounding text, and a new domain the account text. With no edit, OK closes the dialog without
// a message.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsReminderTest,
                         ::testing::Values(ReminderCase{"NothingChanged", 1, [](CMemoryDialog&) {}, {}, {}, 1},
                                           ReminderCase{"RoundDownToRoundUp",
                                                        1,
                                                        [](CMemoryDialog& w) { w.Click(IDC_SETTINGS_ROUND_UP); },
                                                        {},
                                                        {kRoundingReminder},
                                                        3},
                                           ReminderCase{"TaxSwitchedOnRemindsAtTheClick",
                                                        0,
                                                        [](CMemoryDialog& w) {
                                                            // Tax goes from 0 to 2 here, yet no rounding
                                                            // reminder follows OK: the text shown at the click
                                                            // already asks for the matching rounding.
                                                            w.Click(IDC_SETTINGS_AUTO_TAX);
                                                            w.Click(IDC_SETTINGS_ROUND_HALF_UP);
                                                        },
                                                        {kTaxOnReminder},
                                                        {},
                                                        2},
                                           ReminderCase{"TaxSwitchedOffRemindsAtTheClickAndKeepsTheRounding",
                                                        2,
                                                        [](CMemoryDialog& w) {
                                                            // The half-up radio stays checked but disabled, so
                                                            // switching tax back on would find the old choice.
                                                            // What gets stored is still 0, since the box decides
                                                            // before the radio.
                                                            w.Click(IDC_SETTINGS_AUTO_TAX);
                                                            EXPECT_FALSE(w.Control(IDC_SETTINGS_ROUND_HALF_UP).enabled);
                                                            EXPECT_EQ(w.Control(IDC_SETTINGS_ROUND_HALF_UP).check, 1);
                                                        },
                                                        {kTaxOffReminder},
                                                        {},
                                                        0},
                                           ReminderCase{"UserNameAndRounding",
                                                        1,
                                                        [](CMemoryDialog& w) {
                                                            // Two independent changes bring two messages,
                                                            // account first and rounding second; the comparison
                                                            // is by order.
                                                            w.Type(IDC_SETTINGS_ACCOUNT, "778");
                                                            w.Click(IDC_SETTINGS_ROUND_HALF_UP);
                                                        },
                                                        {},
                                                        {kAccountReminder, kRoundingReminder},
                                                        2},
                                           ReminderCase{
                                               "DomainName",
                                               0,
                                               [](CMemoryDialog& w) { w.Type(IDC_SETTINGS_DOMAIN, "new.example"); },
                                               {},
                                               {kAccountReminder},
                                               0},
                                           ReminderCase{"PasswordAndStockAreNotReminded",
                                                        0,
                                                        [](CMemoryDialog& w) {
                                                            // Both values are saved without any message, as
                                                            // neither belongs to what the reminders cover.
                                                            w.Type(IDC_SETTINGS_PASSWORD, "other");
                                                            w.Click(IDC_SETTINGS_STOCK);
                                                        },
                                                        {},
                                                        {},
                                                        0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDlgTest, CancelAfterEditsLeavesProfileAndSettingsUnchanged)
{
    StoreAccount("1", "777", "shop.example", 1);
    const std::string profileBefore = folder.Read("vitrine.ini");
    // Touches service, account, password and tax before cancelling, so that a control writing
    // straight into the settings would be noticed.
    const int result = Run([](CMemoryDialog& w) {
        w.Click(IDC_SETTINGS_TESSERA);
        w.Type(IDC_SETTINGS_ACCOUNT, "999");
        w.Type(IDC_SETTINGS_PASSWORD, "changed");
        w.Click(IDC_SETTINGS_AUTO_TAX);
        w.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Compares the whole file, which also catches a key that was added or rewritten on the way.
    EXPECT_EQ(folder.Read("vitrine.ini"), profileBefore);
    const CPluginSettings& s = *app.GetSettings();
    EXPECT_EQ(s.GetAccount(), "1");
    EXPECT_EQ(s.GetUserID(), "777");
    EXPECT_EQ(s.GetPassword(), "secret");
    EXPECT_EQ(s.GetTaxCalc(), TaxRounding::down);
}

TEST_F(SettingsDlgTest, LauncherEnablesItsButtonsOnceTheAccountIsEntered)
{
    // With an empty account the guide comes up before the launcher, and the launcher opens with
    // its templates button disabled.
    StoreSettings("", 0);
    peer.ExpectModal(IDD_STARTUP, [](CMemoryDialog& guide) { guide.Click(IDOK); });
    peer.ExpectModal(IDD_MAIN_MENU, [](CMemoryDialog& launcher) {
        EXPECT_FALSE(launcher.Control(IDC_MAIN_MENU_TEMPLATES).enabled);
        // This click opens the settings dialog inside the launcher's own script and returns once
        // that dialog has ended. The checks that follow therefore see the buttons as they are
        // after the account was saved.
        launcher.Click(IDC_MAIN_MENU_SETTINGS);
        EXPECT_TRUE(launcher.Control(IDC_MAIN_MENU_PRODUCTS).enabled);
        EXPECT_TRUE(launcher.Control(IDC_MAIN_MENU_TEMPLATES).enabled);
        EXPECT_TRUE(launcher.Control(IDC_MAIN_MENU_PAGE_INSERT).enabled);
        launcher.Click(IDC_MAIN_MENU_EXIT);
    });
    // Registered after the launcher's script but before InitInstance, since it must be in place
    // when the launcher's click opens the dialog.
    peer.ExpectModal(IDD_SETTINGS, [](CMemoryDialog& w) {
        w.Type(IDC_SETTINGS_ACCOUNT, "4711");
        w.Type(IDC_SETTINGS_PASSWORD, "pw");
        w.Click(IDOK);
    });
    app.InitInstance();
    // Lists the dialogs in the order they opened, so the settings dialog comes last although it
    // closes before the launcher.
    EXPECT_EQ(peer.ModalRuns(), (std::vector<int>{IDD_STARTUP, IDD_MAIN_MENU, IDD_SETTINGS}));
}

} // namespace
