// One exchange with the cart server, as the product management update and
// the server import make it: the upload of a whole catalogue with the check of
// the server's result, or the download of the server's catalogue read into
// products.
//
//     job_server_exchange PROGRAM_FOLDER upload URL CA_FILE CATALOGUE [REQUEST_OUT]
//     job_server_exchange PROGRAM_FOLDER download URL CA_FILE [REQUEST_OUT]
//
// With REQUEST_OUT the request is also written there (for the peer to post the
// same bytes).

#include "job_common.h"

#include "catalogue/product_list.h"
#include "server/http_post.h"
#include "server/server_message.h"
#include "settings/standalone_context.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string usage =
        "usage: job_server_exchange PROGRAM_FOLDER upload|download URL CA_FILE [CATALOGUE] [REQUEST_OUT]";
    if (argc < 5)
        bench::Fail(usage);
    const std::string mode = argv[2];
    const bool upload = mode == "upload";
    if ((!upload && mode != "download") || argc > (upload ? 7 : 6) || (upload && argc < 6))
        bench::Fail(usage);
    bench::UseProgramFolder(argv[1]);
    const std::string url = argv[3];
    HttpPostSettings settings;
    settings.caFile = argv[4];
    SetHttpPostSettingsForTesting(settings);
    const int requestOut = upload ? 6 : 5;

    CStandaloneRunContext context;
    CServerMessage message;
    std::string request;
    CProductList catalogue;
    if (upload) {
        catalogue = bench::LoadCatalogueOrDie(argv[5]);
        request = message.BuildUploadRequest(catalogue, context);
    } else {
        request = message.BuildDownloadRequest(context);
    }
    if (request.empty())
        bench::Fail("no request: the profile holds no account");
    if (argc > requestOut)
        bench::WriteFileOrDie(argv[requestOut], request);

    std::string error;
    const std::string reply = HttpPost(url, request, error);
    if (reply.empty())
        bench::Fail("the exchange failed: " + error);
    if (upload) {
        if (const auto lines = CServerMessage::ParseUploadResult(reply)) {
            for (const std::string& line : *lines)
                std::fprintf(stderr, "%s\n", line.c_str());
            return 1;
        }
        std::printf("uploaded %d\n", catalogue.GetCount());
    } else {
        if (!message.ParseDownloadReply(reply))
            bench::Fail("the download was refused: " + message.GetResultCode() + " " + message.GetErrMsg());
        std::printf("downloaded %d\n", message.GetItems()->GetCount());
    }
    return 0;
}
