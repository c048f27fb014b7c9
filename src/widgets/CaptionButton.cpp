/*
 * Draws an image button whose picture depends on its state and whose caption runs along the bottom
 * edge, shrunk or broken in two until it fits the width. The mouse handlers keep m_mouseDown and
 * m_pointerInside, and the enter and leave handlers keep m_hovered. Each change to these that can
 * alter the look, or to the enabled state, requests a repaint, and ChooseBitmap then picks the
 * picture. A press becomes a wxEVT_BUTTON only when it is released inside the client area of an
 * enabled button; Space, Return and keypad Enter send the same event through Click.
 */
#include "widgets/CaptionButton.h"

#include <wx/dcclient.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CaptionButton, wxControl);

// wx may report the second press of a double click as a double-click event rather than a press.
// Routing it to OnLeftDown makes it start a press too, so its release clicks as well.
wxBEGIN_EVENT_TABLE(CaptionButton, wxControl)
    EVT_PAINT(CaptionButton::OnPaint)
    EVT_LEFT_DOWN(CaptionButton::OnLeftDown)
    EVT_LEFT_DCLICK(CaptionButton::OnLeftDown)
    EVT_LEFT_UP(CaptionButton::OnLeftUp)
    EVT_MOTION(CaptionButton::OnMotion)
    EVT_ENTER_WINDOW(CaptionButton::OnEnter)
    EVT_LEAVE_WINDOW(CaptionButton::OnLeave)
    EVT_KEY_DOWN(CaptionButton::OnKeyDown)
    EVT_SET_FOCUS(CaptionButton::OnFocusChange)
    EVT_KILL_FOCUS(CaptionButton::OnFocusChange)
    EVT_SYS_COLOUR_CHANGED(CaptionButton::OnSysColourChanged)
wxEND_EVENT_TABLE()

CaptionButton::CaptionButton() = default;

CaptionButton::CaptionButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                             const wxString& caption, const wxPoint& pos, const wxSize& size,
                             long style, const wxValidator& validator, const wxString& name) {
    Create(parent, id, bitmap, caption, pos, size, style, validator, name);
}

CaptionButton::~CaptionButton() = default;

bool CaptionButton::Create(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                           const wxString& caption, const wxPoint& pos, const wxSize& size,
                           long style, const wxValidator& validator, const wxString& name) {
    // The normal image is stored before the window exists, because SetInitialSize below asks
    // DoGetBestClientSize, which measures this image and the caption.
    m_bitmaps[Normal] = bitmap;
    m_caption = caption;
    if (!wxControl::Create(parent, id, pos, size, style, validator, name)) {
        return false;
    }
    SetBackgroundColour(wxColour(236, 233, 216));
    // Any part of size left at the default is filled from the best size, so a button created with
    // wxDefaultSize is just large enough for its image and a one-line caption.
    SetInitialSize(size);
    return true;
}

void CaptionButton::SetCaption(const wxString& caption) {
    m_caption = caption;
    Refresh(true);
}

void CaptionButton::SetBitmapFor(BitmapState state, const wxBitmap& bitmap) {
    m_bitmaps[state] = bitmap;
    Refresh(true);
}

void CaptionButton::SetBitmapLabel(const wxBitmap& bitmap) {
    SetBitmapFor(Normal, bitmap);
}
void CaptionButton::SetBitmapPressed(const wxBitmap& bitmap) {
    SetBitmapFor(Pressed, bitmap);
}
void CaptionButton::SetBitmapCurrent(const wxBitmap& bitmap) {
    SetBitmapFor(Current, bitmap);
}
void CaptionButton::SetBitmapDisabled(const wxBitmap& bitmap) {
    SetBitmapFor(Disabled, bitmap);
}
void CaptionButton::SetBitmapFocus(const wxBitmap& bitmap) {
    SetBitmapFor(Focus, bitmap);
}

// Picks the picture in a fixed priority: pressed, hover, focus, disabled, normal. It skips any
// state whose image was never set; the normal image is the last resort even when it is unset too.
const wxBitmap& CaptionButton::ChooseBitmap() const {
    if (IsPressed() && m_bitmaps[Pressed].IsOk()) {
        return m_bitmaps[Pressed];
    }
    // A disabled button never lights up under the mouse, so it cannot look clickable.
    if (m_hovered && IsEnabled() && m_bitmaps[Current].IsOk()) {
        return m_bitmaps[Current];
    }
    if (HasFocus() && m_bitmaps[Focus].IsOk()) {
        return m_bitmaps[Focus];
    }
    if (!IsEnabled() && m_bitmaps[Disabled].IsOk()) {
        return m_bitmaps[Disabled];
    }
    return m_bitmaps[Normal];
}

