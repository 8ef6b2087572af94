// The transport on Windows: WinHTTP, with the system's certificate store and
// proxy settings.

#include "server/http_post.h"

#include "platform/wide_text.h"
#include "server/transport_failure.h"
#include "text/encoding.h"

#include <windows.h>
#include <wincrypt.h>
#include <winhttp.h>

#include <chrono>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

HttpPostSettings& Settings()
{
    static HttpPostSettings settings;
    return settings;
}

constexpr std::size_t kMaxErrorLength = 1023;

struct InternetCloser {
    void operator()(void* handle) const { ::WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

struct CertificateFreer {
    void operator()(const CERT_CONTEXT* certificate) const { ::CertFreeCertificateContext(certificate); }
};
using Certificate = std::unique_ptr<const CERT_CONTEXT, CertificateFreer>;

// The system's words for an error, when it has any (Wine has none for
// WinHTTP's own codes).
std::string SystemText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_HMODULE |
                        FORMAT_MESSAGE_FROM_SYSTEM;
    const DWORD n = ::FormatMessageW(flags, ::GetModuleHandleW(L"winhttp.dll"), error, 0,
                                     reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = n > 0 ? wide_text::ToShiftJis(std::wstring_view(text, n)).value_or("") : "";
    ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

// The parts of the address actually contacted: the URL's host, port and
// object, always with TLS. A user name or password in the URL is not sent.
struct TlsAddress {
    std::wstring host;
    INTERNET_PORT port = 0;
    std::wstring object;
    std::string hostText; // the host as the URL names it, for messages
};

// Where a failure happened, as the messages name it.
TransportPlace Where(const TlsAddress& address)
{
    return {address.hostText, static_cast<long>(address.port)};
}

// What the certificate flags of a failed handshake say; `fallback` when no
// flag is known.
TransportFailure CertificateProblem(DWORD flags, TransportFailure fallback)
{
    if (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_CN_INVALID)
        return TransportFailure::certificateName;
    if (flags & WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CA)
        return TransportFailure::certificateIssuer;
    if (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_DATE_INVALID)
        return TransportFailure::certificateDate;
    if (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_REVOKED)
        return TransportFailure::certificateRevoked;
    if (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_REV_FAILED)
        return TransportFailure::revocationUnknown;
    if (flags & WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CERT)
        return TransportFailure::certificateInvalid;
    if (flags & WINHTTP_CALLBACK_STATUS_FLAG_SECURITY_CHANNEL_ERROR)
        return TransportFailure::secureChannel;
    return fallback;
}

// The cause of one of WinHTTP's errors (Wine passes on the socket's own codes
// for some). `certificateFlags` are those of a failed handshake, when the
// system told them.
TransportFailure Cause(DWORD error, DWORD certificateFlags)
{
    switch (error) {
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case WSAECONNREFUSED:
        return TransportFailure::cannotConnect;
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
        return TransportFailure::cannotResolve;
    case ERROR_WINHTTP_TIMEOUT:
    case WSAETIMEDOUT:
        return TransportFailure::timedOut;
    case ERROR_WINHTTP_CONNECTION_ERROR:
    case WSAECONNRESET:
        return TransportFailure::connectionLost;
    case ERROR_WINHTTP_OPERATION_CANCELLED:
    case WSAECONNABORTED:
        return TransportFailure::aborted;
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
        return TransportFailure::badReply;
    case ERROR_WINHTTP_INVALID_URL:
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
        return TransportFailure::badUrl;
    case ERROR_WINHTTP_SECURE_FAILURE:
        return CertificateProblem(certificateFlags, TransportFailure::certificateInvalid);
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
        return TransportFailure::certificateName;
    case ERROR_WINHTTP_SECURE_INVALID_CA:
        return TransportFailure::certificateIssuer;
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
        return TransportFailure::certificateDate;
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
        return TransportFailure::certificateRevoked;
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
        return TransportFailure::revocationUnknown;
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
        return TransportFailure::certificateInvalid;
    // Wine says no more than this for any refused certificate.
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
        return CertificateProblem(certificateFlags, TransportFailure::secureChannel);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_WINHTTP_OUT_OF_HANDLES:
        return TransportFailure::outOfMemory;
    default:
        return TransportFailure::other;
    }
}

// The failure text of one of WinHTTP's errors, with its number (and the
// system's words for one we do not know) for whoever has to look further.
std::string ErrorText(DWORD error, const TlsAddress& address, DWORD certificateFlags = 0)
{
    const TransportFailure cause = Cause(error, certificateFlags);
    std::string detail = "WinHTTP " + std::to_string(error);
    if (cause == TransportFailure::other) {
        const std::string words = SystemText(error);
        if (!words.empty())
            detail = words + " " + detail;
    }
    std::string message = DescribeTransportFailure(cause, Where(address), detail);
    if (message.size() > kMaxErrorLength)
        message.resize(kMaxErrorLength);
    return message;
}

// True when the authority of `url` (the wide URL that `host` lies in) gives
// a port that is a number, or none: WinHTTP reads "host:port" as the host on
// the default port.
bool PortIsANumber(const std::wstring& url, const URL_COMPONENTS& parts)
{
    std::size_t at = static_cast<std::size_t>(parts.lpszHostName - url.c_str()) + parts.dwHostNameLength;
    if (at < url.size() && url[at] == L']')
        ++at; // an IPv6 address in brackets
    if (at >= url.size() || url[at] != L':')
        return true;
    std::size_t digits = 0;
    for (++at; at < url.size() && url[at] != L'/' && url[at] != L'?' && url[at] != L'#'; ++at, ++digits)
        if (url[at] < L'0' || url[at] > L'9' || digits >= 5)
            return false;
    return true;
}

std::optional<TlsAddress> SplitUrl(const std::string& url)
{
    const std::wstring wide = wide_text::FromShiftJis(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (wide.empty() || !::WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts) ||
        parts.dwHostNameLength == 0 || !PortIsANumber(wide, parts))
        return std::nullopt;
    TlsAddress address;
    address.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    address.hostText = wide_text::ToShiftJis(address.host).value_or("?");
    address.port = parts.nPort;
    address.object.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo) {
        // The fragment stays with the sender.
        std::wstring extra(parts.lpszExtraInfo, parts.dwExtraInfoLength);
        extra = extra.substr(0, extra.find(L'#'));
        address.object += extra;
    }
    if (address.object.empty())
        address.object = L"/";
    return address;
}

// The test authority of the settings, read from its PEM file.
Certificate LoadAuthority(const std::string& pemFile)
{
    const HANDLE file = ::CreateFileW(wide_text::FromShiftJis(pemFile).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    std::string pem(1 << 16, '\0');
    DWORD read = 0;
    ::ReadFile(file, pem.data(), static_cast<DWORD>(pem.size()), &read, nullptr);
    ::CloseHandle(file);
    DWORD derLength = 0;
    if (!::CryptStringToBinaryA(pem.data(), read, CRYPT_STRING_BASE64HEADER, nullptr, &derLength, nullptr, nullptr))
        return nullptr;
    std::string der(derLength, '\0');
    ::CryptStringToBinaryA(pem.data(), read, CRYPT_STRING_BASE64HEADER, reinterpret_cast<BYTE*>(der.data()), &derLength,
                           nullptr, nullptr);
    return Certificate(
        ::CertCreateCertificateContext(X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()), derLength));
}

// Checks the server's certificate against the test authority alone, for this
// connection only: a chain engine whose exclusive root is that authority, so
// that no certificate store of the system is touched. The chain's own trust
// status is checked as well as the host-name policy, because some platforms'
// policy check passes a chain that the engine rejected.
bool ServerTrustedByTestAuthority(HINTERNET request, const std::string& caFile, const TlsAddress& address,
                                  std::string& errorMessage)
{
    const Certificate authority = LoadAuthority(caFile);
    if (!authority) {
        errorMessage = Sjis("認証局のファイル ") + caFile + Sjis(" を読めませんでした。");
        return false;
    }
    const CERT_CONTEXT* rawServer = nullptr;
    DWORD size = sizeof rawServer;
    if (!::WinHttpQueryOption(request, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &rawServer, &size) || !rawServer) {
        errorMessage = ErrorText(::GetLastError(), address);
        return false;
    }
    const Certificate server(rawServer);

    HCERTSTORE roots = ::CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
    ::CertAddCertificateContextToStore(roots, authority.get(), CERT_STORE_ADD_ALWAYS, nullptr);
    CERT_CHAIN_ENGINE_CONFIG config{};
    // The size ends before the exclusive flags: older chain engines refuse a
    // larger structure.
    config.cbSize = offsetof(CERT_CHAIN_ENGINE_CONFIG, dwExclusiveFlags);
    config.hExclusiveRoot = roots;
    HCERTCHAINENGINE engine = nullptr;
    bool chainTrusted = false;
    DWORD policyError = 0;
    if (::CertCreateCertificateChainEngine(&config, &engine)) {
        CERT_CHAIN_PARA chainPara{};
        chainPara.cbSize = sizeof chainPara;
        const CERT_CHAIN_CONTEXT* chain = nullptr;
        if (::CertGetCertificateChain(engine, server.get(), nullptr, server->hCertStore, &chainPara, 0, nullptr,
                                      &chain)) {
            SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
            ssl.cbSize = sizeof ssl;
            ssl.dwAuthType = AUTHTYPE_SERVER;
            ssl.pwszServerName = const_cast<wchar_t*>(address.host.c_str());
            CERT_CHAIN_POLICY_PARA policyPara{};
            policyPara.cbSize = sizeof policyPara;
            policyPara.pvExtraPolicyPara = &ssl;
            CERT_CHAIN_POLICY_STATUS status{};
            status.cbSize = sizeof status;
            chainTrusted = chain->TrustStatus.dwErrorStatus == CERT_TRUST_NO_ERROR;
            if (!::CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policyPara, &status))
                policyError = static_cast<DWORD>(CERT_E_UNTRUSTEDROOT);
            else
                policyError = static_cast<DWORD>(status.dwError);
            ::CertFreeCertificateChain(chain);
        }
        ::CertFreeCertificateChainEngine(engine);
    }
    ::CertCloseStore(roots, 0);
    if (chainTrusted && policyError == 0)
        return true;
    if (policyError == static_cast<DWORD>(CERT_E_CN_NO_MATCH))
        errorMessage = DescribeTransportFailure(TransportFailure::certificateName, Where(address));
    else
        errorMessage = DescribeTransportFailure(TransportFailure::certificateIssuer, Where(address));
    return false;
}

// The reply's length as its Content-Length header announces it; nothing when
// it announces none, or its body is sent in chunks (which then decide).
std::optional<std::uint64_t> AnnouncedLength(HINTERNET request)
{
    wchar_t text[64];
    DWORD size = sizeof text;
    if (::WinHttpQueryHeaders(request, WINHTTP_QUERY_TRANSFER_ENCODING, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                              WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    size = sizeof text;
    if (!::WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                               WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    std::uint64_t length = 0;
    const std::size_t count = size / sizeof(wchar_t);
    if (count == 0 || count > 19)
        return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return std::nullopt;
        length = length * 10 + static_cast<std::uint64_t>(text[i] - L'0');
    }
    return length;
}

std::string TooLargeText(const HttpPostSettings& settings)
{
    return ReplyTooLargeText(settings.maxReplyBytes);
}

// Reads the whole reply body, every byte of it, within the exchange's limits
// of size and time. Only what has arrived is asked for at a time: Wine's
// WinHttpReadData waits until the whole buffer is filled, which would let a
// trickling server hold the call past the exchange limit.
bool ReadReply(HINTERNET request, const TlsAddress& address, const HttpPostSettings& settings,
               std::chrono::steady_clock::time_point deadline, std::string& reply, std::string& errorMessage)
{
    const std::optional<std::uint64_t> announced = AnnouncedLength(request);
    if (announced && *announced > settings.maxReplyBytes) {
        errorMessage = TooLargeText(settings);
        return false;
    }
    if (announced)
        reply.reserve(static_cast<std::size_t>(*announced));
    for (;;) {
        if (std::chrono::steady_clock::now() >= deadline) {
            errorMessage = ExchangeTooLongText(settings.exchangeLimitSeconds);
            return false;
        }
        DWORD available = 0;
        if (!::WinHttpQueryDataAvailable(request, &available)) {
            errorMessage = ErrorText(::GetLastError(), address);
            return false;
        }
        if (available == 0)
            break;
        if (available > settings.maxReplyBytes - reply.size()) {
            errorMessage = TooLargeText(settings);
            return false;
        }
        const std::size_t before = reply.size();
        reply.resize(before + available);
        DWORD read = 0;
        if (!::WinHttpReadData(request, reply.data() + before, available, &read)) {
            errorMessage = ErrorText(::GetLastError(), address);
            return false;
        }
        reply.resize(before + read);
        if (read == 0)
            break;
    }
    // A connection closed before the announced end is a failure, not the end
    // of the reply (Wine's WinHTTP reports it as the end).
    if (announced && reply.size() != *announced) {
        errorMessage = DescribeTransportFailure(TransportFailure::connectionLost, Where(address));
        return false;
    }
    return true;
}

// Keeps the certificate flags of a failed handshake for the message.
void CALLBACK NoteSecureFailure(HINTERNET, DWORD_PTR context, DWORD status, void* information, DWORD length)
{
    if (status == WINHTTP_CALLBACK_STATUS_SECURE_FAILURE && context && information && length >= sizeof(DWORD))
        *reinterpret_cast<DWORD*>(context) = *static_cast<const DWORD*>(information);
}

} // namespace

void SetHttpPostSettingsForTesting(const HttpPostSettings& settings)
{
    Settings() = settings;
}

std::string HttpPost(const std::string& url, const std::string& body, std::string& errorMessage)
{
    const std::optional<TlsAddress> address = SplitUrl(url);
    if (!address) {
        errorMessage = DescribeTransportFailure(TransportFailure::badUrl, {});
        return {};
    }
    const HttpPostSettings& settings = Settings();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(settings.exchangeLimitSeconds);

    const Internet session(::WinHttpOpen(L"HttpPost", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                         WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        errorMessage = ErrorText(::GetLastError(), *address);
        return {};
    }
    const int connectMs = static_cast<int>(settings.connectTimeoutSeconds * 1000);
    const int stallMs = static_cast<int>(settings.stallSeconds * 1000);
    ::WinHttpSetTimeouts(session.get(), connectMs, connectMs, stallMs, stallMs);
    const Internet connection(::WinHttpConnect(session.get(), address->host.c_str(), address->port, 0));
    if (!connection) {
        errorMessage = ErrorText(::GetLastError(), *address);
        return {};
    }
    static const wchar_t* const kAcceptTypes[] = {L"text/*", nullptr};
    const Internet request(::WinHttpOpenRequest(connection.get(), L"POST", address->object.c_str(), nullptr,
                                                WINHTTP_NO_REFERER, const_cast<const wchar_t**>(kAcceptTypes),
                                                WINHTTP_FLAG_SECURE));
    if (!request) {
        errorMessage = ErrorText(::GetLastError(), *address);
        return {};
    }
    DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
    ::WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof noRedirects);
    DWORD certificateFlags = 0;
    ::WinHttpSetStatusCallback(request.get(), &NoteSecureFailure, WINHTTP_CALLBACK_FLAG_SECURE_FAILURE, 0);
    const bool testAuthority = !settings.caFile.empty();
    if (testAuthority) {
        // The test authority and the host name are checked by hand below,
        // before the body goes (and the message can say which failed).
        DWORD checkedByHand = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
        ::WinHttpSetOption(request.get(), WINHTTP_OPTION_SECURITY_FLAGS, &checkedByHand, sizeof checkedByHand);
    }

    // The cart servers expect exactly these headers; the two cache headers
    // keep proxies from answering in the server's place.
    const wchar_t* const headers =
        L"Content-Type: application/octet-stream\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n";
    if (!::WinHttpSendRequest(request.get(), headers, static_cast<DWORD>(-1L), WINHTTP_NO_REQUEST_DATA, 0,
                              static_cast<DWORD>(body.size()), reinterpret_cast<DWORD_PTR>(&certificateFlags))) {
        errorMessage = ErrorText(::GetLastError(), *address, certificateFlags);
        return {};
    }
    if (testAuthority && !ServerTrustedByTestAuthority(request.get(), settings.caFile, *address, errorMessage))
        return {};
    for (std::size_t sent = 0; sent < body.size();) {
        DWORD written = 0;
        if (!::WinHttpWriteData(request.get(), body.data() + sent, static_cast<DWORD>(body.size() - sent), &written)) {
            errorMessage = ErrorText(::GetLastError(), *address);
            return {};
        }
        sent += written;
    }
    if (!::WinHttpReceiveResponse(request.get(), nullptr)) {
        errorMessage = ErrorText(::GetLastError(), *address);
        return {};
    }

    DWORD status = 0;
    DWORD statusSize = sizeof status;
    ::WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                          WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX);
    // A refusing status is reported as such, whatever its body.
    if (status >= 300) {
        errorMessage = RefusingStatusText(static_cast<long>(status));
        return {};
    }
    // "204 No Content" has no body, whatever length its headers announce.
    if (status == HTTP_STATUS_NO_CONTENT)
        return {};
    std::string reply;
    // Part of a reply is no reply: the callers take any text for the
    // server's answer.
    if (!ReadReply(request.get(), *address, settings, deadline, reply, errorMessage))
        return {};
    return reply;
}
