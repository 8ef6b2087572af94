// The transport on Windows: WinHTTP, with the system's certificate store and
// proxy settings.

#include "server/http_post.h"

#include "text/encoding.h"
#include "text/number.h"

#include <windows.h>
#include <wincrypt.h>
#include <winhttp.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>

namespace {

HttpPostSettings& Settings()
{
    static HttpPostSettings settings;
    return settings;
}

constexpr std::size_t kMaxErrorLength = 1023;

// The reply is read in blocks of this size; a zero byte ends what its block
// adds to the reply (the servers' replies are text).
constexpr std::size_t kReadBlockSize = 4096;

struct InternetCloser {
    void operator()(void* handle) const { ::WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

struct CertificateFreer {
    void operator()(const CERT_CONTEXT* certificate) const { ::CertFreeCertificateContext(certificate); }
};
using Certificate = std::unique_ptr<const CERT_CONTEXT, CertificateFreer>;

std::wstring Wide(const std::string& text, UINT codePage)
{
    if (text.empty())
        return {};
    const int n = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// The system's words for an error, as Shift-JIS, with the number.
std::string ErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
                        FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM;
    const DWORD n = ::FormatMessageW(flags, ::GetModuleHandleW(L"winhttp.dll"), error, 0,
                                     reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message;
    if (n > 0) {
        const int length = ::WideCharToMultiByte(932, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
        message.resize(static_cast<std::size_t>(length));
        ::WideCharToMultiByte(932, 0, text, static_cast<int>(n), message.data(), length, nullptr, nullptr);
    }
    ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    if (message.empty())
        message = "WinHTTP error";
    message += " (" + std::to_string(error) + ")";
    if (message.size() > kMaxErrorLength)
        message.resize(kMaxErrorLength);
    return message;
}

std::string LastErrorText()
{
    return ErrorText(::GetLastError());
}

// The parts of the address actually contacted: the URL's host, port and
// object, always with TLS. A user name or password in the URL is not sent.
struct TlsAddress {
    std::wstring host;
    INTERNET_PORT port = 0;
    std::wstring object;
};

std::optional<TlsAddress> SplitUrl(const std::string& url)
{
    const std::wstring wide = Wide(url, 932);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (wide.empty() || !::WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts) ||
        parts.dwHostNameLength == 0)
        return std::nullopt;
    TlsAddress address;
    address.host.assign(parts.lpszHostName, parts.dwHostNameLength);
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
    const HANDLE file = ::CreateFileW(Wide(pemFile, 932).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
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
    ::CryptStringToBinaryA(pem.data(), read, CRYPT_STRING_BASE64HEADER, reinterpret_cast<BYTE*>(der.data()),
                           &derLength, nullptr, nullptr);
    return Certificate(::CertCreateCertificateContext(X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
                                                      derLength));
}

// Checks the server's certificate against the test authority alone, for this
// connection only: a chain engine whose exclusive root is that authority, so
// that no certificate store of the system is touched. The chain's own trust
// status is checked as well as the host-name policy, because some platforms'
// policy check passes a chain that the engine rejected.
bool ServerTrustedByTestAuthority(HINTERNET request, const std::string& caFile, const std::wstring& host,
                                  std::string& errorMessage)
{
    const Certificate authority = LoadAuthority(caFile);
    if (!authority) {
        errorMessage = "cannot read the test certificate authority " + caFile;
        return false;
    }
    const CERT_CONTEXT* rawServer = nullptr;
    DWORD size = sizeof rawServer;
    if (!::WinHttpQueryOption(request, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &rawServer, &size) || !rawServer) {
        errorMessage = LastErrorText();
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
    bool trusted = false;
    if (::CertCreateCertificateChainEngine(&config, &engine)) {
        CERT_CHAIN_PARA chainPara{};
        chainPara.cbSize = sizeof chainPara;
        const CERT_CHAIN_CONTEXT* chain = nullptr;
        if (::CertGetCertificateChain(engine, server.get(), nullptr, server->hCertStore, &chainPara, 0, nullptr,
                                      &chain)) {
            SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
            ssl.cbSize = sizeof ssl;
            ssl.dwAuthType = AUTHTYPE_SERVER;
            ssl.pwszServerName = const_cast<wchar_t*>(host.c_str());
            CERT_CHAIN_POLICY_PARA policyPara{};
            policyPara.cbSize = sizeof policyPara;
            policyPara.pvExtraPolicyPara = &ssl;
            CERT_CHAIN_POLICY_STATUS status{};
            status.cbSize = sizeof status;
            trusted = chain->TrustStatus.dwErrorStatus == CERT_TRUST_NO_ERROR &&
                      ::CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policyPara, &status) &&
                      status.dwError == 0;
            ::CertFreeCertificateChain(chain);
        }
        ::CertFreeCertificateChainEngine(engine);
    }
    ::CertCloseStore(roots, 0);
    if (!trusted)
        errorMessage = "the server certificate is not trusted by the test certificate authority";
    return trusted;
}

// Reads the whole reply body by the block rule above, within the exchange's
// limits of size and time.
bool ReadReply(HINTERNET request, const HttpPostSettings& settings, std::chrono::steady_clock::time_point deadline,
               std::string& reply, std::string& errorMessage)
{
    std::string block(kReadBlockSize, '\0');
    std::size_t received = 0;
    for (;;) {
        std::size_t filled = 0;
        while (filled < kReadBlockSize) {
            if (std::chrono::steady_clock::now() >= deadline) {
                errorMessage = Sjis("サーバーとの通信が制限時間内に終わりませんでした。(制限時間:") +
                               std::to_string(settings.exchangeLimitSeconds) + Sjis("秒)");
                return false;
            }
            DWORD read = 0;
            if (!::WinHttpReadData(request, block.data() + filled, static_cast<DWORD>(kReadBlockSize - filled),
                                   &read)) {
                errorMessage = LastErrorText();
                return false;
            }
            if (read == 0)
                break;
            filled += read;
            received += read;
            if (received > settings.maxReplyBytes) {
                errorMessage = Sjis("サーバーからの応答が大きすぎます。(上限:") + std::to_string(settings.maxReplyBytes) +
                               Sjis("バイト)");
                return false;
            }
        }
        const void* zero = std::memchr(block.data(), '\0', filled);
        reply.append(block.data(), zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - block.data())
                                        : filled);
        if (filled < kReadBlockSize)
            return true;
    }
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
        errorMessage = Sjis("URLの分解に失敗しました。");
        return {};
    }
    const HttpPostSettings& settings = Settings();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(settings.exchangeLimitSeconds);

    const Internet session(::WinHttpOpen(L"HttpPost", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                         WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        errorMessage = LastErrorText();
        return {};
    }
    const int connectMs = static_cast<int>(settings.connectTimeoutSeconds * 1000);
    const int stallMs = static_cast<int>(settings.stallSeconds * 1000);
    ::WinHttpSetTimeouts(session.get(), connectMs, connectMs, stallMs, stallMs);
    const Internet connection(::WinHttpConnect(session.get(), address->host.c_str(), address->port, 0));
    if (!connection) {
        errorMessage = LastErrorText();
        return {};
    }
    static const wchar_t* const kAcceptTypes[] = {L"text/*", nullptr};
    const Internet request(::WinHttpOpenRequest(connection.get(), L"POST", address->object.c_str(), nullptr,
                                                WINHTTP_NO_REFERER, const_cast<const wchar_t**>(kAcceptTypes),
                                                WINHTTP_FLAG_SECURE));
    if (!request) {
        errorMessage = LastErrorText();
        return {};
    }
    DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
    ::WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof noRedirects);
    const bool testAuthority = !settings.caFile.empty();
    if (testAuthority) {
        // The test authority is checked by hand below, before the body goes.
        DWORD ignoreUnknownAuthority = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
        ::WinHttpSetOption(request.get(), WINHTTP_OPTION_SECURITY_FLAGS, &ignoreUnknownAuthority,
                           sizeof ignoreUnknownAuthority);
    }

    // The cart servers expect exactly these headers; the two cache headers
    // keep proxies from answering in the server's place.
    const wchar_t* const headers =
        L"Content-Type: application/octet-stream\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n";
    if (!::WinHttpSendRequest(request.get(), headers, static_cast<DWORD>(-1L), WINHTTP_NO_REQUEST_DATA, 0,
                              static_cast<DWORD>(body.size()), 0)) {
        errorMessage = LastErrorText();
        return {};
    }
    if (testAuthority && !ServerTrustedByTestAuthority(request.get(), settings.caFile, address->host, errorMessage))
        return {};
    for (std::size_t sent = 0; sent < body.size();) {
        DWORD written = 0;
        if (!::WinHttpWriteData(request.get(), body.data() + sent, static_cast<DWORD>(body.size() - sent), &written)) {
            errorMessage = LastErrorText();
            return {};
        }
        sent += written;
    }
    if (!::WinHttpReceiveResponse(request.get(), nullptr)) {
        errorMessage = LastErrorText();
        return {};
    }

    DWORD status = 0;
    DWORD statusSize = sizeof status;
    ::WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                          WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX);
    // A refusing status is reported as such, whatever its body.
    if (status >= 300) {
        errorMessage = Sjis("データ送信時にエラーが発生しました。(エラーコード:") +
                       sjis::FormatInt(static_cast<std::int32_t>(status)) + ")";
        return {};
    }
    std::string reply;
    // Part of a reply is no reply: the callers take any text for the
    // server's answer.
    if (!ReadReply(request.get(), settings, deadline, reply, errorMessage))
        return {};
    return reply;
}
