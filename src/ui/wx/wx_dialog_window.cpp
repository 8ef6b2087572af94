#include "ui/wx/wx_dialog_window.h"

#include "ui/dialog.h"
#include "ui/resources.h"
#include "text/sjis.h"
#include "ui/wx/wx_text.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/dcclient.h>
#include <wx/fontenum.h>
#include <wx/icon.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif
#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

#include <algorithm>
#include <memory>

wxString DialogFontFace(const wxString& named)
{
    if (wxFontEnumerator::IsValidFacename(named))
        return named;
    // The Windows dialog fonts (ＭＳ Ｐゴシック, MS Shell Dlg, which is MS UI
    // Gothic on a Japanese system) are proportional gothic faces.
    for (const char* face : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic"})
        if (wxFontEnumerator::IsValidFacename(face))
            return face;
    return wxString();
}

int DialogFontPoints(const wxString& named, int points)
{
    // "MS Shell Dlg" is the system's dialog font, on a Japanese system a
    // 9-point gothic face; its templates are laid out for that size.
    if (named == "MS Shell Dlg" && points == 8)
        return 9;
    return points;
}

namespace {

long FrameStyle(unsigned style, bool hasParent)
{
    long s = 0;
    if (style & ds::kCaption)
        s |= wxCAPTION;
    if (style & ds::kSysMenu)
        s |= wxSYSTEM_MENU | wxCLOSE_BOX;
    if (style & ds::kResizable)
        s |= wxRESIZE_BORDER;
    if (style & ds::kMinimizeBox)
        s |= wxMINIMIZE_BOX;
    if (style & ds::kMaximizeBox)
        s |= wxMAXIMIZE_BOX;
    if (!hasParent)
        s |= wxDIALOG_NO_PARENT;
    return s;
}

// A dialog that cannot be resized keeps its size, as on the platform. A
// window manager fits a window taller than the screen's room into it unless
// its size is the user's: that would cut off its foot, buttons and all, for
// good, where moving the window reveals them (Enter and Esc reach them too).
void KeepSize(wxDialog& frame, int clientWidth, int clientHeight)
{
    frame.SetMinClientSize(wxSize(clientWidth, clientHeight));
    frame.SetMaxClientSize(wxSize(clientWidth, clientHeight));
#ifdef __WXGTK__
    GdkGeometry size{};
    size.min_width = size.max_width = clientWidth;
    size.min_height = size.max_height = clientHeight;
    gtk_window_set_geometry_hints(
        GTK_WINDOW(frame.GetHandle()), nullptr, &size,
        static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE | GDK_HINT_USER_POS | GDK_HINT_USER_SIZE));
#endif
}

// The toolkit's check boxes and radio buttons need a little more height than
// the platform's; they grow about their middle.
void KeepTallEnough(wxWindow* w, const wxRect& r)
{
    const int need = w->GetBestSize().y;
    if (need > r.height)
        w->SetSize(r.x, r.y - (need - r.height) / 2, r.width, need);
}

wxRect ToWx(const Rect& r)
{
    return wxRect(r.left, r.top, r.Width(), r.Height());
}

Rect FromWx(const wxRect& r)
{
    return RectAt(r.x, r.y, r.width, r.height);
}

// The dialog frame. A modeless one ignores the toolkit disabling every other
// window for the length of a modal run: on the platform a modal dialog
// disables its owner only, and the progress log, which has none, stays
// usable (its OK, its close box) whatever runs behind it.
class DialogFrame : public wxDialog {
public:
    using wxDialog::wxDialog;

    void StayUsable() { m_bStaysUsable = true; }

    bool Enable(bool enable = true) override
    {
        if (!enable && m_bStaysUsable)
            return false;
        return wxDialog::Enable(enable);
    }

private:
    bool m_bStaysUsable = false;
};

// Where an edit's text changed: `inserted` characters at `start` of the new
// text took the place of what lay there in the old one.
struct TextChange {
    std::size_t start = 0;
    std::size_t inserted = 0;
};

TextChange FindChange(const wxString& before, const wxString& after)
{
    std::size_t start = 0;
    while (start < before.length() && start < after.length() && before[start] == after[start])
        ++start;
    std::size_t tail = 0;
    while (tail < before.length() - start && tail < after.length() - start &&
           before[before.length() - 1 - tail] == after[after.length() - 1 - tail])
        ++tail;
    return {start, after.length() - start - tail};
}

} // namespace

WxDialogWindow::WxDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, wxWindow* parent)
    : m_pDialog(&dialog), m_tmpl(tmpl)
{
    m_pFrame = new DialogFrame(parent, wxID_ANY, ::ToWx(tmpl.caption), wxDefaultPosition, wxDefaultSize,
                               FrameStyle(tmpl.style, parent != nullptr));
    Build();
}

