// The reply parsers on any reply: the download parser agrees with its own
// result check and item reader, and a refused upload always says something.

#include "fuzz_check.h"

#include "server/server_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply = InputText(data, size);

    CServerMessage check;
    const bool accepted = check.ParseResult(reply);
    CServerMessage download;
    FUZZ_CHECK(download.ParseDownloadReply(reply) == accepted);
    FUZZ_CHECK(download.GetResultCode() == check.GetResultCode());
    if (accepted) {
        FUZZ_CHECK(download.GetItems() != nullptr);
        CServerMessage reader;
        int position = 0;
        int count = 0;
        while (std::optional<CProduct> item = reader.ParseNextItem(reply, position)) {
            FUZZ_CHECK(position > 0 && static_cast<std::size_t>(position) <= reply.size());
            FUZZ_CHECK(count < download.GetItems()->GetCount());
            FUZZ_CHECK(*item == download.GetItems()->GetAt(count));
            ++count;
        }
        FUZZ_CHECK(count == download.GetItems()->GetCount());
    } else {
        FUZZ_CHECK(download.GetItems() == nullptr);
    }

    if (const auto lines = CServerMessage::ParseUploadResult(reply))
        FUZZ_CHECK(!lines->empty());
    return 0;
}
