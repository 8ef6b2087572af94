#pragma once
// The command line's side of the standard streams: program text (Shift-JIS)
// shown in the terminal's encoding, the progress log that also goes to
// standard output, and message boxes as lines on standard error.

#include "platform/log_file.h"
#include "platform/log_sink.h"
#include "platform/message_box.h"
#include "platform/terminal.h"
#include "text/page_encoding.h"

#include <string>
#include <string_view>
#include <vector>

// Writes bytes as they are. A failed write to standard output (a full disk,
// a reader that has gone) is remembered for StandardOutputError; the command
// goes on, so that what it writes elsewhere is not left half done.
void Write(StandardStream stream, const std::string& bytes);

// The errno of the first write to standard output that failed; 0 when none did.
int StandardOutputError();

// Writes Shift-JIS text and a line feed, converted to the terminal's
// encoding; CR LF pairs inside it are shown as line feeds.
void PrintLine(StandardStream stream, const std::string& sjisText);

// Writes Shift-JIS text as it stands, converted to the terminal's encoding.
void PrintDisplayed(StandardStream stream, const std::string& sjisText);

// Writes text of a page in its own encoding, converted as PageTextForDisplay
// converts it.
void PrintPageText(StandardStream stream, std::string_view pageText, PageEncoding encoding);

// Writes UTF-8 text (our own help texts) as it stands in the terminal's
// encoding, without adding anything.
void PrintUtf8(StandardStream stream, const std::string& utf8Text);

// "vitrine-cli: " and the message, on standard error.
void PrintError(const std::string& sjisText);

// The same for UTF-8 text (our own messages about the command line).
void PrintUtf8Error(const std::string& utf8Text);

// Progress on a terminal: one line on standard error, rewritten in place for
// each step and ended when the work ends. Nothing when standard error is not
// a terminal, where a line per step would only fill a job's log.
class CProgressLine {
public:
    CProgressLine();
    ~CProgressLine();
    CProgressLine(const CProgressLine&) = delete;
    CProgressLine& operator=(const CProgressLine&) = delete;

    bool Shown() const { return m_bTerminal; }
    // Shift-JIS text in place of the line shown before.
    void Show(const std::string& sjisText);
    // Ends the line, so that what follows starts on a line of its own.
    void Finish();

private:
    bool m_bTerminal;
};

// Shift-JIS text in the terminal's encoding, for showing only.
std::string ForDisplay(const std::string& sjisText);

// Text of a page in its own encoding, in the terminal's, for showing only;
// what the terminal cannot show becomes "?".
std::string PageTextForDisplay(std::string_view pageText, PageEncoding encoding);

// The progress log of a command: each line stamped and appended to
// plugin.log, as the log window does, and shown on standard output (on
// standard error when standard output carries data, a patch).
class CCommandLineLog : public ILogSink {
public:
    void AddLine(const std::string& message) override;

    void ShowOn(StandardStream stream) { m_shownOn = stream; }
    // The messages added so far, unstamped.
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    CLogFile m_file;
    StandardStream m_shownOn = StandardStream::output;
    std::vector<std::string> m_messages;
};

// Messages of the core on standard error. Nobody is there to answer a
// question, so it is shown and answered OK.
class CConsoleMessageBoxes : public IMessageBoxPeer {
public:
    CConsoleMessageBoxes() : m_pPrevious(SetMessageBoxPeer(this)) {}
    ~CConsoleMessageBoxes() override { SetMessageBoxPeer(m_pPrevious); }
    CConsoleMessageBoxes(const CConsoleMessageBoxes&) = delete;
    CConsoleMessageBoxes& operator=(const CConsoleMessageBoxes&) = delete;

    MessageAnswer ShowMessageBox(const std::string& text, MessageButtons buttons) override;

private:
    IMessageBoxPeer* m_pPrevious;
};
