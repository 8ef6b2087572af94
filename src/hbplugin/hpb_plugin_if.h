#pragma once
// The hand-off of a composed page to the HTML page editor.
//
// The host editor's own plug-in library does not exist on this platform; this
// library stands in for it behind the same single call, so that a real host
// library can replace it without any change to the program. It puts the page
// where any HTML editor can take it: in the file kHandOffFileName in the
// program folder, replaced at every insertion, and on the clipboard as text.

#include <string>

// The file in the program folder that holds the page handed over last.
inline constexpr const char* kHandOffFileName = "inserted_page.html";

class CHpbPluginIF {
public:
    // Hands over `html`, a complete composed page of Shift-JIS bytes (taken
    // by value, as the host library's call takes it): writes it whole to the
    // hand-off file, byte for byte, puts it on the clipboard and tells the
    // user where it is (HandOffDoneMessage). 0 once the file is written; -1,
    // after telling the user, when it cannot be (the clipboard holds the page
    // all the same).
    static int setHtmlSource(std::string html);
};

// What the user is told once the page is handed over.
std::string HandOffDoneMessage();

// The hand-off file's full path.
std::string GetHandOffFilePath();
