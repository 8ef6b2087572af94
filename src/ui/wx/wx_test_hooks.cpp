// What tests do with the real windows of the wxWidgets peer (wx_test_hooks.h):
// a library of its own, linked by tests only, so that the shipped program
// holds no way to drive itself.
#include "ui/wx/wx_test_hooks.h"

#include "text/encoding.h"
#include "ui/wx/screenshot_check.h"
#include "ui/wx/wx_controls.h"
#include "ui/wx/wx_dialog_window.h"
#include "ui/wx/wx_peer_internals.h"
#include "ui/wx/wx_text.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h> // after msgdlg.h, which it builds on
#include <wx/quantize.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

namespace {

// The hooks answer and photograph message boxes, which they can only do with
// the toolkit's own.
const bool kToolkitMessageBoxes = (OpenWindows().toolkitMessageBox = true);

} // namespace

IDialogWindow* WxTopModalWindow()
{
    return WxDialogWindow::TopModal();
}

WxControlInfo InspectWxControl(IDialogWindow* window, int templateIndex)
{
    WxControlInfo info;
    auto* dialog = dynamic_cast<WxDialogWindow*>(window);
    wxWindow* control = dialog ? dialog->ControlAt(templateIndex) : nullptr;
    if (!control)
        return info;
    info.exists = true;
    info.windowId = control->GetId();
    info.className = wxString(control->GetClassInfo()->GetClassName()).utf8_string();
    const ControlTemplate& t = dialog->Template().controls[static_cast<std::size_t>(templateIndex)];
    if ((t.kind == ControlKind::label || t.kind == ControlKind::edit) && t.id > 0) {
        info.textUtf8 = sjis::ToUtf8(dialog->GetText(t.id));
    } else {
        // Read the window; a static text holds its text wrapped into lines.
        wxString label = control->GetLabel();
        if (t.kind == ControlKind::label)
            label.Replace("\n", "");
        info.textUtf8 = label.utf8_string();
    }
    const wxRect r = control->GetRect();
    info.rect = RectAt(r.x, r.y, r.width, r.height);
    info.shown = control->IsShown();
    info.enabled = control->IsThisEnabled();
    return info;
}

std::string WxDialogCaptionUtf8(IDialogWindow* window)
{
    auto* dialog = dynamic_cast<WxDialogWindow*>(window);
    return dialog ? dialog->Frame()->GetTitle().utf8_string() : std::string();
}

namespace {

// An event loop made the active one while the object lives, when none is
// running. wxMSW dispatches the window system's messages only through the
// active loop: between a test's modal runs there is none, and yielding would
// leave every message (paints among them) waiting. GTK's yield needs none.
class ActiveEventLoop {
public:
    ActiveEventLoop()
    {
        if (!wxEventLoopBase::GetActive()) {
            m_pLoop = std::make_unique<wxGUIEventLoop>();
            m_pActivator = std::make_unique<wxEventLoopActivator>(m_pLoop.get());
        }
    }

private:
    std::unique_ptr<wxGUIEventLoop> m_pLoop;
    std::unique_ptr<wxEventLoopActivator> m_pActivator;
};

} // namespace

void WxProcessEventsFor(int milliseconds)
{
    const ActiveEventLoop active;
    wxStopWatch watch;
    do {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    } while (watch.Time() < milliseconds);
}

bool WxWaitForPaint(IDialogWindow* window, int timeoutMilliseconds)
{
    auto* dialog = dynamic_cast<WxDialogWindow*>(window);
    if (!dialog)
        return false;
    wxWindow* frame = dialog->Frame();
    bool painted = false;
    const auto onPaint = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    frame->Bind(wxEVT_PAINT, onPaint);
    frame->Refresh();
    const ActiveEventLoop active;
    wxStopWatch watch;
    while (!painted && watch.Time() < timeoutMilliseconds) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    frame->Unbind(wxEVT_PAINT, onPaint);
    return painted;
}

