/*
 * Builds the report sentence for an updated product and takes reports apart again. The writer and
 * both readers share one opening and one closing text, so the wording cannot drift between them.
 * Reading runs forward once over the Shift-JIS bytes.
 */
#include "pageupdate/update_report.h"

#include "text/encoding.h"
#include "text/sjis.h"

namespace {

const std::string& UpdatedOpen()
{
    static const std::string text = Sjis("商品番号:");
    return text;
}

const std::string& UpdatedClose()
{
    static const std::string text = Sjis("を更新しました。");
    return text;
}

// How every failure text of a product begins (see encoding_report.h).
const std::string& FailureOpen()
{
    static const std::string text = Sjis("  商品番号：");
    return text;
}

bool StartsAt(const std::string& text, std::size_t at, const std::string& what)
{
    // Near the end compare sees a shorter piece, which is unequal; `at` must not exceed the text's
    // size, or compare throws.
    return text.compare(at, what.size(), what) == 0;
}

} // namespace

std::string UpdatedProductMessage(const std::string& id)
{
    return UpdatedOpen() + id + UpdatedClose();
}

std::vector<std::string> ProductsNamedUpdated(const std::string& report)
{
    // The failure texts use a full-width colon, so the ASCII one after
    // "商品番号" begins an update message only.
    std::vector<std::string> ids;
    std::size_t at = 0;
    while ((at = sjis::Find(report, UpdatedOpen(), at)) != sjis::npos) {
        const std::size_t begin = at + UpdatedOpen().size();
        const std::size_t end = sjis::Find(report, UpdatedClose(), begin);
        // With no closing text left, no later opening can be complete either.
        if (end == sjis::npos)
            break;
        ids.push_back(report.substr(begin, end - begin));
        at = end + UpdatedClose().size();
    }
    return ids;
}

std::vector<std::string> ReportMessages(const std::string& report)
{
    std::vector<std::string> messages;
    std::string current;
    const auto finish = [&] {
        if (!current.empty())
            messages.push_back(std::move(current));
        // A moved-from string has no promised content, so it is emptied before reuse.
        current.clear();
    };
    std::size_t at = 0;
    while (at < report.size()) {
        if (StartsAt(report, at, "\r\n")) {
            current += "\r\n";
            at += 2;
            finish();
            continue;
        }
        // A failure text starts a new message even when no CR LF ended the one before.
        if (StartsAt(report, at, FailureOpen()))
            finish();
        if (StartsAt(report, at, UpdatedOpen())) {
            const std::size_t end = sjis::Find(report, UpdatedClose(), at + UpdatedOpen().size());
            // An opening without its closing is copied as ordinary text.
            if (end != sjis::npos) {
                finish();
                current = report.substr(at, end + UpdatedClose().size() - at);
                at = end + UpdatedClose().size();
                finish();
                continue;
            }
        }
        // Whole characters are stepped over, so a double-byte character's second byte is never
        // tested as a beginning.
        const std::size_t length = sjis::CharLength(report, at);
        current.append(report, at, length);
        at += length;
    }
    finish();
    return messages;
}
