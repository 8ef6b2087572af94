#include "server/server_message.h"

#include "server/item_block.h"

#include "platform/message_box.h"
#include "platform/profile.h"
#include "settings/plugin_settings.h"
#include "settings/run_context.h"
#include "text/char_class.h"
#include "text/encoding.h"
#include "text/number.h"
#include "text/sjis.h"

#include <string_view>

namespace {

const char* const kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"SHIFT-JIS\" ?>\n";

bool IsZeroCode(std::string_view code)
{
    return sjis::ToInt32(code) == 0;
}

std::string FormatError()
{
    return Sjis("XMLのフォーマットが間違っています");
}

// The text between two tags with its entities decoded.
std::string ValueBetween(std::string_view text, std::string_view openTag, std::string_view closeTag)
{
    std::string scratch;
    return std::string(sjis::XmlTextValue(TextBetween(text, openTag, closeTag), scratch));
}

// False when the reply's item list is cut short: an "<item-list>" without
// its end, or an "<item>" whose end is missing or comes only behind the
// next "<item>". Such a reply may have lost any number of products.
bool ItemsWhole(std::string_view reply)
{
    static constexpr std::string_view kOpen = "<item>";
    static constexpr std::string_view kClose = "</item>";
    const std::size_t list = sjis::Find(reply, "<item-list>");
    if (list != sjis::npos && sjis::Find(reply, "</item-list>", list) == sjis::npos)
        return false;
    for (std::size_t open = sjis::Find(reply, kOpen); open != sjis::npos;) {
        const std::size_t close = sjis::Find(reply, kClose, open + kOpen.size());
        if (close == sjis::npos)
            return false;
        const std::size_t next = sjis::Find(reply, kOpen, open + kOpen.size());
        if (next != sjis::npos && next < close)
            return false;
        open = next;
    }
    return true;
}

// A product number as the log shows it: control bytes (a NUL among them)
// as "?".
std::string Visible(const std::string& id)
{
    std::string shown = id;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return shown;
}

// "<tag>value</tag>" and a line feed.
void AppendElement(std::string& out, std::string_view tag, std::string_view value, bool lineFeed = true)
{
    out += '<';
    out += tag;
    out += '>';
    // Escaped, so that a value holding markup stays one value.
    sjis::AppendHtmlEscaped(out, value);
    out += "</";
    out += tag;
    out += '>';
    if (lineFeed)
        out += '\n';
}

void AppendUserInfo(std::string& out, const std::string& userId, const std::string& password)
{
    out += "<userinfo>\n";
    AppendElement(out, "userid", userId);
    AppendElement(out, "userpwd", password);
    out += "</userinfo>\n";
}

void AppendItem(std::string& out, CProduct product)
{
    out += "<item>\n";
    AppendElement(out, "id", product.GetId());
    AppendElement(out, "name", product.GetName());
    AppendElement(out, "price", product.GetPrice());
    const std::string tax = product.GetTax();
    if (!tax.empty())
        AppendElement(out, "tax", tax);
    const std::string category = product.GetCategory();
    if (!category.empty())
        AppendElement(out, "category", category);
    const std::string rate = product.GetRate();
    if (!rate.empty())
        AppendElement(out, "rate", rate);
    const std::string expoint = product.GetExpoint();
    if (!expoint.empty())
        AppendElement(out, "expoint", expoint);

    if (product.GetStockManaged() != 0) {
        // The servers expect the stock count on a line of its own.
        out += "<stock>\n";
        sjis::AppendHtmlEscaped(out, product.GetStock());
        out += "</stock>\n";
        AppendElement(out, "stock-rep", std::string(1, product.GetStockRepChar()));
        AppendElement(out, "stock-rep-count", product.GetStockRepCount());
        AppendElement(out, "stock-rep-comment", product.GetStockRepComment());
        AppendElement(out, "popup", std::string(1, product.GetPopupChar()));
        if (product.GetPopup() != 0) {
            AppendElement(out, "popup-url", product.GetPopupUrl());
            AppendElement(out, "popup-width", product.GetPopupWidth());
            // The servers read the item's end directly behind the height.
            AppendElement(out, "popup-height", product.GetPopupHeight(), false);
        }
    }
    out += "</item>\n";
}

// The next "<item>" ... "</item>" block at or after `position`, which then
// lies just behind it; nothing when there is none: `position` becomes -1
// when no "<item>" follows, and stays when an "<item>" has no end.
std::optional<std::string_view> NextItemBlock(const std::string& reply, int& position)
{
    static constexpr std::string_view kOpen = "<item>";
    static constexpr std::string_view kClose = "</item>";
    if (position < 0)
        return std::nullopt;
    const std::size_t open = sjis::Find(reply, kOpen, static_cast<std::size_t>(position));
    if (open == sjis::npos) {
        position = -1;
        return std::nullopt;
    }
    // The end is looked for behind this block's own start: a stray end tag in
    // front of it must not make an empty product.
    const std::size_t close = sjis::Find(reply, kClose, open + kOpen.size());
    if (close == sjis::npos)
        return std::nullopt;
    const std::size_t end = close + kClose.size();
    position = static_cast<int>(end);
    return std::string_view(reply).substr(open, end - open);
}

int CountItemTags(std::string_view reply)
{
    static constexpr std::string_view kOpen = "<item>";
    int count = 0;
    for (std::size_t at = sjis::Find(reply, kOpen); at != sjis::npos; at = sjis::Find(reply, kOpen, at + kOpen.size()))
        ++count;
    return count;
}

} // namespace

