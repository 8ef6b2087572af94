#pragma once
// The program's one converter between Shift-JIS and the other encodings it
// meets, over iconv. Used inside the text layer only; the rest of the program
// converts through encoding.h and page_encoding.h.

#include <cstddef>
#include <string>
#include <string_view>

namespace sjis {

class CConverter {
public:
    // Aborts when iconv does not know the pair: the names are ours, fixed.
    CConverter(const char* to, const char* from);
    ~CConverter();
    CConverter(const CConverter&) = delete;
    CConverter& operator=(const CConverter&) = delete;

    // Appends `in`, converted, to `out`, up to the first sequence that is
    // invalid in the source encoding or has no form in the target. Returns
    // the offset in `in` where that sequence begins, or npos when the whole
    // text was converted.
    std::size_t Convert(std::string_view in, std::string& out);

    // Appends `in`, converted, to `out`, with `replacement` in place of each
    // byte that cannot be converted.
    void ConvertReplacing(std::string_view in, std::string& out, std::string_view replacement);

private:
    void* m_cd; // iconv_t, kept out of this header
};

// True when the pair is known (as a name from the locale may not be). A
// target name ending in "//TRANSLIT" writes look-alikes, or "?", for what the
// target lacks.
bool CanConvert(const char* to, const char* from);

// A converter of one pair that this thread may use: with iconv one per thread,
// a conversion descriptor keeping state between calls (the test programs'
// servers convert on several threads); on Windows one for every thread, the
// code page calls keeping none. Names as iconv knows them.
CConverter& ConverterOnThisThread(const char* to, const char* from);

} // namespace sjis
