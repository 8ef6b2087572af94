#include "cli/catalogue_commands.h"

#include "catalogue/catalogue_file_guard.h"
#include "catalogue/product_file.h"
#include "cli/console.h"
#include "cli/exit_codes.h"
#include "cli/program_catalogue.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/terminal.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <cstdio>
#include <memory>

int ExportCsv(const std::string& file, CsvEncoding encoding)
{
    const std::unique_ptr<CProductList> catalogue = LoadProgramCatalogue();
    const std::string csv = WriteCatalogueCsv(*catalogue, encoding);
    if (file == "-") {
        // A failed write is reported when the command ends.
        Write(StandardStream::output, csv);
        return kExitSuccess;
    }
    if (!WriteFileAtomically(file, csv)) {
        PrintError(Sjis("ファイル「") + file + Sjis("」を作成できませんでした。"));
        return kExitFailure;
    }
    return kExitSuccess;
}

int ImportCsv(const std::string& file, std::optional<CsvEncoding> encoding, bool replace)
{
    const std::string bytes = file == "-" ? ReadStandardInput() : ReadWholeFile(file);
    if (!encoding) {
        encoding = CsvEncodingOfBytes(bytes);
        // Never a silent guess: the one that a byte order mark does not
        // settle is told.
        if (*encoding == CsvEncoding::utf8 && !StartsWithByteOrderMark(bytes))
            PrintError(file +
                       Sjis(": UTF-8のファイルとして読みます(--encoding shift_jis で Shift_JIS として読みます)。"));
    }
    // Read, changed and written under the lock: another writer's products
    // are either in what is read or wait until this one's are written.
    CFileLock lock;
    if (!LockCatalogueFile(lock, GetCatalogueFilePath()))
        return kExitFailure;
    const std::unique_ptr<CProductList> catalogue = LoadProgramCatalogue();
    const CsvImportResult result = ImportCatalogueCsv(bytes, *encoding, replace, *catalogue);
    if (!result.refusals.empty()) {
        // file:line: message, as compilers and linters report, one line each.
        for (const CsvRefusal& refusal : result.refusals)
            PrintLine(StandardStream::error,
                      file + ":" + std::to_string(refusal.line) + ": " + sjis::ReplaceAll(refusal.message, "\n", ""));
        PrintError(Sjis("拒否された行があるため、商品情報は変更していません(") +
                   std::to_string(result.refusals.size()) + Sjis("行)。"));
        return kExitFailure;
    }
    // The writer has told the user when the file could not be replaced.
    if (!WriteCatalogueFile(GetCatalogueFilePath(), *catalogue))
        return kExitFailure;
    if (IsTerminal(StandardStream::error))
        PrintLine(StandardStream::error, Sjis("追加 ") + std::to_string(result.added) + Sjis("件、変更 ") +
                                             std::to_string(result.changed) + Sjis("件"));
    return kExitSuccess;
}
