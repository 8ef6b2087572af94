/*
 * Converts between the two encodings one character at a time. Each direction copies ASCII, handles
 * half-width katakana by adding or dropping the 0x8E prefix, and checks the byte ranges of a
 * longer character before packing it into a number. Look then finds the other form, from a table
 * of single pairs or by row and cell arithmetic, and AppendCode writes it out as bytes. The first
 * character that fails a step ends the conversion at its offset, with the output before it kept.
 */
#include "text/euc_jp_ms.h"

#include "text/sjis.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace sjis {
namespace {

// Codes as numbers: a Shift-JIS character's two bytes, an EUC-JP character's
// two bytes or 0x8F and two bytes.
struct CodeRange {
    // Both ends belong to the range.
    std::uint32_t first;
    std::uint32_t last;
};

struct CodePair {
    std::uint32_t from;
    std::uint32_t to;
};

#include "text/euc_jp_ms_table.inc"

struct RowCell {
    int row; // 1-based, as JIS counts
    int cell;
};

// One lead byte covers two rows: trails from 0x9F up are the even row, lower ones the odd row.
// Leads jump from 0x9F to 0xE0 and trails skip 0x7F, hence the two offsets for each. 0x82 0xA0
// gives pair 1, so row 4, cell 2.
RowCell RowCellOfShiftJis(unsigned lead, unsigned trail)
{
    const int pair = static_cast<int>(lead <= 0x9F ? lead - 0x81 : lead - 0xC1);
    if (trail >= 0x9F)
        return {2 * pair + 2, static_cast<int>(trail) - 0x9E};
    return {2 * pair + 1, static_cast<int>(trail <= 0x7E ? trail - 0x3F : trail - 0x40)};
}

// The inverse of RowCellOfShiftJis: row 4, cell 2 gives back 0x82A0. Cell 64 of an odd row would
// land on 0x7F, so cells from there on move up by one.
std::uint32_t ShiftJisOf(RowCell at)
{
    const int pair = (at.row - 1) / 2;
    const auto lead = static_cast<std::uint32_t>(pair <= 0x1E ? pair + 0x81 : pair + 0xC1);
    if (at.row % 2 == 0)
        return lead << 8 | static_cast<std::uint32_t>(at.cell + 0x9E);
    const auto trail = static_cast<std::uint32_t>(at.cell + 0x3F);
    return lead << 8 | (trail >= 0x7F ? trail + 1 : trail);
}

std::uint32_t EucOf(int row, int cell)
{
    return static_cast<std::uint32_t>(row + 0xA0) << 8 | static_cast<std::uint32_t>(cell + 0xA0);
}

// The JIS X 0208 rows keep their place; the user-defined rows 95 to 114 of
// Shift-JIS go to rows 85 to 94, first of EUC-JP's two-byte plane, then of
// the 0x8F one. The rows in between are the table's.
std::optional<std::uint32_t> EucByArithmetic(std::uint32_t sjisCode)
{
    const RowCell at = RowCellOfShiftJis(sjisCode >> 8, sjisCode & 0xFF);
    if (at.row <= 84)
        return EucOf(at.row, at.cell);
    // 0xF040 is row 95, cell 1, and becomes 0xF5A1; 0xF540 is row 105, cell 1, and becomes
    // 0x8FF5A1.
    if (at.row >= 95 && at.row <= 104)
        return EucOf(at.row - 10, at.cell);
    if (at.row >= 105 && at.row <= 114)
        return 0x8F0000 | EucOf(at.row - 20, at.cell);
    return std::nullopt;
}

std::optional<std::uint32_t> ShiftJisByArithmetic(std::uint32_t eucCode)
{
    // The mask drops a leading 0x8F, so both planes give a row from 1 to 94; the size of the code
    // then tells the planes apart.
    const int row = static_cast<int>(eucCode >> 8 & 0xFF) - 0xA0;
    const int cell = static_cast<int>(eucCode & 0xFF) - 0xA0;
    if (eucCode > 0xFFFF)
        return row >= 85 ? std::optional(ShiftJisOf({row + 20, cell})) : std::nullopt;
    return ShiftJisOf({row <= 84 ? row : row + 10, cell});
}

// The form of `code` by the table: its own entry, else the arithmetic where a
// range holds it.
std::optional<std::uint32_t> Look(std::uint32_t code, std::span<const CodePair> pairs,
                                  std::span<const CodeRange> ranges,
                                  std::optional<std::uint32_t> (*byArithmetic)(std::uint32_t))
{
    // Both searches need their tables in ascending order, and the ranges must not overlap. A pair
    // is tried first, so it overrides a range that also holds the code.
    const auto pair = std::lower_bound(pairs.begin(), pairs.end(), code,
                                       [](const CodePair& p, std::uint32_t c) { return p.from < c; });
    if (pair != pairs.end() && pair->from == code)
        return pair->to;
    // Finds the first range that ends at or after `code`; the code is inside only if that range
    // also starts at or before it.
    const auto range = std::lower_bound(ranges.begin(), ranges.end(), code,
                                        [](const CodeRange& r, std::uint32_t c) { return r.last < c; });
    if (range != ranges.end() && range->first <= code)
        return byArithmetic(code);
    return std::nullopt;
}

void AppendCode(std::string& out, std::uint32_t code)
{
    // Leading zero bytes are left out, so the value alone decides whether one, two or three bytes
    // are written.
    if (code > 0xFFFF)
        out += static_cast<char>(code >> 16);
    if (code > 0xFF)
        out += static_cast<char>(code >> 8 & 0xFF);
    out += static_cast<char>(code & 0xFF);
}

constexpr bool IsEucByte(unsigned char c)
{
    return c >= 0xA1 && c <= 0xFE;
}

} // namespace

