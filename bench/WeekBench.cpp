// A week of samples at the logger's fastest period, as a user meets it: the graph painted by
// the window's own pens in lines and points mode at 1 M and 6 M samples, fitted and zoomed in
// 20, 40 and 75 clicks, side by side with drawing every sample; selecting the recording,
// switching the filter, a live tick into a maximised plot; the memory a shown recording takes
// and the peak while a workspace of 6 M samples is opened.
#include "BenchResults.h"
#include "SimulatedLogger.h"
#include "WindowBenchToolkit.h"
#include "files/WorkspaceFile.h"
#include "mainframe/MainFrame.h"
#include "plot/PlotLayer.h"
#include "plot/PlotVectorSeries.h"
#include "plot/PlotWindow.h"

#include <malloc.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The plot of a maximised window on a 1600 x 1200 screen.
const wxSize kPlotSize(976, 972);

struct Samples {
    std::vector<float> xs, ys;
};

// Water use: plateaus and ramps with a little noise, one sample every 0.1 s.
Samples MakeSamples(int count) {
    Samples s;
    s.xs.resize(count);
    s.ys.resize(count);
    for (int i = 0; i < count; ++i) {
        s.xs[i] = static_cast<float>(i * 0.1);
        const double plateau = (i / 3000) % 3 == 0 ? 0.0 : 20.0 + 8.0 * ((i / 9000) % 3);
        s.ys[i] = static_cast<float>(plateau + 0.8 * std::sin(i * 1.3) + 2 * std::sin(i * 1e-4));
    }
    return s;
}

// Looks for the /proc/self/status line that starts with field and reads the number after it, a
// count in kB; atol skips the spaces. Gives 0 when the line or the file is missing.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::strlen(field));
        }
    }
    return 0;
}

// malloc_trim(0) first hands free heap pages back to the system, so that freed memory is not
// counted as resident.
long ResidentBytes() {
    malloc_trim(0);
    return StatusKb("VmRSS:") * 1024L;
}

// Drawing every sample the way the graph did before it looked at the view: each sample
// mapped, the samples of a pixel column joined into one line, a line to the next column.
class EverySampleLayer : public PlotLayer {
public:
    // The layer keeps only a reference to the samples, so they must outlive it.
    EverySampleLayer(const Samples& s, const wxPen& pen, bool continuous)
        : PlotLayer(wxEmptyString, KindAxis), m_s(s) {
        SetPen(pen);
        SetContinuous(continuous);
    }
    bool HasBoundingBox() override { return false; }
    void Draw(wxDC& dc, PlotWindow& window) override {
        dc.SetPen(GetPen());
        if (IsContinuous()) { // the key stroke, as a series draws it
            // Device coordinates have their origin at the middle of the plot, so the top left
            // corner is (-scrX/2, -scrY/2). The key stroke runs from 55 to 75 pixels in from the
            // left, 22 down from the top.
            const int left = -(window.scrX >> 1), top = -(window.scrY >> 1);
            dc.DrawLine(55 + left, 22 + top, 75 + left, 22 + top);
        }
        // Only the data area shows samples: right of the left axis, left of the right one,
        // the bottom margin away from the top and the bottom.
        const int hw = window.scrX / 2, hh = window.scrY / 2;
        // For example, with scrX = 976 the clip starts at x = 51 - 488 = -437 and is 976 - 101 =
        // 875 wide.
        wxDCClipper clip(dc, wxRect(51 - hw, window.bottomMargin - hh, 2 * hw - 101,
                                    2 * hh - 2 * window.bottomMargin));
        // A pen of width 1 or less draws with DrawPoint. Wider pens draw a zero-length line with
        // the pen instead.
        const bool thin = GetPen().GetWidth() <= 1;
        int lastX = 0, lastY = 0, top = 0, bottom = 0;
        for (std::size_t i = 0; i < m_s.xs.size(); ++i) {
            const int px = window.DeviceX(m_s.xs[i]), py = window.DeviceY(m_s.ys[i]);
            if (!IsContinuous()) {
                // A sample that lands on the same pixel as the one before it is skipped.
                if (i > 0 && px == lastX && py == lastY) {
                    // the same dot again
                } else if (thin) {
                    dc.DrawPoint(px, py);
                } else {
                    dc.DrawLine(px, py, px, py);
                }
            } else if (i == 0) {
                dc.DrawLine(px, py, px, py);
                top = bottom = py;
            } else if (px == lastX) {
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            } else {
                if (top != bottom) {
                    dc.DrawLine(lastX, top, lastX, bottom);
                }
                dc.DrawLine(lastX, lastY, px, py);
                top = bottom = py;
            }
            lastX = px;
            lastY = py;
        }
    }

private:
    const Samples& m_s;
};

