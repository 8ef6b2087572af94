#include "platform/log_file.h"

#include "platform/file.h"
#include "platform/local_time.h"
#include "platform/native_file.h"
#include "platform/program_folder.h"

std::string FormatLogTimeStamp(const std::tm& localTime)
{
    char stamp[64];
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S : ", &localTime);
    return std::string(stamp, n);
}

std::string StampLogLine(const std::string& message)
{
    return FormatLogTimeStamp(LocalTime(std::time(nullptr))) + message;
}

std::string GetLogFilePath()
{
    return GetProgramFolder() + "plugin.log";
}

namespace {

void AppendLine(CFile& file, const std::string& path, const std::string& line)
{
    // The open is not tested: a file that cannot be opened fails at the move
    // to its end, with the file error that ends the running command.
    if (!file.IsOpen())
        file.Open(path, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate);
    if (file.IsOpen() && file.GetLength() >= kLogRotationBytes) {
        // The lines so far become the one old copy, replacing the one before.
        file.Close();
        native_file::Replace(path, OldLogPathOf(path));
        file.Open(path, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate);
    }
    file.SeekToEnd();
    file.Write(line + "\n");
}

} // namespace

void AppendLogFileLine(const std::string& path, const std::string& line)
{
    CFile file;
    AppendLine(file, path, line);
    file.Close();
}

void CLogFile::Append(const std::string& line)
{
    AppendLine(m_file, m_strPath, line);
}
