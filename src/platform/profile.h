#pragma once
// The application profile: named sections of named values in the file
// "vitrine.ini" in the program folder, in the manner of a framework's
// INI-style profile calls.
//
// Section and key names are matched without regard to ASCII letter case.
// Values are Shift-JIS text up to the end of their line; integers are written
// in decimal and read the way atoi reads them; byte strings are written as
// hexadecimal text. Every write replaces the file atomically, and a new file
// is readable by its owner only, since it holds the account password.

#include <string>
#include <vector>

std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& defaultValue = std::string());
int GetProfileInt(const std::string& section, const std::string& key, int defaultValue);
// False when the key is absent; an empty value gives true and no bytes. A value
// that is not hexadecimal text gives true and no bytes.
bool GetProfileBinary(const std::string& section, const std::string& key, std::vector<unsigned char>& bytes);

// False when the profile could not be written, or a text holds a line break.
bool WriteProfileString(const std::string& section, const std::string& key, const std::string& value);
bool WriteProfileInt(const std::string& section, const std::string& key, int value);
bool WriteProfileBinary(const std::string& section, const std::string& key, const std::vector<unsigned char>& bytes);

// The profile's full path.
std::string GetProfilePath();
