/*
 * Installs itself as the message-box peer while it lives and puts the displaced peer back when
 * destroyed, so nested recorders must be destroyed in reverse order of construction.
 */
#include "support/message_recorder.h"

#include "text/encoding.h"

MessageRecorder::MessageRecorder() : m_pPrevious(SetMessageBoxPeer(this))
{
}

MessageRecorder::~MessageRecorder()
{
    SetMessageBoxPeer(m_pPrevious);
}

std::vector<std::string> MessageRecorder::TextsUtf8() const
{
    std::vector<std::string> texts;
    for (const Shown& shown : m_shown)
        texts.push_back(sjis::ToUtf8(shown.text));
    return texts;
}

MessageAnswer MessageRecorder::ShowMessageBox(const std::string& text, MessageButtons buttons)
{
    // Recorded before the script is consulted, so an unscripted box is kept too.
    m_shown.push_back({text, buttons});
    if (m_answers.empty())
        return MessageAnswer::ok;
    const MessageAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