void WxCallAfter(const std::function<void()>& action)
{
    wxTheApp->CallAfter(action);
}

std::string WxAnswerMessageBox(bool ok)
{
    wxGenericMessageDialog* box = OpenWindows().messageBox;
    if (!box || !box->IsModal())
        return {};
    const std::string shown = OpenWindows().messageUtf8;
    box->EndModal(ok ? wxID_OK : wxID_CANCEL);
    return shown;
}

namespace {

// The timers of WxCallLater that have not gone yet, owned here: one whose
// time never came, or whose deletion was still waiting in the event queue,
// when the toolkit shut down would be lost.
std::vector<std::unique_ptr<wxTimer>>& CallLaterTimers()
{
    static std::vector<std::unique_ptr<wxTimer>> timers;
    static const bool cleared = [] {
        ToolkitCleanups().push_back([] { CallLaterTimers().clear(); });
        return true;
    }();
    (void)cleared;
    return timers;
}

void DeleteCallLaterTimer(wxTimer* timer)
{
    auto& timers = CallLaterTimers();
    const auto it = std::find_if(timers.begin(), timers.end(), [timer](const auto& t) { return t.get() == timer; });
    if (it != timers.end())
        timers.erase(it);
}

} // namespace

void WxCallLater(int milliseconds, const std::function<void()>& action)
{
    wxTimer* timer = CallLaterTimers().emplace_back(std::make_unique<wxTimer>()).get();
    timer->Bind(wxEVT_TIMER, [timer, action](wxTimerEvent&) {
        // The timer (and this handler with it) may go while the action runs
        // its own events: run a copy, and delete the timer only once its
        // event is over.
        const std::function<void()> run = action;
        wxTheApp->CallAfter([timer] { DeleteCallLaterTimer(timer); });
        run();
    });
    timer->StartOnce(milliseconds);
}

std::string WxFileDialogWildcardUtf8(const std::string& filter)
{
    return FileDialogWildcard(filter).utf8_string();
}

std::string WxClipboardTextUtf8()
{
    wxClipboardLocker locker;
    if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
        return std::string();
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data))
        return std::string();
    return data.GetText().utf8_string();
}

namespace {

// The client area as the window shows it now, read from the window itself (a
// copy of the screen shows what lay there when the window first appeared).
wxImage CaptureClientArea(wxWindow* window, const wxSize& size)
{
    wxClientDC client(window);
    // Opaque: a bitmap of the toolkit's own choosing may have an alpha
    // channel, which the copy leaves transparent (under Wine every dialog
    // then looked white in the saved file, however filled it was).
    wxBitmap shot(size.x, size.y, 24);
    {
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    }
    wxImage image = shot.ConvertToImage();
    if (image.HasAlpha())
        image.ClearAlpha();
    return image;
}

bool ShowsAControl(const wxWindow* window)
{
    const wxWindowList& children = window->GetChildren();
    return std::any_of(children.begin(), children.end(), [](const wxWindow* w) { return w->IsShown(); });
}

bool LooksBlank(const wxImage& image)
{
    return ::LooksBlank(std::span<const unsigned char>(image.GetData(), static_cast<std::size_t>(image.GetWidth()) *
                                                                            image.GetHeight() * 3));
}

// Saves the client area; false when it cannot be saved, or when the window
// shows a control but the shot only its background colour.
bool SaveClientArea(wxWindow* window, const std::string& pngPath)
{
    const wxSize size = window->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return false;
    // What a window painted may reach the screen only while messages are
    // handled (so under Wine): paint now, then let that happen. A busy
    // machine may take longer to paint a window that has just come up: a
    // window with controls that shows nothing but its background gets up to
    // about two seconds more.
    window->Update();
    const ActiveEventLoop active;
    const bool hasControls = ShowsAControl(window);
    constexpr int kLooks = 12;
    wxImage image;
    for (int look = 1;; ++look) {
        for (int i = 0; i < 4; ++i) {
            wxMilliSleep(40);
            wxTheApp->Yield(true);
        }
        image = CaptureClientArea(window, size);
        if (!hasControls || !LooksBlank(image) || look == kLooks)
            break;
        // What covers a window is not in its copy (on X it comes out black):
        // another window may still lie above it.
        window->Raise();
    }
    if (!image.SaveFile(wxString::FromUTF8(pngPath), wxBITMAP_TYPE_PNG))
        return false;
    if (!hasControls || !LooksBlank(image))
        return true;
    // All black is the X server having no pixels of the window to copy (not
    // mapped yet, or covered): under heavy load a GTK window may stay so for
    // seconds. Told, not failed, as that says nothing of the window itself.
    const bool black = image.GetRed(0, 0) == 0 && image.GetGreen(0, 0) == 0 && image.GetBlue(0, 0) == 0;
    std::fprintf(stderr, "%s: the window's controls are not in the screenshot, only %s\n", pngPath.c_str(),
                 black ? "black (not on the screen yet)" : "its background");
    return black;
}

} // namespace

