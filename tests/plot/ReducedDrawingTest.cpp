#include "plot/DotPainter.h"
#include "plot/PlotSecondaryVectorSeries.h"
#include "plot/PlotTestFixture.h"
#include "plot/PlotVectorSeries.h"
#include "plot/SeriesDrawing.h"

#include <gtest/gtest.h>
#include <wx/dc.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The yardstick: the same series drawn by a pass over every one of its samples, clipped as
// the series clips.
template <class S> class EverySampleLayer : public PlotLayer {
public:
    EverySampleLayer(S& series, bool secondary)
        : PlotLayer(wxEmptyString, KindAxis), m_series(series), m_secondary(secondary) {}
    bool HasBoundingBox() override { return false; }
    void Draw(wxDC& dc, PlotWindow& window) override {
        dc.SetPen(m_series.GetPen());
        {
            wxDCClipper clip(dc, window.DataArea());
            SeriesDrawing::DrawEverySample(dc, m_series, window, m_secondary, m_dots);
        }
        if (m_series.IsContinuous()) {
            SeriesDrawing::DrawKeyStroke(dc, window, m_secondary ? 35 : 22);
        }
    }

private:
    S& m_series;
    bool m_secondary;
    DotPainter m_dots;
};

struct Recording {
    std::vector<float> xs, ys;
};

// A day-like recording: plateaus, ramps and noise, one sample every 0.1 s.
Recording Water(int count, double noise) {
    Recording r;
    for (int i = 0; i < count; ++i) {
        r.xs.push_back(static_cast<float>(i * 0.1));
        const double plateau = (i / 700) % 3 == 0 ? 0.0 : 30.0 + 10.0 * ((i / 2100) % 2);
        r.ys.push_back(
            static_cast<float>(plateau + noise * std::sin(i * 1.7) * std::cos(i * 0.31)));
    }
    return r;
}

struct View {
    const char* name;
    int zoomClicks;      // 1.1 times per click, from the fitted view
    double centreAtPart; // where the centre goes, as a part of the time range
};

const View kViews[] = {{"Fitted", 0, 0.5},
                       {"ZoomedOut", -6, 0.5},
                       {"Zoom20", 20, 0.37},
                       {"Zoom40", 40, 0.61},
                       {"Zoom75", 75, 0.5},
                       {"Zoom75AtTheStart", 75, 0.0},
                       {"Zoom75PastTheEnd", 75, 1.02},
                       {"Zoom40LeftOfData", 40, -0.3}};

double DifferentPixels(const wxImage& a, const wxImage& b) {
    long different = 0;
    const long pixels = static_cast<long>(a.GetWidth()) * a.GetHeight();
    for (long i = 0; i < pixels; ++i) {
        different += std::memcmp(a.GetData() + 3 * i, b.GetData() + 3 * i, 3) != 0 ? 1 : 0;
    }
    return static_cast<double>(different);
}

class ReducedDrawing : public PlotFixture {
protected:
    void SetView(const Recording& r, const View& view) {
        const double range = r.xs.back() - r.xs.front() + 1.0;
        plot->scaleX = 700.0 / range * std::pow(1.1, view.zoomClicks);
        plot->centerX = r.xs.front() + range * view.centreAtPart;
        plot->scaleY = 300.0 / 60.0 * std::pow(1.1, view.zoomClicks);
        plot->centerY = 20.0;
        plot->scaleY2 = 4.0;
        plot->centerY2 = 25.0;
    }

    // Paints the series, then the yardstick alone, and gives both pictures.
    template <class S> void PaintBoth(S& series, bool secondary, wxImage& reduced, wxImage& every) {
        plot->AppendLayer(&series);
        reduced = Paint();
        plot->RemoveLayer(0);
        EverySampleLayer<S> yardstick(series, secondary);
        plot->AppendLayer(&yardstick);
        every = Paint();
        plot->RemoveLayer(0);
    }
};

TEST_F(ReducedDrawing, GivesThePixelsOfDrawingEverySample) {
    const Recording recordings[] = {Water(30000, 3.0), Water(30000, 0.2), Water(3, 1.0),
                                    Water(1, 0.0)};
    for (const Recording& r : recordings) {
        for (const View& view : kViews) {
            SetView(r, view);
            for (bool continuous : {true, false}) {
                for (int pen : {1, 2, 6}) {
                    SCOPED_TRACE(::testing::Message()
                                 << r.xs.size() << " samples, " << view.name << ", "
                                 << (continuous ? "lines" : "points") << ", pen " << pen);
                    PlotVectorSeries primary;
                    primary.SetData(r.xs, r.ys, 0);
                    primary.SetContinuous(continuous);
                    primary.SetPen(wxPen(*wxBLUE, pen));
                    wxImage reduced, every;
                    PaintBoth(primary, false, reduced, every);
                    EXPECT_EQ(DifferentPixels(reduced, every), 0.0);

                    PlotSecondaryVectorSeries overlay;
                    overlay.SetData2(r.xs, r.ys);
                    overlay.SetContinuous(continuous);
                    overlay.SetPen(wxPen(*wxRED, pen));
                    PaintBoth(overlay, true, reduced, every);
                    EXPECT_EQ(DifferentPixels(reduced, every), 0.0) << "secondary";
                }
            }
        }
    }
}