namespace {

// The window raised last (the progress log), and the dialogs that were being
// opened, made but not yet shown, when it was: what it reports on ran while
// they opened (the import the product list runs before it shows), so each of
// them, once shown, lies below it rather than hiding it. Dialogs opened after
// it was raised (questions, the next dialog) come above it as usual.
struct RaisedWindow {
    wxWindow* window = nullptr;
    std::vector<wxWindow*> opening;
};

RaisedWindow& Raised()
{
    static RaisedWindow raised;
    return raised;
}

// When `frame`, one of the dialogs that were opening, first becomes active:
// the raised window comes above it again.
void KeepBelowRaised(wxWindow* frame)
{
    RaisedWindow& raised = Raised();
    const auto at = std::find(raised.opening.begin(), raised.opening.end(), frame);
    if (at == raised.opening.end())
        return;
    raised.opening.erase(at);
    wxWindow* const window = raised.window;
    auto done = std::make_shared<bool>(false);
    frame->Bind(wxEVT_ACTIVATE, [frame, window, done](wxActivateEvent& event) {
        event.Skip();
        if (*done || !event.GetActive())
            return;
        *done = true;
        // After the activation is over (raising activates the raised window).
        frame->CallAfter([frame, window] {
            if (Raised().window != window || !window->IsShown())
                return;
#ifdef __WXMSW__
            // On top without the activation, which the dialog keeps: raising
            // would activate the window, and the system would give the
            // activation back to the modal dialog and bring that up again.
            ::SetWindowPos(static_cast<HWND>(window->GetHandle()), HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
#else
            window->Raise();
#endif
        });
    });
}

// The toolkit deletes a destroyed window later and may still deliver events
// to it (a focus-out while it goes); their handlers would reach this object
// after it is gone. A disabled handler processes nothing, its bindings included.
void StopEvents(wxWindow* window)
{
    window->SetEvtHandlerEnabled(false);
    for (wxWindow* child : window->GetChildren())
        StopEvents(child);
}

} // namespace

WxDialogWindow::~WxDialogWindow()
{
    m_pDialog = nullptr;
    if (m_pFrame) {
        RaisedWindow& raised = Raised();
        if (raised.window == m_pFrame)
            raised = RaisedWindow();
        std::erase(raised.opening, m_pFrame);
        StopEvents(m_pFrame);
        m_pFrame->Hide();
        m_pFrame->Destroy();
    }
}

void WxDialogWindow::Build()
{
    const wxString face = DialogFontFace(::ToWx(m_tmpl.fontName));
    wxFont font(wxFontInfo(DialogFontPoints(::ToWx(m_tmpl.fontName), m_tmpl.pointSize)).FaceName(face));
    if (!font.IsOk())
        font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_pFrame->SetFont(font);

    // Dialog units from this dialog's own font, as its template's face has them.
    wxClientDC dc(m_pFrame);
    dc.SetFont(font);
    const wxSize letters = dc.GetTextExtent(wxString(kBaseUnitLetters.data(), kBaseUnitLetters.size()));
    const int em = dc.GetTextExtent(wxString(wxUniChar(0x3000))).x; // the ideographic space
    m_base = ::TemplateBaseUnits(m_tmpl.fontName, letters.x, dc.GetCharHeight(), em);

    const Rect client = DialogUnitsToPixels(RectAt(0, 0, m_tmpl.width, m_tmpl.height), m_base);
    m_pFrame->SetClientSize(client.Width(), client.Height());
    if (!(m_tmpl.style & ds::kResizable))
        KeepSize(*m_pFrame, client.Width(), client.Height());

    m_controls.reserve(m_tmpl.controls.size());
    for (const ControlTemplate& t : m_tmpl.controls) {
        Control control;
        control.tmpl = &t;
        m_controls.push_back(std::move(control));
        m_controls.back().window = MakeControl(m_controls.back());
        if (m_controls.back().window)
            m_zOrder.push_back(m_controls.back().window); // later controls lie above
    }

    m_pFrame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
        Tell(IDCANCEL, Notify::command);
    });
    m_pFrame->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (!OnKey(event.GetKeyCode()))
            event.Skip();
    });
    m_pFrame->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        Tell(0, Notify::size);
    });
    m_pFrame->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC paint(m_pFrame);
        Tell(0, Notify::paint);
        ReplayDrawing(paint, m_surfaceDrawing, m_surfaceCache);
    });
}

bool WxDialogWindow::OnKey(int keyCode)
{
    if (keyCode == WXK_ESCAPE) {
        Tell(IDCANCEL, Notify::command);
        return true;
    }
    if (keyCode == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER)
        return PressEnter();
    return false;
}

bool WxDialogWindow::PressEnter()
{
    // A focused button or a multi-line edit takes Enter itself.
    const wxWindow* focus = wxWindow::FindFocus();
    for (const Control& c : m_controls) {
        if (c.window != focus)
            continue;
        if (c.tmpl->kind == ControlKind::pushButton || (IsMultiline(c) && (c.tmpl->style & cs::kWantReturn)))
            return false;
    }
    // Otherwise the default button's command, or the OK command of a dialog
    // without one, as the platform's dialogs do.
    for (const Control& c : m_controls) {
        if (c.tmpl->kind == ControlKind::pushButton && (c.tmpl->style & cs::kDefault)) {
            if (c.window->IsEnabled())
                Tell(c.tmpl->id, (c.tmpl->id == IDOK || c.tmpl->id == IDCANCEL) ? Notify::command : Notify::click);
            return true;
        }
    }
    Tell(IDOK, Notify::command);
    return true;
}

