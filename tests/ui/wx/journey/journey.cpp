#include "journey.h"

#include "app/log_dialog.h"
#include "app/plugin_app.h"
#include "resources/resource_ids.h"
#include "text/encoding.h"
#include "ui/wx/wx_test_hooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// How often a step looks for its window, and how long it waits for it: the
// program reads files and starts processes in between, on a slow machine.
constexpr int kPollMs = 100;
constexpr int kWaitLimitMs = 30000;
// Time for what a step did to reach the screen before the next one looks.
constexpr int kSettleMs = 250;
// How long a step may take to look at its window.
constexpr int kLookLimitMs = 15000;
// The theme fades a control in when it is enabled or ticked.
constexpr int kThemeFadeMs = 450;

int FailureCount()
{
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        if (result->GetTestPartResult(i).failed())
            ++failures;
    return failures;
}

CLogDialog* LogWindow()
{
    CPluginApp* app = GetPluginApp();
    return app ? app->m_pLogDialog : nullptr;
}

bool LogIsDone()
{
    CLogDialog* log = LogWindow();
    if (!log || !log->Window() || !log->IsWindowVisible())
        return false;
    const std::string text = sjis::ToUtf8(log->GetDlgItemText(IDC_LOG_TEXT));
    const std::string last = "「OK」をクリックして画面を閉じてください。\r\n";
    return text.size() >= last.size() && text.find(last, text.size() - last.size() - 2) != std::string::npos;
}

// The folder browser is the system's window, which the toolkit cannot draw:
// the virtual screen is read off the X server, the browser on top.
bool SaveFolderBrowserScreenshot(const std::string& pngPath)
{
    const std::string command = "import -window root '" + pngPath + "'";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(pngPath);
}

std::string ScreenshotFolder()
{
    std::filesystem::create_directories(VITRINE_SCREENSHOT_DIR);
    return VITRINE_SCREENSHOT_DIR;
}

} // namespace

Awaited DialogOf(int dialogId)
{
    return {Awaited::dialog, dialogId, {}};
}

Awaited MessageBoxSaying(const std::string& textUtf8)
{
    return {Awaited::messageBox, 0, textUtf8};
}

Awaited FolderBrowser()
{
    return {Awaited::folderBrowser, 0, {}};
}

Awaited LogWindowDone()
{
    return {Awaited::logWindow, 0, {}};
}

