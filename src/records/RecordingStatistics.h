#pragma once
#include <wx/datetime.h>

class Storage;

// The figures of one recording for reports: when it ran, how many samples and how much volume
// it holds, the least, mean and greatest flow and pressure, and the longest stretch in which
// the flow never fell to zero (a leak shows as flow that goes on through the night). Values
// are those of the record's series, in its units; computed in one pass over the samples.
struct RecordingStatistics {
    struct Range {
        double minimum = 0.0;
        double mean = 0.0;
        double maximum = 0.0;
    };

    // From the record's date text ("DD/MM/YYYY HH:MM:SS"); invalid when it is not one.
    wxDateTime start;
    wxDateTime end;               // start plus the duration
    double durationSeconds = 0.0; // samples times the sample interval
    int samples = 0;
    double volume = 0.0; // the cumulative volume at the last sample
    Range flow;          // all zero without samples
    Range pressure;
    // The longest run of consecutive samples with a flow above zero (the first of equal
    // ones): its first sample's index (-1 without one), its length in samples and seconds.
    int longestFlowFirst = -1;
    int longestFlowSamples = 0;
    double longestFlowSeconds = 0.0;

    bool HasSamples() const { return samples > 0; }
    // When the longest flow began; invalid when there is none or the start is unknown.
    wxDateTime LongestFlowStart() const;

    static RecordingStatistics Of(const Storage& record);
    // A date text "DD/MM/YYYY HH:MM:SS" (anything after the seconds is ignored) as a local
    // date and time; invalid for anything else.
    static wxDateTime ParseDateText(const wxString& dateText);
};
