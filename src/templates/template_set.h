#pragma once
// The template catalogue: the product layouts and page layouts found in the
// kind folders beside the program, each list in ascending order of number.
// Each user makes a fresh set and loads it; nothing is cached.

#include "templates/template_info.h"

#include <string>
#include <vector>

// The kind folders, relative to the program folder, as the program writes them.
inline constexpr const char* kProductTemplateFolder = "template\\product\\";
inline constexpr const char* kPageTemplateFolder = "template\\page\\";

class CTemplateSet {
public:
    // Fills both lists, the product layouts first. A kind folder that is
    // missing or holds no descriptor shows the system error number and leaves
    // that list empty.
    void LoadAll();

    // Inserts every descriptor ("*.xml") of `kindFolder` into `list` in
    // catalogue order; true when the folder could be searched.
    bool LoadFolder(const std::string& kindFolder, std::vector<CTemplateInfo>& list);

    // One descriptor and its thumbnail. A file that cannot be read counts as
    // empty; a thumbnail that cannot be read leaves the image empty.
    CTemplateInfo ReadTemplateFile(const std::string& kindFolder, const std::string& fileName);

    // A BMP file read whole; empty when it cannot be read.
    TemplateImage LoadTemplateImage(const std::string& path);

    int GetProductTemplateCount() const { return static_cast<int>(m_productTemplates.size()); }
    CTemplateInfo GetProductTemplate(int index) const { return m_productTemplates.at(static_cast<std::size_t>(index)); }
    int GetPageTemplateCount() const { return static_cast<int>(m_pageTemplates.size()); }
    CTemplateInfo GetPageTemplate(int index) const { return m_pageTemplates.at(static_cast<std::size_t>(index)); }

    // The index of the first template, in catalogue order, that carries
    // `number`; -1 when none does.
    int FindProductTemplate(int number) const;
    int FindPageTemplate(int number) const;

    // The HTML layout of the first template carrying `number`, read whole
    // from its kind folder, as text up to its first NUL byte; empty when no
    // template carries the number or its file cannot be read.
    std::string ReadProductLayout(int number) const;
    std::string ReadPageLayout(int number) const;

    std::vector<CTemplateInfo> m_productTemplates;
    std::vector<CTemplateInfo> m_pageTemplates;
};
