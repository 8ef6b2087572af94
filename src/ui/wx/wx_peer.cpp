#include "ui/wx/wx_peer.h"

#include "platform/message_box.h"
#include "text/encoding.h"
#include "text/line_wrap.h"
#include "ui/resources.h"
#include "ui/shell.h"
#include "ui/wx/wx_dialog_window.h"
#include "ui/wx/wx_peer_internals.h"
#include "ui/wx/wx_text.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/quantize.h>
#include <wx/generic/msgdlgg.h> // after msgdlg.h, which it builds on
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

namespace {

wxWindow* OwnerWindow(IDialogWindow* owner)
{
    if (auto* window = dynamic_cast<WxDialogWindow*>(owner))
        return window->Frame();
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// The active window, for message boxes that name no owner.
wxWindow* ActiveWindow()
{
    if (WxDialogWindow* modal = WxDialogWindow::TopModal())
        return modal->Frame();
    for (wxWindow* w : wxTopLevelWindows)
        if (w->IsShown())
            return w;
    return nullptr;
}

// The toolkit matches file patterns case-sensitively, the platform's Open
// dialog does not: "*.jpg" must show IMG_0001.JPG too. Each letter becomes a
// class of both its cases; a pattern that has classes of its own stays.
wxString CaseBlindPatterns(const wxString& patterns)
{
    if (patterns.Find('[') != wxNOT_FOUND)
        return patterns;
    wxString blind;
    for (const wxUniChar c : patterns) {
        const wxUniChar lower = wxTolower(c);
        const wxUniChar upper = wxToupper(c);
        if (c.IsAscii() && lower != upper)
            blind << '[' << lower << upper << ']';
        else
            blind << c;
    }
    return blind;
}

} // namespace

wxString FileDialogWildcard(const std::string& filter)
{
    wxString wildcard;
    for (const FileFilter& f : ParseFileFilter(filter)) {
        if (!wildcard.empty())
            wildcard += '|';
        wildcard += ToWx(f.description) + '|' + CaseBlindPatterns(ToWx(f.patterns));
    }
    return wildcard;
}

WxOpenWindows& OpenWindows()
{
    static WxOpenWindows windows;
    return windows;
}

std::vector<std::function<void()>>& ToolkitCleanups()
{
    static std::vector<std::function<void()>> cleanups;
    return cleanups;
}

namespace {

class CWxUiPeer : public IUiPeer {
public:
    std::unique_ptr<IDialogWindow> CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl,
                                                      IDialogWindow* parent) override
    {
        auto* owner = dynamic_cast<WxDialogWindow*>(parent);
        return std::make_unique<WxDialogWindow>(dialog, tmpl, owner ? owner->Frame() : nullptr);
    }

