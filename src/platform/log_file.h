#pragma once
// The progress log file "plugin.log" in the program folder: every line a long
// operation reports, stamped with the local time, each ended by a line feed.
// The windowed program's log window and the command line write it alike.

#include "platform/file.h"
#include "platform/log_sink.h"

#include <cstddef>
#include <ctime>
#include <string>

// "%Y/%m/%d %H:%M:%S : " of a local time.
std::string FormatLogTimeStamp(const std::tm& localTime);

// The time stamp of now followed by the message.
std::string StampLogLine(const std::string& message);

// The program folder's "plugin.log".
std::string GetLogFilePath();

// Past this size the log starts anew and its lines so far become the one old
// copy, "plugin.log.old": some 15,000 lines, months of a shop's runs, yet no
// file that grows without end.
inline constexpr std::size_t kLogRotationBytes = 1024 * 1024;

// The old copy of the log at `path`.
inline std::string OldLogPathOf(const std::string& path)
{
    return path + ".old";
}

// Appends the line and a line feed, creating the file when there is none,
// and first moves a file that has reached kLogRotationBytes to its old copy.
// Throws CFileException when the file cannot be opened or written.
void AppendLogFileLine(const std::string& path, const std::string& line);

// A log that appends each message, stamped, to plugin.log.
class CLogFile : public ILogSink {
public:
    // The program folder's log unless given another path.
    explicit CLogFile(std::string path = GetLogFilePath()) : m_strPath(std::move(path)) {}
    void AddLine(const std::string& message) override { Append(StampLogLine(message)); }
    // Appends a stamped line and a line feed, at the end of the file as it
    // stands (another program may write to it too). The file stays open from
    // the first line on: a run that logs a line per product of a whole shop
    // pays a write per line, not an open and a close as well. Throws as
    // AppendLogFileLine does.
    void Append(const std::string& line);
    const std::string& GetPath() const { return m_strPath; }

private:
    std::string m_strPath;
    CFile m_file;
};
