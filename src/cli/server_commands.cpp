#include "cli/server_commands.h"

#include "catalogue/catalogue_file_guard.h"
#include "catalogue/product_file.h"
#include "cli/console.h"
#include "cli/exit_codes.h"
#include "cli/program_catalogue.h"
#include "server/catalogue_download.h"
#include "server/catalogue_upload.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"
#include "text/sjis.h"

#include <memory>

namespace {

// Both exchanges belong to the server's product management, which the
// windowed program offers only when the settings switch it on.
bool ProductManagementOn(CRunContext& context)
{
    if (context.GetSettings()->GetStock() == 1)
        return true;
    PrintError(Sjis("基本設定で商品管理(在庫管理)を使う設定になっていません。"));
    return false;
}

// The log of a failed exchange holds why after its opening line, before the
// line that asks to close the window; a job that keeps only standard error
// hears it there.
int Failed(const CCommandLineLog& log)
{
    const std::vector<std::string>& messages = log.Messages();
    const std::string closing = Sjis("「OK」をクリックして画面を閉じてください。");
    std::string why;
    for (std::size_t i = 1; i < messages.size(); ++i) {
        const std::string message = sjis::ReplaceAll(messages[i], "\r\n", "");
        if (message != closing)
            why += (why.empty() ? "" : " ") + message;
    }
    PrintError(Sjis("サーバーとのやり取りに失敗しました。") + why);
    return kExitFailure;
}

} // namespace

int Upload(CRunContext& context, const CCommandLineLog& log)
{
    if (!ProductManagementOn(context))
        return kExitFailure;
    // Sending an empty catalogue would empty the server's: only the file's.
    std::unique_ptr<CProductList> catalogue = ReadCatalogueFile(GetCatalogueFilePath());
    if (!catalogue) {
        PrintError(Sjis("商品情報ファイルが見つかりません。"));
        return kExitFailure;
    }
    return UploadCatalogue(*catalogue, context) == UploadResult::accepted ? kExitSuccess : Failed(log);
}

int Download(CRunContext& context, const CCommandLineLog& log)
{
    if (!ProductManagementOn(context))
        return kExitFailure;
    // The exchange runs under the lock too: the merge must land on the
    // catalogue that is written.
    CFileLock lock;
    if (!LockCatalogueFile(lock, GetCatalogueFilePath()))
        return kExitFailure;
    const std::unique_ptr<CProductList> catalogue = LoadProgramCatalogue();
    const DownloadResult result = DownloadCatalogue(*catalogue, context);
    if (result != DownloadResult::merged)
        return Failed(log);
    // The writer has told the user when the file could not be replaced.
    return WriteCatalogueFile(GetCatalogueFilePath(), *catalogue) ? kExitSuccess : kExitFailure;
}
