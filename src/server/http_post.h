#pragma once
// The one network call of Vitrine: posts a message to the cart server's
// endpoint over TLS and returns the reply body.
//
// The call blocks until the exchange is over. The server's certificate and
// host name are checked against the system's trusted certificates, and the
// system's proxy settings apply (the proxy environment variables, as libcurl
// reads them). A connection that cannot be made within a minute, or a reply
// that stalls for a minute, ends the call like any other network failure.

#include <string>

// Posts `body` to `url` and returns the reply body. The URL's scheme is not
// looked at: the server is always contacted with TLS, on the URL's port or,
// without one, on the default port of the scheme it names.
//
// An empty reply means failure or an empty answer; on failure `errorMessage`
// holds the reason (Shift-JIS): "URLの分解に失敗しました。" for a URL that
// cannot be split, "データ送信時にエラーが発生しました。(エラーコード:N)" for an
// HTTP status N of 300 or above, and libcurl's own words for a network or TLS
// failure. On success `errorMessage` is left as it was.
std::string HttpPost(const std::string& url, const std::string& body, std::string& errorMessage);

// What tests change: a CA certificate file to trust instead of the system's,
// and shorter limits, so that a stalled server fails a test fast. The
// command line takes the CA file from its --ca-file option.
struct HttpPostTestSettings {
    std::string caFile;                // empty: the system's trusted certificates
    long connectTimeoutSeconds = 60;
    long stallSeconds = 60;            // abort when under one byte a second arrives for this long
};

// Replaces the settings for every later call; the windowed program never
// calls it.
void SetHttpPostSettingsForTesting(const HttpPostTestSettings& settings);
