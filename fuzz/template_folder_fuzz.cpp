// The template folder reader on any descriptors and thumbnails: every
// descriptor becomes one template, in ascending order of number, equal
// numbers in the order the folder listed them.

#include "fuzz_check.h"

#include "platform/program_folder.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "templates/template_set.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TempFolder folder;
    static MessageRecorder messages;
    namespace fs = std::filesystem;
    const fs::path kind = fs::path(folder.Path()) / "template" / "product";
    fs::remove_all(kind);
    fs::create_directories(kind / "img");

    FuzzedDataProvider input(data, size);
    // File names from a few safe letters: the number the name starts with,
    // then anything up to the extension, in any case.
    static const char kNameLetters[] = "0123456789-+ ax";
    std::set<std::string> descriptors;
    for (int files = input.ConsumeIntegralInRange(0, 6); files > 0; --files) {
        std::string name;
        for (int n = input.ConsumeIntegralInRange(0, 5); n > 0; --n)
            name += kNameLetters[input.ConsumeIntegralInRange<std::size_t>(0, sizeof kNameLetters - 2)];
        name += input.ConsumeBool() ? ".xml" : ".XML";
        const std::string content = input.ConsumeRandomLengthString(1024);
        folder.Write("template/product/" + name, content);
        descriptors.insert(name);
        // A thumbnail that a descriptor can name: "<TemplateImg>t.bmp</TemplateImg>".
        if (input.ConsumeBool())
            folder.Write("template/product/img/t.bmp", input.ConsumeRandomLengthString(512));
    }

    messages.Clear();
    CTemplateSet set;
    std::vector<CTemplateInfo> list;
    const bool searched = set.LoadFolder(GetProgramFolder() + kProductTemplateFolder, list);
    // A folder without descriptors is reported.
    FUZZ_CHECK(searched == !descriptors.empty());
    FUZZ_CHECK(messages.Messages().size() == (searched ? 0u : 1u));
    FUZZ_CHECK(list.size() == descriptors.size());
    for (std::size_t i = 1; i < list.size(); ++i)
        FUZZ_CHECK(list[i - 1].m_nNumber <= list[i].m_nNumber);
    return 0;
}
