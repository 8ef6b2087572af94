#pragma once
// Walks a shop owner's road through the program's real windows, one step at
// a time, as the owner would: each step waits for its window to come up,
// looks at it, saves a screenshot of it and then acts on it. The program runs
// its own modal loops meanwhile; the steps run from timers inside them.
//
// A step that finds something wrong, or whose window does not come up, ends
// the walk: the windows still open are closed, the screenshots of the steps
// before stay, and the failure names the step.

#include "ui/ui_peer.h"

#include <functional>
#include <string>
#include <vector>

// What a step waits for.
struct Awaited {
    enum Kind { dialog, messageBox, folderBrowser, logWindow } kind = dialog;
    int dialogId = 0;     // dialog: the template's number
    std::string textUtf8; // message box: a part of its text
};

Awaited DialogOf(int dialogId);
Awaited MessageBoxSaying(const std::string& textUtf8);
Awaited FolderBrowser();
// The progress log window, shown and done: its last line is written.
Awaited LogWindowDone();

class Journey {
public:
    // Screenshots are saved as journey-<name>-NN-<shot>.png under the
    // build's screenshot folder; those of an earlier walk of that name go.
    explicit Journey(std::string name);

    // How long a step waits for its window (30 seconds unless told).
    void SetWaitLimit(int milliseconds) { m_nWaitLimitMs = milliseconds; }

    using Look = std::function<void(IDialogWindow*)>;
    using Act = std::function<void(IDialogWindow*)>;

    // A step in the program: once `awaited` is on the screen, `look` checks
    // and fills in what it likes (gtest EXPECTs), a screenshot named `shot`
    // is saved, and `act` does the one thing that moves on (it may open a
    // window and run it). The window given to both is the dialog, the log
    // window, or nothing for a message box or the folder browser.
    void Step(const std::string& title, const Awaited& awaited, const std::string& shot, const Look& look,
              const Act& act);

    // Runs the program with `run` (it returns once the program's launcher
    // closes), acting out the steps given so far, and forgets them. False
    // when a step failed or the program ended before the last step.
    bool Walk(const std::function<void()>& run);

    // A step outside the program (the browser, the site folder): runs `what`
    // and fails the walk, under `title`, when it adds a failure.
    bool Outside(const std::string& title, const std::function<void()>& what);

    // The screenshot path for `shot`, numbered as the next step's.
    std::string NextShotPath(const std::string& shot);
    // The name a browser run is given to save its screenshots under, numbered.
    std::string NextShotName(const std::string& shot);

    bool Failed() const { return !m_strFailedStep.empty(); }
    const std::string& FailedStep() const { return m_strFailedStep; }

private:
    struct PendingStep {
        std::string title;
        Awaited awaited;
        std::string shot;
        Look look;
        Act act;
    };

    void Poll(std::size_t index, int waitedMs);
    void Perform(std::size_t index);
    void Fail(const std::string& title, const std::string& why);
    void CloseEverything(int triesLeft);
    IDialogWindow* WindowFor(const Awaited& awaited) const;
    std::string OnScreen() const;

    std::string m_strName;
    int m_nWaitLimitMs;
    int m_nShot = 0;
    std::vector<PendingStep> m_steps;
    std::size_t m_nDone = 0;
    bool m_bWalking = false;
    std::string m_strFailedStep;
};
