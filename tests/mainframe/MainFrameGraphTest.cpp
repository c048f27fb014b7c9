/*
 * Tests for how the main frame builds and drives its plot. Graph buttons are sent as commands, and
 * each test checks the order of plot layers, tick and grid settings, and pen widths and colours.
 * The pen and colour dialogs are answered by PenAnswer and ColourAnswer. ShowRecording must load a
 * recording's series, names, units and footer into the plot layers. Measure sends measurement
 * events to the frame, and the tests check what reaches the LCD displays and what is stored in the
 * shown recording.
 */
#include "mainframe/CommandIds.h"
#include "mainframe/MainFrameFixture.h"
#include "plot/PenDialog.h"
#include "plot/PlotEvents.h"
#include "plot/PlotReadoutBox.h"
#include "plot/PlotSecondaryAxis.h"
#include "plot/PlotSecondaryVectorSeries.h"
#include "plot/PlotTextBox.h"
#include "plot/PlotTimeAxis.h"
#include "plot/PlotValueAxis.h"
#include "plot/PlotVectorSeries.h"
#include "plot/PlotWindow.h"
#include "support/GuiTestSupport.h"
#include "widgets/CaptionButton.h"
#include "widgets/LcdClock.h"
#include "widgets/LcdDisplay.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>

namespace {

// GTK's colour dialog reads the chosen colour back from its native colour selection when it
// ends, so the answer must be given to that widget. The GTK functions are looked up in the
// running process, where the toolkit has loaded them.
void SetNativeChooserColour(wxColourDialog* dialog, const wxColour& colour) {
    // Four doubles in this order match GTK's RGBA colour struct, which the native setter reads
    // through the pointer.
    struct Rgba {
        double red, green, blue, alpha;
    };
    using GetSelection = void* (*)(void*);
    using SetRgba = void (*)(void*, const Rgba*);
    // RTLD_DEFAULT searches every library already loaded into the process, so no library name or
    // handle is needed.
    auto getSelection = reinterpret_cast<GetSelection>(
        dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
    auto setRgba =
        reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
    // ASSERT_* in a void function returns early on failure, so a null pointer is never called.
    ASSERT_NE(getSelection, nullptr);
    ASSERT_NE(setRgba, nullptr);
    // wxColour channels run from 0 to 255 and GTK expects 0 to 1, so 200 becomes about 0.784;
    // alpha is 1 for an opaque colour.
    const Rgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    // GetHandle gives the native dialog widget, from which the colour selection widget is fetched
    // and given the colour.
    setRgba(getSelection(dialog->GetHandle()), &rgba);
}

// Picks a colour in the colour dialog and checks the grey custom colours it was given.
class ColourAnswer : public wxExpectModalBase<wxColourDialog, ColourAnswer> {
public:
    explicit ColourAnswer(const wxColour& colour) : m_colour(colour) {}

protected:
    // Both the wx colour data and the native widget get the colour: the existing comment above
    // SetNativeChooserColour explains why the data alone is not enough.
    int OnInvoked(wxColourDialog* dialog) const override {
        wxColourData& data = dialog->GetColourData();
        EXPECT_TRUE(data.GetChooseFull());
        // Only the first and the last of the 16 custom slots are checked: black in slot 0 and
        // (240, 240, 240) in slot 15.
        EXPECT_EQ(data.GetCustomColour(0), wxColour(0, 0, 0));
        EXPECT_EQ(data.GetCustomColour(15), wxColour(240, 240, 240));
        data.SetColour(m_colour);
        SetNativeChooserColour(dialog, m_colour);
        return wxID_OK;
    }

private:
    wxColour m_colour;
};

// Chooses a width in the line-style dialog and presses Ok.
class PenAnswer : public wxExpectModalBase<PenDialog, PenAnswer> {
public:
    explicit PenAnswer(int width) : m_width(width) {}

protected:
    int OnInvoked(PenDialog* dialog) const override {
        // Widths count from 1 and choice indices from 0, so width 4 selects index 3.
        dialog->GetChoice()->SetSelection(m_width - 1);
        // Pressing Ok through the dialog's own handler lets the dialog's Ok handling run before
        // the frame reads the result; wxID_OK is then reported as the modal result.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog->FindWindow(wxID_OK));
        dialog->GetEventHandler()->ProcessEvent(ok);
        return wxID_OK;
    }

private:
    int m_width;
};

class GraphTest : public MainFrameFixture {
protected:
    // Sends the measurement event the plot would raise; the kind goes in the int and the measured
    // values in the string, space separated.
    void Measure(int kind, const wxString& text) {
        wxCommandEvent event(EVT_PLOT_MEASURE);
        event.SetInt(kind);
        event.SetString(text);
        m_frame->GetEventHandler()->ProcessEvent(event);
    }
    // Collects the layers in the plot's own order, index 0 first, so tests compare the exact
    // stacking order.
    std::vector<PlotLayer*> Layers() {
        std::vector<PlotLayer*> layers;
        for (int i = 0; i < In(m_frame).m_plot->LayerCount(); ++i) {
            layers.push_back(In(m_frame).m_plot->LayerAt(i));
        }
        return layers;
    }
};

// At start-up only the flow graph is on, and its button shows the pressed bitmap as its normal
// label.
TEST_F(GraphTest, FlowGraphIsShownAtStartUp) {
    Start();
    const std::vector<PlotLayer*> expected = {
        In(m_frame).m_timeAxis.get(),   In(m_frame).m_flowAxis.get(),
        In(m_frame).m_flowSeries.get(), In(m_frame).m_targetSeries.get(),
        In(m_frame).m_readoutBox.get(), In(m_frame).m_textBoxLayer.get()};
    EXPECT_EQ(Layers(), expected);
    EXPECT_TRUE(In(m_frame).m_flowGraphButton->GetBitmapLabel().IsSameAs(
        In(m_frame).m_flowGraphButton->GetBitmapPressed()));
}

// The pressure overlay axis and series go after the flow and target layers and before the readout
// and text box. The time and flow axes keep room on the right.
TEST_F(GraphTest, FlowWithPressureOverlayHasItsLayersInOrder) {
    Start();
    Command(ID_PRESSURE_GRAPH, wxEVT_BUTTON);
    const std::vector<PlotLayer*> expected = {In(m_frame).m_timeAxis.get(),
                                              In(m_frame).m_flowAxis.get(),
                                              In(m_frame).m_flowSeries.get(),
                                              In(m_frame).m_targetSeries.get(),
                                              In(m_frame).m_pressureOverlayAxis.get(),
                                              In(m_frame).m_pressureOverlaySeries.get(),
                                              In(m_frame).m_readoutBox.get(),
                                              In(m_frame).m_textBoxLayer.get()};
    EXPECT_EQ(Layers(), expected);
    EXPECT_TRUE(In(m_frame).m_timeAxis->reserveRight);
    EXPECT_TRUE(In(m_frame).m_flowAxis->reserveRight);
    EXPECT_EQ(In(m_frame).m_pressureOverlaySeries->GetValuePrefix(), "Presiune");
    EXPECT_EQ(In(m_frame).m_flowSeries->GetValuePrefix(), "Flux");
    EXPECT_EQ(In(m_frame).m_flowSeries->GetExtraPrefix(), "Volum");
}

// With flow off, pressure uses its own axis and series, not the overlay ones. Turning pressure off
// too leaves the plot with no layers.
TEST_F(GraphTest, PressureAloneAndNothingSelected) {
    Start();
    Command(ID_PRESSURE_GRAPH, wxEVT_BUTTON);
    Command(ID_FLOW_GRAPH, wxEVT_BUTTON); // flow off: pressure alone
    const std::vector<PlotLayer*> expected = {
        In(m_frame).m_timeAxis.get(), In(m_frame).m_pressureAxis.get(),
        In(m_frame).m_pressureSeries.get(), In(m_frame).m_readoutBox.get(),
        In(m_frame).m_textBoxLayer.get()};
    EXPECT_EQ(Layers(), expected);
    EXPECT_EQ(In(m_frame).m_pressureAxis->keyLabel, "Presiune");
    Command(ID_PRESSURE_GRAPH, wxEVT_BUTTON);
    EXPECT_EQ(In(m_frame).m_plot->LayerCount(), 0);
}

// The volume button does not toggle off on a second press. Volume replaces flow at layer index 2,
// and the measure button caption follows whichever of the two is shown.
TEST_F(GraphTest, VolumeButtonTwiceKeepsVolumeSelected) {
    Start();
    Command(ID_VOLUME_GRAPH, wxEVT_BUTTON);
    Command(ID_VOLUME_GRAPH, wxEVT_BUTTON);
    EXPECT_TRUE(In(m_frame).m_volumeGraphShown);
    EXPECT_FALSE(In(m_frame).m_flowGraphShown);
    EXPECT_EQ(In(m_frame).m_measureFlowButton->GetCaption(), "Masurare Volum");
    EXPECT_EQ(In(m_frame).m_plot->LayerAt(2), In(m_frame).m_volumeSeries.get());
    Command(ID_FLOW_GRAPH, wxEVT_BUTTON);
    EXPECT_EQ(In(m_frame).m_measureFlowButton->GetCaption(), "Masurare F");
}

// The grid turns off tick marks on the time, flow and pressure axes, while the overlay axis keeps
// its ticks. A second press brings the ticks back.
TEST_F(GraphTest, GridReplacesTickMarksExceptOnTheOverlayAxis) {
    Start();
    Command(ID_GRID, wxEVT_BUTTON);
    EXPECT_FALSE(In(m_frame).m_timeAxis->ticks);
    EXPECT_FALSE(In(m_frame).m_flowAxis->ticks);
    EXPECT_FALSE(In(m_frame).m_pressureAxis->ticks);
    EXPECT_TRUE(In(m_frame).m_pressureOverlayAxis->ticks);
    Command(ID_GRID, wxEVT_BUTTON);
    EXPECT_TRUE(In(m_frame).m_timeAxis->ticks);
}

// In samples mode the series draw points with a pen of width 6 while the target line stays at 3.
// Leaving it restores the line width, which starts at 2. A width chosen in the dialog becomes
// m_lineWidth, does not change the point width of 6, and applies to all four series once samples
// are off.
TEST_F(GraphTest, SamplesUseThePointWidthAndLinesTheChosenLineWidth) {
    Start();
    Command(ID_SAMPLES, wxEVT_BUTTON);
    EXPECT_EQ(In(m_frame).m_flowSeries->GetPen().GetWidth(), 6);
    EXPECT_FALSE(In(m_frame).m_flowSeries->IsContinuous());
    EXPECT_EQ(In(m_frame).m_pressureOverlaySeries->GetPen().GetWidth(), 6);
    EXPECT_EQ(In(m_frame).m_targetSeries->GetPen().GetWidth(), 3);
    Command(ID_SAMPLES, wxEVT_BUTTON);
    EXPECT_EQ(In(m_frame).m_flowSeries->GetPen().GetWidth(), 2);
    EXPECT_TRUE(In(m_frame).m_flowSeries->IsContinuous());

    wxTEST_DIALOG(Command(ID_WIDTH_FLOW), PenAnswer(4));
    EXPECT_EQ(In(m_frame).m_flowSeries->GetPen().GetWidth(), 4);
    EXPECT_EQ(In(m_frame).m_lineWidth, 4);
    Command(ID_SAMPLES, wxEVT_BUTTON);
    EXPECT_EQ(In(m_frame).m_volumeSeries->GetPen().GetWidth(), 6);
    Command(ID_SAMPLES, wxEVT_BUTTON);
    for (PlotLayer* series : {static_cast<PlotLayer*>(In(m_frame).m_flowSeries.get()),
                              static_cast<PlotLayer*>(In(m_frame).m_volumeSeries.get()),
                              static_cast<PlotLayer*>(In(m_frame).m_pressureSeries.get()),
                              static_cast<PlotLayer*>(In(m_frame).m_pressureOverlaySeries.get())}) {
        EXPECT_EQ(series->GetPen().GetWidth(), 4);
    }
}

// A pressure width goes to both pressure series but leaves m_lineWidth at 2, the value the flow
// width dialog sets.
TEST_F(GraphTest, PressureWidthGoesToBothPressureSeries) {
    Start();
    wxTEST_DIALOG(Command(ID_WIDTH_PRESSURE), PenAnswer(7));
    EXPECT_EQ(In(m_frame).m_pressureSeries->GetPen().GetWidth(), 7);
    EXPECT_EQ(In(m_frame).m_pressureOverlaySeries->GetPen().GetWidth(), 7);
    EXPECT_EQ(In(m_frame).m_lineWidth, 2);
}

// Picking a colour also sets the pen width to 5, and the colour goes to both pressure series while
// the flow series keeps blue.
TEST_F(GraphTest, ColourCommandGivesAWidthFivePen) {
    Start();
    wxTEST_DIALOG(Command(ID_COLOUR_PRESSURE), ColourAnswer(wxColour(10, 200, 30)));
    EXPECT_EQ(In(m_frame).m_pressureSeries->GetPen().GetColour(), wxColour(10, 200, 30));
    EXPECT_EQ(In(m_frame).m_pressureSeries->GetPen().GetWidth(), 5);
    EXPECT_EQ(In(m_frame).m_pressureOverlaySeries->GetPen().GetColour(), wxColour(10, 200, 30));
    EXPECT_EQ(In(m_frame).m_flowSeries->GetPen().GetColour(), *wxBLUE);
}

TEST_F(GraphTest, ShowRecordingLoadsSeriesTextsAndFooter) {
    // The fifth settings line is the flow unit index, as the flow-format test below shows; index 2
    // is expected to give the M³/h labels checked here.
    Start({1, 8, 0, 0, 2, 0, 0});
    Storage& record = AddRecording("Run");
    record.SetInformation("info");
    record.SetSerialNumber(1234);
    record.SetPressureUnit(112);
    m_frame->ShowRecording(0);
    EXPECT_EQ(In(m_frame).m_flowSeries->PointCount(), 10);
    EXPECT_EQ(In(m_frame).m_pressureOverlaySeries->GetName(), "Run 05/03/2012 14:30:05");
    EXPECT_EQ(In(m_frame).m_volumeSeries->GetSubtitle(), "info");
    EXPECT_EQ(In(m_frame).m_pressureSeries->GetFooter(), "Vendrix Serial No. 1234");
    // Units of the recording's own pressure code and the current flow index.
    EXPECT_EQ(In(m_frame).m_pressureUnitLabel->GetLabel(), "PSI");
    EXPECT_EQ(In(m_frame).m_pressureAxis->GetName(), "Presiune (psi)");
    EXPECT_EQ(In(m_frame).m_flowAxis->GetName(), wxString::FromUTF8("Flux (M³/h)"));
    EXPECT_EQ(In(m_frame).m_flowSeries->GetValueSuffix(), wxString::FromUTF8("M³/h "));
    // The recording has no flow target, so the target line is hidden; the bottom margin of 35
    // leaves room for the footer.
    EXPECT_FALSE(In(m_frame).m_targetSeries->IsVisible());
    EXPECT_EQ(In(m_frame).m_plot->bottomMargin, 35);
}

TEST_F(GraphTest, MarksAreClearedOnlyWhenAnotherRecordingIsShown) {
    Start();
    AddRecording("A");
    AddRecording("B");
    m_frame->ShowRecording(0);
    In(m_frame).m_flowSeries->SetMarkShown(true);
    // Showing the same index again keeps the marks; only a different index clears them.
    m_frame->ShowRecording(0);
    EXPECT_TRUE(In(m_frame).m_flowSeries->IsMarkShown());
    m_frame->ShowRecording(1);
    EXPECT_FALSE(In(m_frame).m_flowSeries->IsMarkShown());
}

TEST_F(GraphTest, MarksOfADeletedRecordingDoNotCarryOverToTheNextOne) {
    Start();
    AddRecording("A");
    AddRecording("B");
    SelectOnly(0);
    In(m_frame).m_flowSeries->SetMarkShown(true);
    Command(ID_DELETE, wxEVT_BUTTON); // B moves to index 0 and is shown
    EXPECT_EQ(In(m_frame).m_shownIndex, 0);
    EXPECT_FALSE(In(m_frame).m_flowSeries->IsMarkShown());
}

TEST_F(GraphTest, MeasuringModesExcludeEachOther) {
    Start();
    Command(ID_MEASURE_FLOW, wxEVT_BUTTON);
    EXPECT_TRUE(In(m_frame).m_measureFlow);
    EXPECT_TRUE(In(m_frame).m_plot->measurePrimary);
    Command(ID_MEASURE_PRESSURE, wxEVT_BUTTON);
    EXPECT_TRUE(In(m_frame).m_measurePressure);
    EXPECT_FALSE(In(m_frame).m_measureFlow);
    EXPECT_FALSE(In(m_frame).m_plot->measurePrimary);
    EXPECT_TRUE(In(m_frame).m_plot->measureSecondary);
    EXPECT_FALSE(In(m_frame).m_measureFlowButton->GetBitmapLabel().IsSameAs(
        In(m_frame).m_measureFlowButton->GetBitmapPressed()));
    EXPECT_TRUE(In(m_frame).m_measurePressureButton->GetBitmapLabel().IsSameAs(
        In(m_frame).m_measurePressureButton->GetBitmapPressed()));
}

// Unit index 0 rounds 12.6 to "13", index 1 keeps two decimals as "12.60", and index 3 gives no
// text. The same value is stored as the recording's flow measurement.
TEST_F(GraphTest, MeasuredFlowFollowsTheFlowUnitFormat) {
    struct Case {
        int flowUnit;
        const char* shown;
    };
    for (const Case& c : {Case{0, "13"}, Case{1, "12.60"}, Case{3, ""}}) {
        // Each case writes its own settings and starts a new frame, so the frame from the previous
        // case must be fully destroyed first.
        Start({1, 98, 0, 0, c.flowUnit, 0, 0});
        AddRecording("A");
        m_frame->ShowRecording(0);
        Measure(1, "3725.400000 12.600000");
        EXPECT_EQ(In(m_frame).m_flowLcd->GetValue(), c.shown);
        EXPECT_EQ(In(m_frame).m_recordings[0].GetFlowMeasurement(), c.shown);
        EXPECT_EQ(In(m_frame).m_recordings[0].GetPressureMeasurement(), "");
        // The first value is a time in seconds: 3725.4 seconds is 1 hour, 2 minutes and 5 seconds,
        // shown as "01:02:05".
        EXPECT_EQ(In(m_frame).m_clock->GetValue(), "01:02:05");
        // Marking the frame saved skips the exit prompt. After WaitForDestroyed m_frame is null,
        // so TearDown only removes the settings file.
        In(m_frame).m_saved = true;
        m_frame->Destroy();
        WaitForDestroyed();
    }
}

TEST_F(GraphTest, MeasuredVolumeIsShownButNotStored) {
    Start();
    AddRecording("A");
    m_frame->ShowRecording(0);
    Command(ID_VOLUME_GRAPH, wxEVT_BUTTON);
    // A volume of 123.4 is shown rounded as "123" but is not stored in the recording's flow
    // measurement.
    Measure(1, "10.000000 123.400000");
    EXPECT_EQ(In(m_frame).m_flowLcd->GetValue(), "123");
    EXPECT_EQ(In(m_frame).m_recordings[0].GetFlowMeasurement(), "");
}

TEST_F(GraphTest, OverlayMeasurementStoresOnlyThePressure) {
    Start();
    AddRecording("A");
    m_frame->ShowRecording(0);
    // Kind 2 carries a single value with a trailing space; 1.2345 is shown and stored as "1.23",
    // and the flow measurement stays empty.
    Measure(2, "1.234500 ");
    EXPECT_EQ(In(m_frame).m_pressureLcd->GetValue(), "1.23");
    EXPECT_EQ(In(m_frame).m_recordings[0].GetPressureMeasurement(), "1.23");
    EXPECT_EQ(In(m_frame).m_recordings[0].GetFlowMeasurement(), "");
    // The event with kind 7 leaves the pressure display at its earlier value.
    Measure(7, "1 2");
    EXPECT_EQ(In(m_frame).m_pressureLcd->GetValue(), "1.23");
}

TEST_F(GraphTest, PressureAloneMeasuresIntoThePressureDisplay) {
    Start();
    AddRecording("A");
    m_frame->ShowRecording(0);
    Command(ID_PRESSURE_GRAPH, wxEVT_BUTTON);
    Command(ID_FLOW_GRAPH, wxEVT_BUTTON);
    Measure(1, "5.000000 2.345000");
    EXPECT_EQ(In(m_frame).m_pressureLcd->GetValue(), "2.35");
    EXPECT_EQ(In(m_frame).m_recordings[0].GetPressureMeasurement(), "2.35");
}

// The logger counts in psi while the shown recording was made in bar: switching graphs on and
// off keeps the recording's own unit on the axes and in the measured values.
TEST_F(GraphTest, GraphButtonsKeepTheShownRecordingsPressureUnit) {
    // The second settings line gives the logger's unit code, and the recording overrides it with
    // its own code.
    Start({1, 112, 0, 0, 0, 0, 0});
    AddRecording("Bar").SetPressureUnit(98);
    SelectOnly(0);
    // Each step is one button press, labelled with the graph it leaves on screen. After every step
    // the axes, value suffixes and unit label must still show the recording's unit.
    const struct {
        int button;
        const char* graph;
    } steps[] = {{ID_PRESSURE_GRAPH, "flow and pressure"}, {ID_PRESSURE_GRAPH, "flow"},
                 {ID_PRESSURE_GRAPH, "flow and pressure"}, {ID_VOLUME_GRAPH, "volume and pressure"},
                 {ID_FLOW_GRAPH, "flow and pressure"},     {ID_FLOW_GRAPH, "pressure alone"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.graph);
        Command(step.button, wxEVT_BUTTON);
        EXPECT_EQ(In(m_frame).m_pressureOverlayAxis->GetName(), "Presiune (bar)");
        EXPECT_EQ(In(m_frame).m_pressureAxis->GetName(), "Presiune (bar)");
        EXPECT_EQ(In(m_frame).m_pressureOverlaySeries->GetValueSuffix(), "Bar");
        EXPECT_EQ(In(m_frame).m_pressureSeries->GetValueSuffix(), "Bar");
        EXPECT_EQ(In(m_frame).m_pressureUnitLabel->GetLabel(), "Bar");
    }

    // With nothing shown the buttons take the logger's unit.
    In(m_frame).m_recordings.clear();
    // An index of -1 means no recording is shown, so the next graph command falls back to the
    // logger's unit.
    In(m_frame).m_shownIndex = -1;
    Command(ID_PRESSURE_GRAPH, wxEVT_BUTTON);
    EXPECT_EQ(In(m_frame).m_pressureAxis->GetName(), "Presiune (psi)");
    EXPECT_EQ(In(m_frame).m_pressureUnitLabel->GetLabel(), "PSI");
}

// Without a shown recording the measurement only updates the display and there is no record to
// store into.
TEST_F(GraphTest, WithoutAShownRecordingMeasurementsOnlyReachTheDisplays) {
    Start();
    Measure(1, "1.000000 20.000000");
    EXPECT_EQ(In(m_frame).m_flowLcd->GetValue(), "20");
}

TEST_F(GraphTest, TextBoxPositionIsStoredInTheSelectedRecording) {
    Start();
    AddRecording("A");
    SelectOnly(0);
    // The check compares against the layer's own stored position, not the 33 and 44 passed in.
    In(m_frame).m_textBoxLayer->SetTextBoxPosition(*In(m_frame).m_plot, 33, 44);
    // The text box event makes the frame copy the layer's position into the selected recording.
    wxCommandEvent event(EVT_PLOT_TEXTBOX);
    m_frame->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTextBoxX(), In(m_frame).m_textBoxLayer->GetTextBoxX());
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTextBoxY(), In(m_frame).m_textBoxLayer->GetTextBoxY());
}

} // namespace
