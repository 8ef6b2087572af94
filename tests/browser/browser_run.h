#pragma once
// Runs the browser scripts of tests/browser (Node.js driving headless
// Chromium) from a C++ test, and says how they ended.

#include <string>
#include <vector>

struct BrowserRun {
    int exitCode = -1;
    std::string output; // what the script printed, standard error included

    bool Passed() const { return exitCode == 0; }
};

// Where the browser tests save their screenshots: <build>/screenshots.
std::string ScreenshotFolder();

// The file:// URL of an absolute path.
std::string FileUrl(const std::string& path);

// Runs `script` (a file name in tests/browser) with `args`; gives up and
// stops it after `timeoutSeconds`.
BrowserRun RunBrowserScript(const std::string& script, const std::vector<std::string>& args, int timeoutSeconds = 240);

// Opens `pageUrl` and presses each of its `orders` order buttons in turn,
// saving `name`-page.png and `name`-cart-K.png in ScreenshotFolder(). The
// output holds one line of cart rows per order; a failure names its step.
BrowserRun OrderEveryProduct(const std::string& pageUrl, int orders, const std::string& name);
