// Page composition on any layout and blocks: the composer, which remembers
// where to search next, gives exactly the page and the messages of the plain
// algorithm that searches from the start for every block; so does the
// removal of the free item sections.

#include "fuzz_check.h"

#include "pagegen/page_composer.h"
#include "pagegen/plain_composition.h"
#include "pagegen/product_html.h"
#include "support/message_recorder.h"
#include "text/encoding.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MessageRecorder messages;
    messages.Clear();

    FuzzedDataProvider input(data, size);
    const std::string layout = input.ConsumeRandomLengthString(2048);
    std::vector<std::string> blocks(input.ConsumeIntegralInRange<std::size_t>(0, 6));
    for (std::string& block : blocks)
        block = input.ConsumeRandomLengthString(256);
    const std::string loose = input.ConsumeRemainingBytesAsString();

    PlainOutcome plain;
    for (const std::string& block : blocks)
        PlainPlace(layout, plain, block);

    std::string page;
    CPageComposer composer(layout, page);
    for (const std::string& block : blocks)
        composer.Place(block);
    std::vector<std::string> shown;
    for (const std::string& text : messages.TextsUtf8())
        shown.push_back(PlainMessageKind(text));

    FUZZ_CHECK(page == plain.page);
    FUZZ_CHECK(shown == plain.messages);
    FUZZ_CHECK(CProductHtml().RemoveItemSections(page) == PlainRemove(page));
    FUZZ_CHECK(CProductHtml().RemoveItemSections(loose) == PlainRemove(loose));
    return 0;
}