    std::optional<std::string> ShowOpenFileDialog(IDialogWindow* owner, const OpenFileRequest& request) override
    {
        wxFileDialog dialog(OwnerWindow(owner), wxString(), wxString(), ToWx(request.initialName),
                            FileDialogWildcard(request.filter), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        wxDialog* const outer = OpenWindows().fileDialog;
        OpenWindows().fileDialog = &dialog;
        const int answer = dialog.ShowModal();
        OpenWindows().fileDialog = outer;
        if (answer != wxID_OK)
            return std::nullopt;
        // A file whose name Shift-JIS cannot hold cannot be handed to the program.
        return FromWx(dialog.GetPath());
    }

    std::optional<std::string> BrowseForFolder(IDialogWindow* owner, const std::string& title) override
    {
        // The toolkit's browser shows the text as its window title, one line
        // long: a line break there would be drawn as a box. Japanese needs no
        // blank where the lines join.
        wxString caption = ToWx(title);
        caption.Replace("\r", "");
        caption.Replace("\n", "");
        wxDirDialog dialog(OwnerWindow(owner), caption, wxString(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        wxDirDialog* const outer = OpenWindows().folderBrowser;
        OpenWindows().folderBrowser = &dialog;
        const int answer = dialog.ShowModal();
        OpenWindows().folderBrowser = outer;
        if (answer != wxID_OK)
            return std::nullopt;
        return FromWx(dialog.GetPath());
    }

    void ShellOpen(IDialogWindow* /*owner*/, const std::string& target) override
    {
        const wxString what = ToWx(target);
        if (what.StartsWith("http://") || what.StartsWith("https://"))
            wxLaunchDefaultBrowser(what);
        else
            wxLaunchDefaultApplication(what);
    }

    std::optional<std::pair<int, int>> DecodeImageSize(const std::string& encodedImage) override
    {
        wxMemoryInputStream in(encodedImage.data(), encodedImage.size());
        wxLogNull quiet;
        wxImage image;
        if (encodedImage.empty() || !image.LoadFile(in, wxBITMAP_TYPE_ANY))
            return std::nullopt;
        return std::pair<int, int>(image.GetWidth(), image.GetHeight());
    }

    void SetClipboardText(const std::string& sjisText) override
    {
        wxClipboardLocker locker;
        if (!locker)
            return;
        wxTheClipboard->SetData(new wxTextDataObject(ToWx(sjisText, true)));
        // Keep the text available after the program ends, where the system
        // has a clipboard manager to take it.
        wxTheClipboard->Flush();
    }
};

// On Windows the system's own message box, owned by the active window, which
// sets the text at its own width; elsewhere (and under the test hooks, which
// answer it) the toolkit's, in the toolkit's modal loop like every other
// dialog of the program, and in its fonts.

// About 32 full-width characters a line, as the platform's message box sets them.
constexpr int kMessageColumns = 64;

class CWxMessageBoxPeer : public IMessageBoxPeer {
public:
    MessageAnswer ShowMessageBox(const std::string& text, MessageButtons buttons) override
    {
#ifdef __WXMSW__
        if (!OpenWindows().toolkitMessageBox)
            return ShowSystemMessageBox(text, buttons);
#endif
        const long style =
            buttons == MessageButtons::okCancel ? (wxOK | wxCANCEL | wxICON_QUESTION) : (wxOK | wxICON_INFORMATION);
        // The toolkit breaks a message's lines at blanks only, which Japanese
        // has none of: the lines are broken here, at a readable width.
        wxGenericMessageDialog box(ActiveWindow(), ToWx(sjis::WrapLines(text, kMessageColumns)),
                                   ToWx(LoadResourceString(AFX_IDS_APP_TITLE)), style);
        // The buttons speak the program's language, whatever the system's is.
        box.SetOKCancelLabels(wxString("OK"), ToWx(Sjis("キャンセル")));
        WxOpenWindows& open = OpenWindows();
        wxGenericMessageDialog* const outer = open.messageBox;
        std::string outerText = std::move(open.messageUtf8);
        open.messageBox = &box;
        open.messageUtf8 = (box.GetTitle() + "\n" + ToWx(text)).utf8_string();
        const int answer = box.ShowModal();
        open.messageBox = outer;
        open.messageUtf8 = std::move(outerText);
        return answer == wxID_CANCEL ? MessageAnswer::cancel : MessageAnswer::ok;
    }

private:
#ifdef __WXMSW__
    static MessageAnswer ShowSystemMessageBox(const std::string& text, MessageButtons buttons)
    {
        wxWindow* owner = ActiveWindow();
        const UINT type =
            buttons == MessageButtons::okCancel ? (MB_OKCANCEL | MB_ICONQUESTION) : (MB_OK | MB_ICONINFORMATION);
        const int answer = ::MessageBoxW(owner ? static_cast<HWND>(owner->GetHandle()) : nullptr, ToWx(text).wc_str(),
                                         ToWx(LoadResourceString(AFX_IDS_APP_TITLE)).wc_str(), type);
        return answer == IDCANCEL ? MessageAnswer::cancel : MessageAnswer::ok;
    }
#endif
};

class CVitrineWxApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

} // namespace

int RunWithWxPeer(int argc, char** argv, const std::function<int()>& body)
{
    wxApp::SetInstance(new CVitrineWxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "the window system cannot be reached (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    CWxUiPeer peer;
    CWxMessageBoxPeer messages;
    IUiPeer* previousPeer = SetUiPeer(&peer);
    IMessageBoxPeer* previousMessages = SetMessageBoxPeer(&messages);
    const int result = body();
    wxTheApp->ProcessIdle(); // lets destroyed windows go
    SetMessageBoxPeer(previousMessages);
    SetUiPeer(previousPeer);
    for (const auto& cleanup : ToolkitCleanups())
        cleanup();
    ToolkitCleanups().clear();
    wxEntryCleanup();
    return result;
}