// A null picture skips the conversion, which the warm-up paint uses.
double PaintMs(PlotWindow& plot, int runs, wxImage* picture) {
    wxBitmap bitmap(kPlotSize.x, kPlotSize.y);
    std::vector<double> times;
    {
        wxMemoryDC dc(bitmap);
        for (int run = 0; run < runs; ++run) {
            const BenchResults::Clock::time_point start = BenchResults::Clock::now();
            plot.Render(dc, kPlotSize);
            times.push_back(BenchResults::SecondsSince(start) * 1000.0);
        }
    }
    if (picture != nullptr) {
        *picture = bitmap.ConvertToImage();
    }
    return BenchResults::Best(times);
}

double DifferentPercent(const wxImage& a, const wxImage& b) {
    long different = 0;
    const long pixels = static_cast<long>(a.GetWidth()) * a.GetHeight();
    for (long i = 0; i < pixels; ++i) {
        different += std::memcmp(a.GetData() + 3 * i, b.GetData() + 3 * i, 3) != 0 ? 1 : 0;
    }
    return 100.0 * different / pixels;
}

// Fits the data into the plot less 100 columns and 60 rows. Each click then multiplies both scales
// by 1.1 around the unchanged centre: 20 clicks give about 6.7 times, 40 about 45 times, and 75
// about 1,272 times.
void SetView(PlotWindow& plot, PlotVectorSeries& series, int zoomClicks) {
    plot.scaleX = (kPlotSize.x - 100) / (series.BoundMaxX() - series.BoundMinX());
    plot.centerX = (series.BoundMaxX() + series.BoundMinX()) / 2;
    plot.scaleY = (kPlotSize.y - 60) / (series.BoundMaxY() - series.BoundMinY());
    plot.centerY = (series.BoundMaxY() + series.BoundMinY()) / 2;
    for (int click = 0; click < zoomClicks; ++click) {
        plot.scaleX *= 1.1;
        plot.scaleY *= 1.1;
    }
}

struct PaintFigures {
    double ms, naiveMs, differentPercent;
};

PaintFigures ComparePaint(PlotWindow& plot, const Samples& s, const wxPen& pen, bool continuous,
                          int zoomClicks) {
    PlotVectorSeries series;
    series.SetData(s.xs, s.ys, 0);
    series.SetContinuous(continuous);
    series.SetPen(pen);
    // bottomMargin is set before either paint, so both layers draw and clip with the same 30-pixel
    // margin.
    plot.bottomMargin = 30;
    SetView(plot, series, zoomClicks);
    const int runs = 5;
    // Every-sample painting gets one run above 2,000,000 samples or at any zoom, and 3 runs
    // otherwise.
    const int naiveRuns = s.xs.size() > 2000000 || zoomClicks > 0 ? 1 : 3;
    PaintFigures figures{};
    wxImage ours, naive;
    plot.AppendLayer(&series);
    // The warm-up paint's time and picture are thrown away.
    PaintMs(plot, 1, nullptr); // the first paint makes what later paints reuse
    figures.ms = PaintMs(plot, runs, &ours);
    plot.RemoveLayer(0);
    // Like the series, this local layer is removed at index 0 before the function returns.
    EverySampleLayer every(s, pen, continuous);
    plot.AppendLayer(&every);
    figures.naiveMs = PaintMs(plot, naiveRuns, &naive);
    plot.RemoveLayer(0);
    figures.differentPercent = DifferentPercent(ours, naive);
    return figures;
}