// Noisy points with hundreds of samples in each pixel column, with spikes above and below the
// band of noise.
TEST_F(ReducedDrawing, NoisyPointsWithManySamplesAColumnGiveThePixelsOfEverySample) {
    Recording r = Water(200000, 3.0);
    for (std::size_t i = 977; i < r.ys.size(); i += 5003) {
        r.ys[i] += 12.0f; // a spike above the band of noise
        r.ys[i + 1] -= 9.0f;
    }
    const View views[] = {{"Fitted", 0, 0.5}, {"ZoomedOut", -6, 0.5}, {"Zoom20", 20, 0.37}};
    for (const View& view : views) {
        SetView(r, view);
        for (int pen : {1, 6}) {
            SCOPED_TRACE(::testing::Message() << view.name << ", pen " << pen);
            PlotVectorSeries primary;
            primary.SetData(r.xs, r.ys, 0);
            primary.SetContinuous(false);
            primary.SetPen(wxPen(*wxBLUE, pen));
            wxImage reduced, every;
            PaintBoth(primary, false, reduced, every);
            EXPECT_EQ(DifferentPixels(reduced, every), 0.0);
        }
    }
}

TEST_F(ReducedDrawing, SamplesOutOfTimeOrderAreStillAllDrawn) {
    PlotVectorSeries series;
    series.SetData({0, 20, 10, -20}, {0, 10, -10, 5}, 0);
    series.SetContinuous(false);
    series.SetPen(wxPen(*wxBLACK, 1));
    plot->centerX = plot->centerY = 0;
    plot->scaleX = plot->scaleY = 10;
    plot->AppendLayer(&series);
    const wxImage image = Paint();
    for (auto [x, y] : {std::pair{0, 0}, {20, 10}, {10, -10}, {-20, 5}}) {
        EXPECT_TRUE(IsInked(image, 400 + 10 * x, 200 - 10 * y)) << x << "," << y;
    }
}

// Zoomed in and panned, a series would run over the axis titles, the tick labels and the
// texts around the plot; nothing of it may leave the data area.
TEST_F(ReducedDrawing, NoSeriesPixelOutsideTheDataArea) {
    const Recording r = Water(20000, 5.0);
    for (const View& view : kViews) {
        for (bool continuous : {true, false}) {
            SCOPED_TRACE(::testing::Message() << view.name << (continuous ? " lines" : " points"));
            SetView(r, view);
            plot->scaleY *= 3; // the values reach far above and below the area
            PlotVectorSeries primary;
            primary.SetData(r.xs, r.ys, 0);
            primary.SetContinuous(continuous);
            primary.SetPen(wxPen(*wxBLUE, 6));
            PlotSecondaryVectorSeries overlay;
            overlay.SetData2(r.xs, r.ys);
            overlay.SetContinuous(continuous);
            overlay.SetPen(wxPen(*wxRED, 6));
            overlay.SetMarkShown(false);
            plot->AppendLayer(&primary);
            plot->AppendLayer(&overlay);
            plot->measurePrimary = true;
            plot->leftX = 5; // the cross-hair at the far left, outside the area
            const wxImage image = Paint();
            plot->measurePrimary = false;
            plot->RemoveLayer(1);
            plot->RemoveLayer(0);
            // The area of an 800 x 400 plot with a 30-pixel margin, in bitmap pixels.
            const wxRect area(51, 30, 699, 340);
            bool inside = false;
            for (int y = 0; y < 400; ++y) {
                for (int x = 0; x < 800; ++x) {
                    // The key strokes (55 to 75 pixels from the left, rows 22 and 35) with
                    // their round ends.
                    const bool keyStroke = continuous && x >= 51 && x <= 79 &&
                                           (std::abs(y - 22) <= 4 || std::abs(y - 35) <= 4);
                    if (area.Contains(x, y)) {
                        inside = inside || IsInked(image, x, y);
                    } else if (!keyStroke) {
                        ASSERT_FALSE(IsInked(image, x, y)) << x << "," << y;
                    }
                }
            }
            if (view.centreAtPart >= 0.0 && view.centreAtPart <= 1.0) {
                EXPECT_TRUE(inside);
            }
        }
    }
}

} // namespace
