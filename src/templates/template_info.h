#pragma once
// One template of the catalogue, identified by its number.

#include "templates/template_image.h"

#include <string>

class CTemplateInfo {
public:
    int m_nNumber = 0;           // from the descriptor's file name
    std::string m_strName;       // shown to the user
    std::string m_strImageFile;  // thumbnail, relative to the kind folder's img\ folder
    std::string m_strHtmlFile;   // HTML layout, relative to the kind folder
    std::string m_strSampleFile; // finished sample page, relative to the kind folder
    TemplateImage m_image;
};
