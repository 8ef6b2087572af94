#pragma once
// The transport's failure texts, in Japanese, whichever HTTP library carries
// the exchange (libcurl, WinHTTP): each backend says what went wrong as one
// of these causes, and this file alone words them, naming the host and port
// the program tried to reach.

#include <cstddef>
#include <string>

enum class TransportFailure {
    badUrl,
    cannotResolve,
    cannotConnect,
    timedOut,
    connectionLost,
    aborted,
    badReply,
    certificateName,
    certificateIssuer,
    certificateDate,
    certificateRevoked,
    revocationUnknown,
    certificateInvalid,
    secureChannel,
    outOfMemory,
    other,
};

// Where the exchange went: the host as the URL names it, and the port.
struct TransportPlace {
    std::string host;
    long port = 0;
};

// The Shift-JIS text for a failure; `detail` (the library's own words, or
// its error number) follows in brackets for whoever has to look further,
// when there is one.
std::string DescribeTransportFailure(TransportFailure what, const TransportPlace& where,
                                     const std::string& detail = {});

// A reply with an HTTP status of 300 or above.
std::string RefusingStatusText(long status);
// A reply larger than the transport takes.
std::string ReplyTooLargeText(std::size_t limitBytes);
// An exchange longer than the transport allows.
std::string ExchangeTooLongText(long limitSeconds);
