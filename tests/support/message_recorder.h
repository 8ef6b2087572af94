#pragma once
// A message-box peer for tests: records every box shown and answers each from
// a script (OK when the script has run out).

#include "platform/message_box.h"

#include <deque>
#include <string>
#include <vector>

class MessageRecorder : public IMessageBoxPeer {
public:
    MessageRecorder();
    ~MessageRecorder() override;

    struct Shown {
        std::string text; // Shift-JIS
        MessageButtons buttons;
    };

    void AnswerNext(MessageAnswer answer) { m_answers.push_back(answer); }
    const std::vector<Shown>& Messages() const { return m_shown; }
    // The texts as UTF-8, for readable assertions.
    std::vector<std::string> TextsUtf8() const;
    void Clear() { m_shown.clear(); }

    MessageAnswer ShowMessageBox(const std::string& text, MessageButtons buttons) override;

private:
    IMessageBoxPeer* m_pPrevious;
    std::deque<MessageAnswer> m_answers;
    std::vector<Shown> m_shown;
};