// For each count, lines with a 2-pixel pen and points with a 6-pixel pen are painted at the four
// zooms, then a thin 1-pixel points row at no zoom. Only the unzoomed rows give the
// paint_lines_1m_ms style keys.
void PaintTable(PlotWindow& plot, BenchResults& results) {
    std::printf("paint into %d x %d, best of runs\n", kPlotSize.x, kPlotSize.y);
    std::printf("samples  mode    pen  zoom   ours ms   every sample ms  pixels different\n");
    for (int count : {1000000, 6000000}) {
        const Samples s = MakeSamples(count);
        const char* size = count == 1000000 ? "1m" : "6m";
        for (bool continuous : {true, false}) {
            const wxPen pen(*wxBLUE, continuous ? 2 : 6);
            for (int zoom : {0, 20, 40, 75}) {
                const PaintFigures f = ComparePaint(plot, s, pen, continuous, zoom);
                std::printf("%7d  %-6s  %3d  %4d  %8.1f  %16.1f  %8.3f %%\n", count,
                            continuous ? "lines" : "points", pen.GetWidth(), zoom, f.ms, f.naiveMs,
                            f.differentPercent);
                const std::string mode = continuous ? "lines" : "points";
                if (zoom == 0) {
                    results.Add("paint_" + mode + "_" + size + "_ms", f.ms, "ms");
                }
                if (count == 1000000 && continuous && zoom == 75) {
                    results.Add("paint_lines_1m_zoom75_ms", f.ms, "ms");
                    results.Add("paint_lines_1m_zoom75_naive_ms", f.naiveMs, "ms");
                }
            }
        }
        const PaintFigures thin = ComparePaint(plot, s, wxPen(*wxBLUE, 1), false, 0);
        std::printf("%7d  points    1     0  %8.1f  %16.1f  %8.3f %%\n", count, thin.ms,
                    thin.naiveMs, thin.differentPercent);
        if (count == 1000000) {
            results.Add("paint_points_1m_pixel_diff_pct", thin.differentPercent, "%");
        }
    }
}

} // namespace

// Drives one main window through the steps a user takes.
class WeekBench {
public:
    // 6,000,000 samples at 0.1 s each span 600,000 s, just under seven days.
    static constexpr int kSamples = 6000000;

    explicit WeekBench(MainFrame* frame) : m_frame(frame) {}

    // The bitmap and the DC are made outside the timed span, so the figure is the render alone.
    double PaintPlotMs() {
        wxBitmap bitmap(m_frame->m_plot->GetClientSize());
        wxMemoryDC dc(bitmap);
        const BenchResults::Clock::time_point start = BenchResults::Clock::now();
        m_frame->m_plot->Render(dc, bitmap.GetSize());
        return BenchResults::SecondsSince(start) * 1000.0;
    }

    // A small recording and the week; gives the resident bytes per sample once shown.
    double AddAndShowWeek() {
        m_frame->m_statusTimer.Stop();
        Storage small("25/12/2011 09:05:07", 100, 1, true, 0, 1);
        for (int i = 0; i < 100; ++i) {
            small.AddSample(i * 0.1f, 5, 1, i * 0.01f);
        }
        m_frame->m_recordings.push_back(small);
        m_frame->RefreshList();
        m_frame->ShowRecording(0);
        PaintPlotMs();
        const long before = ResidentBytes();
        Storage week("25/12/2011 09:05:07", 100, 1, true, 0, 2);
        m_frame->m_recordings.push_back(std::move(week));
        Storage& shown = m_frame->m_recordings.back();
        shown.ReserveSamples(kSamples);
        {
            // The benchmark's own samples are given back before the memory is measured.
            const Samples s = MakeSamples(kSamples);
            for (int i = 0; i < kSamples; ++i) {
                shown.AddSample(s.xs[i], s.ys[i], s.ys[i] / 10, i * 0.001f);
            }
        }
        m_frame->RefreshList();
        m_frame->ShowRecording(1);
        PaintPlotMs();
        return static_cast<double>(ResidentBytes() - before) / kSamples;
    }