void WxDialogWindow::Tell(int id, Notify code, NotifyArgs args)
{
    if (m_pDialog)
        m_pDialog->Notify(id, code, args);
}

bool WxDialogWindow::IsMultiline(const Control& c) const
{
    return c.tmpl->kind == ControlKind::edit && (c.tmpl->style & cs::kMultiline);
}

wxWindow* WxDialogWindow::MakeControl(Control& c)
{
    const ControlTemplate& t = *c.tmpl;
    const wxRect r = ToWx(DialogUnitsToPixels(t.place, m_base));
    // Numbered controls keep their number as the toolkit's id; the others get
    // one of the toolkit's own.
    const int wid = t.id > 0 ? t.id : wxID_ANY;
    const long border = (t.style & cs::kSunken) ? static_cast<long>(wxBORDER_SUNKEN)
                                                : ((t.style & cs::kBorder) ? static_cast<long>(wxBORDER_THEME) : 0L);
    const int id = t.id;
    switch (t.kind) {
    case ControlKind::pushButton: {
        // Narrow buttons (▼, 上へ) keep room for their text only without the
        // toolkit's usual padding.
        auto* b = new wxButton(m_pFrame, wid, ::ToWx(t.text), r.GetPosition(), r.GetSize(),
                               r.width < 4 * m_base.x * 2 ? wxBU_EXACTFIT : 0);
        if (t.style & cs::kDefault)
            b->SetDefault();
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) {
            Tell(id, (id == IDOK || id == IDCANCEL) ? Notify::command : Notify::click);
        });
        return b;
    }
    case ControlKind::checkBox: {
        auto* b = new wxCheckBox(m_pFrame, wid, ::ToWx(t.text), r.GetPosition(), r.GetSize());
        KeepTallEnough(b, r);
        b->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { Tell(id, Notify::click); });
        return b;
    }
    case ControlKind::radioButton: {
        if ((t.style & cs::kGroup) || !m_pGroupNone) {
            // The toolkit always keeps one radio button of a group set; a
            // hidden first button stands for "none set", as the platform allows.
            m_pGroupNone = new wxRadioButton(m_pFrame, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(1, 1), wxRB_GROUP);
            m_pGroupNone->Hide();
            m_pGroupNone->SetValue(true);
        }
        c.groupNone = m_pGroupNone;
        auto* b = new wxRadioButton(m_pFrame, wid, ::ToWx(t.text), r.GetPosition(), r.GetSize());
        KeepTallEnough(b, r);
        b->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { Tell(id, Notify::click); });
        return b;
    }
    case ControlKind::edit: {
        long style = 0;
        if (t.style & cs::kMultiline)
            style |= wxTE_MULTILINE | ((t.style & cs::kAutoHScroll) ? wxTE_DONTWRAP | wxHSCROLL : 0);
        if (t.style & cs::kReadOnly)
            style |= wxTE_READONLY;
        if (t.style & cs::kPassword)
            style |= wxTE_PASSWORD;
        style |= (t.style & cs::kBorder) ? border : static_cast<long>(wxBORDER_NONE);
        auto* e = new wxTextCtrl(m_pFrame, wid, ::ToWx(t.text, IsMultiline(c)), r.GetPosition(), r.GetSize(), style);
        if (!(t.style & cs::kBorder))
            e->SetBackgroundColour(m_pFrame->GetBackgroundColour());
        c.lastGood = e->GetValue();
        BindEdit(c, e);
        return e;
    }
    case ControlKind::label: {
        long style = wxST_NO_AUTORESIZE | ((t.style & cs::kCentre) ? wxALIGN_CENTRE_HORIZONTAL : 0);
        auto* s = new wxStaticText(m_pFrame, wid, wxString(), r.GetPosition(), r.GetSize(), style);
        c.labelText = t.text;
        ShowLabelLines(*s, ::ToWx(t.text), r.width);
        if (t.style & cs::kNotify)
            s->Bind(wxEVT_LEFT_DOWN, [this, id](wxMouseEvent&) { Tell(id, Notify::click); });
        return s;
    }
    case ControlKind::groupBox:
        return new wxStaticBox(m_pFrame, wid, ::ToWx(t.text), r.GetPosition(), r.GetSize());
    case ControlKind::picture: {
        auto* p = new PictureWindow(m_pFrame, wid, r, border, t.bitmapId, (t.style & cs::kBlackFrame) != 0,
                                    (t.style & cs::kRealSize) != 0 || t.bitmapId != 0);
        if (t.style & cs::kNotify)
            p->SetClickHandler([this, id] { Tell(id, Notify::click); });
        return p;
    }
    case ControlKind::listView: {
        const long style = ((t.style & cs::kSingleSel) ? wxLC_SINGLE_SEL : 0) | border;
        auto* l = new ReportList(m_pFrame, wid, r, style);
        l->Bind(wxEVT_LIST_COL_CLICK, [this, id](wxListEvent& e) { Tell(id, Notify::columnClick, {e.GetColumn()}); });
        l->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this, id](wxListEvent&) { Tell(id, Notify::doubleClick); });
        l->Bind(wxEVT_LIST_ITEM_SELECTED,
                [this, id](wxListEvent& e) { Tell(id, Notify::selChange, {static_cast<int>(e.GetIndex())}); });
        l->Bind(wxEVT_LIST_ITEM_DESELECTED,
                [this, id](wxListEvent& e) { Tell(id, Notify::selChange, {static_cast<int>(e.GetIndex())}); });
        return l;
    }
    case ControlKind::listBox:
    case ControlKind::checkListBox: {
        const long style = wxLB_SINGLE | ((t.style & cs::kHScroll) ? wxLB_HSCROLL : 0) | border;
        wxListBox* l = t.kind == ControlKind::checkListBox
                           ? new wxCheckListBox(m_pFrame, wid, r.GetPosition(), r.GetSize(), 0, nullptr, style)
                           : new wxListBox(m_pFrame, wid, r.GetPosition(), r.GetSize(), 0, nullptr, style);
        l->Bind(wxEVT_LISTBOX, [this, id](wxCommandEvent& e) { Tell(id, Notify::selChange, {e.GetSelection()}); });
        l->Bind(wxEVT_LISTBOX_DCLICK, [this, id](wxCommandEvent&) { Tell(id, Notify::doubleClick); });
        return l;
    }
    case ControlKind::tabControl: {
        auto* tabs = new TabStrip(m_pFrame, wid, r);
        tabs->SetChangeHandler([this, id](int index) { Tell(id, Notify::selChange, {index}); });
        return tabs;
    }
    case ControlKind::scrollBar: {
        auto* s = new wxScrollBar(m_pFrame, wid, r.GetPosition(), r.GetSize(),
                                  (t.style & cs::kVertical) ? wxSB_VERTICAL : wxSB_HORIZONTAL);
        s->SetScrollbar(0, 1, 1, 1);
        const std::pair<wxEventTypeTag<wxScrollEvent>, ScrollRequest> requests[] = {
            {wxEVT_SCROLL_LINEUP, ScrollRequest::lineUp},
            {wxEVT_SCROLL_LINEDOWN, ScrollRequest::lineDown},
            {wxEVT_SCROLL_PAGEUP, ScrollRequest::pageUp},
            {wxEVT_SCROLL_PAGEDOWN, ScrollRequest::pageDown},
            {wxEVT_SCROLL_THUMBTRACK, ScrollRequest::thumbTrack},
            {wxEVT_SCROLL_THUMBRELEASE, ScrollRequest::thumbPosition},
            {wxEVT_SCROLL_TOP, ScrollRequest::top},
            {wxEVT_SCROLL_BOTTOM, ScrollRequest::bottom},
            {wxEVT_SCROLL_CHANGED, ScrollRequest::endScroll},
        };
        for (const auto& [type, request] : requests) {
            const ScrollRequest req = request;
            s->Bind(type, [this, id, req, s](wxScrollEvent& event) {
                // The toolkit has moved the thumb already; on the platform a
                // request finds it where the program left it, and the program
                // moves it (a dragged thumb follows the mouse until let go).
                // Thumb requests tell where the thumb was dragged to.
                const Control* c = Find(id);
                const int thumb = event.GetPosition() + (c ? c->scrollMin : 0);
                if (req != ScrollRequest::thumbTrack && c)
                    s->SetThumbPosition(c->scrollPos - c->scrollMin);
                Tell(id, Notify::scroll, {static_cast<int>(req), thumb});
            });
        }
        return s;
    }
    }
    return nullptr;
}

