#pragma once
// The application profile: named sections of named values in the file
// "vitrine.ini" in the program folder, in the manner of a framework's
// INI-style profile calls.
//
// Section and key names are matched without regard to ASCII letter case.
// Values are Shift-JIS text up to the end of their line (carriage returns
// before the line feed belong to the line end). The file is written with the
// platform's line ends (platform/line_end.h) and read with either. Integers
// are written in decimal and read the way atoi reads them; byte strings are
// written as hexadecimal text. Every write replaces the file atomically, and a new file
// is readable by its owner only, since it holds the account password.

#include <string>
#include <vector>

std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& defaultValue = std::string());
int GetProfileInt(const std::string& section, const std::string& key, int defaultValue);
// False when the key is absent; an empty value gives true and no bytes. A value
// that is not hexadecimal text gives true and no bytes.
bool GetProfileBinary(const std::string& section, const std::string& key, std::vector<unsigned char>& bytes);

// False when the profile could not be written, a section or key name holds a
// line break, or a value holds a line feed or ends in a carriage return.
bool WriteProfileString(const std::string& section, const std::string& key, const std::string& value);
bool WriteProfileInt(const std::string& section, const std::string& key, int value);
bool WriteProfileBinary(const std::string& section, const std::string& key, const std::vector<unsigned char>& bytes);

// Several values written with one replacement of the file: a crash or a
// failed write leaves the profile with all of them or with none. Values are
// set in the order given, a later one for the same key winning.
class CProfileWriter {
public:
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInt(const std::string& section, const std::string& key, int value);
    void WriteBinary(const std::string& section, const std::string& key, const std::vector<unsigned char>& bytes);

    // False, writing nothing, when the profile could not be written or any
    // of the values could not (see WriteProfileString). Another program
    // writing the profile is waited for a moment; when it keeps it,
    // GetBusyHolder names that program.
    bool Commit();
    const std::string& GetBusyHolder() const { return m_strBusyHolder; }

private:
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<Entry> m_entries;
    bool m_bRefused = false;
    std::string m_strBusyHolder;
};

// The profile's full path.
std::string GetProfilePath();
