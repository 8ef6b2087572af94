#pragma once
// Dialog resource templates: what a dialog window is made of.
//
// A template names the dialog (its resource number, caption, size in dialog
// units, font and frame style) and lists its controls in creation order, each
// with its number, kind, place and size in dialog units, text and style. The
// peers build windows from these and nothing else, so a dialog looks the same
// whichever peer shows it. Texts are Shift-JIS.

#include <string>
#include <vector>

// Control numbers the dialogs share with the framework.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_STATIC = -1; // a control nobody addresses

enum class ControlKind {
    pushButton,
    checkBox,    // an automatic check box
    radioButton, // an automatic radio button; a group starts at kGroup
    edit,
    label, // static text
    groupBox,
    picture,  // a picture frame or a resource bitmap
    listView, // report-style list view
    listBox,
    checkListBox,
    tabControl,
    scrollBar,
};

// Control styles (several may be combined).
namespace cs {
inline constexpr unsigned kDefault = 1u << 0;     // push button: the default button (Enter)
inline constexpr unsigned kMultiline = 1u << 1;   // edit
inline constexpr unsigned kWantReturn = 1u << 2;  // multi-line edit: Enter starts a new line
inline constexpr unsigned kReadOnly = 1u << 3;    // edit
inline constexpr unsigned kPassword = 1u << 4;    // edit
inline constexpr unsigned kAutoHScroll = 1u << 5; // edit: scrolls sideways (no word wrap)
inline constexpr unsigned kVScroll = 1u << 6;     // edit, list: vertical scroll bar
inline constexpr unsigned kHScroll = 1u << 7;     // edit, list: horizontal scroll bar
inline constexpr unsigned kBorder = 1u << 8;
inline constexpr unsigned kSunken = 1u << 9;      // sunken client edge
inline constexpr unsigned kNotify = 1u << 10;     // picture, label: reports clicks
inline constexpr unsigned kRealSize = 1u << 11;   // picture: the bitmap at its own size
inline constexpr unsigned kCentre = 1u << 12;     // label: centred text
inline constexpr unsigned kBlackFrame = 1u << 13; // picture: a black frame, nothing inside
inline constexpr unsigned kSorted = 1u << 14;     // list box: keeps its lines sorted
inline constexpr unsigned kSingleSel = 1u << 15;  // list view: one row selectable at a time
inline constexpr unsigned kVertical = 1u << 16;   // scroll bar
inline constexpr unsigned kGroup = 1u << 17;      // radio button: starts a group
} // namespace cs

// Dialog frame styles.
namespace ds {
inline constexpr unsigned kCaption = 1u << 0;
inline constexpr unsigned kSysMenu = 1u << 1;
inline constexpr unsigned kModalFrame = 1u << 2; // fixed frame
inline constexpr unsigned kResizable = 1u << 3;
inline constexpr unsigned kMinimizeBox = 1u << 4;
inline constexpr unsigned kMaximizeBox = 1u << 5;
inline constexpr unsigned kAppWindow = 1u << 6; // its own button on the task bar
} // namespace ds

// A rectangle in dialog units or pixels; right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect RectAt(int x, int y, int cx, int cy)
{
    return {x, y, x + cx, y + cy};
}

struct ControlTemplate {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::label;
    Rect place;         // dialog units
    std::string text;   // Shift-JIS
    unsigned style = 0; // cs::
    int bitmapId = 0;   // picture: a bitmap resource, 0 for none
};

struct DialogTemplate {
    int id = 0;
    std::string caption; // Shift-JIS
    int width = 0;       // dialog units
    int height = 0;
    std::string fontName; // Shift-JIS, as the resource names it
    int pointSize = 9;
    unsigned style = 0; // ds::
    std::vector<ControlTemplate> controls;

    // The first control with this number, or nothing.
    const ControlTemplate* FindControl(int controlId) const;
};

// The dialog resource with this number; nothing when there is none.
const DialogTemplate* FindDialogTemplate(int dialogId);

// The numbers of every dialog resource, in increasing order.
std::vector<int> DialogTemplateIds();
