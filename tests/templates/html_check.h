#pragma once
// A small checker of HTML as the shipped templates write it: every element
// closed in order (void elements excepted, names without regard to case),
// attribute values quoted, no form inside a form. It also collects the forms
// with their action and inputs, so tests can see what a visitor's order posts.

#include <map>
#include <string>
#include <vector>

struct HtmlForm {
    std::string action;
    std::string method;
    std::vector<std::map<std::string, std::string>> inputs; // attributes of each <input>, values decoded
};

struct HtmlCheck {
    std::vector<std::string> errors;
    std::vector<HtmlForm> forms;
    std::vector<std::string> imageSources;
};

// `html` is Shift-JIS or ASCII; the checker only looks at ASCII bytes and
// skips the second bytes of double-byte characters.
HtmlCheck CheckHtml(const std::string& html);