std::size_t ShiftJisToEucJpMs(std::string_view in, std::string& out)
{
    for (std::size_t at = 0; at < in.size();) {
        const auto lead = static_cast<unsigned char>(in[at]);
        if (lead < 0x80) {
            out += in[at++];
            continue;
        }
        if (lead >= 0xA1 && lead <= 0xDF) { // half-width katakana
            out += '\x8E';
            out += in[at++];
            continue;
        }
        // A lead byte at the very end of the text has no trail, and its own offset is returned.
        if (!IsLeadByte(lead) || at + 1 == in.size())
            return at;
        const auto trail = static_cast<unsigned char>(in[at + 1]);
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
            return at;
        const std::optional<std::uint32_t> euc = Look(static_cast<std::uint32_t>(lead) << 8 | trail, kFromShiftJis,
                                                      kArithmeticFromShiftJis, EucByArithmetic);
        if (!euc)
            return at;
        AppendCode(out, *euc);
        at += 2;
    }
    return npos;
}

std::size_t EucJpMsToShiftJis(std::string_view in, std::string& out)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(in[at]); };
    for (std::size_t at = 0; at < in.size();) {
        const unsigned char lead = byte(at);
        if (lead < 0x80) {
            out += in[at++];
            continue;
        }
        if (lead == 0x8E) { // half-width katakana
            if (at + 1 == in.size() || byte(at + 1) < 0xA1 || byte(at + 1) > 0xDF)
                return at;
            out += in[at + 1];
            at += 2;
            continue;
        }
        const std::size_t length = lead == 0x8F ? 3 : 2;
        if (lead != 0x8F && !IsEucByte(lead))
            return at;
        // The length is tested first, so that no byte past the end is read. With two bytes the
        // first IsEucByte call merely repeats the lead's test; with three it checks the byte after
        // 0x8F.
        if (in.size() - at < length || !IsEucByte(byte(at + length - 2)) || !IsEucByte(byte(at + length - 1)))
            return at;
        // Packs the bytes with the first one highest, the form the tables use: 0xA4 0xA2 becomes
        // 0xA4A2.
        std::uint32_t code = 0;
        for (std::size_t k = 0; k < length; ++k)
            code = code << 8 | byte(at + k);
        const std::optional<std::uint32_t> sjisCode =
            Look(code, kToShiftJis, kArithmeticToShiftJis, ShiftJisByArithmetic);
        if (!sjisCode)
            return at;
        AppendCode(out, *sjisCode);
        at += length;
    }
    return npos;
}

} // namespace sjis
