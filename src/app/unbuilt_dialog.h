#pragma once
// A stand-in for a function whose dialog is not part of the program yet: it
// tells the user so and ends like a cancelled dialog. Each launcher handler
// that uses it is replaced by the real dialog's modal run when that dialog
// exists.

#include <string>

class CUnbuiltDialog {
public:
    // `sjisFunctionName`: the launcher button's text.
    explicit CUnbuiltDialog(std::string sjisFunctionName) : m_strFunctionName(std::move(sjisFunctionName)) {}

    // Shows "「…」はまだ使用できません。" and returns IDCANCEL.
    int DoModal();

private:
    std::string m_strFunctionName;
};