void WxDialogWindow::BindEdit(Control& c, wxTextCtrl* text)
{
    const int id = c.tmpl->id;
    text->Bind(wxEVT_TEXT, [this, id, text](wxCommandEvent& event) {
        event.Skip();
        Control* control = Find(id);
        if (!control)
            return;
        const wxString value = text->GetValue();
        const bool multiline = IsMultiline(*control);
        const std::optional<std::string> sjisValue = ::FromWx(value, multiline);
        if (sjisValue && (control->limit <= 0 || static_cast<int>(sjisValue->size()) <= control->limit)) {
            control->lastGood = value;
            return;
        }
        if (sjisValue) {
            // More bytes than the limit: cut to what fits, in a multi-line
            // box once the toolkit has finished its change (changed from
            // within its own change, it crashes).
            if (multiline)
                text->CallAfter([this, id] { FitToLimit(id); });
            else
                FitToLimit(id);
            return;
        }
        // Refused at entry: a character Shift-JIS cannot hold. The text goes
        // back to what it was.
        const long at = text->GetInsertionPoint();
        const long added = static_cast<long>(value.length()) - static_cast<long>(control->lastGood.length());
        text->ChangeValue(control->lastGood);
        text->SetInsertionPoint(std::clamp(at - std::max(added, 0L), 0L, text->GetLastPosition()));
        wxBell();
    });
    text->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& event) {
        event.Skip();
        Tell(id, Notify::killFocus);
    });
}

