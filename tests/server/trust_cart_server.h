#pragma once
// For tests that talk to the stand-in cart server over TLS: the transport
// trusts the server's own authority and gives up on a stalled reply after
// `stallSeconds`. Tests put the program's settings back when they end
// (SetHttpPostSettingsForTesting with the defaults).

#include "cart_server_process.h"
#include "server/http_post.h"

// Transport settings that trust the stand-in server, with short limits.
inline HttpPostSettings CartServerTrust(const CartServerProcess& server, long stallSeconds = 10)
{
    HttpPostSettings settings;
    settings.caFile = server.CaFile();
    settings.connectTimeoutSeconds = 10;
    settings.stallSeconds = stallSeconds;
    return settings;
}

inline void TrustCartServer(const CartServerProcess& server, long stallSeconds = 10)
{
    SetHttpPostSettingsForTesting(CartServerTrust(server, stallSeconds));
}
