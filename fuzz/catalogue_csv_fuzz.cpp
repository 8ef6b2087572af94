// The CSV import on any bytes, in both encodings: a refused file changes
// nothing and names lines of the file; a catalogue it makes comes back the
// same through an export and a second import.

#include "fuzz_check.h"

#include "catalogue/catalogue_csv.h"

#include <algorithm>

namespace {

void CheckSame(const CProductList& a, const CProductList& b)
{
    FUZZ_CHECK(a.GetCount() == b.GetCount());
    for (int i = 0; i < a.GetCount(); ++i)
        FUZZ_CHECK(a.GetAt(i) == b.GetAt(i));
}

void Check(const std::string& bytes, CsvEncoding encoding)
{
    CProductList existing;
    CProduct product;
    product.SetId("A1");
    product.SetName("kept");
    product.SetPrice("100");
    existing.AddTail(product);
    const CProductList before = existing;

    const int lines =
        static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r')) +
        1;
    const CsvImportResult merged = ImportCatalogueCsv(bytes, encoding, false, existing);
    if (!merged.refusals.empty()) {
        CheckSame(existing, before);
        for (const CsvRefusal& refusal : merged.refusals)
            FUZZ_CHECK(refusal.line >= 1 && refusal.line <= lines && !refusal.message.empty());
        return;
    }
    FUZZ_CHECK(existing.GetCount() == before.GetCount() + merged.added);

    // Replacing, a row has no product of its own to take missing columns from,
    // so it may be refused where the merge took it.
    CProductList replaced;
    if (!ImportCatalogueCsv(bytes, encoding, true, replaced).refusals.empty())
        return;
    const std::string exported = WriteCatalogueCsv(replaced, encoding);
    CProductList again;
    FUZZ_CHECK(ImportCatalogueCsv(exported, encoding, true, again).refusals.empty());
    CheckSame(again, replaced);
    FUZZ_CHECK(WriteCatalogueCsv(again, encoding) == exported);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = InputText(data, size);
    Check(bytes, CsvEncoding::shiftJis);
    Check(bytes, CsvEncoding::utf8);
    return 0;
}
