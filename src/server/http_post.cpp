#include "server/http_post.h"

#include "platform/memory.h"
#include "server/transport_failure.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

HttpPostSettings& Settings()
{
    static HttpPostSettings settings;
    return settings;
}

// Failure texts of the platform are passed on as they come, within this length.
constexpr std::size_t kMaxErrorLength = 1023;

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlEasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

std::optional<std::string> GetPart(CURLU* url, CURLUPart part, unsigned int flags = 0)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text)
        return std::nullopt;
    std::string result(text);
    curl_free(text);
    return result;
}

// The address actually contacted: the URL's host, port and object, always
// with TLS. The port is the URL's own or the default of the scheme it names;
// a user name or password in the URL is not sent.
struct ContactedAddress {
    std::string url;
    TransportPlace place;
};

std::optional<ContactedAddress> TlsAddress(const std::string& url)
{
    std::unique_ptr<CURLU, CurlUrlDeleter> parts(curl_url());
    if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    const std::optional<std::string> host = GetPart(parts.get(), CURLUPART_HOST);
    const std::optional<std::string> port = GetPart(parts.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!host || host->empty() || !port)
        return std::nullopt;
    if (curl_url_set(parts.get(), CURLUPART_USER, nullptr, 0) != CURLUE_OK ||
        curl_url_set(parts.get(), CURLUPART_PASSWORD, nullptr, 0) != CURLUE_OK ||
        curl_url_set(parts.get(), CURLUPART_OPTIONS, nullptr, 0) != CURLUE_OK ||
        curl_url_set(parts.get(), CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK ||
        curl_url_set(parts.get(), CURLUPART_SCHEME, "https", 0) != CURLUE_OK ||
        curl_url_set(parts.get(), CURLUPART_PORT, port->c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    std::optional<std::string> contacted = GetPart(parts.get(), CURLUPART_URL);
    if (!contacted)
        return std::nullopt;
    return ContactedAddress{*contacted, {*host, std::atol(port->c_str())}};
}

struct ReplySink {
    CURL* handle = nullptr;
    std::string text;
    bool sized = false; // room made for the announced length
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    std::chrono::steady_clock::time_point deadline;
    bool outOfTime = false;
};

// libcurl calls this at least once a second while the exchange runs, also
// when nothing arrives.
int CheckDeadline(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    ReplySink& sink = *static_cast<ReplySink*>(userData);
    if (std::chrono::steady_clock::now() < sink.deadline)
        return 0;
    sink.outOfTime = true;
    return 1; // ends the transfer
}

std::size_t CollectReply(char* data, std::size_t size, std::size_t count, void* userData)
{
    ReplySink& sink = *static_cast<ReplySink*>(userData);
    const std::size_t total = size * count;
    if (total > sink.maxBytes - sink.text.size()) {
        // Taking less than given ends the transfer.
        sink.tooLarge = true;
        return 0;
    }
    if (!sink.sized) {
        // Room for the whole reply at once when the server announces its
        // length, so that a large download is not copied each time the text
        // outgrows its buffer.
        sink.sized = true;
        curl_off_t length = -1;
        if (curl_easy_getinfo(sink.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
            static_cast<std::uint64_t>(length) <= sink.maxBytes) {
            sink.text.reserve(static_cast<std::size_t>(length));
            PrepareForFilling(sink.text.data(), sink.text.capacity());
        }
    }
    sink.text.append(data, total);
    return total;
}

bool InitialiseCurl()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

std::string CurlMessage(CURLcode code, const char* detail)
{
    std::string message = detail && *detail ? detail : curl_easy_strerror(code);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    if (message.size() > kMaxErrorLength)
        message.resize(kMaxErrorLength);
    return message;
}

bool Says(const std::string& text, const char* words)
{
    return text.find(words) != std::string::npos;
}

// What went wrong, as libcurl tells it; the library's words go along where
// the cause alone does not say enough.
std::string Failure(CURLcode code, const char* detail, const TransportPlace& where)
{
    const std::string words = CurlMessage(code, detail);
    switch (code) {
    case CURLE_URL_MALFORMAT: return DescribeTransportFailure(TransportFailure::badUrl, where);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return DescribeTransportFailure(TransportFailure::cannotResolve, where);
    case CURLE_COULDNT_CONNECT: return DescribeTransportFailure(TransportFailure::cannotConnect, where);
    case CURLE_OPERATION_TIMEDOUT: return DescribeTransportFailure(TransportFailure::timedOut, where);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return DescribeTransportFailure(TransportFailure::connectionLost, where);
    case CURLE_ABORTED_BY_CALLBACK: return DescribeTransportFailure(TransportFailure::aborted, where);
    case CURLE_WEIRD_SERVER_REPLY: return DescribeTransportFailure(TransportFailure::badReply, where);
    case CURLE_OUT_OF_MEMORY: return DescribeTransportFailure(TransportFailure::outOfMemory, where);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        if (Says(words, "subject name") || Says(words, "does not match"))
            return DescribeTransportFailure(TransportFailure::certificateName, where);
        if (Says(words, "issuer") || Says(words, "self signed") || Says(words, "self-signed"))
            return DescribeTransportFailure(TransportFailure::certificateIssuer, where);
        if (Says(words, "expired") || Says(words, "not yet valid"))
            return DescribeTransportFailure(TransportFailure::certificateDate, where);
        if (Says(words, "revoked"))
            return DescribeTransportFailure(TransportFailure::certificateRevoked, where);
        return DescribeTransportFailure(TransportFailure::certificateInvalid, where, words);
    case CURLE_SSL_CONNECT_ERROR: return DescribeTransportFailure(TransportFailure::secureChannel, where, words);
    default: return DescribeTransportFailure(TransportFailure::other, where, words);
    }
}

} // namespace

void SetHttpPostSettingsForTesting(const HttpPostSettings& settings)
{
    Settings() = settings;
}

std::string HttpPost(const std::string& url, const std::string& body, std::string& errorMessage)
{
    const std::optional<ContactedAddress> address = TlsAddress(url);
    if (!address) {
        errorMessage = DescribeTransportFailure(TransportFailure::badUrl, {});
        return {};
    }
    std::unique_ptr<CURL, CurlEasyDeleter> curl(InitialiseCurl() ? curl_easy_init() : nullptr);
    if (!curl) {
        errorMessage = Failure(CURLE_FAILED_INIT, nullptr, address->place);
        return {};
    }

    // The cart servers expect exactly these headers; the two cache headers
    // keep proxies from answering in the server's place, and no
    // "Expect: 100-continue" round trip is asked for.
    curl_slist* rawHeaders = nullptr;
    for (const char* header : {"Accept: text/*", "User-Agent: HttpPost", "Content-Type: application/octet-stream",
                               "Cache-Control: no-cache", "Pragma: no-cache", "Expect:"}) {
        curl_slist* extended = curl_slist_append(rawHeaders, header);
        if (!extended) {
            curl_slist_free_all(rawHeaders);
            errorMessage = Failure(CURLE_OUT_OF_MEMORY, nullptr, address->place);
            return {};
        }
        rawHeaders = extended;
    }
    const std::unique_ptr<curl_slist, CurlListDeleter> headers(rawHeaders);

    const HttpPostSettings& settings = Settings();
    ReplySink sink;
    sink.maxBytes = settings.maxReplyBytes;
    sink.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(settings.exchangeLimitSeconds);
    char detail[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    sink.handle = h;
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(h, CURLOPT_URL, address->url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) {
        curl_easy_setopt(h, CURLOPT_CAINFO, settings.caFile.c_str());
        curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, settings.stallSeconds);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckDeadline);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &sink);
    // Refuses at once a reply whose announced length is too large; one
    // without a length is stopped by CollectReply.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxReplyBytes));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CollectReply);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

    const CURLcode result = curl_easy_perform(h);

    // A refusing status is reported as such even when the refusal's own body
    // did not arrive in full.
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300) {
        errorMessage = RefusingStatusText(status);
        return {};
    }
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        errorMessage = ReplyTooLargeText(settings.maxReplyBytes);
        return {};
    }
    if (sink.outOfTime) {
        errorMessage = ExchangeTooLongText(settings.exchangeLimitSeconds);
        return {};
    }
    if (result != CURLE_OK) {
        // Part of a reply is no reply: the callers take any text for the
        // server's answer.
        errorMessage = Failure(result, detail, address->place);
        return {};
    }
    return sink.text;
}
