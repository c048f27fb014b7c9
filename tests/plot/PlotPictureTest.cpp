/*
 * Checks that PlotWindow::PaintBuffered keeps its drawn picture between paints and draws the
 * layers again only when a change alters what they show. A PictureCounter layer counts its Draw
 * calls. Each parameter applies one change to the window, series, axis or paint size between two
 * buffered paints, and states whether the count must rise. The buffered image must then match a
 * Paint from scratch pixel for pixel, and one more buffered paint must not draw again.
 */
#include "plot/PlotReadoutBox.h"
#include "plot/PlotTestFixture.h"
#include "plot/PlotValueAxis.h"
#include "plot/PlotVectorSeries.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Counts how often the kept picture is drawn.
class PictureCounter : public PlotLayer {
public:
    // Returns false so that this layer has no data extent.
    bool HasBoundingBox() override { return false; }
    // Draws nothing and only counts, so each increment marks one pass over the layers.
    void Draw(wxDC&, PlotWindow&) override { ++drawn; }
    int drawn = 0;
};

// One parameter: name becomes the test name, redraws is the expected outcome, and apply makes the
// change.
struct Change {
    const char* name;
    bool redraws;
    // The size is passed by reference so that the Size case can change the paint size itself.
    std::function<void(PlotWindow&, PlotVectorSeries&, PlotValueAxis&, wxSize&)> apply;
};

class KeptPicture : public PlotFixture, public ::testing::WithParamInterface<Change> {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        plot->centerX = 5;
        plot->centerY = 0;
        // One data unit is 20 pixels on both axes, with data x 5 at the centre.
        plot->scaleX = plot->scaleY = 20;
        series.SetData({0, 2, 4, 6, 8, 10}, {1, -3, 4, 0, 5, 2}, 0);
        series.SetContinuous(true);
        series.SetPen(wxPen(*wxBLUE, 2));
        axis.SetPen(*wxBLACK_PEN);
        series.SetValuePrefix("Flux");
        // Measuring from the start, so that the readout box has lines to show and drag.
        plot->measurePrimary = true;
        // Puts the measuring cursor at x 400.
        plot->leftX = 400;
        // The counter goes in with the other layers, so it is drawn whenever they are.
        plot->AppendLayer(&counter);
        plot->AppendLayer(&axis);
        plot->AppendLayer(&series);
        plot->AppendLayer(&readout);
    }

    // The memory DC sits in its own scope so that it lets go of the bitmap before ConvertToImage
    // reads it.
    wxImage PaintBuffered(const wxSize& size) {
        wxBitmap bitmap(size.x, size.y);
        {
            wxMemoryDC dc(bitmap);
            plot->PaintBuffered(dc, size);
        }
        return bitmap.ConvertToImage();
    }

    // Compares 3 RGB bytes per pixel; for example, 800 × 400 gives 960000 bytes. The size check
    // runs first, so memcmp never reads past the smaller image.
    static bool SamePixels(const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::memcmp(a.GetData(), b.GetData(), 3 * a.GetWidth() * a.GetHeight()) == 0;
    }

    PictureCounter counter;
    PlotValueAxis axis{"Flux (l/min)", 2, true, false};
    PlotVectorSeries series;
    PlotReadoutBox readout{200, 20, 40, 40, *wxTRANSPARENT_BRUSH};
};

TEST_P(KeptPicture, IsDrawnAgainOnlyWhenWhatItShowsChanged) {
    const Change& c = GetParam();
    wxSize size(800, 400);
    PaintBuffered(size);
    PaintBuffered(size);
    // The first paint draws the picture and the second reuses it, so the count is 1.
    ASSERT_EQ(counter.drawn, 1);
    c.apply(*plot, series, axis, size);
    const wxImage kept = PaintBuffered(size);
    EXPECT_EQ(counter.drawn, c.redraws ? 2 : 1);
    // Whatever was kept, the paint shows what a paint from scratch shows.
    const int drawn = counter.drawn;
    EXPECT_TRUE(SamePixels(kept, Paint(size.x, size.y)));
    // Paint from scratch also calls the counter, so the count is put back before the last check.
    counter.drawn = drawn;
    PaintBuffered(size);
    EXPECT_EQ(counter.drawn, drawn) << "a second paint without a change";
}

