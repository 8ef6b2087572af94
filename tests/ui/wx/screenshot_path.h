#pragma once
// Where the real-window tests save their screenshots: <build>/screenshots.

#include <filesystem>
#include <string>

// The path of the screenshot `name`.png; its folder is made when missing.
inline std::string ScreenshotPath(const std::string& name)
{
    std::filesystem::create_directories(VITRINE_SCREENSHOT_DIR);
    return std::string(VITRINE_SCREENSHOT_DIR) + "/" + name + ".png";
}
