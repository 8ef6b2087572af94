// plugin.log written by several writers at once (the windowed program and
// vitrine-cli): every line lands at the end of the file as it stands then.

#include "platform/log_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(LogFile, LinesOfTwoWritersSideBySideStandInTheOrderWritten)
{
    TempFolder folder;
    const std::string path = folder.File("plugin.log");
    CLogFile first(path);
    CLogFile second(path);
    first.AddLine("1 first");
    second.AddLine("2 second");
    AppendLogFileLine(path, "3 one line alone");
    first.AddLine("4 first");
    second.AddLine("5 second");
    std::string messages;
    const std::string text = folder.Read("plugin.log");
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        const std::size_t stamp = line.find(" : ");
        messages += (stamp == std::string::npos ? line : line.substr(stamp + 3)) + "\n";
        at = end + 1;
    }
    EXPECT_EQ(messages, "1 first\n2 second\n3 one line alone\n4 first\n5 second\n");
}

TEST(LogFile, AFileEmptiedMeanwhileGetsTheNextLineAtItsStart)
{
    TempFolder folder;
    const std::string path = folder.File("plugin.log");
    AppendLogFileLine(path, "before");
    folder.Write("plugin.log", "");
    AppendLogFileLine(path, "after");
    EXPECT_EQ(folder.Read("plugin.log"), "after\n"); // no gap of NUL bytes where "before" stood
}

TEST(LogFile, MessagesAreStampedWithTheLocalTime)
{
    TempFolder folder;
    CLogFile log(folder.File("plugin.log"));
    log.AddLine("message");
    const std::string text = folder.Read("plugin.log");
    ASSERT_EQ(text.size(), std::string("2027/01/02 18:00:00 : message\n").size());
    EXPECT_EQ(text.substr(19), " : message\n");
}

} // namespace
