// Unscrambling any stored bytes, and scrambling any password the profile can
// hold: the stored form always gives the password back.

#include "fuzz_check.h"

#include "settings/password_scrambler.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CPasswordScrambler scrambler;
    const std::vector<unsigned char> stored(data, data + size);
    const std::string password = scrambler.Unscramble(stored);
    FUZZ_CHECK(password.size() <= 127);
    FUZZ_CHECK(password.size() + 1 <= stored.size() || password.empty());

    // The input as a password of its own.
    const std::string typed = InputText(data, size < 127 ? size : 127);
    const std::vector<unsigned char> scrambled = scrambler.Scramble(typed);
    FUZZ_CHECK(scrambled.size() == 1 + scrambler.GetPaddedLength(typed.size()));
    FUZZ_CHECK(scrambler.Unscramble(scrambled) == typed);
    return 0;
}
