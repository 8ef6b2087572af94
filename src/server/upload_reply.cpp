#include "server/upload_reply.h"

#include "server/item_block.h"
#include "server/server_message.h"
#include "text/number.h"
#include "text/sjis.h"

#include <string_view>

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.size() - at >= prefix.size() && sjis::EqualIgnoringCase(text.substr(at, prefix.size()), prefix);
}

// Where the first markup other than a declaration, a processing instruction
// or a comment begins; npos when there is none.
std::size_t FirstMarkup(std::string_view text)
{
    std::size_t at = sjis::Find(text, "<");
    while (at != sjis::npos) {
        std::string_view end;
        if (text.substr(at, 2) == "<?")
            end = "?>";
        else if (text.substr(at, 4) == "<!--")
            end = "-->";
        else
            return at;
        const std::size_t close = sjis::Find(text, end, at + 2);
        if (close == sjis::npos)
            return sjis::npos;
        at = sjis::Find(text, "<", close + end.size());
    }
    return sjis::npos;
}

// The result code reads as a number: blanks, an optional sign, then a digit.
bool HasDigits(std::string_view code)
{
    std::size_t pos = 0;
    while (pos < code.size() && (code[pos] == ' ' || (code[pos] >= '\t' && code[pos] <= '\r')))
        ++pos;
    if (pos < code.size() && (code[pos] == '+' || code[pos] == '-'))
        ++pos;
    return pos < code.size() && code[pos] >= '0' && code[pos] <= '9';
}

// False when the <upload-result>'s code cannot be read: a missing opening or
// closing tag, a closing tag in front of the opening one, or no digits.
bool ResultCodeReadable(std::string_view reply)
{
    static constexpr std::string_view kOpen = "<result-code>";
    const std::size_t open = sjis::Find(reply, kOpen);
    const std::size_t close = sjis::Find(reply, "</result-code>");
    if (open == sjis::npos || close == sjis::npos || close < open + kOpen.size())
        return false;
    return HasDigits(reply.substr(open + kOpen.size(), close - open - kOpen.size()));
}

} // namespace

bool IsHtmlPage(const std::string& reply)
{
    const std::size_t at = FirstMarkup(reply);
    return at != sjis::npos &&
           (StartsWithIgnoringCase(reply, at, "<!DOCTYPE") || StartsWithIgnoringCase(reply, at, "<html"));
}

UploadOutcome ReadUploadReply(const std::string& reply)
{
    UploadOutcome outcome;
    if (IsHtmlPage(reply)) {
        outcome.kind = UploadOutcome::Kind::htmlPage;
        return outcome;
    }
    // Only a whole result code that reads as a number says what the server
    // did: plain text, JSON, a fragment of a page or a reply cut short say
    // nothing of the sort.
    if (!ResultCodeReadable(reply)) {
        outcome.kind = UploadOutcome::Kind::unreadableCode;
        return outcome;
    }
    if (auto lines = CServerMessage::ParseUploadResult(reply)) {
        outcome.kind = UploadOutcome::Kind::refused;
        outcome.lines = std::move(*lines);
    } else if (sjis::Find(reply, "<upload-result>") == sjis::npos &&
               sjis::ToInt32(TextBetween(reply, "<result-code>", "</result-code>")) != 0) {
        // A refusal in another reply's form still refuses.
        outcome.kind = UploadOutcome::Kind::refused;
        outcome.lines = CServerMessage::ParseUploadResult("<upload-result>" + reply).value_or(outcome.lines);
    }
    return outcome;
}
