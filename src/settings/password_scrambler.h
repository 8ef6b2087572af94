#pragma once
// Reversible scrambling of the stored account password with a fixed key word
// and chained blocks, so that the profile never holds it as plain text. This
// is not a cipher with a user key: whoever has the key word can read it back.
//
// Stored form: one length byte m, then m bytes of password padded with zero
// bytes to a whole number of blocks (a block is as long as the key word), each
// block scrambled and chained to the one before.

#include <string>
#include <vector>

class CPasswordScrambler {
public:
    // `keyWord` must outlive the scrambler; its length is the block length.
    explicit CPasswordScrambler(const std::string& keyWord = BuiltInKeyWord());
    virtual ~CPasswordScrambler() = default;

    // The prepared key: the key word with its halves exchanged, XORed with the
    // key word; followed by a zero byte.
    std::vector<unsigned char> PrepareKey() const;

    // The stored form of `password` (1 + GetPaddedLength bytes).
    std::vector<unsigned char> Scramble(const std::string& password) const;

    // The password of a stored form. Data shorter than its length byte
    // promises, or whose length byte is above 127, gives an empty password.
    std::string Unscramble(const std::vector<unsigned char>& stored) const;

    // `length` rounded up to a whole number of blocks.
    std::size_t GetPaddedLength(std::size_t length) const;

    // The key word the program was built with.
    static const std::string& BuiltInKeyWord();

private:
    void ExchangeHalves(unsigned char* block) const;

    const std::string& m_keyWord;
};
