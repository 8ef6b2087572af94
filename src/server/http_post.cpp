#include "server/http_post.h"

#include "platform/memory.h"
#include "platform/shared_library.h"
#include "server/transport_failure.h"

// Only for the declarations: the library itself is loaded when first needed.
#define CURL_DISABLE_TYPECHECK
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

// libcurl is loaded at the first exchange, not at the program's start: it
// and the libraries it needs are most of what a program that links it loads
// before it can begin, and most runs never talk to the server.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_free) free;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_url) url;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_set) url_set;
};

// The name the library has carried since version 7.16.
constexpr const char* kCurlLibraryName = "libcurl.so.4";

template <typename Function>
bool Bind(CSharedLibrary& library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(library.Symbol(name));
    return function != nullptr;
}

struct LoadedCurl {
    std::optional<CurlLibrary> functions;
    std::string error; // why it could not be loaded
};

const LoadedCurl& LoadCurl()
{
    static const LoadedCurl loaded = [] {
        static CSharedLibrary library(kCurlLibraryName);
        LoadedCurl result;
        CurlLibrary f{};
        const bool bound =
            library.IsLoaded() && Bind(library, f.global_init, "curl_global_init") &&
            Bind(library, f.easy_init, "curl_easy_init") && Bind(library, f.easy_cleanup, "curl_easy_cleanup") &&
            Bind(library, f.easy_setopt, "curl_easy_setopt") && Bind(library, f.easy_perform, "curl_easy_perform") &&
            Bind(library, f.easy_getinfo, "curl_easy_getinfo") &&
            Bind(library, f.easy_strerror, "curl_easy_strerror") && Bind(library, f.free, "curl_free") &&
            Bind(library, f.slist_append, "curl_slist_append") &&
            Bind(library, f.slist_free_all, "curl_slist_free_all") && Bind(library, f.url, "curl_url") &&
            Bind(library, f.url_cleanup, "curl_url_cleanup") && Bind(library, f.url_get, "curl_url_get") &&
            Bind(library, f.url_set, "curl_url_set");
        if (bound)
            result.functions = f;
        else
            result.error = library.Error();
        return result;
    }();
    return loaded;
}

// Only once LoadCurl has succeeded.
const CurlLibrary& Curl()
{
    return *LoadCurl().functions;
}

// Failure texts of the platform are passed on as they come, within this length.
constexpr std::size_t kMaxErrorLength = 1023;

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { Curl().url_cleanup(url); }
};
struct CurlEasyDeleter {
    void operator()(CURL* curl) const { Curl().easy_cleanup(curl); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
};

std::optional<std::string> GetPart(CURLU* url, CURLUPart part, unsigned int flags = 0)
{
    char* text = nullptr;
    if (Curl().url_get(url, part, &text, flags) != CURLUE_OK || !text)
        return std::nullopt;
    std::string result(text);
    Curl().free(text);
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
    std::unique_ptr<CURLU, CurlUrlDeleter> parts(Curl().url());
    if (!parts || Curl().url_set(parts.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    const std::optional<std::string> host = GetPart(parts.get(), CURLUPART_HOST);
    const std::optional<std::string> port = GetPart(parts.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!host || host->empty() || !port)
        return std::nullopt;
    if (Curl().url_set(parts.get(), CURLUPART_USER, nullptr, 0) != CURLUE_OK ||
        Curl().url_set(parts.get(), CURLUPART_PASSWORD, nullptr, 0) != CURLUE_OK ||
        Curl().url_set(parts.get(), CURLUPART_OPTIONS, nullptr, 0) != CURLUE_OK ||
        Curl().url_set(parts.get(), CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK ||
        Curl().url_set(parts.get(), CURLUPART_SCHEME, "https", 0) != CURLUE_OK ||
        Curl().url_set(parts.get(), CURLUPART_PORT, port->c_str(), 0) != CURLUE_OK)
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
        if (Curl().easy_getinfo(sink.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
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
    static const bool initialised = Curl().global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

std::string CurlMessage(CURLcode code, const char* detail)
{
    std::string message = detail && *detail ? detail : Curl().easy_strerror(code);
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
    case CURLE_URL_MALFORMAT:
        return DescribeTransportFailure(TransportFailure::badUrl, where);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return DescribeTransportFailure(TransportFailure::cannotResolve, where);
    case CURLE_COULDNT_CONNECT:
        return DescribeTransportFailure(TransportFailure::cannotConnect, where);
    case CURLE_OPERATION_TIMEDOUT:
        return DescribeTransportFailure(TransportFailure::timedOut, where);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return DescribeTransportFailure(TransportFailure::connectionLost, where);
    case CURLE_ABORTED_BY_CALLBACK:
        return DescribeTransportFailure(TransportFailure::aborted, where);
    case CURLE_WEIRD_SERVER_REPLY:
        return DescribeTransportFailure(TransportFailure::badReply, where);
    case CURLE_OUT_OF_MEMORY:
        return DescribeTransportFailure(TransportFailure::outOfMemory, where);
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
    case CURLE_SSL_CONNECT_ERROR:
        return DescribeTransportFailure(TransportFailure::secureChannel, where, words);
    default:
        return DescribeTransportFailure(TransportFailure::other, where, words);
    }
}

} // namespace

void SetHttpPostSettingsForTesting(const HttpPostSettings& settings)
{
    Settings() = settings;
}

std::string HttpPost(const std::string& url, const std::string& body, std::string& errorMessage)
{
    if (const LoadedCurl& loaded = LoadCurl(); !loaded.functions) {
        errorMessage = loaded.error;
        if (errorMessage.size() > kMaxErrorLength)
            errorMessage.resize(kMaxErrorLength);
        return {};
    }
    const std::optional<ContactedAddress> address = TlsAddress(url);
    if (!address) {
        errorMessage = DescribeTransportFailure(TransportFailure::badUrl, {});
        return {};
    }
    std::unique_ptr<CURL, CurlEasyDeleter> curl(InitialiseCurl() ? Curl().easy_init() : nullptr);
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
        curl_slist* extended = Curl().slist_append(rawHeaders, header);
        if (!extended) {
            Curl().slist_free_all(rawHeaders);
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
    Curl().easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    Curl().easy_setopt(h, CURLOPT_URL, address->url.c_str());
    Curl().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    Curl().easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    Curl().easy_setopt(h, CURLOPT_POST, 1L);
    Curl().easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    Curl().easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    Curl().easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    Curl().easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) {
        Curl().easy_setopt(h, CURLOPT_CAINFO, settings.caFile.c_str());
        Curl().easy_setopt(h, CURLOPT_CAPATH, nullptr);
    }
    Curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    Curl().easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl().easy_setopt(h, CURLOPT_LOW_SPEED_TIME, settings.stallSeconds);
    Curl().easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    Curl().easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckDeadline);
    Curl().easy_setopt(h, CURLOPT_XFERINFODATA, &sink);
    // Refuses at once a reply whose announced length is too large; one
    // without a length is stopped by CollectReply.
    Curl().easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxReplyBytes));
    Curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, &CollectReply);
    Curl().easy_setopt(h, CURLOPT_WRITEDATA, &sink);

    const CURLcode result = Curl().easy_perform(h);

    // A refusing status is reported as such even when the refusal's own body
    // did not arrive in full.
    long status = 0;
    Curl().easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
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
