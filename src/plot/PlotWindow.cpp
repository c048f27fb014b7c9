/*
 * Hosts the plot layers in a scrolled window and owns the view: a centre and a scale for x, for
 * the primary y and for the secondary y, from which layers map data to pixels around the window
 * centre. View changes go through Redraw, which marks the cached picture stale, recomputes bounds
 * and scrollbar positions and requests a repaint. Painting renders the layers' pictures into a
 * cached bitmap only when the view or a layer revision changed. It then draws overlays such as
 * measuring marks on a copy each time. Mouse and popup-menu handlers pan, zoom, recentre and fit
 * the view.
 */
#include "plot/PlotWindow.h"

#include "plot/PlotLayer.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <cmath>
#include <limits>

namespace {

// Pan offsets pass through single precision, as the view always has. The store keeps the
// optimiser from folding the round trip away.
double ViaFloat(double value) {
    volatile float single = static_cast<float>(value);
    return single;
}

const char* const kHelpText = "Comenzi mouse acceptate: \n"
                              "        - Miscare mouse +CTRL: Pan (Miscare)\n"
                              "        - Rotita mouse: Derulare verticala\n"
                              "        - Rotita mouse +SHIFT: Derulare orizontala\n"
                              "        - Rotita mouse +CTRL: Marire/Micsorare";

// Converted from UTF-8 before the catalogue lookup so non-ASCII characters in the keys survive.
wxString Translated(const char* utf8) {
    return wxGetTranslation(wxString::FromUTF8(utf8));
}

} // namespace

wxBEGIN_EVENT_TABLE(PlotWindow, wxScrolledWindow)
    EVT_PAINT(PlotWindow::OnPaint)
    EVT_SIZE(PlotWindow::OnSize)
    EVT_SCROLLWIN(PlotWindow::OnScroll)
    EVT_RIGHT_DOWN(PlotWindow::OnRightDown)
    EVT_RIGHT_UP(PlotWindow::OnButtonUp)
    EVT_MIDDLE_UP(PlotWindow::OnButtonUp)
    EVT_LEFT_DOWN(PlotWindow::OnLeftDown)
    EVT_LEFT_UP(PlotWindow::OnLeftUp)
    EVT_MOTION(PlotWindow::OnMotion)
    EVT_MOUSEWHEEL(PlotWindow::OnWheel)
    EVT_MENU(PlotWindow::ID_FIT, PlotWindow::OnFit)
    EVT_MENU(PlotWindow::ID_ZOOM_IN, PlotWindow::OnZoomIn)
    EVT_MENU(PlotWindow::ID_ZOOM_OUT, PlotWindow::OnZoomOut)
    EVT_MENU(PlotWindow::ID_CENTER, PlotWindow::OnCenter)
    EVT_MENU(PlotWindow::ID_LOCK_ASPECT, PlotWindow::OnLockAspect)
    EVT_MENU(PlotWindow::ID_HELP, PlotWindow::OnHelp)
wxEND_EVENT_TABLE()

// The scrollbars only report where the view is; both are always available, as on other
// desktops where a window may show scrollbars without asking for them at creation.
PlotWindow::PlotWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : wxScrolledWindow(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL, "plot") {
    // The paint handler fills the background itself, so the custom style keeps the system from
    // erasing it first.
    SetBackgroundColour(*wxWHITE);
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    SetMinSize(wxSize(64, 64));
    // Native scrolling stays off: a scroll only moves the data centre in OnScroll and the picture
    // is redrawn, never shifted.
    EnableScrolling(false, false);
    BuildPopupMenu();
    Redraw();
}

PlotWindow::~PlotWindow() {
    m_bufferDC.SelectObject(wxNullBitmap);
    m_pictureDC.SelectObject(wxNullBitmap);
    m_layers.clear();
}