void WxDialogWindow::FitToLimit(int id)
{
    Control* control = Find(id);
    auto* text = control ? dynamic_cast<wxTextCtrl*>(control->window) : nullptr;
    if (!text || control->limit <= 0)
        return;
    const bool multiline = IsMultiline(*control);
    const wxString value = text->GetValue();
    const std::optional<std::string> sjisValue = ::FromWx(value, multiline);
    if (!sjisValue || static_cast<int>(sjisValue->size()) <= control->limit)
        return;
    // As the platform's edit box does, the typed or pasted text is kept as
    // far as it fits, cut at a whole Shift-JIS character.
    const TextChange change = FindChange(control->lastGood, value);
    const std::string before = ::FromWx(value.Left(change.start), multiline).value_or("");
    const std::string after = ::FromWx(value.Mid(change.start + change.inserted), multiline).value_or("");
    const std::string inserted = ::FromWx(value.Mid(change.start, change.inserted), multiline).value_or("");
    const std::size_t limit = static_cast<std::size_t>(control->limit);
    const std::size_t used = before.size() + after.size();
    const std::size_t room = used < limit ? limit - used : 0;
    const wxString kept = ::ToWx(before + std::string(sjis::WholeCharPrefix(inserted, room)), multiline);
    const wxString fitted = kept + ::ToWx(after, multiline);
    text->ChangeValue(fitted);
    text->SetInsertionPoint(static_cast<long>(kept.length()));
    control->lastGood = fitted;
    wxBell();
}

void WxDialogWindow::ShowLabelLines(wxStaticText& label, const wxString& text, int width) const
{
    const wxString lines = WrapToWidth(label, text, width);
    label.SetLabelText(lines);
    int pitch = label.GetCharHeight();
#ifdef __WXGTK__
#if PANGO_VERSION_CHECK(1, 50, 0)
    // A label's lines lie one base unit apart, as the platform's do: with the
    // taller cell of a stand-in face, the last line of a label that fills its
    // height would fall out of it.
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_line_height_new_absolute(m_base.y * PANGO_SCALE));
    gtk_label_set_attributes(GTK_LABEL(label.GetHandle()), attributes);
    pango_attr_list_unref(attributes);
    pitch = m_base.y;
#endif
#endif
    // A label whose lines need a little more height than the template gives
    // (a stand-in face's glyphs reach lower in their em, its lines may lie
    // further apart) grows downward to hold them.
    const int needed = static_cast<int>(lines.Freq('\n') + 1) * pitch;
    if (needed > label.GetSize().y)
        label.SetSize(label.GetSize().x, needed);
}

WxDialogWindow::Control* WxDialogWindow::Find(int id)
{
    for (Control& c : m_controls)
        if (c.tmpl->id == id)
            return &c;
    return nullptr;
}

const WxDialogWindow::Control* WxDialogWindow::Find(int id) const
{
    return const_cast<WxDialogWindow*>(this)->Find(id);
}

wxWindow* WxDialogWindow::Window(int id) const
{
    if (id == 0)
        return m_pFrame;
    const Control* c = Find(id);
    return c ? c->window : nullptr;
}

template <class T>
T* WxDialogWindow::As(int id) const
{
    return dynamic_cast<T*>(Window(id));
}

wxWindow* WxDialogWindow::ControlAt(int index) const
{
    return (index >= 0 && static_cast<std::size_t>(index) < m_controls.size())
               ? m_controls[static_cast<std::size_t>(index)].window
               : nullptr;
}

// ---------------------------------------------------------------- the dialog window

void WxDialogWindow::Centre()
{
    // Over its owner when that is on the screen (the launcher is not yet
    // when the guide opens before it). The toolkit keeps the window inside
    // the room the screen's panels leave, its title bar first.
    if (m_pFrame->GetParent() && m_pFrame->GetParent()->IsShown())
        m_pFrame->CentreOnParent();
    else
        m_pFrame->CentreOnScreen();
}

namespace {

std::vector<WxDialogWindow*>& ModalWindows()
{
    static std::vector<WxDialogWindow*> windows;
    return windows;
}

} // namespace

WxDialogWindow* WxDialogWindow::TopModal()
{
    return ModalWindows().empty() ? nullptr : ModalWindows().back();
}

int WxDialogWindow::RunModal()
{
    Centre();
    KeepBelowRaised(m_pFrame);
    ModalWindows().push_back(this);
    const int result = m_pFrame->ShowModal();
    ModalWindows().pop_back();
    return result;
}

void WxDialogWindow::EndModal(int result)
{
    if (m_pFrame->IsModal())
        m_pFrame->EndModal(result);
}

void WxDialogWindow::ShowDialog(bool show)
{
    // Past wxDialog::Show, which would end a modal run when hiding: the
    // launcher hides itself while the guide runs and shows itself again.
    if (show && !m_pFrame->IsShown() && !m_bShownBefore)
        Centre();
    m_bShownBefore = m_bShownBefore || show;
    m_pFrame->wxTopLevelWindow::Show(show);
    if (show) {
        m_pFrame->Iconize(false);
        m_pFrame->Raise();
    }
}

bool WxDialogWindow::IsDialogVisible() const
{
    return m_pFrame->IsShown();
}

bool WxDialogWindow::IsMinimised() const
{
    return m_pFrame->IsIconized();
}

void WxDialogWindow::MakeModeless()
{
    static_cast<DialogFrame*>(m_pFrame)->StayUsable();
#ifdef __WXGTK__
    // A modal window grabs the input of its window group: clicks on any other
    // window of the group are dropped and the keys typed there go to the
    // modal window (Enter in the log window would end the dialog behind it).
    // A group of its own keeps the modeless window out of every such grab.
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GTK_WINDOW(m_pFrame->GetHandle()));
    g_object_unref(group); // the window keeps its group
