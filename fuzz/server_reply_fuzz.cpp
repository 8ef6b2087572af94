// The reply parsers on any reply: the download parser accepts no more than its
// own result check and takes exactly the items its item reader finds, but for
// those whose number it refuses; a refused upload always says something.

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
    // A reply whose code says success may still be cut inside its item list,
    // and is then refused whole.
    FUZZ_CHECK(!downloaded || accepted);
    if (downloaded || !accepted)
        FUZZ_CHECK(download.GetResultCode() == check.GetResultCode());
    if (downloaded) {
        FUZZ_CHECK(download.GetItems() != nullptr);
        CServerMessage reader;
        int position = 0;
        int read = 0;
        int taken = 0;
        while (std::optional<CProduct> item = reader.ParseNextItem(reply, position)) {
            FUZZ_CHECK(position > 0 && static_cast<std::size_t>(position) <= reply.size());
            ++read;
            if (!CheckCharClass(item->GetId(), CHARCLASS_PRODUCT_NUMBER))
                continue;
            FUZZ_CHECK(taken < download.GetItems()->GetCount());
            FUZZ_CHECK(*item == download.GetItems()->GetAt(taken));
            ++taken;
        }
        FUZZ_CHECK(taken == download.GetItems()->GetCount());
        FUZZ_CHECK(static_cast<std::size_t>(read - taken) == download.GetRefusals().size());
    } else {
        FUZZ_CHECK(download.GetItems() == nullptr);
    }

    if (const auto lines = CServerMessage::ParseUploadResult(reply))
        FUZZ_CHECK(!lines->empty());
    return 0;
}
