#include "cart_store.h"

#include "text/encoding.h"
#include "text/sjis.h"

#include <algorithm>
#include <set>

// Tags are ASCII and no byte of "<", "/" or ">" can be the second byte of a
// Shift-JIS character, so plain byte searches are safe here.

namespace {

const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"SHIFT-JIS\" ?>\n";

std::string Between(const std::string& text, const std::string& open, const std::string& close)
{
    const std::size_t begin = text.find(open);
    if (begin == std::string::npos)
        return {};
    const std::size_t end = text.find(close, begin + open.size());
    if (end == std::string::npos)
        return {};
    return text.substr(begin + open.size(), end - begin - open.size());
}

std::string Trim(const std::string& value)
{
    const char* blanks = " \t\r\n";
    const std::size_t begin = value.find_first_not_of(blanks);
    if (begin == std::string::npos)
        return {};
    return value.substr(begin, value.find_last_not_of(blanks) - begin + 1);
}

// Numbers are kept as numbers would be in a database: without blanks.
bool IsNumeric(const std::string& element)
{
    static const std::set<std::string> numeric = {"price",           "tax",         "rate",        "expoint", "stock",
                                                  "stock-rep-count", "popup-width", "popup-height"};
    return numeric.count(element) != 0;
}

// A value as an XML server writes it, and as it reads one: entities for
// the bytes that would be markup.
std::string Element(const std::string& name, const std::string& value)
{
    std::string out = "<" + name + ">";
    sjis::AppendHtmlEscaped(out, value);
    return out + "</" + name + ">\n";
}

std::string Decoded(const std::string& text)
{
    std::string scratch;
    return std::string(sjis::XmlTextValue(text, scratch));
}

} // namespace

CartStore::CartStore(std::string userId, std::string password)
    : m_userId(std::move(userId)), m_password(std::move(password))
{
}

bool CartStore::Authorised(const std::string& request) const
{
    return Decoded(Between(request, "<userid>", "</userid>")) == m_userId &&
           Decoded(Between(request, "<userpwd>", "</userpwd>")) == m_password;
}

std::string CartStore::Answer(const std::string& request)
{
    const bool upload = request.find("<upload-request>") != std::string::npos;
    const bool download = request.find("<download-request>") != std::string::npos;
    if (!upload && !download)
        return std::string(kDeclaration) + "<reply>\n" + Element("result-code", "9") +
               Element("errmsg", Sjis("要求の種類が分かりません")) + "</reply>\n";
    if (!Authorised(request)) {
        const std::string root = upload ? "upload-result" : "download-reply";
        return std::string(kDeclaration) + "<" + root + ">\n" + Element("result-code", "1") +
               Element("errmsg", Sjis("ユーザIDまたはパスワードが違います")) + "</" + root + ">\n";
    }
    return upload ? AnswerUpload(request) : AnswerDownload();
}

std::string CartStore::AnswerUpload(const std::string& request)
{
    // An upload replaces everything stored; items without a product number
    // are refused one by one.
    std::vector<Item> accepted;
    std::string errors;
    const std::size_t listEnd = request.find("</item-list>");
    for (std::size_t at = request.find("<item>"); at != std::string::npos && at < listEnd;
         at = request.find("<item>", at)) {
        const std::size_t end = request.find("</item>", at);
        if (end == std::string::npos)
            break;
        Item item;
        std::size_t cursor = at + 6;
        while (true) {
            const std::size_t open = request.find('<', cursor);
            if (open == std::string::npos || open >= end)
                break;
            const std::size_t close = request.find('>', open);
            if (close == std::string::npos || close > end)
                break;
            const std::string name = request.substr(open + 1, close - open - 1);
            const std::size_t valueEnd = request.find("</" + name + ">", close);
            if (name.empty() || name[0] == '/' || valueEnd == std::string::npos || valueEnd > end)
                break;
            const std::string value = Decoded(request.substr(close + 1, valueEnd - close - 1));
            item.emplace_back(name, IsNumeric(name) ? Trim(value) : value);
            cursor = valueEnd + name.size() + 3;
        }
        at = end + 7;
        const auto id = std::find_if(item.begin(), item.end(), [](const auto& field) { return field.first == "id"; });
        if (id == item.end() || id->second.empty()) {
            const auto name =
                std::find_if(item.begin(), item.end(), [](const auto& field) { return field.first == "name"; });
            errors += "<erritem>\n" + Element("id", name == item.end() ? std::string() : name->second) +
                      Element("errcode", "E01") + Element("errmsg", Sjis("商品番号がありません")) + "</erritem>\n";
            continue;
        }
        accepted.push_back(std::move(item));
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_items = std::move(accepted);
    }
    if (errors.empty())
        return std::string(kDeclaration) + "<upload-result>\n" + Element("result-code", "0") + "</upload-result>\n";
    return std::string(kDeclaration) + "<upload-result>\n" + Element("result-code", "2") +
           Element("errmsg", Sjis("登録できない商品があります")) + errors + "</upload-result>\n";
}

std::string CartStore::AnswerDownload()
{
    std::string reply =
        std::string(kDeclaration) + "<download-reply>\n" + Element("result-code", "0") + "<item-list>\n";
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Item& item : m_items) {
        reply += "<item>\n";
        for (const auto& [name, value] : item)
            reply += Element(name, value);
        reply += "</item>\n";
    }
    reply += "</item-list>\n</download-reply>\n";
    return reply;
}
