// The product file reader on any bytes: whole records only, and a catalogue
// read and saved once is saved and read back unchanged ever after.

#include "fuzz_check.h"

#include "catalogue/product_file.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

#include <memory>

namespace {

void CheckSame(const CProductList& a, const CProductList& b)
{
    FUZZ_CHECK(a.GetCount() == b.GetCount());
    for (int i = 0; i < a.GetCount(); ++i)
        FUZZ_CHECK(a.GetAt(i) == b.GetAt(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TempFolder folder;
    static MessageRecorder messages;
    const std::string path = folder.File("product.dat");
    folder.Write("product.dat", InputText(data, size));

    const std::unique_ptr<CProductList> read = ReadCatalogueFile(path);
    FUZZ_CHECK(read);
    FUZZ_CHECK(static_cast<std::size_t>(read->GetCount()) == size / ProductFileRecord::kSize);

    // The first save cuts what the record cannot hold; the catalogue read
    // back from it stays as it is, and so does the file from its next save
    // on (a cut can leave a blank that reading strips).
    FUZZ_CHECK(WriteCatalogueFile(path, *read));
    const std::unique_ptr<CProductList> once = ReadCatalogueFile(path);
    FUZZ_CHECK(once && once->GetCount() == read->GetCount());
    FUZZ_CHECK(folder.Read("product.dat").size() == size / ProductFileRecord::kSize * ProductFileRecord::kSize);

    FUZZ_CHECK(WriteCatalogueFile(path, *once));
    const std::string savedTwice = folder.Read("product.dat");
    const std::unique_ptr<CProductList> twice = ReadCatalogueFile(path);
    FUZZ_CHECK(twice);
    CheckSame(*once, *twice);
    FUZZ_CHECK(WriteCatalogueFile(path, *twice));
    FUZZ_CHECK(folder.Read("product.dat") == savedTwice);
    FUZZ_CHECK(messages.Messages().empty());
    return 0;
}
