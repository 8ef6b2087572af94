// The converter on iconv.

#include "text/converter.h"

#include "text/sjis.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <memory>
#include <string>
#include <vector>

namespace sjis {
namespace {

iconv_t Descriptor(void* cd)
{
    return static_cast<iconv_t>(cd);
}

} // namespace

CConverter::CConverter(const char* to, const char* from) : m_cd(iconv_open(to, from))
{
    // iconv_open signals failure with the value -1, not with null, so a null test would miss it.
    if (Descriptor(m_cd) == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "iconv cannot convert from %s to %s\n", from, to);
        std::abort();
    }
}

CConverter::~CConverter()
{
    iconv_close(Descriptor(m_cd));
}

std::size_t CConverter::Convert(std::string_view in, std::string& out)
{
    const iconv_t cd = Descriptor(m_cd);
    // The descriptor is reused, so it goes back to its initial state first; a call that stopped at
    // a bad sequence could otherwise affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[4096];
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Kept even when iconv failed: `out` must hold everything ahead of the returned offset.
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        // E2BIG only means the buffer is full. iconv has advanced src and srcLeft, so the next
        // pass goes on from there: 10,000 bytes of ASCII to UTF-8 take passes of 4096, 4096 and
        // 1808.
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: a bad or incomplete sequence at src.
        return static_cast<std::size_t>(src - in.data());
    }
    // A null input makes iconv write whatever closing sequence a stateful target encoding needs.
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    return npos;
}

bool CanConvert(const char* to, const char* from)
{
    const iconv_t probe = iconv_open(to, from);
    if (probe == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(probe);
    return true;
}

CConverter& ConverterOnThisThread(const char* to, const char* from)
{
    struct Entry {
        std::string to;
        std::string from;
        std::unique_ptr<CConverter> converter;
    };
    // A descriptor keeps state between calls, so each thread has its own.
    // A handful of pairs at most: a list is the quickest lookup.
    thread_local std::vector<Entry> converters;
    for (Entry& entry : converters) {
        if (entry.to == to && entry.from == from)
            return *entry.converter;
    }
    // The list may move its entries as it grows, but each converter stays at its own heap address,
    // so references returned earlier remain good until the thread ends.
    converters.push_back({to, from, std::make_unique<CConverter>(to, from)});
    return *converters.back().converter;
}

} // namespace sjis