void PlotWindow::BuildPopupMenu() {
    m_popup = std::make_unique<wxMenu>();
    m_popup->Append(ID_CENTER, Translated("Centru"),
                    Translated("Centreaza imaginea subiectului in aceasta  pozitie"));
    m_popup->Append(ID_FIT, Translated("Potrivire"),
                    Translated("Setare vizualizare pentru toate elementele"));
    m_popup->Append(ID_ZOOM_IN, Translated("Marire"),
                    Translated("Mareste  în Imaginea subiectului "));
    m_popup->Append(ID_ZOOM_OUT, Translated("Micsorare"),
                    Translated("Micsorare în Imaginea subiectului "));
}

bool PlotWindow::AppendLayer(PlotLayer* layer) {
    if (layer == nullptr) {
        return false;
    }
    m_layers[LayerCount()] = layer;
    Redraw();
    return true;
}

bool PlotWindow::RemoveLayer(int key) {
    m_layers.erase(key);
    Redraw();
    return true;
}

PlotLayer* PlotWindow::LayerAt(int index) const {
    if (index < 0 || index >= LayerCount()) {
        return nullptr;
    }
    auto found = m_layers.find(index);
    return found == m_layers.end() ? nullptr : found->second;
}

bool PlotWindow::HasSecondarySeries() const {
    for (int key = 0; key < LayerCount(); ++key) {
        PlotLayer* layer = LayerAt(key);
        if (layer != nullptr && layer->GetKind() == PlotLayer::KindSecondarySeries) {
            return true;
        }
    }
    return false;
}

bool PlotWindow::ComputeBounds() {
    bool first = true;
    for (auto& entry : m_layers) {
        PlotLayer* layer = entry.second;
        if (!layer->HasBoundingBox()) {
            continue;
        }
        // The first layer with a box sets the x range and the primary y range; each later one
        // overwrites only the secondary y range, so the last such layer decides it. With no boxed
        // layer this returns false and leaves all bounds untouched.
        if (first) {
            minX = layer->BoundMinX();
            maxX = layer->BoundMaxX();
            minY = layer->BoundMinY();
            maxY = layer->BoundMaxY();
            first = false;
        } else {
            minY2 = layer->BoundMinY();
            maxY2 = layer->BoundMaxY();
        }
    }
    return !first;
}

void PlotWindow::UpdateScrollbars() {
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    // Virtual size is the data extent in pixels, and the position is how far the view's left (or
    // top) edge sits from minX (or maxY). For example, minX 0, centerX 150, scaleX 2 and width 400
    // give position 100. Negative results clamp to 0.
    int virtualWidth = Truncate((maxX - minX) * scaleX);
    int virtualHeight = Truncate((maxY - minY) * scaleY);
    int posX = Truncate((centerX - minX) * scaleX - (w >> 1));
    int posY = Truncate((maxY - centerY) * scaleY - (h >> 1));
    SetScrollbars(1, 1, std::max(virtualWidth, 0), std::max(virtualHeight, 0), std::max(posX, 0),
                  std::max(posY, 0), true);
}

void PlotWindow::Redraw() {
    // Marked stale here so the next paint re-renders the picture even if its key would still
    // match.
    m_pictureStale = true;
    if (ComputeBounds()) {
        UpdateScrollbars();
    }
    Refresh(false);
}

void PlotWindow::Fit() {
    if (!ComputeBounds()) {
        return;
    }
    wxSize fitted = GetClientSize();
    FitToClient(fitted);
    // Scrollbars come and go with the view; fit once more to the area they leave.
    wxSize now = GetClientSize();
    if (now != fitted) {
        FitToClient(now);
    }
}

