// The page update on any page, products and settings: the one-pass update
// gives exactly what running every product in turn gives, and an update that
// fails leaves the page file byte for byte as it was.

#include "fuzz_check.h"

#include "catalogue/product_list.h"
#include "platform/file_error.h"
#include "pagegen/product_html.h"
#include "pageupdate/page_update.h"
#include "settings/plugin_settings.h"
#include "settings/standalone_context.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Product numbers that are prefixes of each other, and one with a
// double-byte character whose second byte is a backslash.
const std::string kIds[] = {"A1", "A12", std::string("\x95\x5C") + "1"};

CProduct MakeProduct(FuzzedDataProvider& input, const std::string& id, const std::string& picture)
{
    CProduct product;
    product.SetId(id);
    product.SetName(input.ConsumeRandomLengthString(40));
    product.SetPrice(input.ConsumeRandomLengthString(8));
    product.SetTax(input.ConsumeRandomLengthString(8));
    product.SetRate(input.ConsumeRandomLengthString(4));
    product.SetCategory(input.ConsumeRandomLengthString(16));
    product.SetMemo(input.ConsumeRandomLengthString(40));
    product.SetStockManaged(input.ConsumeBool() ? 1 : 0);
    product.SetStock(input.ConsumeRandomLengthString(6));
    if (input.ConsumeBool())
        product.SetImage(picture);
    product.SetPageUpdatePending(1);
    return product;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TempFolder folder;
    static MessageRecorder messages;
    static CStandaloneRunContext app;
    static const std::string picture = [] {
        folder.Write("picture.gif", "GIF89a");
        return folder.File("picture.gif");
    }();

    FuzzedDataProvider input(data, size);
    CPluginSettings& settings = *app.GetSettings();
    settings.SetStock(input.ConsumeIntegralInRange(-1, 1));
    settings.SetTaxCalc(static_cast<TaxRounding>(input.ConsumeIntegralInRange(0, 3)));
    const std::string page = input.ConsumeRandomLengthString(4096);
    // The picture rules copy the product's picture to a folder named in the
    // page; a page that climbs out of the test folder gets no picture.
    const bool withPicture = page.find("..") == std::string::npos;
    CProductList catalogue;
    for (const std::string& id : kIds)
        catalogue.AddTail(MakeProduct(input, id, withPicture ? picture : std::string()));

    const std::string pagePath = folder.File("page.html");
    std::string onePass = page;
    std::string onePassLog;
    std::string everyProduct = page;
    std::string everyProductLog;
    bool onePassDone = false;
    bool everyProductDone = false;
    bool onePassFileError = false;
    bool everyProductFileError = false;
    try {
        onePassDone = UpdateBlocksOfProductsInPage(onePass, catalogue, settings, onePassLog, pagePath);
    } catch (const CFileException&) {
        onePassFileError = true;
    }
    try {
        everyProductDone = UpdateBlocksOfEveryProduct(everyProduct, catalogue, settings, everyProductLog, pagePath);
    } catch (const CFileException&) {
        everyProductFileError = true;
    }
    FUZZ_CHECK(onePassFileError == everyProductFileError);
    if (!onePassFileError) {
        FUZZ_CHECK(onePassDone == everyProductDone);
        FUZZ_CHECK(onePass == everyProduct);
        FUZZ_CHECK(onePassLog == everyProductLog);
    }

    folder.Write("page.html", page);
    CProductList flags = catalogue;
    std::string log;
    bool written = false;
    try {
        written = UpdatePageFile(pagePath, flags, settings, log);
    } catch (const CFileException&) {
    }
    if (written) {
        FUZZ_CHECK(folder.Read("page.html") == onePass);
        for (int i = 0; i < flags.GetCount(); ++i)
            FUZZ_CHECK(flags.GetAt(i).GetPageUpdatePending() == 0);
    } else {
        FUZZ_CHECK(folder.Read("page.html") == page);
        for (int i = 0; i < flags.GetCount(); ++i)
            FUZZ_CHECK(flags.GetAt(i).GetPageUpdatePending() == 1);
    }
    return 0;
}