// Draws the chosen image centred in the client area, then the caption's lines from the bottom up,
// each centred horizontally.
void CaptionButton::Paint(wxDC& dc, const wxSize& clientSize) const {
    const wxBitmap& bitmap = ChooseBitmap();
    // With no image for the state and no normal image, nothing is drawn, the caption included.
    if (!bitmap.IsOk()) {
        return;
    }
    // The offsets are integer halves of the free space: a 32x32 image in an 80x60 area goes to
    // (24, 14). An image larger than the area gets a negative offset.
    dc.DrawBitmap(bitmap, (clientSize.x - bitmap.GetWidth()) / 2,
                  (clientSize.y - bitmap.GetHeight()) / 2, true);

    const CaptionLayout caption = LayOutCaption(dc, clientSize.x);
    // LayOutCaption leaves the device context on the last size it tried, which is not the returned
    // font when it falls back, so the font is set again here.
    dc.SetFont(caption.font);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The last line sits on the bottom edge, the one before it above.
    int bottom = clientSize.y;
    // Example: in a 60-pixel-high area, two 13-pixel lines put the second line at y 47 and the
    // first at y 34.
    for (auto line = caption.lines.rbegin(); line != caption.lines.rend(); ++line) {
        wxCoord textWidth = 0;
        wxCoord textHeight = 0;
        dc.GetTextExtent(*line, &textWidth, &textHeight);
        dc.DrawText(*line, (clientSize.x - textWidth) / 2, bottom - textHeight);
        bottom -= textHeight;
    }
}

namespace {

int WidestLine(wxDC& dc, const std::vector<wxString>& lines) {
    int widest = 0;
    for (const wxString& line : lines) {
        widest = std::max(widest, dc.GetTextExtent(line).x);
    }
    return widest;
}

// The caption's line breaks to try: the whole caption, then two lines at each blank, the most
// even split first.
std::vector<std::vector<wxString>> CaptionBreaks(wxDC& dc, const wxString& caption) {
    std::vector<std::vector<wxString>> breaks{{caption}};
    std::vector<std::vector<wxString>> twoLines;
    // Each blank splits the caption into the text before it and the text after it: "Open file now"
    // gives Open / file now and Open file / now.
    for (size_t at = caption.find(' '); at != wxString::npos; at = caption.find(' ', at + 1)) {
        twoLines.push_back({caption.Left(at), caption.Mid(at + 1)});
    }
    // Widths are measured in the font the caller set on dc. The stable sort keeps splits with an
    // equally wide widest line in their left-to-right order.
    std::stable_sort(twoLines.begin(), twoLines.end(), [&](const auto& a, const auto& b) {
        return WidestLine(dc, a) < WidestLine(dc, b);
    });
    breaks.insert(breaks.end(), twoLines.begin(), twoLines.end());
    return breaks;
}

} // namespace

// Tries each candidate from CaptionBreaks at the button's point size and at each smaller size down
// to kSmallestCaptionPoints, and takes the first that fits the width. Shrinking the whole caption
// on one line is therefore always preferred to breaking it.
CaptionButton::CaptionLayout CaptionButton::LayOutCaption(wxDC& dc, int width) const {
    // GTK's fonts are wider than those the button sizes were chosen for.
    const wxFont font = GetFont();
    // The base font must be on dc before CaptionBreaks runs, because it orders the breaks by their
    // width in that font.
    dc.SetFont(font);
    for (const std::vector<wxString>& lines : CaptionBreaks(dc, m_caption)) {
        wxFont sized = font;
        // A base font already below kSmallestCaptionPoints is tried only at its own size, because
        // the check after the measurement ends the loop on the first pass.
        for (int points = font.GetPointSize();; --points) {
            sized.SetPointSize(points);
            dc.SetFont(sized);
            if (WidestLine(dc, lines) <= width) {
                return {sized, lines};
            }
            if (points <= kSmallestCaptionPoints) {
                break;
            }
        }
    }
    // When nothing fits, the caption is drawn whole on one line at the smallest size, or at the
    // base size if that is smaller.
    wxFont smallest = font;
    smallest.SetPointSize(std::min(font.GetPointSize(), int(kSmallestCaptionPoints)));
    return {smallest, {m_caption}};
}