std::string CServerMessage::BuildUploadRequest(const CProductList& catalogue, CRunContext& app)
{
    // Only an account the settings dialog has written, as the profile holds it.
    if (!CartServiceWrittenAs(GetProfileString("Tessera", "Account"))) {
        ShowMessage(Sjis("ユーザ設定がされておりません"));
        return {};
    }

    std::string out = kXmlDeclaration;
    out += "<upload-request>\n";
    AppendUserInfo(out, GetProfileString("Tessera", "UserID"), app.GetSettings()->GetPassword());
    out += "<item-list>\n";
    for (int i = 0; i < catalogue.GetCount(); ++i)
        AppendItem(out, catalogue.Peek(i));
    out += "</item-list>\n";
    out += "</upload-request>\n";
    return out;
}

std::string CServerMessage::BuildDownloadRequest(CRunContext& app)
{
    CPluginSettings* settings = app.GetSettings();
    std::string out = kXmlDeclaration;
    out += "<download-request>\n";
    AppendUserInfo(out, settings->GetUserID(), settings->GetPassword());
    out += "</download-request>";
    return out;
}

bool CServerMessage::ParseResult(const std::string& reply)
{
    if (sjis::Find(reply, "<result-code>") == sjis::npos || sjis::Find(reply, "</result-code>") == sjis::npos) {
        m_strResultCode = "PLUGIN-ERROR";
        m_strErrMsg = FormatError();
        return false;
    }
    m_strResultCode = TextBetween(reply, "<result-code>", "</result-code>");
    if (IsZeroCode(m_strResultCode))
        return true;
    if (sjis::Find(reply, "<errmsg>") != sjis::npos && sjis::Find(reply, "</errmsg>") != sjis::npos)
        m_strErrMsg = ValueBetween(reply, "<errmsg>", "</errmsg>");
    else
        m_strErrMsg = FormatError();
    return false;
}

bool CServerMessage::ParseDownloadReply(const std::string& reply)
{
    if (!ParseResult(reply))
        return false;
    if (!ItemsWhole(reply)) {
        m_strResultCode = "PLUGIN-ERROR";
        m_strErrMsg = Sjis("サーバーの応答が途中で切れているため、商品情報を取り込みませんでした。");
        return false;
    }
    m_pItems = std::make_unique<CProductList>();
    m_refusals.clear();
    // Room for as many products as the reply holds item tags (perhaps a few
    // more than it has blocks), so that the list is not moved as it grows.
    m_pItems->Reserve(CountItemTags(reply));
    int position = 0;
    while (const std::optional<std::string_view> block = NextItemBlock(reply, position)) {
        CProduct& product = m_pItems->AddNewTail();
        ReadItemBlock(*block, product);
        // A number the entry form would refuse (a NUL cuts it short in the
        // product file, making it another product's) is not taken.
        if (!CheckCharClass(product.GetId(), CHARCLASS_PRODUCT_NUMBER)) {
            m_refusals.push_back(Sjis("商品番号「") + Visible(product.GetId()) +
                                 Sjis("」には使えない文字が含まれているため、取り込みませんでした。"));
            m_pItems->RemoveAt(m_pItems->GetCount() - 1);
        }
    }
    return true;
}

std::optional<CProduct> CServerMessage::ParseNextItem(const std::string& reply, int& position)
{
    const std::optional<std::string_view> block = NextItemBlock(reply, position);
    if (!block)
        return std::nullopt;
    return ReadItemBlock(*block);
}

std::optional<std::vector<std::string>> CServerMessage::ParseUploadResult(const std::string& reply)
{
    if (sjis::Find(reply, "<upload-result>") == sjis::npos)
        return std::nullopt;
    const std::string_view code = TextBetween(reply, "<result-code>", "</result-code>");
    if (IsZeroCode(code))
        return std::nullopt;

    std::vector<std::string> lines;
    lines.push_back(std::string(code) + " : " + ValueBetween(reply, "<errmsg>", "</errmsg>"));

    static constexpr std::string_view kOpen = "<erritem>";
    static constexpr std::string_view kClose = "</erritem>";
    const std::string_view text = reply;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = sjis::Find(text, kOpen, from);
        if (open == sjis::npos)
            break;
        const std::size_t close = sjis::Find(text, kClose, open + kOpen.size());
        const std::string_view block = text.substr(open, close == sjis::npos ? sjis::npos : close - open);
        lines.push_back(ValueBetween(block, "<id>", "</id>") + " : " + ValueBetween(block, "<errcode>", "</errcode>") +
                        " : " + ValueBetween(block, "<errmsg>", "</errmsg>"));
        if (close == sjis::npos)
            break;
        from = close;
    }
    return lines;
}
