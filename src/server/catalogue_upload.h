#pragma once
// The upload of the whole catalogue to the cart server's product management,
// once the owner has agreed to it: the request, the exchange, the log lines
// and the marking of the products as stored on the server. The windowed
// program's "商品管理更新" and the command line's upload both run it.

#include "catalogue/product_list.h"
#include "settings/run_context.h"

enum class UploadResult {
    notSent,     // no request could be made (no account: the owner has been told)
    noReply,     // the exchange failed; the log says why
    notAccepted, // the server refused, or its answer leaves the upload unsure
    accepted,    // the products are marked up to date with the server
};

// The settings and the log are the context's; the log is reached only once
// there is something to log.
UploadResult UploadCatalogue(CProductList& catalogue, CRunContext& context);
