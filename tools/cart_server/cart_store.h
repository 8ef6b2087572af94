#pragma once
// What the stand-in cart server keeps and how it answers: the catalogue that
// the last accepted upload sent, and the replies to upload and download
// requests in the form the real servers use. Thread-safe.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CartStore {
public:
    CartStore(std::string userId, std::string password);

    // The reply body for one request body (Shift-JIS).
    std::string Answer(const std::string& request);

private:
    using Item = std::vector<std::pair<std::string, std::string>>; // element name, value

    bool Authorised(const std::string& request) const;
    std::string AnswerUpload(const std::string& request);
    std::string AnswerDownload();

    const std::string m_userId;
    const std::string m_password;
    std::mutex m_mutex;
    std::vector<Item> m_items;
};