INSTANTIATE_TEST_SUITE_P(
    Plot, KeptPicture,
    ::testing::Values(
        Change{"Nothing", false, [](PlotWindow&, PlotVectorSeries&, PlotValueAxis&, wxSize&) {}},
        Change{"MeasuringCursor", false,
               [](PlotWindow& p, PlotVectorSeries&, PlotValueAxis&, wxSize&) { p.leftX = 300; }},
        Change{"InfoBoxDragged", false,
               [](PlotWindow& p, PlotVectorSeries&, PlotValueAxis&, wxSize&) {
                   // Moves the measuring point 10 pixels right of and below the screen centre,
                   // records a drag offset, and steps dragStep. Only the readout box should
                   // respond, so the kept picture stays.
                   p.leftX = p.scrX / 2 + 10;
                   p.leftY = p.scrY / 2 + 10;
                   p.dragDX = -30;
                   p.dragDY = -20;
                   ++p.dragStep;
               }},
        Change{"Pan", true,
               [](PlotWindow& p, PlotVectorSeries&, PlotValueAxis&, wxSize&) { p.centerX += 0.5; }},
        Change{"ScrollUp", true,
               [](PlotWindow& p, PlotVectorSeries&, PlotValueAxis&, wxSize&) { p.centerY += 0.5; }},
        Change{"Zoom", true,
               [](PlotWindow& p, PlotVectorSeries&, PlotValueAxis&, wxSize&) { p.ZoomIn(); }},
        Change{"SecondaryScale", true,
               [](PlotWindow& p, PlotVectorSeries&, PlotValueAxis&, wxSize&) { p.scaleY2 *= 2; }},
        Change{"Size", true,
               [](PlotWindow&, PlotVectorSeries&, PlotValueAxis&, wxSize& size) {
                   // Takes the paint from 800 × 400 to 640 × 480.
                   size = wxSize(640, 480);
               }},
        Change{"Data", true,
               [](PlotWindow&, PlotVectorSeries& s, PlotValueAxis&, wxSize&) {
                   // Only the second sample changes, from -3 to 3.
                   s.SetData({0, 2, 4, 6, 8, 10}, {1, 3, 4, 0, 5, 2}, 0);
               }},
        Change{"Filter", true,
               [](PlotWindow&, PlotVectorSeries& s, PlotValueAxis&, wxSize&) {
                   s.SetData({0, 2, 4, 6, 8, 10}, {1, 0.67f, 0.33f, 3, 2.33f, 2}, 0);
               }},
        Change{"LiveGrowth", true,
               [](PlotWindow&, PlotVectorSeries& s, PlotValueAxis&, wxSize&) {
                   // Appends one more sample at (12, 7), with no extra values.
                   s.Append({0, 2, 4, 6, 8, 10, 12}, {1, -3, 4, 0, 5, 2, 7}, {}, 0);
               }},
        Change{"Pen", true,
               [](PlotWindow&, PlotVectorSeries& s, PlotValueAxis&, wxSize&) {
                   s.SetPen(wxPen(*wxRED, 5));
               }},
        Change{"PointsMode", true,
               [](PlotWindow&, PlotVectorSeries& s, PlotValueAxis&, wxSize&) {
                   s.SetContinuous(false);
               }},
        Change{"Unit", true,
               [](PlotWindow&, PlotVectorSeries&, PlotValueAxis& a, wxSize&) {
                   // Only the axis name changes.
                   a.SetName("Flux (G/min)");
               }},
        Change{
            "Grid", true,
            [](PlotWindow&, PlotVectorSeries&, PlotValueAxis& a, wxSize&) { a.SetTicks(false); }},
        Change{"Title", true,
               [](PlotWindow&, PlotVectorSeries& s, PlotValueAxis&,
                  wxSize&) { s.SetName("Memorie 2"); }},
        Change{
            "AbsoluteTime", true,
            [](PlotWindow& p, PlotVectorSeries&, PlotValueAxis&, wxSize&) { p.bottomMargin = 45; }},
        Change{"LayerRemoved", true,
               [](PlotWindow& p, PlotVectorSeries&, PlotValueAxis&, wxSize&) { p.RemoveLayer(1); }},
        Change{"Redraw", true,
               [](PlotWindow& p, PlotVectorSeries&, PlotValueAxis&, wxSize&) { p.Redraw(); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

} // namespace
