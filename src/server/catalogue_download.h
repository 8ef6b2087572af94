#pragma once
// The import of the server's products into the catalogue: the download
// request, the exchange, the merge by product number and the log lines. The
// windowed program's catalogue load offers it; the command line's download
// runs it. Writing the catalogue file afterwards is the caller's.

#include "catalogue/product_list.h"
#include "settings/run_context.h"

enum class DownloadResult {
    merged,  // the reply's products are in the catalogue
    noReply, // nothing came back (a failed exchange, or a server without products); the catalogue is as it was
    refused, // the reply was an error or not in the expected form; the catalogue is as it was
};

// The settings and the log are the context's. When the reply is merged and
// `fromServer` is given, it receives the server's products as they came.
DownloadResult DownloadCatalogue(CProductList& catalogue, CRunContext& context, CProductList* fromServer = nullptr);

// True when the attempt counts as the run's import, so that the windowed
// program does not offer it again: every result but a refused reply.
inline bool CountsAsImported(DownloadResult result)
{
    return result != DownloadResult::refused;
}