    wxSize PlotSize() const { return m_frame->m_plot->GetClientSize(); }

    // Each run shows recording 0 and paints first, so that the timed step is a real switch to the
    // week. The switch is timed together with its paint.
    double SelectMs() {
        std::vector<double> times;
        for (int run = 0; run < 3; ++run) {
            m_frame->ShowRecording(0);
            PaintPlotMs();
            const BenchResults::Clock::time_point start = BenchResults::Clock::now();
            m_frame->ShowRecording(1);
            PaintPlotMs();
            times.push_back(BenchResults::SecondsSince(start) * 1000.0);
        }
        return BenchResults::Best(times);
    }

    // Row 1, the week, is selected and focused in the list before the filter is switched. Each
    // figure includes the repaint. The filter is switched on and then off, so it ends off.
    void FilterMs(double& onMs, double& offMs) {
        m_frame->m_recordList->SetItemState(1, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                                            wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
        BenchResults::Clock::time_point start = BenchResults::Clock::now();
        m_frame->SetFilter(true);
        PaintPlotMs();
        onMs = BenchResults::SecondsSince(start) * 1000.0;
        start = BenchResults::Clock::now();
        m_frame->SetFilter(false);
        PaintPlotMs();
        offMs = BenchResults::SecondsSince(start) * 1000.0;
    }

    // Must run after the other steps: it starts a live recording and fills the front recording
    // with 6 M raw samples. The ticks then append to a full week. Each tick's time covers both
    // taking the samples and the paint; each of the three lists gives its median.
    double LiveTickMs() {
        m_frame->StartLiveRecording();
        m_frame->m_liveTimer.Stop(); // the benchmark ticks by itself
        Storage& live = m_frame->m_recordings.front();
        live.ReserveSamples(kSamples + 1000);
        for (int i = 0; i < kSamples; ++i) {
            live.AddRawSample(10 + i % 40, 200 + i % 100);
        }
        m_frame->ShowRecording(0);
        PaintPlotMs();
        std::vector<double> times, takes, paints;
        for (int tick = 0; tick < 10; ++tick) {
            SimulatedLogger::AdvanceTime(1000);
            const BenchResults::Clock::time_point start = BenchResults::Clock::now();
            m_frame->TakeLiveSamples();
            const double takeMs = BenchResults::SecondsSince(start) * 1000.0;
            paints.push_back(PaintPlotMs());
            takes.push_back(takeMs);
            times.push_back(BenchResults::SecondsSince(start) * 1000.0);
        }
        m_frame->StopLiveRecording();
        std::printf("live tick: samples taken %.1f ms, paint %.1f ms (medians)\n",
                    BenchResults::Median(takes), BenchResults::Median(paints));
        return BenchResults::Median(times);
    }

private:
    MainFrame* m_frame;
};

namespace {

// Writes a workspace of 6 M samples and opens it; the peak resident memory while opening over
// the memory the opened records keep (both above what the process held before).
double OpenPeakOverFinal(const std::string& folder) {
    // The records and their samples live inside a block, so they are freed before the baseline is
    // measured. A failed write returns 0.0.
    const std::string path = folder + "/week.vrx";
    {
        std::vector<Storage> records;
        records.emplace_back("25/12/2011 09:05:07", 100, 1, true, 0, 1);
        const Samples s = MakeSamples(WeekBench::kSamples);
        for (int i = 0; i < WeekBench::kSamples; ++i) {
            records.back().AddSample(s.xs[i], s.ys[i], s.ys[i] / 10, i * 0.001f);
        }
        wxString error;
        if (!WorkspaceFile::Write(path, records, 0, error)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 0.0;
        }
    }
    const long before = ResidentBytes();
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
    const BenchResults::Clock::time_point start = BenchResults::Clock::now();
    WorkspaceReadResult result = WorkspaceFile::Read(path);
    const double seconds = BenchResults::SecondsSince(start);
    // The peak is read while result still holds the opened records; after measures what they keep.
    // For example, a peak of +300 MB over +150 MB kept gives 2.0.
    const long peak = StatusKb("VmHWM:") * 1024L;
    const long after = ResidentBytes();
    std::printf("open 6 M samples: %.2f s, %s, peak +%.0f MB, kept +%.0f MB\n", seconds,
                result.ok ? "read" : "FAILED", (peak - before) / 1e6, (after - before) / 1e6);
    std::remove(path.c_str());
    return static_cast<double>(peak - before) / static_cast<double>(after - before);
}

} // namespace

int main(int argc, char** argv) {
    const char* home = StartWindowBenchToolkit(argc, argv);
    if (home == nullptr) {
        return 2;
    }
    BenchResults results;
    // WEEK_BENCH_WINDOW_ONLY=1: only the main window's steps, for looking at them closely.
    const char* only = std::getenv("WEEK_BENCH_WINDOW_ONLY");
    const bool windowOnly = only != nullptr && std::strcmp(only, "1") == 0;
    // With WEEK_BENCH_WINDOW_ONLY set, the open and the paint table are skipped and the open ratio
    // is reported as 0.
    const double openRatio = windowOnly ? 0.0 : OpenPeakOverFinal(home);
    if (!windowOnly) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
        auto* plot = new PlotWindow(frame, wxID_ANY, wxDefaultPosition, kPlotSize);
        frame->SetClientSize(kPlotSize);
        PaintTable(*plot, results);
        delete frame;
    }
    SimulatedLogger::Options options;
    options.clock = "2011-12-25 09:05:07";
    options.frozenTime = true;
    SimulatedLogger::Configure(options);
    MainFrame* frame = new MainFrame("Fara titlu", wxDefaultPosition, wxSize(1600, 1200));
    frame->Show(true);
    // As maximised on the 1600 x 1200 screen (there may be no window manager to ask).
    frame->SetSize(wxRect(0, 0, 1600, 1200));
    // Repeated Layout and Yield let pending events run, so that the frame and plot settle at the
    // new size before the plot's size is read.
    for (int i = 0; i < 20; ++i) {
        frame->Layout();
        wxTheApp->Yield();
    }
    {
        WeekBench bench(frame);
        const double bytes = bench.AddAndShowWeek();
        const wxSize plot = bench.PlotSize();
        const double select = bench.SelectMs();
        double filterOn = 0, filterOff = 0;
        bench.FilterMs(filterOn, filterOff);
        const double tick = bench.LiveTickMs();
        std::printf("main window, plot %d x %d, 6 M samples:\n", plot.x, plot.y);
        std::printf("  select and paint        %8.1f ms\n", select);
        std::printf("  filter on / off, paint  %8.1f / %.1f ms\n", filterOn, filterOff);
        std::printf("  live tick with paint    %8.1f ms (median of 10)\n", tick);
        std::printf("  resident once shown     %8.1f bytes a sample\n", bytes);
        std::printf("  open: peak over final   %8.2f\n", openRatio);
        results.Add("select_6m_ms", select, "ms");
        results.Add("filter_on_6m_ms", filterOn, "ms");
        results.Add("live_tick_6m_ms", tick, "ms");
        results.Add("shown_bytes_per_sample", bytes, "B");
        results.Add("open_6m_peak_over_final", openRatio, "");
    }
    frame->Destroy();
    wxEntryCleanup();
    results.Print();
    // Removes the home folder that StartWindowBenchToolkit returned, through the shell.
    std::system((std::string("rm -rf ") + home).c_str());
    return 0;
}
