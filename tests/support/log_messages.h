#pragma once
// The messages of a progress log (the log window's text, plugin.log, or what
// the command line prints) without their time stamps, each line checked to
// begin with one.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

// The messages of a log text whose lines are a time stamp, the message and
// `lineEnd`. A message may hold line breaks of its own; a new line begins
// only where a time stamp follows a line end.
inline std::vector<std::string> LogMessages(const std::string& text, const std::string& lineEnd)
{
    static const std::regex stamp("\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2} : ");
    std::vector<std::size_t> starts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), stamp); it != std::sregex_iterator(); ++it) {
        const std::size_t at = static_cast<std::size_t>(it->position());
        if (at == 0 || text.compare(at - lineEnd.size(), lineEnd.size(), lineEnd) == 0)
            starts.push_back(at);
    }
    std::vector<std::string> messages;
    if (starts.empty() || starts.front() != 0) {
        ADD_FAILURE() << "the log does not begin with a time stamp";
        return messages;
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t begin = starts[i] + 22; // "YYYY/MM/DD HH:MM:SS : "
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        std::string message = text.substr(begin, end - begin);
        if (message.size() < lineEnd.size() ||
            message.compare(message.size() - lineEnd.size(), lineEnd.size(), lineEnd) != 0) {
            ADD_FAILURE() << "a log line without its line end";
            return messages;
        }
        message.resize(message.size() - lineEnd.size());
        messages.push_back(message);
    }
    return messages;
}
