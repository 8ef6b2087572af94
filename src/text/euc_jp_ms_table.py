#!/usr/bin/env python3
"""Writes euc_jp_ms_table.inc: where code page 932 and EUC-JP (Microsoft's
variant, as glibc's iconv names it "EUC-JP-MS") meet, as this machine's iconv
converts between them.

Most two-byte characters convert by arithmetic on their row and cell (the JIS
X 0208 rows, and the user-defined rows); the table holds the ranges of codes
where that arithmetic is what iconv does, and every other code that converts,
with its form. The NEC-selected and IBM extensions, and the NEC row 13
characters that duplicate JIS X 0208 ones, are such codes.

Run it on a glibc machine after changing the arithmetic in euc_jp_ms.cpp
(the same rules stand below) and commit what it writes:

    python3 src/text/euc_jp_ms_table.py > src/text/euc_jp_ms_table.inc

The test EucJpMs.* compares the converter with iconv over every code, so a
table that no longer matches the host's iconv is caught there.
"""

import ctypes
import ctypes.util
import sys

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
FAILED = ctypes.c_size_t(-1).value


def converter(to, source):
    cd = libc.iconv_open(to, source)
    if cd == FAILED or cd is None:
        sys.exit("iconv cannot convert from %s to %s" % (source.decode(), to.decode()))

    def convert(data):
        libc.iconv(cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(16)
        src = ctypes.c_char_p(ctypes.addressof(inbuf))
        src_left = ctypes.c_size_t(len(data))
        dst = ctypes.c_char_p(ctypes.addressof(outbuf))
        dst_left = ctypes.c_size_t(16)
        if libc.iconv(cd, ctypes.byref(src), ctypes.byref(src_left), ctypes.byref(dst), ctypes.byref(dst_left)) == FAILED:
            return None
        libc.iconv(cd, None, None, ctypes.byref(dst), ctypes.byref(dst_left))
        return int.from_bytes(outbuf.raw[:16 - dst_left.value], "big")

    return convert


def is_lead(b):
    return 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC


def is_trail(b):
    return 0x40 <= b <= 0xFC and b != 0x7F


# The arithmetic, as euc_jp_ms.cpp does it.
def sjis_row_cell(code):
    lead, trail = code >> 8, code & 0xFF
    pair = lead - 0x81 if lead <= 0x9F else lead - 0xC1
    if trail >= 0x9F:
        return 2 * pair + 2, trail - 0x9E
    return 2 * pair + 1, trail - 0x3F if trail <= 0x7E else trail - 0x40


def sjis_of(row, cell):
    pair = (row - 1) // 2
    lead = pair + 0x81 if pair <= 0x1E else pair + 0xC1
    if row % 2 == 0:
        return lead << 8 | (cell + 0x9E)
    trail = cell + 0x3F
    return lead << 8 | (trail + 1 if trail >= 0x7F else trail)


def euc_by_arithmetic(code):
    row, cell = sjis_row_cell(code)
    if row <= 84:
        return (row + 0xA0) << 8 | (cell + 0xA0)
    if 95 <= row <= 104:
        return (row - 10 + 0xA0) << 8 | (cell + 0xA0)
    if 105 <= row <= 114:
        return 0x8F0000 | (row - 20 + 0xA0) << 8 | (cell + 0xA0)
    return None


def sjis_by_arithmetic(code):
    if code > 0xFFFF:
        row, cell = (code >> 8 & 0xFF) - 0xA0, (code & 0xFF) - 0xA0
        return sjis_of(row + 20, cell) if row >= 85 else None
    row, cell = (code >> 8) - 0xA0, (code & 0xFF) - 0xA0
    return sjis_of(row if row <= 84 else row + 10, cell)


def table(codes, convert, by_arithmetic):
    """The ranges where iconv does the arithmetic, and the other codes that
    convert. A code listed on its own, or one neither converts, may lie inside
    a range; one that iconv refuses and the arithmetic would convert may not."""
    ranges, pairs = [], []
    start = last = None
    for code in codes:
        actual, computed = convert(code), by_arithmetic(code)
        if actual is not None and actual != computed:
            pairs.append((code, actual))
            continue
        if actual is None and computed is None:
            continue
        if actual is None:
            if start is not None:
                ranges.append((start, last))
            start = None
            continue
        if start is None:
            start = code
        last = code
    if start is not None:
        ranges.append((start, last))
    return ranges, pairs


def sjis_codes():
    return [lead << 8 | trail for lead in range(0x81, 0x100) if is_lead(lead) for trail in range(0x40, 0xFD)
            if is_trail(trail)]


def euc_codes():
    two = [lead << 8 | trail for lead in range(0xA1, 0xFF) for trail in range(0xA1, 0xFF)]
    return two + [0x8F0000 | code for code in two]


def emit(name, comment, rows, width_from, width_to):
    print("// " + comment)
    print("inline constexpr %s[] = {" % name)
    line = " "
    for a, b in rows:
        item = " {0x%0*X, 0x%0*X}," % (width_from, a, width_to, b)
        if len(line) + len(item) > 118:
            print(line)
            line = " "
        line += item
    print(line)
    print("};")
    print()


def main():
    to_euc = converter(b"EUC-JP-MS", b"CP932")
    to_sjis = converter(b"CP932", b"EUC-JP-MS")
    euc_bytes = lambda code: code.to_bytes(3 if code > 0xFFFF else 2, "big")
    from_ranges, from_pairs = table(sjis_codes(), lambda c: to_euc(c.to_bytes(2, "big")), euc_by_arithmetic)
    to_ranges, to_pairs = table(euc_codes(), lambda c: to_sjis(euc_bytes(c)), sjis_by_arithmetic)
    print("// Written by euc_jp_ms_table.py from glibc's iconv (CP932 and EUC-JP-MS); do not edit.")
    print("// Included by euc_jp_ms.cpp alone.")
    print()
    emit("CodeRange kArithmeticFromShiftJis",
         "Shift-JIS codes, first and last, between which every code converts by arithmetic or not at all.",
         from_ranges, 4, 4)
    emit("CodePair kFromShiftJis", "Every other Shift-JIS code that converts, with its EUC-JP form.", from_pairs, 4, 4)
    emit("CodeRange kArithmeticToShiftJis",
         "EUC-JP codes (0x8F and two bytes as one number), first and last, between which every code converts by "
         "arithmetic or not at all.",
         to_ranges, 4, 4)
    emit("CodePair kToShiftJis", "Every other EUC-JP code that converts, with its Shift-JIS form.", to_pairs, 4, 4)


main()
