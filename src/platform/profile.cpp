#include "platform/profile.h"

#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_lock.h"
#include "platform/line_end.h"
#include "platform/program_folder.h"
#include "text/number.h"
#include "text/sjis.h"

#include <cerrno>
#include <optional>

namespace {

constexpr unsigned kOwnerOnly = 0600;

std::string TrimBlanks(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    const std::size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// The file as lines, kept as they were so that a write changes only its key.
class ProfileText {
public:
    static ProfileText Read()
    {
        ProfileText profile;
        std::string bytes;
        try {
            bytes = ReadWholeFile(GetProfilePath());
        } catch (const CFileException& e) {
            // No profile yet, or one that cannot be read: every key is absent.
            // Writing over one that exists but cannot be read would lose the
            // settings it holds.
            profile.m_bComplete = e.GetCause() == CFileException::openFailed && e.GetOsError() == ENOENT;
            return profile;
        }
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find('\n', start);
            if (end == std::string::npos)
                end = bytes.size();
            std::string line = bytes.substr(start, end - start);
            // Every carriage return before the line feed belongs to the line
            // end, whichever end the file was written with (the platform's
            // own, or the other's by a copy from elsewhere): a CR kept at the
            // end of a value would be read differently after the next write.
            while (!line.empty() && line.back() == '\r')
                line.pop_back();
            profile.m_lines.push_back(std::move(line));
            start = end + 1;
        }
        return profile;
    }

    std::optional<std::string> Get(const std::string& section, const std::string& key) const
    {
        std::optional<std::string> found;
        ForKeys(section, [&](std::size_t, const std::string& name, const std::string& value) {
            if (!found && sjis::EqualIgnoringCase(name, key))
                found = value;
        });
        return found;
    }

    void Set(const std::string& section, const std::string& key, const std::string& value)
    {
        std::optional<std::size_t> keyLine;
        std::string storedName;
        ForKeys(section, [&](std::size_t index, const std::string& name, const std::string&) {
            if (!keyLine && sjis::EqualIgnoringCase(name, key)) {
                keyLine = index;
                storedName = name;
            }
        });
        if (keyLine) {
            // The entry keeps the spelling it was written with.
            m_lines[*keyLine] = storedName + "=" + value;
            return;
        }
        const std::string line = key + "=" + value;
        if (std::optional<std::size_t> end = SectionEnd(section)) {
            m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(*end), line);
            return;
        }
        if (!m_lines.empty() && !m_lines.back().empty())
            m_lines.emplace_back();
        m_lines.push_back("[" + section + "]");
        m_lines.push_back(line);
    }

    // False when an existing file could not be read, so that these lines
    // are not all it holds.
    bool IsComplete() const { return m_bComplete; }

    bool Write() const
    {
        std::string bytes;
        for (const std::string& line : m_lines) {
            bytes += line;
            bytes += kNativeLineEnd;
        }
        try {
            return WriteFileAtomically(GetProfilePath(), bytes, kOwnerOnly);
        } catch (const CFileException&) {
            return false;
        }
    }

private:
    static std::optional<std::string> SectionName(const std::string& line)
    {
        const std::string trimmed = TrimBlanks(line);
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']')
            return TrimBlanks(trimmed.substr(1, trimmed.size() - 2));
        return std::nullopt;
    }

    template <typename Visit>
    void ForKeys(const std::string& section, Visit visit) const
    {
        bool inSection = false;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            const std::string& line = m_lines[i];
            if (std::optional<std::string> name = SectionName(line)) {
                inSection = sjis::EqualIgnoringCase(*name, section);
                continue;
            }
            if (!inSection || line.empty() || line[0] == ';' || line[0] == '#')
                continue;
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            visit(i, TrimBlanks(line.substr(0, eq)), line.substr(eq + 1));
        }
    }

    // The line index behind the last key line of the first such section.
    std::optional<std::size_t> SectionEnd(const std::string& section) const
    {
        std::optional<std::size_t> end;
        bool inSection = false;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            if (std::optional<std::string> name = SectionName(m_lines[i])) {
                if (inSection)
                    break;
                inSection = sjis::EqualIgnoringCase(*name, section);
                if (inSection)
                    end = i + 1;
                continue;
            }
            if (inSection && !TrimBlanks(m_lines[i]).empty())
                end = i + 1;
        }
        return end;
    }

    std::vector<std::string> m_lines;
    bool m_bComplete = true;
};

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string ToHex(const std::vector<unsigned char>& bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

bool WriteValue(const std::string& section, const std::string& key, const std::string& value)
{
    CProfileWriter writer;
    writer.WriteString(section, key, value);
    return writer.Commit();
}

} // namespace

void CProfileWriter::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    // A carriage return inside a value is kept as it was read; one at its end
    // would be taken for part of the line end.
    const bool valueBreaksLine = value.find('\n') != std::string::npos || (!value.empty() && value.back() == '\r');
    if (HasLineBreak(section) || HasLineBreak(key) || valueBreaksLine || key.find('=') != std::string::npos)
        m_bRefused = true;
    m_entries.push_back({section, key, value});
}

void CProfileWriter::WriteInt(const std::string& section, const std::string& key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void CProfileWriter::WriteBinary(const std::string& section, const std::string& key,
                                 const std::vector<unsigned char>& bytes)
{
    WriteString(section, key, ToHex(bytes));
}

bool CProfileWriter::Commit()
{
    m_strBusyHolder.clear();
    if (m_bRefused)
        return false;
    // Read, changed and written under the lock, so that two programs writing
    // different keys at once both keep theirs.
    CFileLock lock;
    if (lock.Acquire(GetProfilePath()) == CFileLock::Outcome::heldByOther) {
        m_strBusyHolder = lock.GetHolder().empty() ? std::string("?") : lock.GetHolder();
        return false;
    }
    ProfileText profile = ProfileText::Read();
    if (!profile.IsComplete())
        return false;
    for (const Entry& entry : m_entries)
        profile.Set(entry.section, entry.key, entry.value);
    return profile.Write();
}

std::string GetProfilePath()
{
    return GetProgramFolder() + "vitrine.ini";
}

std::string GetProfileString(const std::string& section, const std::string& key, const std::string& defaultValue)
{
    return ProfileText::Read().Get(section, key).value_or(defaultValue);
}

int GetProfileInt(const std::string& section, const std::string& key, int defaultValue)
{
    const std::optional<std::string> value = ProfileText::Read().Get(section, key);
    return value ? sjis::ToInt32(*value) : defaultValue;
}

bool GetProfileBinary(const std::string& section, const std::string& key, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    const std::optional<std::string> value = ProfileText::Read().Get(section, key);
    if (!value)
        return false;
    const std::string hex = TrimBlanks(*value);
    if (hex.size() % 2 != 0)
        return true;
    std::vector<unsigned char> decoded;
    decoded.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return true;
        decoded.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    bytes = std::move(decoded);
    return true;
}

bool WriteProfileString(const std::string& section, const std::string& key, const std::string& value)
{
    return WriteValue(section, key, value);
}

bool WriteProfileInt(const std::string& section, const std::string& key, int value)
{
    return WriteValue(section, key, std::to_string(value));
}

bool WriteProfileBinary(const std::string& section, const std::string& key, const std::vector<unsigned char>& bytes)
{
    return WriteValue(section, key, ToHex(bytes));
}