void CaptionButton::OnPaint(wxPaintEvent& event) {
    // wx requires a wxPaintDC in every paint handler, even one that draws nothing.
    wxPaintDC dc(this);
    Paint(dc, GetClientSize());
}

wxSize CaptionButton::DoGetBestClientSize() const {
    const wxBitmap& bitmap = m_bitmaps[Normal];
    const wxSize image = bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0);
    // Example: a 32x32 image and a caption measuring 50x13 in the window font give a best client
    // size of 54 by 62.
    const wxSize text = m_caption.empty() ? wxSize(0, 0) : GetTextExtent(m_caption);
    // The caption on one line in the button's own font; the image is centred, so a band as
    // high as the caption above it keeps the caption below it clear of the image.
    return wxSize(std::max(image.x, text.x) + 4, image.y + 2 * text.y + 4);
}

bool CaptionButton::Enable(bool enable) {
    // wxControl::Enable returns false when the state does not change; then nothing is reset or
    // refreshed.
    if (!wxControl::Enable(enable)) {
        return false;
    }
    if (!enable) {
        m_mouseDown = false; // a press in progress is abandoned
    }
    Refresh(true);
    return true;
}

// Command events travel on to the parent windows when the button has no handler of its own, so an
// EVT_BUTTON for this id on the frame receives the click.
void CaptionButton::Click() {
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    HandleWindowEvent(event);
}

// A disabled button ignores the press entirely, so its later release finds m_mouseDown false and
// does not click.
void CaptionButton::OnLeftDown(wxMouseEvent& event) {
    if (!IsEnabled()) {
        return;
    }
    m_mouseDown = true;
    m_pointerInside = true;
    Refresh(true);
}

void CaptionButton::OnLeftUp(wxMouseEvent& event) {
    // A release that did not start as a press on this button goes on to default handling and never
    // clicks.
    if (!m_mouseDown) {
        event.Skip();
        return;
    }
    // The pointer may have moved since the last motion event: the release position decides.
    m_mouseDown = false;
    const bool releasedInside = wxRect(GetClientSize()).Contains(event.GetPosition());
    Refresh(true);
    // m_mouseDown is cleared and a repaint requested before Click, so handlers that disable the
    // button or open a dialog already see it released.
    if (releasedInside && IsEnabled()) {
        Click();
    }
}

void CaptionButton::OnMotion(wxMouseEvent& event) {
    // Only a press in progress tracks the pointer, and it repaints just when the pointer crosses
    // the edge, not on every motion event.
    if (m_mouseDown) {
        const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
        if (inside != m_pointerInside) {
            m_pointerInside = inside;
            Refresh(true);
        }
    }
    event.Skip();
}

// Hovering changes the picture only for an enabled button with a hover image, so in the other
// cases the repaint is skipped.
void CaptionButton::RefreshHoverLook() {
    if (IsEnabled() && m_bitmaps[Current].IsOk()) {
        Refresh(true);
    }
}

void CaptionButton::OnEnter(wxMouseEvent& event) {
    m_hovered = true;
    RefreshHoverLook();
    event.Skip();
}

void CaptionButton::OnLeave(wxMouseEvent& event) {
    m_hovered = false;
    RefreshHoverLook();
    event.Skip();
}

// Space, Return and keypad Enter are consumed even by a disabled button; every other key is
// skipped on to default handling.
void CaptionButton::OnKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
    case WXK_SPACE:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (IsEnabled()) {
            Click();
        }
        break;
    default:
        event.Skip();
    }
}

void CaptionButton::OnFocusChange(wxFocusEvent& event) {
    // Only a button with a focus image looks different when focused. The event is skipped so that
    // wx's own focus handling still runs.
    if (m_bitmaps[Focus].IsOk()) {
        Refresh(true);
    }
    event.Skip();
}

void CaptionButton::OnSysColourChanged(wxSysColourChangedEvent& event) {
    if (!IsEnabled()) {
        Refresh(true);
    }
    event.Skip();
}
