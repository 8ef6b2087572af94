/*
 * Lays out CLI11's help in two columns measured by display width. UseJapaneseHelp installs the
 * labels and the formatter; CLI11 then calls make_option and make_subcommand, which hand a name
 * and a description to Row. Row pads by DisplayWidth, which decodes the UTF-8 and asks IsWide
 * about each character.
 */
#include "cli/command_line_help.h"

#include <memory>
#include <sstream>
#include <string>

namespace {

bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// CLI11 pads the name column with std::setw, which counts bytes: three for
// every kanji of a UTF-8 label, which then pushes the description right.
class CJapaneseFormatter : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* option, bool isPositional) const override
    {
        const std::string name = "  " + make_option_name(option, isPositional) + make_option_opts(option);
        return Row(name, make_option_desc(option));
    }

    std::string make_subcommand(const CLI::App* command) const override
    {
        return Row("  " + command->get_display_name(true), command->get_description());
    }

private:
    std::string Row(const std::string& name, const std::string& description) const
    {
        std::string out = name;
        const std::size_t width = DisplayWidth(name);
        if (!description.empty()) {
            // A name that reaches the description column would leave no gap, so its description
            // starts on the next line, at the same column.
            if (width >= column_width_)
                out += "\n" + std::string(column_width_, ' ');
            else
                out += std::string(column_width_ - width, ' ');
            for (const char c : description) {
                out += c;
                if (c == '\n')
                    out += std::string(column_width_, ' ');
            }
        }
        return out + "\n";
    }
};

} // namespace

std::size_t DisplayWidth(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The mask keeps the lead byte's own bits. For E3 81 82 the length is 3 and the mask 0x0F,
        // giving 3, then 0xC1, then 0x3042, which counts as two columns.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        // The bound on i + k keeps a character cut off at the end of the text from being read past
        // it.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        width += IsWide(code) ? 2 : 1;
        i += length;
    }
    return width;
}

// CLI11 commands copy the formatter, option defaults and help flag from their parent when they are
// added, so call this before adding commands or options.
void UseJapaneseHelp(CLI::App& app)
{
    auto formatter = std::make_shared<CJapaneseFormatter>();
    formatter->label("Usage", "使い方");
    formatter->label("OPTIONS", "オプション");
    formatter->label("SUBCOMMAND", "コマンド");
    formatter->label("SUBCOMMANDS", "コマンド");
    formatter->label("Positionals", "引数");
    formatter->label("Subcommands", "コマンド");
    formatter->label("REQUIRED", "(必須)");
    formatter->label("TEXT", "");
    formatter->label("Needs", "次と一緒に指定");
    app.formatter(formatter);
    app.option_defaults()->group("オプション");
    app.set_help_flag("-h,--help", "この説明を表示して終わります");
}
