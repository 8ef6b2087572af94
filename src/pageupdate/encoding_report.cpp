#include "pageupdate/encoding_report.h"

#include "text/encoding.h"
#include "text/page_encoding.h"
#include "text/sjis.h"

#include <cstdio>

namespace {

constexpr std::size_t kShownLabelBytes = 40;

std::string Hex(std::string_view bytes)
{
    std::string out = "0x";
    char digits[3];
    for (const char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
        out += digits;
    }
    return out;
}

// The UTF-8 sequence at `at` as "U+XXXX"; its first byte in hex when it is
// no whole sequence.
std::string Utf8CodePoint(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::string_view sequence = text.substr(at, length);
    if (length == 1 || sequence.size() < length || !IsValidUtf8(sequence))
        return Hex(text.substr(at, 1));
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    char shown[16];
    std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(code));
    return shown;
}

// A label taken from a page: only its printable ASCII, and no more than a
// few dozen bytes of it, so that it cannot garble the log or forge a line.
std::string ShownLabel(std::string_view label)
{
    std::string shown;
    for (const char c : label.substr(0, kShownLabelBytes))
        shown += c >= 0x20 && c < 0x7F ? c : '?';
    if (label.size() > kShownLabelBytes)
        shown += "...";
    return shown;
}

} // namespace

std::string ProductFailureText(const std::string& id)
{
    return Sjis("  商品番号：") + id + Sjis("の置換に失敗しました。");
}

std::string UnwritableCharText(const std::string& id, std::string_view sjisText, std::size_t at, PageEncoding encoding)
{
    const std::string_view character = sjisText.substr(at, sjis::CharLength(sjisText, at));
    std::string shown;
    // A byte sequence that is no Shift-JIS character is shown by its code
    // alone: written as it stands it would garble the log.
    if (ShiftJisToPage(character, PageEncoding::Utf8).Converted())
        shown = Sjis("「") + std::string(character) + Sjis("」");
    shown += "(" + Hex(character) + ")";
    return ProductFailureText(id) + Sjis("（") + shown + Sjis("はページの文字コード") +
           std::string(PageEncodingName(encoding)) + Sjis("で書けません。）");
}

std::string UnreadableCharText(const std::string& id, std::string_view pageText, std::size_t at, PageEncoding encoding)
{
    std::string code;
    if (encoding == PageEncoding::Utf8) {
        code = Utf8CodePoint(pageText, at);
    } else {
        // EUC-JP: three bytes behind 0x8F, two behind any other high byte.
        const auto lead = static_cast<unsigned char>(pageText[at]);
        code = Hex(pageText.substr(at, lead == 0x8F ? 3 : lead >= 0x80 ? 2 : 1));
    }
    return ProductFailureText(id) + Sjis("（画像の場所に、Shift-JISで書けない文字") + code + Sjis("があります。）");
}

std::string UnhandledEncodingText(std::string_view label)
{
    return Sjis("ページの文字コード「") + ShownLabel(label) +
           Sjis("」には対応していないため、このページは更新しませんでした。") + "\r\n";
}

std::string MisdeclaredEncodingText(const DetectedPageEncoding& detected, std::optional<PageEncoding> bytes)
{
    const std::string taken(PageEncodingName(detected.encoding.value_or(PageEncoding::ShiftJis)));
    std::string text;
    switch (detected.source) {
    case EncodingSource::byteOrderMark:
        text = Sjis("ページの先頭にUTF-8のバイト順マークがありますが、中身が") + taken + Sjis("ではありません");
        break;
    case EncodingSource::declaration:
        text = Sjis("ページには「") + ShownLabel(detected.label) + Sjis("」と書かれていますが、中身が") + taken +
               Sjis("ではありません");
        break;
    case EncodingSource::content:
        text = Sjis("ページには文字コードが書かれておらず、中身がUTF-8でもShift_JISでもありません");
        break;
    }
    text += bytes ? Sjis("（中身は") + std::string(PageEncodingName(*bytes)) + Sjis("です）")
                  : Sjis("（中身はUTF-8、Shift_JIS、EUC-JPのどれでもありません）");
    return text + Sjis("。このページは更新しませんでした。") + "\r\n";
}

std::optional<PageEncoding> EncodingOfPageToUpdate(std::string_view page, std::string& log)
{
    const DetectedPageEncoding detected = DetectPageEncoding(page);
    if (!detected.encoding) {
        log += UnhandledEncodingText(detected.label);
        return std::nullopt;
    }
    if (detected.source == EncodingSource::byteOrderMark)
        page.remove_prefix(3);
    if (IsAscii(page))
        return detected.encoding;
    const std::optional<PageEncoding> bytes = EncodingOfBytes(page);
    if (bytes != detected.encoding) {
        log += MisdeclaredEncodingText(detected, bytes);
        return std::nullopt;
    }
    return detected.encoding;
}