#endif
}

void WxDialogWindow::SetTopMost(bool topMost)
{
    // Raised, not kept above: a window that stays above all others would
    // hide the questions and failures that come after it, and the program
    // would look hung behind it.
    if (!topMost || !m_pFrame->IsShown())
        return;
    m_pFrame->Raise();
    RaisedWindow& raised = Raised();
    raised.window = m_pFrame;
    raised.opening.clear();
    for (wxWindow* w : wxTopLevelWindows)
        if (w != m_pFrame && !w->IsShown())
            raised.opening.push_back(w);
}

void WxDialogWindow::SetIcon(int iconId)
{
    const wxBitmap bitmap = IconBitmap(iconId);
    if (!bitmap.IsOk())
        return;
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    m_pFrame->SetIcon(icon);
}

Rect WxDialogWindow::GetClientRect() const
{
    const wxSize size = m_pFrame->GetClientSize();
    return {0, 0, size.x, size.y};
}

// ---------------------------------------------------------------- any control

bool WxDialogWindow::HasControl(int id) const
{
    return Window(id) != nullptr;
}

void WxDialogWindow::SetText(int id, const std::string& text)
{
    Control* c = Find(id);
    if (!c || !c->window)
        return;
    // Setting what is already there changes nothing, and must not repaint:
    // paint handlers set texts.
    if (auto* e = dynamic_cast<wxTextCtrl*>(c->window)) {
        const wxString value = ::ToWx(text, IsMultiline(*c));
        if (e->GetValue() != value)
            e->ChangeValue(value);
        c->lastGood = e->GetValue();
        c->programText.reset();
        if (::FromWx(value, IsMultiline(*c)) != text) {
            c->programText = text;
            c->programValue = c->lastGood;
        }
    } else if (auto* s = dynamic_cast<wxStaticText*>(c->window)) {
        if (c->labelText != text) {
            c->labelText = text;
            ShowLabelLines(*s, ::ToWx(text), s->GetSize().x);
        }
    } else if (c->window->GetLabel() != ::ToWx(text)) {
        c->window->SetLabel(::ToWx(text));
    }
}

std::string WxDialogWindow::GetText(int id) const
{
    const Control* c = Find(id);
    if (!c || !c->window)
        return {};
    if (auto* e = dynamic_cast<wxTextCtrl*>(c->window)) {
        const wxString value = e->GetValue();
        if (c->programText && value == c->programValue)
            return *c->programText;
        return ::FromWx(value, IsMultiline(*c)).value_or(std::string());
    }
    if (c->tmpl->kind == ControlKind::label)
        return c->labelText; // the window holds it wrapped into lines
    return ::FromWx(c->window->GetLabel()).value_or(std::string());
}

void WxDialogWindow::AppendText(int id, const std::string& text)
{
    Control* c = Find(id);
    auto* e = c ? dynamic_cast<wxTextCtrl*>(c->window) : nullptr;
    if (!e || text.empty())
        return;
    // Program text needs no entry check, and checking would read the whole
    // text back for every line added.
    const wxString added = ::ToWx(text, IsMultiline(*c));
    if (!c->programText && ::FromWx(added, IsMultiline(*c)) != text) {
        c->programText = GetText(id);
        c->programValue = e->GetValue();
    }
    if (c->programText) {
        *c->programText += text;
        c->programValue += added;
    }
    c->lastGood += added;
    wxEventBlocker noEntryCheck(e, wxEVT_TEXT);
    e->AppendText(added);
}

void WxDialogWindow::SetTextLimit(int id, int bytes)
{
    if (Control* c = Find(id))
        c->limit = bytes;
}

void WxDialogWindow::SetCheck(int id, int state)
{
    if (auto* b = As<wxCheckBox>(id))
        b->SetValue(state != 0);
    else if (auto* r = As<wxRadioButton>(id)) {
        if (state != 0)
            r->SetValue(true);
        else if (r->GetValue() && Find(id)->groupNone)
            Find(id)->groupNone->SetValue(true);
    }
}

int WxDialogWindow::GetCheck(int id) const
{
    if (auto* b = As<wxCheckBox>(id))
        return b->GetValue() ? 1 : 0;
    if (auto* r = As<wxRadioButton>(id))
        return r->GetValue() ? 1 : 0;
    return 0;
}

void WxDialogWindow::Enable(int id, bool enable)
{
    if (wxWindow* w = Window(id))
        w->Enable(enable);
}

bool WxDialogWindow::IsEnabled(int id) const
{
    const wxWindow* w = Window(id);
    return w && w->IsThisEnabled();
}

void WxDialogWindow::Show(int id, bool show)
{
    if (wxWindow* w = Window(id))
        w->Show(show);
}

bool WxDialogWindow::IsShown(int id) const
{
    const wxWindow* w = Window(id);
    return w && w->IsShown();
}

void WxDialogWindow::SetFocus(int id)
{
    if (wxWindow* w = Window(id))
        w->SetFocus();
}

int WxDialogWindow::GetFocus() const
{
    const wxWindow* focus = wxWindow::FindFocus();
    for (const Control& c : m_controls)
        if (c.window && c.window == focus)
            return c.tmpl->id;
    return 0;
}

