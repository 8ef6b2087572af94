#pragma once
// The line end of the text files the program writes for the user's own
// system to read, such as the profile: CR LF on Windows, where editors and
// the framework's profile calls expect it, a line feed elsewhere.

#include <string_view>

extern const std::string_view kNativeLineEnd;
