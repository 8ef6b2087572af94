#include "templates/template_set.h"

#include "platform/case_blind_path.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "platform/program_folder.h"
#include "text/number.h"
#include "text/sjis.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

// The system error numbers that the template selection shows when a kind
// folder cannot be searched; shop owners and support know them by number.
constexpr int kErrorFileNotFound = 2; // the folder holds no descriptor
constexpr int kErrorPathNotFound = 3; // the folder is missing
constexpr int kErrorAccessDenied = 5; // the folder may not be read

struct FolderEntry {
    std::string name; // Shift-JIS
    bool isDirectory;
};

bool EndsWithXml(const std::string& name)
{
    constexpr std::string_view suffix = ".xml";
    return name.size() >= suffix.size() &&
           sjis::EqualIgnoringCase(std::string_view(name).substr(name.size() - suffix.size()), suffix);
}

// The entries matching "*.xml", by name (the order a Windows file system
// lists them in), or the error number when the folder cannot be searched.
std::vector<FolderEntry> ListDescriptors(const std::string& folder, int& error)
{
    namespace fs = std::filesystem;
    error = 0;
    const fs::path native(path::NativePath(folder));
    std::error_code ec;
    if (!fs::is_directory(native, ec)) {
        error = kErrorPathNotFound;
        return {};
    }
    std::vector<FolderEntry> entries;
    fs::directory_iterator it(native, ec);
    if (ec) {
        error = ec == std::errc::permission_denied ? kErrorAccessDenied : kErrorPathNotFound;
        return {};
    }
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // A name that Shift-JIS cannot spell cannot be named by the program either.
        const std::optional<std::string> name = path::ProgramText(it->path().filename().string());
        if (!name || !EndsWithXml(*name))
            continue;
        std::error_code typeError;
        entries.push_back({*name, it->is_directory(typeError)});
    }
    if (entries.empty())
        error = kErrorFileNotFound;
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

// The content of a regular file; nothing when there is none to open.
std::optional<std::string> ReadIfFile(const std::string& sjisPath)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path::NativePath(sjisPath)), ec))
        return std::nullopt;
    CFile file;
    if (!file.Open(sjisPath, CFile::modeRead))
        return std::nullopt;
    return file.ReadAll();
}

struct DescriptorElement {
    std::string_view open;
    std::string_view close;
    std::string CTemplateInfo::*field;
};

// In the order the elements must appear.
constexpr DescriptorElement kElements[] = {
    {"<TemplateName>", "</TemplateName>", &CTemplateInfo::m_strName},
    {"<TemplateImg>", "</TemplateImg>", &CTemplateInfo::m_strImageFile},
    {"<TemplateHTML>", "</TemplateHTML>", &CTemplateInfo::m_strHtmlFile},
    {"<SampleHTML>", "</SampleHTML>", &CTemplateInfo::m_strSampleFile},
};

std::string From(const std::string& text, std::size_t pos)
{
    return pos < text.size() ? text.substr(pos) : std::string();
}

int IndexOfNumber(const std::vector<CTemplateInfo>& list, int number)
{
    const auto it =
        std::find_if(list.begin(), list.end(), [number](const CTemplateInfo& t) { return t.m_nNumber == number; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::string ReadLayout(const std::vector<CTemplateInfo>& list, const char* kindFolder, int number)
{
    const int index = IndexOfNumber(list, number);
    if (index < 0)
        return std::string();
    const std::string& htmlFile = list[static_cast<std::size_t>(index)].m_strHtmlFile;
    const std::string path = ResolvePathIgnoringCase(GetProgramFolder() + kindFolder + htmlFile);
    CFile file;
    if (htmlFile.empty() || !IsRegularFile(path) || !file.Open(path, CFile::modeRead))
        return std::string();
    std::string text = file.ReadAll();
    text.erase(std::min(text.find('\0'), text.size()));
    return text;
}

} // namespace

void CTemplateSet::LoadAll()
{
    const std::string programFolder = GetProgramFolder();
    LoadFolder(programFolder + kProductTemplateFolder, m_productTemplates);
    LoadFolder(programFolder + kPageTemplateFolder, m_pageTemplates);
}

bool CTemplateSet::LoadFolder(const std::string& kindFolder, std::vector<CTemplateInfo>& list)
{
    int error = 0;
    const std::vector<FolderEntry> entries = ListDescriptors(ResolvePathIgnoringCase(kindFolder), error);
    if (error != 0) {
        ShowMessage(sjis::FormatInt(error));
        return false;
    }
    for (const FolderEntry& entry : entries) {
        if (entry.isDirectory)
            continue;
        CTemplateInfo info = ReadTemplateFile(kindFolder, entry.name);
        // Behind every record of the same number: equal numbers keep the
        // order in which the folder listed them.
        const int number = info.m_nNumber;
        const auto before =
            std::find_if(list.begin(), list.end(), [number](const CTemplateInfo& t) { return t.m_nNumber > number; });
        list.insert(before, std::move(info));
    }
    return true;
}

CTemplateInfo CTemplateSet::ReadTemplateFile(const std::string& kindFolder, const std::string& fileName)
{
    CTemplateInfo info;
    info.m_nNumber = sjis::ToInt32(std::string_view(fileName).substr(0, fileName.find('.')));

    // The values are cut out by plain search, not parsed. Each opening text is
    // searched from just behind the previous one; a missing opening text
    // drops as many bytes as it is long less one, and a missing closing text
    // gives an empty value.
    std::string remaining = ReadIfFile(ResolvePathIgnoringCase(kindFolder + fileName)).value_or(std::string());
    for (const DescriptorElement& element : kElements) {
        const std::size_t at = sjis::Find(remaining, element.open);
        remaining = From(remaining, at == sjis::npos ? element.open.size() - 1 : at + element.open.size());
        const std::size_t end = sjis::Find(remaining, element.close);
        info.*element.field = end == sjis::npos ? std::string() : remaining.substr(0, end);
    }

    info.m_image = LoadTemplateImage(kindFolder + "img\\" + info.m_strImageFile);
    return info;
}

TemplateImage CTemplateSet::LoadTemplateImage(const std::string& path)
{
    TemplateImage image;
    const std::optional<std::string> bytes = ReadIfFile(ResolvePathIgnoringCase(path));
    if (!bytes || bytes->empty())
        return image;
    image.m_bytes.assign(bytes->begin(), bytes->end());
    constexpr std::size_t kFileHeaderSize = 14;
    image.m_nInfoOffset = kFileHeaderSize;
    if (image.m_bytes.size() >= kFileHeaderSize) {
        const unsigned char* offBits = image.m_bytes.data() + 10; // bfOffBits, little-endian
        image.m_nBitsOffset = static_cast<std::size_t>(offBits[0]) | static_cast<std::size_t>(offBits[1]) << 8 |
                              static_cast<std::size_t>(offBits[2]) << 16 | static_cast<std::size_t>(offBits[3]) << 24;
    }
    return image;
}

int CTemplateSet::FindProductTemplate(int number) const
{
    return IndexOfNumber(m_productTemplates, number);
}

int CTemplateSet::FindPageTemplate(int number) const
{
    return IndexOfNumber(m_pageTemplates, number);
}

std::string CTemplateSet::ReadProductLayout(int number) const
{
    return ReadLayout(m_productTemplates, kProductTemplateFolder, number);
}

std::string CTemplateSet::ReadPageLayout(int number) const
{
    return ReadLayout(m_pageTemplates, kPageTemplateFolder, number);
}
