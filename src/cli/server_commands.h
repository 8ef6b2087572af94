#pragma once
// upload and download: the exchange of the catalogue with the cart server.

#include "settings/run_context.h"

// The product management update: the whole catalogue to the server. The
// exit code.
int Upload(CRunContext& context);

// The server import: the server's products merged into the catalogue, which
// is written back. The exit code.
int Download(CRunContext& context);