Rect WxDialogWindow::GetRect(int id) const
{
    if (id == 0)
        return GetClientRect();
    const wxWindow* w = Window(id);
    return w ? FromWx(w->GetRect()) : Rect{};
}

void WxDialogWindow::Move(int id, const Rect& where, bool repaint)
{
    wxWindow* w = Window(id);
    if (!w)
        return;
    w->SetSize(ToWx(where));
    if (repaint)
        w->Refresh();
}

void WxDialogWindow::BringToTop(int id)
{
    // Raising repaints, and paint handlers raise: raise only a control that
    // something drawn above it overlaps.
    wxWindow* w = Window(id);
    auto at = std::find(m_zOrder.begin(), m_zOrder.end(), w);
    if (!w || at == m_zOrder.end())
        return;
    const wxRect r = w->GetRect();
    const bool covered = std::any_of(std::next(at), m_zOrder.end(), [&](wxWindow* above) {
        return above->IsShown() && above->GetRect().Intersects(r);
    });
    if (!covered)
        return;
    m_zOrder.erase(at);
    m_zOrder.push_back(w);
    w->Raise();
}

void WxDialogWindow::Invalidate(int id, bool erase)
{
    if (wxWindow* w = Window(id)) {
        w->Refresh(erase);
        if (id == 0)
            for (const Control& c : m_controls)
                if (c.window)
                    c.window->Refresh(erase);
    }
}

