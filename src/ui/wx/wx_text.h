#pragma once
// Text at the toolkit's boundary: the program's Shift-JIS on one side,
// wxString on the other. Nothing else in the program converts.

#include <wx/string.h>

#include <optional>
#include <string>

// Shift-JIS to the toolkit; CR LF becomes LF when `lineFeeds` is set (the
// toolkit's multi-line text uses LF alone).
wxString ToWx(const std::string& sjisText, bool lineFeeds = false);

// The toolkit's text as Shift-JIS; LF becomes CR LF when `lineFeeds` is set.
// Nothing when the text holds a character that Shift-JIS cannot represent.
std::optional<std::string> FromWx(const wxString& text, bool lineFeeds = false);
