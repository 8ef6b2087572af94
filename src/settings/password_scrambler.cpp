#include "settings/password_scrambler.h"

#include <algorithm>

#ifndef VITRINE_SCRAMBLE_KEY
#error "VITRINE_SCRAMBLE_KEY must be defined by the build"
#endif

namespace {
constexpr std::size_t kMaxStoredLength = 127;
}

CPasswordScrambler::CPasswordScrambler(const std::string& keyWord) : m_keyWord(keyWord)
{
}

const std::string& CPasswordScrambler::BuiltInKeyWord()
{
    static const std::string keyWord = VITRINE_SCRAMBLE_KEY;
    return keyWord;
}

void CPasswordScrambler::ExchangeHalves(unsigned char* block) const
{
    const std::size_t half = m_keyWord.size() / 2;
    for (std::size_t i = 0; i < half; ++i)
        std::swap(block[i], block[i + half]);
}

std::vector<unsigned char> CPasswordScrambler::PrepareKey() const
{
    const std::size_t n = m_keyWord.size();
    std::vector<unsigned char> key(m_keyWord.begin(), m_keyWord.end());
    ExchangeHalves(key.data());
    for (std::size_t i = 0; i < n; ++i)
        key[i] ^= static_cast<unsigned char>(m_keyWord[i]);
    key.push_back(0);
    return key;
}

std::size_t CPasswordScrambler::GetPaddedLength(std::size_t length) const
{
    const std::size_t n = m_keyWord.size();
    return (length + n - 1) / n * n;
}

std::vector<unsigned char> CPasswordScrambler::Scramble(const std::string& password) const
{
    const std::size_t n = m_keyWord.size();
    std::vector<unsigned char> chain = PrepareKey();
    std::vector<unsigned char> stored(1 + GetPaddedLength(password.size()), 0);
    std::copy(password.begin(), password.end(), stored.begin() + 1);
    for (std::size_t offset = 1; offset < stored.size(); offset += n) {
        unsigned char* block = stored.data() + offset;
        ExchangeHalves(block);
        for (std::size_t i = 0; i < n; ++i)
            block[i] ^= chain[i];
        std::copy(block, block + n, chain.begin());
    }
    stored[0] = static_cast<unsigned char>(password.size());
    return stored;
}

std::string CPasswordScrambler::Unscramble(const std::vector<unsigned char>& stored) const
{
    if (stored.empty())
        return {};
    const std::size_t n = m_keyWord.size();
    const std::size_t length = stored[0];
    const std::size_t padded = GetPaddedLength(length);
    if (length > kMaxStoredLength || stored.size() < 1 + padded)
        return {};
    std::vector<unsigned char> chain = PrepareKey();
    std::vector<unsigned char> work(stored.begin() + 1, stored.begin() + 1 + static_cast<std::ptrdiff_t>(padded));
    std::vector<unsigned char> scrambled(n);
    for (std::size_t offset = 0; offset < padded; offset += n) {
        unsigned char* block = work.data() + offset;
        std::copy(block, block + n, scrambled.begin());
        for (std::size_t i = 0; i < n; ++i)
            block[i] ^= chain[i];
        ExchangeHalves(block);
        std::copy(scrambled.begin(), scrambled.end(), chain.begin());
    }
    return std::string(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(length));
}
