/*
 * Carries program text, page text and UTF-8 text to the standard streams. The printing functions
 * convert to the terminal's encoding and pass the result to Write, which clears a progress line
 * before WriteAsIs writes and flushes. Log lines and message boxes take the same path. The
 * progress flag and the first output error are shared by the whole program, not kept per object.
 */
#include "cli/console.h"

#include "text/encoding.h"
#include "text/sjis.h"

#include <cerrno>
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

// The cause of the first failed write to standard output; 0 while none failed.
int g_nOutputError = 0;

// A progress line stands on the terminal: whatever else is written first
// clears it, and the next step draws it again.
bool s_bProgressShown = false;

void WriteAsIs(StandardStream stream, std::string_view bytes)
{
    std::FILE* file = File(stream);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered output may fail only when it is flushed, so flushing here lets the error be noticed
    // at the write that caused it.
    const bool flushed = std::fflush(file) == 0;
    // EIO stands in when errno is 0, because a stored 0 would read as no failure.
    if ((!written || !flushed) && stream == StandardStream::output && g_nOutputError == 0)
        g_nOutputError = errno != 0 ? errno : EIO;
}

void ClearProgress()
{
    // Only Show sets the flag, and only on a terminal, so the escape sequence stays out of
    // redirected standard error.
    if (!s_bProgressShown)
        return;
    WriteAsIs(StandardStream::error, "\r\x1b[K");
    s_bProgressShown = false;
}

} // namespace

void Write(StandardStream stream, const std::string& bytes)
{
    ClearProgress();
    WriteAsIs(stream, bytes);
}

int StandardOutputError()
{
    return g_nOutputError;
}

std::string ForDisplay(const std::string& sjisText)
{
    return sjis::ToDisplayEncoding(sjis::ReplaceAll(sjisText, "\r\n", "\n"), DisplayEncoding());
}

std::string PageTextForDisplay(std::string_view pageText, PageEncoding encoding)
{
    // UTF-8 shown on a UTF-8 terminal skips Shift-JIS, which would lose characters it cannot hold.
    if (encoding == PageEncoding::Utf8 && DisplayEncoding() == "UTF-8")
        return sjis::ReplaceAll(pageText, "\r\n", "\n");
    // Through the program's Shift-JIS, a "?" for each byte that has no form there.
    std::string sjisText;
    while (!pageText.empty()) {
        const PageTextConversion converted = PageToShiftJis(pageText, encoding);
        sjisText += converted.text;
        if (converted.Converted())
            break;
        sjisText += '?';
        // Resumes just after the failed byte: with failedAt 3, four bytes are dropped and one "?"
        // stands for the last of them. failedAt must lie inside pageText, since remove_prefix may
        // not go past its end.
        pageText.remove_prefix(converted.failedAt + 1);
    }
    return ForDisplay(sjisText);
}

void PrintLine(StandardStream stream, const std::string& sjisText)
{
    Write(stream, ForDisplay(sjisText) + "\n");
}

void PrintDisplayed(StandardStream stream, const std::string& sjisText)
{
    Write(stream, ForDisplay(sjisText));
}

void PrintPageText(StandardStream stream, std::string_view pageText, PageEncoding encoding)
{
    Write(stream, PageTextForDisplay(pageText, encoding));
}

void PrintUtf8(StandardStream stream, const std::string& utf8Text)
{
    if (DisplayEncoding() == "UTF-8") {
        Write(stream, utf8Text);
        return;
    }
    // When FromUtf8 gives nothing, the bytes go out unconverted, so the message is not lost.
    if (const auto sjisText = sjis::FromUtf8(utf8Text))
        Write(stream, sjis::ToDisplayEncoding(*sjisText, DisplayEncoding()));
    else
        Write(stream, utf8Text);
}

void PrintError(const std::string& sjisText)
{
    PrintLine(StandardStream::error, "vitrine-cli: " + sjisText);
}

void PrintUtf8Error(const std::string& utf8Text)
{
    PrintUtf8(StandardStream::error, "vitrine-cli: " + utf8Text + "\n");
}

CProgressLine::CProgressLine() : m_bTerminal(IsTerminal(StandardStream::error))
{
}

CProgressLine::~CProgressLine()
{
    // Also clears the line when an exception ends the work early.
    Finish();
}

void CProgressLine::Show(const std::string& sjisText)
{
    if (!m_bTerminal)
        return;
    // Back to the start of the line, the new text, and the rest of the old
    // one cleared.
    WriteAsIs(StandardStream::error, "\r" + ForDisplay(sjisText) + "\x1b[K");
    s_bProgressShown = true;
}

void CProgressLine::Finish()
{
    ClearProgress();
}

void CCommandLineLog::AddLine(const std::string& message)
{
    // Kept before stamping, as Messages returns the bare text; the terminal and the file get the
    // same stamped line.
    m_messages.push_back(message);
    const std::string line = StampLogLine(message);
    PrintLine(m_shownOn, line);
    m_file.Append(line);
}

MessageAnswer CConsoleMessageBoxes::ShowMessageBox(const std::string& text, MessageButtons /*buttons*/)
{
    PrintError(text);
    return MessageAnswer::ok;
}