bool SaveWxScreenshot(IDialogWindow* window, const std::string& pngPath)
{
    auto* dialog = dynamic_cast<WxDialogWindow*>(window);
    return dialog && SaveClientArea(dialog->Frame(), pngPath);
}

void WxResizeDialog(IDialogWindow* window, int clientWidth, int clientHeight)
{
    if (auto* dialog = dynamic_cast<WxDialogWindow*>(window))
        dialog->Frame()->SetClientSize(clientWidth, clientHeight);
}

std::string WxEncodePicture(const std::string& encodedPicture, const std::string& type)
{
    wxMemoryInputStream in(encodedPicture.data(), encodedPicture.size());
    wxImage image;
    {
        wxLogNull quiet;
        if (!image.LoadFile(in, wxBITMAP_TYPE_ANY))
            return {};
    }
    const wxBitmapType kind = type == "png"   ? wxBITMAP_TYPE_PNG
                              : type == "jpg" ? wxBITMAP_TYPE_JPEG
                              : type == "gif" ? wxBITMAP_TYPE_GIF
                                              : wxBITMAP_TYPE_BMP;
    if (kind == wxBITMAP_TYPE_GIF) {
        // GIF holds a palette: the toolkit wants the image reduced to one.
        wxQuantize::Quantize(image, image, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE);
    }
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, kind))
        return {};
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool WxPictureColourAt(IDialogWindow* window, int controlId, int x, int y, Colour& colour)
{
    auto* dialog = dynamic_cast<WxDialogWindow*>(window);
    if (!dialog)
        return false;
    const DialogTemplate& tmpl = dialog->Template();
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
        auto* picture = dynamic_cast<PictureWindow*>(dialog->ControlAt(static_cast<int>(i)));
        if (tmpl.controls[i].id != controlId || !picture)
            continue;
        const wxSize size = picture->GetClientSize();
        wxBitmap canvas(size.x, size.y);
        wxMemoryDC memory(canvas);
        picture->Draw(memory);
        wxColour c;
        if (!memory.GetPixel(x, y, &c))
            return false;
        colour = {c.Red(), c.Green(), c.Blue()};
        return true;
    }
    return false;
}

void WxClick(IDialogWindow* window, int controlId)
{
    auto* dialog = dynamic_cast<WxDialogWindow*>(window);
    const DialogTemplate& tmpl = dialog->Template();
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
        if (tmpl.controls[i].id != controlId)
            continue;
        wxWindow* control = dialog->ControlAt(static_cast<int>(i));
        switch (tmpl.controls[i].kind) {
        case ControlKind::pushButton: {
            wxCommandEvent event(wxEVT_BUTTON, control->GetId());
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
            break;
        }
        case ControlKind::checkBox: {
            auto* box = static_cast<wxCheckBox*>(control);
            box->SetValue(!box->GetValue());
            wxCommandEvent event(wxEVT_CHECKBOX, control->GetId());
            event.SetEventObject(control);
            event.SetInt(box->GetValue() ? 1 : 0);
            control->GetEventHandler()->ProcessEvent(event);
            break;
        }
        case ControlKind::radioButton: {
            static_cast<wxRadioButton*>(control)->SetValue(true);
            wxCommandEvent event(wxEVT_RADIOBUTTON, control->GetId());
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
            break;
        }
        default: {
            wxMouseEvent event(wxEVT_LEFT_DOWN);
            event.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(event);
            break;
        }
        }
        return;
    }
}