void WxDialogWindow::Update(int id)
{
    wxWindow* w = Window(id);
    if (!w)
        return;
#ifdef __WXMSW__
    // The system paints the window and its controls now, without a message
    // loop: a loop run here takes the mouse's messages out of the queue and
    // posts them again, and a button pressed while an edit loses its focus
    // (whose handler updates the dialog) would miss its release.
    ::RedrawWindow(static_cast<HWND>(w->GetHandle()), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
#else
    w->Update();
    // A long run that logs line by line blocks the event loop; let the
    // window system paint now, without taking any user input.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
#endif
}

void WxDialogWindow::SetDrawing(int id, DrawList drawing)
{
    if (id == 0) {
        // Gathered during the dialog's own paint, which replays it.
        m_surfaceDrawing = std::move(drawing);
        return;
    }
    if (auto* p = As<PictureWindow>(id))
        p->SetDrawing(std::move(drawing));
}

// ---------------------------------------------------------------- multi-line edit

int WxDialogWindow::GetLineCount(int id) const
{
    const auto* e = As<wxTextCtrl>(id);
    return e ? e->GetNumberOfLines() : 0;
}

int WxDialogWindow::GetFirstVisibleLine(int /*id*/) const
{
    // The toolkit does not tell; scrolling by the whole text brings the end
    // into view, which is what the callers want.
    return 0;
}

void WxDialogWindow::LineScroll(int id, int lines)
{
    auto* e = As<wxTextCtrl>(id);
    if (!e || lines == 0)
        return;
    e->ShowPosition(lines > 0 ? e->GetLastPosition() : 0);
}

// ---------------------------------------------------------------- list view

void WxDialogWindow::ListSetFullRowSelect(int /*id*/, bool /*fullRow*/)
{
    // Rows of the toolkit's report list are always selected whole.
}

void WxDialogWindow::ListInsertColumn(int id, int column, const std::string& title, int width)
{
    if (auto* l = As<wxListCtrl>(id))
        l->InsertColumn(column, ::ToWx(title), wxLIST_FORMAT_LEFT, width < 0 ? wxLIST_AUTOSIZE : width);
}

int WxDialogWindow::ListInsertItem(int id, int row, const std::string& text)
{
    auto* l = As<ReportList>(id);
    if (!l)
        return -1;
    return Quietly([&] { return l->InsertRow(row, text); });
}

void WxDialogWindow::ListSetItemText(int id, int row, int column, const std::string& text)
{
    if (auto* l = As<ReportList>(id))
        l->SetCell(row, column, text);
}

std::string WxDialogWindow::ListGetItemText(int id, int row, int column) const
{
    const auto* l = As<ReportList>(id);
    return l ? l->Cell(row, column) : std::string();
}

int WxDialogWindow::ListGetItemCount(int id) const
{
    const auto* l = As<ReportList>(id);
    return l ? l->RowCount() : 0;
}

void WxDialogWindow::ListDeleteItem(int id, int row)
{
    auto* l = As<ReportList>(id);
    if (!l)
        return;
    Quietly([&] { l->DeleteRow(row); });
}

void WxDialogWindow::ListDeleteAllItems(int id)
{
    if (auto* l = As<ReportList>(id))
        l->DeleteAllRows();
}

bool WxDialogWindow::ListIsSelected(int id, int row) const
{
    const auto* l = As<ReportList>(id);
    return l && l->IsRowSelected(row);
}

void WxDialogWindow::ListSetSelected(int id, int row, bool selected)
{
    if (auto* l = As<ReportList>(id))
        l->SelectRow(row, selected);
}

void WxDialogWindow::ListReorder(int id, const std::vector<int>& newOrder)
{
    auto* l = As<ReportList>(id);
    if (!l)
        return;
    Quietly([&] { l->Reorder(newOrder); });
}

void WxDialogWindow::ListSetSortIndicator(int id, int column, bool ascending)
{
    auto* l = As<wxListCtrl>(id);
    if (!l)
        return;
    if (column < 0)
        l->RemoveSortIndicator();
    else
        l->ShowSortIndicator(column, ascending);
}

// ---------------------------------------------------------------- list box

int WxDialogWindow::BoxInsertString(int id, int index, const std::string& text)
{
    auto* l = As<wxListBox>(id);
    if (!l)
        return -1;
    const int count = static_cast<int>(l->GetCount());
    const int at = (index < 0 || index > count) ? count : index;
    l->Insert(::ToWx(text), static_cast<unsigned>(at));
    return at;
}

void WxDialogWindow::BoxDeleteString(int id, int index)
{
    if (auto* l = As<wxListBox>(id))
        if (index >= 0 && index < static_cast<int>(l->GetCount()))
            l->Delete(static_cast<unsigned>(index));
}

void WxDialogWindow::BoxResetContent(int id)
{
    if (auto* l = As<wxListBox>(id))
        l->Clear();
}

int WxDialogWindow::BoxGetCount(int id) const
{
    const auto* l = As<wxListBox>(id);
    return l ? static_cast<int>(l->GetCount()) : 0;
}

std::string WxDialogWindow::BoxGetText(int id, int index) const
{
    const auto* l = As<wxListBox>(id);
    if (!l || index < 0 || index >= static_cast<int>(l->GetCount()))
        return {};
    return ::FromWx(l->GetString(static_cast<unsigned>(index))).value_or(std::string());
}

int WxDialogWindow::BoxGetCurSel(int id) const
{
    const auto* l = As<wxListBox>(id);
    return l ? l->GetSelection() : -1;
}

void WxDialogWindow::BoxSetCurSel(int id, int index)
{
    if (auto* l = As<wxListBox>(id))
        l->SetSelection(index >= 0 && index < static_cast<int>(l->GetCount()) ? index : wxNOT_FOUND);
}

int WxDialogWindow::BoxGetCheck(int id, int index) const
{
    const auto* l = As<wxCheckListBox>(id);
    return l && index >= 0 && index < static_cast<int>(l->GetCount()) && l->IsChecked(static_cast<unsigned>(index)) ? 1
                                                                                                                    : 0;
}

void WxDialogWindow::BoxSetCheck(int id, int index, int state)
{
    if (auto* l = As<wxCheckListBox>(id))
        if (index >= 0 && index < static_cast<int>(l->GetCount()))
            l->Check(static_cast<unsigned>(index), state != 0);
}

void WxDialogWindow::BoxSetHorizontalExtent(int /*id*/, int /*pixels*/)
{
    // The toolkit's list box scrolls sideways by itself as far as its lines reach.
}

int WxDialogWindow::MeasureTextWidth(int id, const std::string& text) const
{
    const wxWindow* w = Window(id);
    return w ? w->GetTextExtent(::ToWx(text)).x : 0;
}

int WxDialogWindow::AverageCharWidth(int id) const
{
    const wxWindow* w = Window(id);
    return w ? w->GetCharWidth() : 0;
}

// ---------------------------------------------------------------- tab control

void WxDialogWindow::TabInsertItem(int id, int index, const std::string& text)
{
    if (auto* t = As<TabStrip>(id))
        t->InsertItem(index, ::ToWx(text));
}

int WxDialogWindow::TabGetCount(int id) const
{
    const auto* t = As<TabStrip>(id);
    return t ? t->GetCount() : 0;
}

int WxDialogWindow::TabGetCurSel(int id) const
{
    const auto* t = As<TabStrip>(id);
    return t ? t->GetSelection() : -1;
}

void WxDialogWindow::TabSetCurSel(int id, int index)
{
    if (auto* t = As<TabStrip>(id))
        t->SetSelection(index);
}

// ---------------------------------------------------------------- scroll bar

void WxDialogWindow::SetScrollRange(int id, int minPos, int maxPos)
{
    Control* c = Find(id);
    auto* s = As<wxScrollBar>(id);
    if (!c || !s)
        return;
    c->scrollMin = minPos;
    c->scrollMax = std::max(minPos, maxPos);
    c->scrollPos = std::clamp(c->scrollPos, c->scrollMin, c->scrollMax);
    s->SetScrollbar(c->scrollPos - c->scrollMin, 1, c->scrollMax - c->scrollMin + 1, 1);
}

void WxDialogWindow::GetScrollRange(int id, int& minPos, int& maxPos) const
{
    const Control* c = Find(id);
    minPos = c ? c->scrollMin : 0;
    maxPos = c ? c->scrollMax : 0;
}

void WxDialogWindow::SetScrollPos(int id, int pos, bool /*redraw*/)
{
    Control* c = Find(id);
    auto* s = As<wxScrollBar>(id);
    if (!c || !s)
        return;
    c->scrollPos = std::clamp(pos, c->scrollMin, c->scrollMax);
    s->SetThumbPosition(c->scrollPos - c->scrollMin);
}

int WxDialogWindow::GetScrollPos(int id) const
{
    const Control* c = Find(id);
    return c && As<wxScrollBar>(id) ? c->scrollPos : 0;
}
