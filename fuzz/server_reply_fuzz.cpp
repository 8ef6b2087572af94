// The reply parsers on any reply: the download parser agrees with its own
// result check and item reader (but for a cut item list, refused whole, and
// the product numbers it leaves out), and a refused upload always says
// something.

#include "fuzz_check.h"

#include "server/server_message.h"
#include "text/char_class.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply = InputText(data, size);

    CServerMessage check;
    const bool accepted = check.ParseResult(reply);
    CServerMessage download;
    const bool downloaded = download.ParseDownloadReply(reply);
    // A reply whose item list is cut short is refused whatever its code says.
    FUZZ_CHECK(!downloaded || accepted);
    FUZZ_CHECK(download.GetResultCode() == (accepted && !downloaded ? "PLUGIN-ERROR" : check.GetResultCode()));
    if (downloaded) {
        FUZZ_CHECK(download.GetItems() != nullptr);
        CServerMessage reader;
        int position = 0;
        int count = 0;
        std::size_t refused = 0;
        while (std::optional<CProduct> item = reader.ParseNextItem(reply, position)) {
            FUZZ_CHECK(position > 0 && static_cast<std::size_t>(position) <= reply.size());
            // A number the entry form refuses is left out, with a line.
            if (!CheckCharClass(item->GetId(), CHARCLASS_PRODUCT_NUMBER)) {
                ++refused;
                continue;
            }
            FUZZ_CHECK(count < download.GetItems()->GetCount());
            FUZZ_CHECK(*item == download.GetItems()->GetAt(count));
            ++count;
        }
        FUZZ_CHECK(count == download.GetItems()->GetCount());
        FUZZ_CHECK(refused == download.GetRefusals().size());
    } else {
        FUZZ_CHECK(download.GetItems() == nullptr);
    }

    if (const auto lines = CServerMessage::ParseUploadResult(reply))
        FUZZ_CHECK(!lines->empty());
    return 0;
}
