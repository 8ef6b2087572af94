/*
 * Writes a small template set into a test's folder, deriving the file names from the template's
 * number and the subfolder from its kind.
 */
#include "support/template_files.h"

#include "support/test_pictures.h"

std::string TemplateDescriptor(const std::string& name, const std::string& image, const std::string& html,
                               const std::string& sample)
{
    // The values go in unescaped, so a `&` or `<` in one would break the XML.
    return "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<Template>\r\n<TemplateName>" + name +
           "</TemplateName>\r\n<TemplateImg>" + image + "</TemplateImg>\r\n<TemplateHTML>" + html +
           "</TemplateHTML>\r\n<SampleHTML>" + sample + "</SampleHTML>\r\n</Template>\r\n";
}

void WriteTestTemplate(const TempFolder& folder, const TestTemplate& t)
{
    const std::string n = std::to_string(t.number);
    const std::string kindFolder = "template/" + t.kind + "/";
    folder.Write(kindFolder + n + ".xml",
                 TemplateDescriptor(t.name, "t" + n + ".bmp", "t" + n + ".html", "s" + n + ".html"));
    // The descriptor names the thumbnail without the "img/" it is stored under.
    folder.Write(kindFolder + "img/t" + n + ".bmp", OneColourBmp(t.thumbnailSize, t.thumbnailSize, 0, 90, 160));
    folder.Write(kindFolder + "t" + n + ".html", t.html);
}
