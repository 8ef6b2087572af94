#pragma once
// Shift-JIS (code page 932) to and from EUC-JP as Microsoft's variant has it
// (iconv's "EUC-JP-MS"): the NEC row 13 characters ("①", "㈱", "№") in row
// 13, the NEC-selected and IBM extensions where JIS X 0212 has them (or in
// rows 83 and 84 of its plane), the user-defined characters in rows 85 to 94
// of both planes. Exactly what glibc's iconv converts, with no help from the
// platform: Windows' code page 20932 lacks most of these, and this converter
// stands in for it there.

#include <cstddef>
#include <string>
#include <string_view>

namespace sjis {

// Append `in`, converted, to `out` up to the first character that is invalid
// or has no form in the other encoding; return the offset where it begins, or
// npos when all of `in` was converted.
std::size_t ShiftJisToEucJpMs(std::string_view in, std::string& out);
std::size_t EucJpMsToShiftJis(std::string_view in, std::string& out);

} // namespace sjis