void PlotWindow::FitToClient(const wxSize& client) {
    // A window smaller than its margins still gets a positive scale, never a mirrored one.
    double width = std::max(client.x - 100, 1);
    double height = std::max(client.y - 2 * bottomMargin, 1);
    // With a 500 by 400 client and bottomMargin 35, width is 400 and height 330; x data from 0 to
    // 200 gives scaleX 2 and centerX 100. A zero extent keeps that axis's scale and centre.
    double dx = maxX - minX;
    if (dx != 0.0) {
        scaleX = width / dx;
        centerX = minX + dx * 0.5;
    }
    double dy = maxY - minY;
    double dy2 = maxY2 - minY2;
    if (dy != 0.0) {
        scaleY = height / dy;
        centerY = minY + dy * 0.5;
        // An empty secondary range (no second layer yet) keeps the secondary view as it is.
        if (dy2 != 0.0) {
            scaleY2 = height / dy2;
            centerY2 = minY2 + dy2 * 0.5;
        }
    }
    if (lockAspect) {
        // Both scales become their mean, so neither axis fits its data exactly afterwards.
        scaleX = scaleY = (scaleX + scaleY) * 0.5;
    }
    Redraw();
}

void PlotWindow::ZoomIn() {
    scaleX *= 1.1;
    scaleY *= 1.1;
    Redraw();
}

void PlotWindow::ZoomOut() {
    scaleX /= 1.1;
    scaleY /= 1.1;
    Redraw();
}

void PlotWindow::MoveCenterToClick() {
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    // Screen y grows downwards, so the y offset is negated; a click 100 pixels right of centre at
    // scaleX 2 moves centerX by 50.
    centerX += (m_clickPos.x - w / 2) / scaleX;
    centerY += (h / 2 - m_clickPos.y) / scaleY;
}

void PlotWindow::CenterOnClick() {
    MoveCenterToClick();
    Redraw();
}

void PlotWindow::SetLockAspect(bool on) {
    lockAspect = on;
    // The check mark is set only when the menu holds that item.
    if (m_popup->FindItem(ID_LOCK_ASPECT) != nullptr) {
        m_popup->Check(ID_LOCK_ASPECT, on);
    }
    if (on) {
        scaleX = scaleY = (scaleX + scaleY) * 0.5;
    }
    Redraw();
}

void PlotWindow::SetMeasurePrimary(bool on) {
    SetCursor(on ? wxCursor(wxCURSOR_CROSS) : *wxSTANDARD_CURSOR);
    measurePrimary = on;
}

void PlotWindow::SetMeasureSecondary(bool on) {
    SetCursor(on ? wxCursor(wxCURSOR_CROSS) : *wxSTANDARD_CURSOR);
    measureSecondary = on;
}

wxBitmap PlotWindow::Snapshot() {
    wxWindowDC windowDC(this);
    wxSize size = windowDC.GetSize();
    // A zero-size window still yields a valid 1 by 1 bitmap; the copy is of what is on screen, not
    // a fresh render.
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1));
    wxMemoryDC memoryDC(bitmap);
    memoryDC.Blit(0, 0, size.x, size.y, &windowDC, 0, 0, wxCOPY, false);
    memoryDC.SelectObject(wxNullBitmap);
    return bitmap;
}

wxRect PlotWindow::DataArea() const {
    const int hw = scrX / 2;
    const int hh = scrY / 2;
    // With scrX 600, scrY 400 and bottomMargin 35 the area starts at (-249, -165) and is 499 by
    // 330 pixels. This leaves 50-pixel bands at the sides and bottomMargin at the top and bottom.
    const int left = 51 - hw;
    const int top = bottomMargin - hh;
    return wxRect(left, top, std::max(hw - 50 - left, 0), std::max(hh - bottomMargin - top, 0));
}

void PlotWindow::Render(wxDC& dc, const wxSize& size) {
    RenderPicture(dc, size);
    DrawOverlays(dc);
}

void PlotWindow::DrawLayers(wxDC& dc) {
    for (auto& entry : m_layers) {
        entry.second->DrawPicture(dc, *this);
    }
    DrawOverlays(dc);
}

// The background and every layer's picture, leaving the origin at the plot centre.
void PlotWindow::RenderPicture(wxDC& dc, const wxSize& size) {
    scrX = size.x;
    scrY = size.y;
    dc.SetDeviceOrigin(0, 0);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(0, 0, scrX, scrY);
    // Layers draw around this origin, matching the centre-relative DataArea.
    dc.SetDeviceOrigin(scrX >> 1, scrY >> 1);
    for (auto& entry : m_layers) {
        entry.second->DrawPicture(dc, *this);
    }
}