namespace {

// The control `controlId` of a real window, when it is a T.
template <class T>
T* ControlOfKind(IDialogWindow* window, int controlId)
{
    auto* dialog = dynamic_cast<WxDialogWindow*>(window);
    if (!dialog)
        return nullptr;
    const DialogTemplate& tmpl = dialog->Template();
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i)
        if (tmpl.controls[i].id == controlId)
            if (auto* control = dynamic_cast<T*>(dialog->ControlAt(static_cast<int>(i))))
                return control;
    return nullptr;
}

} // namespace

void WxClickListRow(IDialogWindow* window, int controlId, int row)
{
    auto* list = ControlOfKind<wxListCtrl>(window, controlId);
    if (!list || row < 0 || row >= list->GetItemCount())
        return;
    list->EnsureVisible(row);
    wxRect r;
    if (!list->GetItemRect(row, r))
        return;
    const wxPoint onScreen = list->ClientToScreen(r.GetPosition() + wxPoint(4, r.height / 2));
    // The rows are drawn, and clicked, in a window of their own inside the
    // list, below its header.
    for (wxWindow* rows : list->GetChildren()) {
        if (!rows->GetScreenRect().Contains(onScreen))
            continue;
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetEventObject(rows);
            event.SetPosition(rows->ScreenToClient(onScreen));
            rows->GetEventHandler()->ProcessEvent(event);
        }
        return;
    }
}

void WxClickTab(IDialogWindow* window, int controlId, int index)
{
    auto* tabs = ControlOfKind<TabStrip>(window, controlId);
    const wxRect tab = tabs ? tabs->TabRect(index) : wxRect();
    if (tab.IsEmpty())
        return;
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.SetEventObject(tabs);
    event.SetPosition(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2));
    tabs->GetEventHandler()->ProcessEvent(event);
}

void WxScrollAsUser(IDialogWindow* window, int controlId, ScrollRequest request, int dragTo)
{
    auto* bar = ControlOfKind<wxScrollBar>(window, controlId);
    if (!bar)
        return;
    int low = 0, high = 0;
    window->GetScrollRange(controlId, low, high);
    const int thumb = bar->GetThumbPosition();
    const int last = bar->GetRange() - bar->GetThumbSize();
    wxEventType type = wxEVT_SCROLL_CHANGED;
    int moved = thumb;
    switch (request) {
    case ScrollRequest::lineUp:
        type = wxEVT_SCROLL_LINEUP;
        moved = thumb - 1;
        break;
    case ScrollRequest::lineDown:
        type = wxEVT_SCROLL_LINEDOWN;
        moved = thumb + 1;
        break;
    case ScrollRequest::pageUp:
        type = wxEVT_SCROLL_PAGEUP;
        moved = thumb - bar->GetPageSize();
        break;
    case ScrollRequest::pageDown:
        type = wxEVT_SCROLL_PAGEDOWN;
        moved = thumb + bar->GetPageSize();
        break;
    case ScrollRequest::thumbTrack:
        type = wxEVT_SCROLL_THUMBTRACK;
        moved = dragTo - low;
        break;
    case ScrollRequest::thumbPosition:
        type = wxEVT_SCROLL_THUMBRELEASE;
        moved = dragTo - low;
        break;
    case ScrollRequest::top:
        type = wxEVT_SCROLL_TOP;
        moved = 0;
        break;
    case ScrollRequest::bottom:
        type = wxEVT_SCROLL_BOTTOM;
        moved = last;
        break;
    case ScrollRequest::endScroll:
        break;
    }
    bar->SetThumbPosition(std::clamp(moved, 0, std::max(last, 0)));
    wxScrollEvent event(type, bar->GetId(), bar->GetThumbPosition(), wxVERTICAL);
    event.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(event);
}

