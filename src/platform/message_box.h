#pragma once
// Message boxes, as the core sees them.
//
// The core shows messages through these two calls and never touches a
// toolkit. The dialog layer installs a peer that draws them (the wxWidgets
// peer in the program, a scripted peer in tests). Every box has the
// application's title as its caption; only Cancel means no.

#include <string>

enum class MessageButtons { ok, okCancel };
enum class MessageAnswer { ok, cancel };

class IMessageBoxPeer {
public:
    virtual ~IMessageBoxPeer() = default;
    // `text` is Shift-JIS; "\n" breaks a line.
    virtual MessageAnswer ShowMessageBox(const std::string& text, MessageButtons buttons) = 0;
};

// Installs the peer and returns the one it replaces. Without a peer, messages
// go to standard error and every question is answered OK.
IMessageBoxPeer* SetMessageBoxPeer(IMessageBoxPeer* peer);

// An information or failure message with an OK button.
void ShowMessage(const std::string& sjisText);

// A question with OK and Cancel; true unless the user chose Cancel.
bool AskOkCancel(const std::string& sjisText);
