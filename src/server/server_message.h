#pragma once
// The messages exchanged with the cart server: the upload request that
// carries the whole catalogue, the download request, and the server's replies.
//
// Requests are built by plain concatenation and replies are read by plain
// substring search. Values are escaped as XML text on the way out ("&", "<",
// ">" and '"' as entities) and their entities decoded on the way in, so that
// what the server stores is what the owner typed. All text is Shift-JIS;
// line ends are single line feeds.
//
// Reading rules: every search finds the first occurrence of a tag. "The text
// between" two tags is what lies after the first opening tag up to the first
// closing tag, and is empty when either is missing or the closing tag comes
// first. A result code counts as zero when it reads as 0 the way atol reads
// it, so an empty or non-numeric code is zero.

#include "catalogue/product.h"
#include "catalogue/product_list.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CRunContext;

class CServerMessage {
public:
    CServerMessage() = default;
    ~CServerMessage() = default;
    CServerMessage(const CServerMessage&) = delete;
    CServerMessage& operator=(const CServerMessage&) = delete;

    // The requests take the settings (the password) from the run context:
    // the program passes its application object.

    // The upload request of every product of `catalogue`, in catalogue order.
    // Empty, after the message "ユーザ設定がされておりません", when the profile's
    // service selector is neither "0" nor "1".
    std::string BuildUploadRequest(const CProductList& catalogue, CRunContext& app);

    // The download request; it makes no check of the account.
    std::string BuildDownloadRequest(CRunContext& app);

    // Result check of a download reply: true when the result code is zero.
    // Sets the result code; on failure also the error message.
    bool ParseResult(const std::string& reply);

    // Result check plus every item block of the reply. On success GetItems
    // holds a new list with one product per block, in reply order, but for
    // the blocks whose product number holds a byte the entry form refuses:
    // GetRefusals says which. A reply whose item list is cut short (an item
    // or the list without its end) fails whole. On failure the previous
    // list stays.
    bool ParseDownloadReply(const std::string& reply);
    // The log lines of the items the last accepted download reply left out.
    const std::vector<std::string>& GetRefusals() const { return m_refusals; }

    // The next item block at or after `position` (a byte index on a character
    // boundary), read into a new product; `position` then lies just behind the
    // block. Nothing when there is no further block: `position` becomes -1
    // when no "<item>" follows, and stays unchanged when an "<item>" has no
    // "</item>" behind it.
    std::optional<CProduct> ParseNextItem(const std::string& reply, int& position);

    // Nothing when the upload succeeded (also when the reply is no upload
    // result at all); otherwise the lines to log: the result code and message,
    // then one line per rejected item.
    static std::optional<std::vector<std::string>> ParseUploadResult(const std::string& reply);

    // The products of the last accepted download reply, owned by this object;
    // null before the first one.
    CProductList* GetItems() const { return m_pItems.get(); }
    std::string GetErrMsg() const { return m_strErrMsg; }
    std::string GetResultCode() const { return m_strResultCode; }

private:
    std::unique_ptr<CProductList> m_pItems;
    std::vector<std::string> m_refusals;
    std::string m_strErrMsg;
    std::string m_strResultCode;
};
