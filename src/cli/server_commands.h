#pragma once
// upload and download: the exchange of the catalogue with the cart server.

#include "cli/console.h"
#include "settings/run_context.h"

// The product management update: the whole catalogue to the server. The
// exit code; a failure is also told on standard error, with what `log`
// received about it.
int Upload(CRunContext& context, const CCommandLineLog& log);

// The server import: the server's products merged into the catalogue, which
// is written back. The exit code.
int Download(CRunContext& context, const CCommandLineLog& log);
