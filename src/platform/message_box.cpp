/*
 * Sends messages to the installed peer or, without one, to standard error as UTF-8.
 */
#include "platform/message_box.h"

#include "text/encoding.h"

#include <cstdio>

namespace {

IMessageBoxPeer*& Peer()
{
    static IMessageBoxPeer* peer = nullptr;
    return peer;
}

MessageAnswer Show(const std::string& text, MessageButtons buttons)
{
    if (Peer())
        return Peer()->ShowMessageBox(text, buttons);
    std::fprintf(stderr, "%s\n", sjis::ToUtf8(text).c_str());
    // With no peer nobody can answer, so AskOkCancel returns true.
    return MessageAnswer::ok;
}

} // namespace

IMessageBoxPeer* SetMessageBoxPeer(IMessageBoxPeer* peer)
{
    // Handing back the previous peer lets a caller restore it.
    IMessageBoxPeer* previous = Peer();
    Peer() = peer;
    return previous;
}

void ShowMessage(const std::string& sjisText)
{
    Show(sjisText, MessageButtons::ok);
}

bool AskOkCancel(const std::string& sjisText)
{
    return Show(sjisText, MessageButtons::okCancel) != MessageAnswer::cancel;
}