void PlotWindow::DrawOverlays(wxDC& dc) {
    // Marks are filled with the background, as they were when drawn in the same pass.
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    for (auto& entry : m_layers) {
        entry.second->DrawOverlay(dc, *this);
    }
}

PlotPictureKey PlotWindow::CurrentPictureKey() const {
    PlotPictureKey key;
    // Every value the picture depends on is in the key, so a change to any of them re-renders; an
    // invalid start time is recorded as -1.
    key.size = wxSize(scrX, scrY);
    key.view = {centerX, centerY, centerY2, scaleX, scaleY, scaleY2};
    key.bottomMargin = bottomMargin;
    key.absoluteTime = absoluteTime;
    key.startTime = startTime.IsValid() ? startTime.GetValue() : wxLongLong(-1);
    key.background = GetBackgroundColour();
    for (const auto& entry : m_layers) {
        // Each layer's revision lets a change to a layer's own data invalidate the cache.
        key.layers.push_back({entry.second, entry.second->GetRevision()});
    }
    return key;
}

void PlotWindow::EnsureBuffer(const wxSize& size) {
    if (size == m_bufferSize) {
        return;
    }
    // Deselected first so neither bitmap is replaced while a DC still holds it.
    m_bufferDC.SelectObject(wxNullBitmap);
    m_pictureDC.SelectObject(wxNullBitmap);
    m_buffer = wxBitmap(size.x, size.y);
    m_picture = wxBitmap(size.x, size.y);
    m_bufferDC.SelectObject(m_buffer);
    m_pictureDC.SelectObject(m_picture);
    m_bufferSize = size;
    m_pictureStale = true;
}

void PlotWindow::PaintBuffered(wxDC& target, const wxSize& size) {
    EnsureBuffer(size);
    scrX = size.x;
    scrY = size.y;
    // The cached picture is reused while nothing in its key changed, so repaints that change only
    // overlays skip redrawing the layers.
    if (m_pictureStale || !(CurrentPictureKey() == m_pictureKey)) {
        RenderPicture(m_pictureDC, size);
        m_pictureDC.SetDeviceOrigin(0, 0);
        // Taken after drawing: the time axis may set the margin it draws with.
        m_pictureKey = CurrentPictureKey();
        m_pictureStale = false;
    }
    // Overlays go onto a copy in the second buffer, keeping the cached picture free of marks for
    // the next paint.
    m_bufferDC.SetDeviceOrigin(0, 0);
    m_bufferDC.Blit(0, 0, size.x, size.y, &m_pictureDC, 0, 0, wxCOPY, false);
    m_bufferDC.SetDeviceOrigin(size.x >> 1, size.y >> 1);
    DrawOverlays(m_bufferDC);
    m_bufferDC.SetDeviceOrigin(0, 0);
    target.SetDeviceOrigin(0, 0);
    target.Blit(0, 0, size.x, size.y, &m_bufferDC, 0, 0, wxCOPY, false);
}

void PlotWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    wxSize size = dc.GetSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    if (!doubleBuffer) {
        Render(dc, size);
        return;
    }
    PaintBuffered(dc, size);
}

void PlotWindow::OnSize(wxSizeEvent& event) {
    Redraw();
    event.Skip();
}

void PlotWindow::OnScroll(wxScrollWinEvent& event) {
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    wxEventType type = event.GetEventType();
    bool thumb = type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE;
    // During a thumb drag the event carries the new position; for line and page steps the
    // scrollbar's own position is used.
    int position = thumb ? event.GetPosition() : GetScrollPos(event.GetOrientation());
    if (event.GetOrientation() == wxHORIZONTAL) {
        // Inverse of UpdateScrollbars: with w 400, position 100, scaleX 2 and minX 0 the centre
        // becomes 150. Only Refresh follows, so bounds and scrollbars are not recomputed.
        centerX = ((w >> 1) + position) / scaleX + minX;
    } else {
        centerY = maxY - ((h >> 1) + position) / scaleY;
    }
    Refresh(false);
    event.Skip();
}

