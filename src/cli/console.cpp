#include "cli/console.h"

#include "text/encoding.h"
#include "text/sjis.h"

#include <cstdio>

namespace {

const std::string& DisplayEncoding()
{
    static const std::string encoding = TerminalEncoding();
    return encoding;
}

std::FILE* File(StandardStream stream)
{
    return stream == StandardStream::error ? stderr : stdout;
}

void Write(StandardStream stream, const std::string& bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), File(stream));
    std::fflush(File(stream));
}

} // namespace

std::string ForDisplay(const std::string& sjisText)
{
    return sjis::ToDisplayEncoding(sjis::ReplaceAll(sjisText, "\r\n", "\n"), DisplayEncoding());
}

void PrintLine(StandardStream stream, const std::string& sjisText)
{
    Write(stream, ForDisplay(sjisText) + "\n");
}

void PrintDisplayed(StandardStream stream, const std::string& sjisText)
{
    Write(stream, ForDisplay(sjisText));
}

void PrintUtf8(StandardStream stream, const std::string& utf8Text)
{
    if (DisplayEncoding() == "UTF-8") {
        Write(stream, utf8Text);
        return;
    }
    if (const auto sjisText = sjis::FromUtf8(utf8Text))
        Write(stream, sjis::ToDisplayEncoding(*sjisText, DisplayEncoding()));
    else
        Write(stream, utf8Text);
}

void PrintError(const std::string& sjisText)
{
    PrintLine(StandardStream::error, "vitrine-cli: " + sjisText);
}

void CCommandLineLog::AddLine(const std::string& message)
{
    const std::string line = StampLogLine(message);
    PrintLine(StandardStream::output, line);
    AppendLogFileLine(m_file.GetPath(), line);
}

MessageAnswer CConsoleMessageBoxes::ShowMessageBox(const std::string& text, MessageButtons /*buttons*/)
{
    PrintError(text);
    return MessageAnswer::ok;
}
