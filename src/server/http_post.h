#pragma once
// The one network call of Vitrine: posts a message to the cart server's
// endpoint over TLS and returns the reply body.
//
// The call blocks until the exchange is over, within the limits of
// HttpPostSettings. The server's certificate and host name are checked
// against the system's trusted certificates, and the system's proxy settings
// apply (the proxy environment variables, as libcurl reads them).

#include <cstddef>
#include <string>

// Posts `body` to `url` and returns the reply body. The URL's scheme is not
// looked at: the server is always contacted with TLS, on the URL's port or,
// without one, on the default port of the scheme it names.
//
// An empty reply means failure or an empty answer; on failure `errorMessage`
// holds the reason (Shift-JIS): "URLの分解に失敗しました。" for a URL that
// cannot be split, "データ送信時にエラーが発生しました。(エラーコード:N)" for an
// HTTP status N of 300 or above, a message naming the limit for an exchange
// beyond a limit of HttpPostSettings, and the words of the platform's HTTP
// library (libcurl's; ours for WinHTTP's error codes) for any other network or
// TLS failure, naming the host. On success `errorMessage` is left as it was. The
// reply is returned byte for byte, zero bytes included.
std::string HttpPost(const std::string& url, const std::string& body, std::string& errorMessage);

// The limits of one exchange, and whom it trusts. A connection that cannot be
// made in time, a reply that stalls, an exchange that goes on too long however
// steadily the bytes come, or a reply too large to hold end the call like any
// other network failure.
struct HttpPostSettings {
    std::string caFile; // empty: the system's trusted certificates
    long connectTimeoutSeconds = 60;
    long stallSeconds = 60; // abort when under one byte a second arrives for this long
    // The whole exchange, request and reply: time enough to download the
    // largest catalogue over a slow line, and no server holds the program longer.
    long exchangeLimitSeconds = 30 * 60;
    // A download of 100,000 products is about 130 MB of XML.
    std::size_t maxReplyBytes = std::size_t{256} * 1024 * 1024;
};

// Replaces the settings for every later call; the windowed program keeps the
// defaults, the command line trusts the CA file its --ca-file option names,
// tests trust the stand-in server and shorten the limits.
void SetHttpPostSettingsForTesting(const HttpPostSettings& settings);
