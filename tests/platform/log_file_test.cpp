// plugin.log written by a log that keeps the file open while others write to
// it too: every line lands at the end of the file as it stands then.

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
    first.Append("1 first");
    second.Append("2 second");
    AppendLogFileLine(path, "3 one line alone");
    first.Append("4 first");
    second.Append("5 second");
    EXPECT_EQ(folder.Read("plugin.log"), "1 first\n2 second\n3 one line alone\n4 first\n5 second\n");
}

TEST(LogFile, AFileEmptiedMeanwhileGetsTheNextLineAtItsStart)
{
    TempFolder folder;
    const std::string path = folder.File("plugin.log");
    CLogFile log(path);
    log.Append("before");
    folder.Write("plugin.log", "");
    log.Append("after");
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
