/*
 * Reads HTML once from left to right, keeping a stack of the open elements and a count of open
 * forms. Text, comments and declarations are stepped over; a tag has its name and attributes read
 * first and then changes the stack, the forms or the image list. Problems are collected as
 * messages and reading mostly goes on, so one call can report several. An unfinished tag or
 * attribute value returns at once, which leaves out the closing report on elements still open.
 */
#include "html_check.h"

#include "text/sjis.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string DecodeEntities(const std::string& s)
{
    // &amp; is decoded last, so that &amp;lt; becomes the text &lt; and is not decoded a second
    // time to <.
    std::string out = sjis::ReplaceAll(s, "&quot;", "\"");
    out = sjis::ReplaceAll(out, "&lt;", "<");
    out = sjis::ReplaceAll(out, "&gt;", ">");
    return sjis::ReplaceAll(out, "&amp;", "&");
}

const std::set<std::string> kVoid = {"area",  "base", "br",   "col",    "embed", "hr", "img",
                                     "input", "link", "meta", "source", "track", "wbr"};

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

} // namespace

HtmlCheck CheckHtml(const std::string& html)
{
    HtmlCheck check;
    std::vector<std::string> open;
    int formDepth = 0;
    std::size_t pos = 0;
    while (pos < html.size()) {
        if (html[pos] != '<') {
            pos += sjis::CharLength(html, pos);
            continue;
        }
        // Has to come before the test for <! below: a comment starts with those two characters too
        // and would end at the first > inside it.
        if (html.compare(pos, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", pos + 4);
            if (end == std::string::npos) {
                check.errors.push_back("comment not closed");
                break;
            }
            pos = end + 3;
            continue;
        }
        if (html.compare(pos, 2, "<!") == 0) { // <!DOCTYPE html>
            const std::size_t end = html.find('>', pos);
            if (end == std::string::npos) {
                check.errors.push_back("declaration not closed");
                break;
            }
            pos = end + 1;
            continue;
        }
        const bool closing = pos + 1 < html.size() && html[pos + 1] == '/';
        std::size_t p = pos + (closing ? 2 : 1);
        const std::size_t nameStart = p;
        while (p < html.size() && IsNameChar(html[p]))
            ++p;
        const std::string name = Lower(html.substr(nameStart, p - nameStart));
        if (name.empty()) {
            check.errors.push_back("stray '<' at " + std::to_string(pos));
            // Steps over the < alone, so in "a < b" reading resumes at the blank. </> comes here
            // as well, having no name.
            ++pos;
            continue;
        }
        std::map<std::string, std::string> attributes;
        while (true) {
            while (p < html.size() && std::isspace(static_cast<unsigned char>(html[p])))
                ++p;
            if (p >= html.size()) {
                check.errors.push_back("tag <" + name + "> not closed");
                return check;
            }
            if (html[p] == '>') {
                ++p;
                break;
            }
            const std::size_t attrStart = p;
            while (p < html.size() && IsNameChar(html[p]))
                ++p;
            // A character that cannot start a name, such as the / of <br/>, is reported and
            // stepped over; without the step the loop would stay here.
            if (p == attrStart) {
                check.errors.push_back("bad attribute in <" + name + "> at " + std::to_string(p));
                ++p;
                continue;
            }
            const std::string attr = Lower(html.substr(attrStart, p - attrStart));
            std::string value;
            if (p < html.size() && html[p] == '=') {
                ++p;
                if (p >= html.size() || (html[p] != '"' && html[p] != '\'')) {
                    check.errors.push_back("unquoted value of " + attr + " in <" + name + ">");
                    // p stays on the value, so width=48 drops width and then reads 48 as an
                    // attribute without a value.
                    continue;
                }
                const char quote = html[p];
                const std::size_t end = html.find(quote, p + 1);
                if (end == std::string::npos) {
                    check.errors.push_back("value of " + attr + " not closed");
                    return check;
                }
                value = html.substr(p + 1, end - p - 1);
                // Looks at the raw text, before decoding, so a value written with &lt; passes.
                if (value.find('<') != std::string::npos)
                    check.errors.push_back("'<' inside the value of " + attr + " in <" + name + ">");
                p = end + 1;
            }
            if (attributes.count(attr))
                check.errors.push_back("attribute " + attr + " twice in <" + name + ">");
            attributes[attr] = DecodeEntities(value);
        }
        pos = p;

        if (closing) {
            if (open.empty() || open.back() != name) {
                check.errors.push_back("</" + name + "> closes " +
                                       (open.empty() ? std::string("nothing") : "<" + open.back() + ">"));
                // The stack is left as it was: <b><i></b> gives this error and then both b and i
                // as not closed at the end.
                continue;
            }
            open.pop_back();
            if (name == "form")
                --formDepth;
            continue;
        }
        if (name == "form") {
            if (formDepth > 0)
                check.errors.push_back("form inside a form");
            ++formDepth;
            // A missing action or method becomes an empty string through operator[]; the method is
            // lower-cased so POST and post compare equal.
            check.forms.push_back({attributes["action"], Lower(attributes["method"]), {}});
        }
        if (name == "input") {
            if (formDepth == 0)
                check.errors.push_back("input outside a form");
            else
                check.forms.back().inputs.push_back(attributes);
        }
        if (name == "img")
            check.imageSources.push_back(attributes["src"]);
        if (!kVoid.count(name))
            open.push_back(name);
    }
    for (const std::string& name : open)
        check.errors.push_back("<" + name + "> not closed");
    return check;
}
