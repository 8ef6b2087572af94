#pragma once
// Runs the browser scripts of tests/browser (Node.js driving headless
// Chromium) from a C++ test, and says how they ended.

#include <optional>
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

// Looks at the Shift-JIS page in the file `pagePath` on a 1280-px desktop and
// a 375-px phone (shop_page_check.js): valid HTML, nothing serious for
// axe-core, nothing wider than the screen, `columns` product blocks side by
// side on the desktop and one on the phone, order buttons a finger can hit,
// no broken picture, pictures named as their products. Saves `name`-1280.png
// and `name`-375.png in ScreenshotFolder(). With `order`, a finger then taps
// that order button (from 0) on the phone. `orderButtons` selects the order
// buttons when they post to no cart. With `phoneView` the page must also show
// itself at a phone's width in a frame, as the template samples do.
BrowserRun LookAtShopPage(const std::string& pagePath, const std::string& name, int columns,
                          std::optional<int> order = std::nullopt, const std::string& orderButtons = "",
                          bool phoneView = false);
