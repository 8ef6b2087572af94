#pragma once
// A configured shop signed in to the stand-in cart server.

#include "app/plugin_app.h"
#include "cart_server_process.h"
#include "platform/profile.h"
#include "settings/plugin_settings.h"

#include <string>

// The profile names the shop's service `account` with the server's user, and
// that service's endpoint `url`; the other service's endpoint names a port
// where nothing listens, so that a request sent to the wrong one fails.
inline void SignInToCartServer(CPluginApp& app, const std::string& account, const std::string& password,
                               const std::string& url)
{
    const std::string nowhere = "https://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/upload.cgi";
    WriteProfileString("Tessera", "Account", account);
    WriteProfileString("Tessera", "UserID", CartServerOptions().userId);
    WriteProfileString("Server", "TesseraURL", account == "0" ? url : nowhere);
    WriteProfileString("Server", "PallasURL", account == "0" ? nowhere : url);
    app.GetSettings()->SetPassword(password);
}
