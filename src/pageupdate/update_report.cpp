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
        if (end == sjis::npos)
            break;
        ids.push_back(report.substr(begin, end - begin));
        at = end + UpdatedClose().size();
    }
    return ids;
}