void WxTypeText(IDialogWindow* window, int controlId, const std::string& utf8Text)
{
    auto* dialog = dynamic_cast<WxDialogWindow*>(window);
    const DialogTemplate& tmpl = dialog->Template();
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i)
        if (tmpl.controls[i].id == controlId)
            if (auto* text = dynamic_cast<wxTextCtrl*>(dialog->ControlAt(static_cast<int>(i)))) {
                text->SetFocus();
                text->SetValue(wxString::FromUTF8(utf8Text)); // sends the text event, as typing does
            }
}

void WxPressKey(IDialogWindow* window, WxTestKey key)
{
    auto* dialog = dynamic_cast<WxDialogWindow*>(window);
    if (!dialog)
        return;
    dialog->OnKey(key == WxTestKey::enter ? WXK_RETURN : WXK_ESCAPE);
}

// ------------------------------------------- walking the program (test hooks)

namespace {

// The folder browser on the screen, or nothing.
wxDirDialog* OpenFolderBrowser()
{
    return OpenWindows().folderBrowser && OpenWindows().folderBrowser->IsModal() ? OpenWindows().folderBrowser
                                                                                 : nullptr;
}

} // namespace

int WxDialogTemplateId(IDialogWindow* window)
{
    auto* dialog = dynamic_cast<WxDialogWindow*>(window);
    return dialog ? dialog->Template().id : 0;
}

std::string WxMessageBoxTextUtf8()
{
    wxGenericMessageDialog* box = OpenWindows().messageBox;
    if (!box || !box->IsModal())
        return {};
    return OpenWindows().messageUtf8;
}

std::string WxFolderBrowserTitleUtf8()
{
    wxDirDialog* browser = OpenFolderBrowser();
    return browser ? browser->GetMessage().utf8_string() : std::string();
}

bool WxFolderBrowserGoTo(const std::string& folderUtf8)
{
    wxDirDialog* browser = OpenFolderBrowser();
    const wxString folder = wxString::FromUTF8(folderUtf8);
    if (!browser || !wxDirExists(folder))
        return false;
    browser->SetPath(folder);
    return true;
}

std::string WxFolderBrowserChoose()
{
    wxDirDialog* browser = OpenFolderBrowser();
    if (!browser)
        return {};
#ifdef __WXGTK__
    // As its Open button: the folder the chooser shows is the one chosen.
    browser->GTKOnAccept();
    return browser->GetPath().utf8_string();
#else
    // Elsewhere the browser is a system dialog the toolkit cannot press.
    return {};
#endif
}

bool SaveWxMessageBoxScreenshot(const std::string& pngPath)
{
    return OpenWindows().messageBox && OpenWindows().messageBox->IsModal() &&
           SaveClientArea(OpenWindows().messageBox, pngPath);
}

bool WxCloseTopModalWindow()
{
    if (OpenWindows().messageBox && OpenWindows().messageBox->IsModal()) {
        OpenWindows().messageBox->EndModal(wxID_CANCEL);
        return true;
    }
#ifdef __WXGTK__
    if (wxDirDialog* browser = OpenFolderBrowser()) {
        browser->GTKOnCancel();
        return true;
    }
#endif
    if (OpenWindows().fileDialog && OpenWindows().fileDialog->IsModal()) {
        OpenWindows().fileDialog->EndModal(wxID_CANCEL);
        return true;
    }
    if (WxDialogWindow* dialog = WxDialogWindow::TopModal()) {
        if (!dialog->Frame()->IsModal())
            return false; // ending already
        dialog->EndModal(IDCANCEL);
        return true;
    }
    return false;
}