Journey::Journey(std::string name) : m_strName(std::move(name)), m_nWaitLimitMs(kWaitLimitMs)
{
    // What is left of an earlier walk would pass for steps of this one.
    const std::string prefix = "journey-" + m_strName + "-";
    for (const auto& entry : std::filesystem::directory_iterator(ScreenshotFolder()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            std::filesystem::remove(entry.path());
}

void Journey::Step(const std::string& title, const Awaited& awaited, const std::string& shot, const Look& look,
                   const Act& act)
{
    m_steps.push_back({title, awaited, shot, look, act});
}

std::string Journey::NextShotName(const std::string& shot)
{
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ++m_nShot);
    return "journey-" + m_strName + "-" + number + "-" + shot;
}

std::string Journey::NextShotPath(const std::string& shot)
{
    return ScreenshotFolder() + "/" + NextShotName(shot) + ".png";
}

bool Journey::Walk(const std::function<void()>& run)
{
    if (Failed())
        return false;
    m_nDone = 0;
    m_bWalking = true;
    if (!m_steps.empty())
        WxCallLater(kSettleMs, [this] { Poll(0, 0); });
    run();
    m_bWalking = false;
    if (!Failed() && m_nDone < m_steps.size())
        Fail(m_steps[m_nDone].title, "the program ended before this step");
    m_steps.clear();
    WxProcessEventsFor(50); // lets closed windows go
    return !Failed();
}

bool Journey::Outside(const std::string& title, const std::function<void()>& what)
{
    if (Failed())
        return false;
    const int before = FailureCount();
    what();
    if (FailureCount() > before)
        Fail(title, "see the failures above");
    return !Failed();
}

IDialogWindow* Journey::WindowFor(const Awaited& awaited) const
{
    // A message box or the folder browser above the program's dialogs hides
    // them from the user: a dialog step waits until it is gone.
    const bool boxOpen = !WxMessageBoxTextUtf8().empty() || !WxFolderBrowserTitleUtf8().empty();
    IDialogWindow* top = WxTopModalWindow();
    switch (awaited.kind) {
    case Awaited::dialog:
        return !boxOpen && top && WxDialogTemplateId(top) == awaited.dialogId ? top : nullptr;
    case Awaited::logWindow:
        return !boxOpen && (!top || WxDialogTemplateId(top) != IDD_SELECT_FILE) && LogIsDone() ? LogWindow()->Window()
                                                                                               : nullptr;
    case Awaited::messageBox:
    case Awaited::folderBrowser:
        return nullptr;
    }
    return nullptr;
}

void Journey::Poll(std::size_t index, int waitedMs)
{
    if (Failed() || !m_bWalking)
        return;
    const PendingStep& step = m_steps[index];
    bool ready = false;
    switch (step.awaited.kind) {
    case Awaited::messageBox: {
        const std::string text = WxMessageBoxTextUtf8();
        ready = !text.empty();
        if (ready && text.find(step.awaited.textUtf8) == std::string::npos) {
            Fail(step.title, "the message box says \"" + text + "\", not \"" + step.awaited.textUtf8 + "\"");
            return;
        }
        break;
    }
    case Awaited::folderBrowser:
        ready = !WxFolderBrowserTitleUtf8().empty();
        break;
    default:
        ready = WindowFor(step.awaited) != nullptr;
        break;
    }
    if (ready) {
        // Once more after a pause: the window is drawn and has its first
        // events behind it.
        WxCallLater(kSettleMs, [this, index] { Perform(index); });
        return;
    }
    if (waitedMs >= m_nWaitLimitMs) {
        Fail(step.title, "its window did not come up; on the screen: " + OnScreen());
        return;
    }
    WxCallLater(kPollMs, [this, index, waitedMs] { Poll(index, waitedMs + kPollMs); });
}

void Journey::Perform(std::size_t index)
{
    if (Failed() || !m_bWalking)
        return;
    const PendingStep step = m_steps[index];
    IDialogWindow* window = WindowFor(step.awaited);
    const int before = FailureCount();
    if (step.look) {
        // A look that opens a window (a message box the program shows for a
        // click) does not return until that window closes: the walk gives up.
        auto returned = std::make_shared<bool>(false);
        WxCallLater(kLookLimitMs, [this, returned, title = step.title] {
            if (!*returned)
                Fail(title, "it did not return; on the screen: " + OnScreen());
        });
        step.look(window);
        *returned = true;
    }
    if (Failed())
        return;
    if (FailureCount() > before) {
        Fail(step.title, "see the failures above");
        return;
    }
    if (!step.shot.empty()) {
        WxProcessEventsFor(kThemeFadeMs);
        const std::string path = NextShotPath(step.shot);
        const bool saved = window                                        ? SaveWxScreenshot(window, path)
                           : step.awaited.kind == Awaited::folderBrowser ? SaveFolderBrowserScreenshot(path)
                                                                         : SaveWxMessageBoxScreenshot(path);
        if (!saved) {
            Fail(step.title, "its screenshot could not be saved as " + path);
            return;
        }
    }
    m_nDone = index + 1;
    // The next step is on its way before this one acts: acting may open a
    // window whose modal run returns only much later.
    if (m_nDone < m_steps.size())
        WxCallLater(kSettleMs, [this, next = m_nDone] { Poll(next, 0); });
    if (step.act)
        step.act(window);
    if (FailureCount() > before && !Failed())
        Fail(step.title, "see the failures above");
}

std::string Journey::OnScreen() const
{
    if (const std::string box = WxMessageBoxTextUtf8(); !box.empty())
        return "a message box saying \"" + box + "\"";
    if (const std::string browser = WxFolderBrowserTitleUtf8(); !browser.empty())
        return "the folder browser \"" + browser + "\"";
    if (IDialogWindow* top = WxTopModalWindow())
        return "dialog " + std::to_string(WxDialogTemplateId(top)) + " \"" + WxDialogCaptionUtf8(top) + "\"";
    return "no modal window";
}

void Journey::Fail(const std::string& title, const std::string& why)
{
    if (Failed())
        return;
    m_strFailedStep = title;
    ADD_FAILURE() << "journey " << m_strName << ": step \"" << title << "\" failed: " << why
                  << "\nscreenshots of the steps before it: " << ScreenshotFolder() << "/journey-" << m_strName
                  << "-*.png";
    if (m_bWalking)
        CloseEverything(50);
}

void Journey::CloseEverything(int triesLeft)
{
    // One window at a time: closing one may let the program open another
    // (a question after a dialog), which the next round closes too.
    if (triesLeft <= 0 || !m_bWalking)
        return;
    WxCloseTopModalWindow();
    WxCallLater(kPollMs, [this, triesLeft] { CloseEverything(triesLeft - 1); });
}
