#include "text/char_class.h"

int ClassifyChar(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return CHARCLASS_DIGIT;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return CHARCLASS_LETTER;
    if (c == ',' || c == '.' || c == '_' || c == '-')
        return CHARCLASS_CODE_SYMBOL;
    // What is left of printable ASCII (0x21 to 0x7E) is the other symbols; the
    // blank, DEL, control bytes and every byte from 0x80 up are in no class.
    if (c >= 0x21 && c <= 0x7E)
        return CHARCLASS_OTHER_SYMBOL;
    return 0;
}

bool CheckCharClass(const std::string& text, int mask)
{
    for (const char c : text)
        if ((ClassifyChar(static_cast<unsigned char>(c)) & mask) == 0)
            return false;
    return true;
}
