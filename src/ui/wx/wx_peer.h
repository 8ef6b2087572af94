#pragma once
// The wxWidgets peer of the dialog layer, as the program sees it. No
// wxWidgets header is needed to use it: everything of the toolkit stays inside
// this folder. What tests do with real windows is in wx_test_hooks.h.

#include <functional>

// Starts the toolkit, installs the wxWidgets peer for dialogs and message
// boxes, runs `body` and shuts the toolkit down again; returns body's result,
// or 1 when the toolkit cannot start (no display).
int RunWithWxPeer(int argc, char** argv, const std::function<int()>& body);