void PlotWindow::OnRightDown(wxMouseEvent& event) {
    rightDragged = false;
    m_rightDragPos = event.GetPosition();
    if (mouseNavigation) {
        SetCursor(wxCursor(wxCURSOR_SIZING));
    }
}

void PlotWindow::OnButtonUp(wxMouseEvent& event) {
    if (mouseNavigation) {
        SetCursor(*wxSTANDARD_CURSOR);
    }
    // Only the right button pans, so only a right drag holds the menu back.
    bool dragged = event.GetEventType() == wxEVT_RIGHT_UP && rightDragged;
    if (!dragged) {
        // The release point is kept for the Centre and Zoom in menu commands.
        m_clickPos = event.GetPosition();
        ShowPopupMenu(m_clickPos);
    }
}

void PlotWindow::ShowPopupMenu(const wxPoint& at) {
    PopupMenu(m_popup.get(), at);
}

void PlotWindow::OnLeftDown(wxMouseEvent& event) {
    leftX = event.GetX();
    leftY = event.GetY();
    if (measurePrimary || measureSecondary) {
        RefreshOverlay();
    }
    event.Skip();
}

void PlotWindow::OnLeftUp(wxMouseEvent&) {}

void PlotWindow::OnMotion(wxMouseEvent& event) {
    if (!mouseNavigation) {
        event.Skip();
        return;
    }
    wxPoint at = event.GetPosition();
    if (event.RightIsDown() && at != m_rightDragPos) {
        rightDragged = true;
        // Right drag pans so the data follows the pointer, one pixel being 1/scale in data units.
        // The secondary centre moves by the same pixels on its own scale.
        centerX += ViaFloat((m_rightDragPos.x - at.x) / scaleX);
        centerY += ViaFloat((at.y - m_rightDragPos.y) / scaleY);
        centerY2 -= (m_rightDragPos.y - at.y) / scaleY2;
        m_rightDragPos = at;
        Redraw();
    }
    if (event.LeftIsDown()) {
        // Left drag records the pixel step since the last event, with dragStep counting the steps,
        // then refreshes the overlay.
        dragDX = leftX - at.x;
        dragDY = leftY - at.y;
        leftX = at.x;
        leftY = at.y;
        ++dragStep;
        RefreshOverlay();
    }
}

void PlotWindow::OnWheel(wxMouseEvent& event) {
    if (!mouseNavigation) {
        event.Skip();
        return;
    }
    int rotation = event.GetWheelRotation();
    if (event.ControlDown()) {
        if (rotation > 0) {
            ZoomIn();
        } else {
            ZoomOut();
        }
        return;
    }
    // Plain and Shift wheel pan by the rotation in pixels; rotation 120 at scaleX 2 with Shift
    // moves centerX back by 60.
    double shift = -rotation;
    if (event.ShiftDown()) {
        centerX += ViaFloat(shift / scaleX);
    } else {
        centerY -= ViaFloat(shift / scaleY);
    }
    Redraw();
}

void PlotWindow::OnFit(wxCommandEvent&) {
    Fit();
}

void PlotWindow::OnZoomIn(wxCommandEvent&) {
    // Zoom in first recentres on where the menu was opened; zoom out keeps the centre.
    MoveCenterToClick();
    ZoomIn();
}

void PlotWindow::OnZoomOut(wxCommandEvent&) {
    ZoomOut();
}

void PlotWindow::OnCenter(wxCommandEvent&) {
    CenterOnClick();
}

void PlotWindow::OnLockAspect(wxCommandEvent&) {
    SetLockAspect(!lockAspect);
}

void PlotWindow::OnHelp(wxCommandEvent&) {
    wxMessageBox(Translated(kHelpText), Translated("Ajutor subiect"), wxOK, this);
}
