#pragma once
// What the reply to an upload request says about the upload, for deciding
// whether the catalogue may count as stored on the server.

#include <string>
#include <vector>

struct UploadOutcome {
    enum class Kind {
        accepted,       // a whole result code that reads as 0
        refused,        // a non-zero result code: `lines` holds what the server said
        unreadableCode, // no whole result code with digits: text, JSON, a reply cut short
        htmlPage,       // a web page (a proxy's or a broken server's), whatever its HTTP status
    };
    Kind kind = Kind::accepted;
    std::vector<std::string> lines;
};

// Reads a non-empty reply body. The server's lines of a refusal are those of
// CServerMessage::ParseUploadResult.
UploadOutcome ReadUploadReply(const std::string& reply);

// True when the first markup of `reply`, behind any XML declaration,
// processing instruction or comment, is "<!DOCTYPE" or "<html", letter case
// ignored.
bool IsHtmlPage(const std::string& reply);
