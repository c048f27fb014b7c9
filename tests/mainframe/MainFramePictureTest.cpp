/*
 * Parameterised check that the plot's kept picture never goes stale. For each graph command, the
 * plot is painted twice: once through its buffered paint path, and once drawn afresh with Render.
 * Before the command both images must match. After it, the buffered image must differ from the
 * earlier picture and match the fresh drawing. The recordings are built so that each command
 * visibly changes the picture.
 */
#include "mainframe/CommandIds.h"
#include "mainframe/MainFrameFixture.h"
#include "plot/PlotWindow.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstring>
#include <string>

namespace {

// A command of the main window that changes what the graph shows.
struct GraphCommand {
    const char* name;
    // A negative id stands for selecting the other recording instead of sending a command.
    int id;
    wxEventType type;
};

class KeptGraphPicture : public MainFrameFixture,
                         public ::testing::WithParamInterface<GraphCommand> {
protected:
    // The plot as its paint handler shows it (from the kept picture) and as drawn afresh.
    void PaintBothWays(wxImage& kept, wxImage& fresh) {
        // Both bitmaps use the plot's client size, so the two images can be compared pixel for
        // pixel.
        PlotWindow* plot = In(m_frame).m_plot;
        const wxSize size = plot->GetClientSize();
        wxBitmap keptBitmap(size), freshBitmap(size);
        {
            wxMemoryDC dc(keptBitmap);
            plot->PaintBuffered(dc, size);
        }
        {
            wxMemoryDC dc(freshBitmap);
            plot->Render(dc, size);
        }
        kept = keptBitmap.ConvertToImage();
        fresh = freshBitmap.ConvertToImage();
    }

    static bool SamePixels(const wxImage& a, const wxImage& b) {
        // The size is compared first, so memcmp reads the same number of bytes from both images;
        // wxImage data holds 3 bytes per pixel.
        return a.GetSize() == b.GetSize() &&
               std::memcmp(a.GetData(), b.GetData(), 3 * a.GetWidth() * a.GetHeight()) == 0;
    }
};

// Whatever the command changed, the paint shows it and not the picture kept from before.
TEST_P(KeptGraphPicture, ShowsWhatTheCommandChanged) {
    const GraphCommand& c = GetParam();
    Start();
    // A zigzag, which the moving average flattens.
    Storage& zigzag = AddRecording("Memorie 1", "05/03/2012 14:30:05", 0);
    // 200 samples alternate between flows of 5 and 25.
    for (int i = 0; i < 200; ++i) {
        zigzag.AddSample(static_cast<float>(i), i % 2 == 0 ? 5.0f : 25.0f, 2.0f, i * 0.2f);
    }
    // The second recording has 50 samples and a flow target, so switching to it changes the
    // picture.
    Storage& other = AddRecording("Memorie 2", "06/03/2012 10:00:00", 50);
    other.SetFlowTarget(30);
    SelectOnly(0);
    wxImage before, fresh;
    PaintBothWays(before, fresh);
    // If the two ways of painting differ before the command, the later checks mean nothing, so the
    // test stops here.
    ASSERT_TRUE(SamePixels(before, fresh));
    if (c.id < 0) {
        SelectOnly(1);
    } else {
        Command(c.id, c.type);
    }
    wxImage after;
    PaintBothWays(after, fresh);
    // The first check shows the command changed the picture; the second shows the buffered paint
    // shows that change, not the old picture.
    EXPECT_FALSE(SamePixels(after, before)) << "the command changes the picture";
    EXPECT_TRUE(SamePixels(after, fresh));
}

INSTANTIATE_TEST_SUITE_P(
    Graph, KeptGraphPicture,
    ::testing::Values(GraphCommand{"AnotherRecording", -1, wxEVT_BUTTON},
                      GraphCommand{"Filter", ID_FILTER, wxEVT_BUTTON},
                      GraphCommand{"Samples", ID_SAMPLES, wxEVT_BUTTON},
                      GraphCommand{"Grid", ID_GRID, wxEVT_BUTTON},
                      GraphCommand{"Pressure", ID_PRESSURE_GRAPH, wxEVT_BUTTON},
                      GraphCommand{"Volume", ID_VOLUME_GRAPH, wxEVT_BUTTON},
                      GraphCommand{"ZoomIn", ID_ZOOM_IN, wxEVT_BUTTON},
                      GraphCommand{"AbsoluteTime", ID_ABSOLUTE_TIME, wxEVT_MENU}),
    [](const ::testing::TestParamInfo<GraphCommand>& info) {
        // The case name becomes the test name suffix, so failures name the command.
        return std::string(info.param.name);
    });

} // namespace
