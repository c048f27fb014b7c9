/*
 * Builds the four reports dextrel-export prints about a workspace that was already read: a
 * tab-separated listing, a JSON listing, per-recording statistics as text, and the same statistics
 * as one JSON object. Each public function walks workspace.records in order and returns the whole
 * report as a single UTF-8 string that ends in a newline, except that text statistics for no
 * recordings are an empty string. Statistics come from RecordingStatistics::Of, called afresh for
 * each recording in both the text and the JSON paths. Unit labels come from the Units helpers,
 * which combine each recording's metric flag with the workspace's flow unit.
 */
#include "WorkspaceReports.h"

#include "files/JsonWriter.h"
#include "files/TextEncoding.h"
#include "files/WorkspaceFile.h"
#include "records/RecordingStatistics.h"
#include "records/Units.h"

#include <cstdio>

namespace WorkspaceReports {
namespace {

std::string Utf8(const wxString& text) {
    return TextEncoding::ToUtf8(text);
}

// Tabs inside a text would shift the columns of the listing.
wxString Cell(const wxString& text) {
    // Any tab left after OnOneLine becomes a space, so a title cannot add a column to the listing.
    wxString cell = TextEncoding::OnOneLine(text);
    cell.Replace("\t", " ");
    return cell;
}

// The date text is split at its first space: the part before it is the date, the part after it the
// time. A text without a space is all date and gives an empty time.
wxString DatePart(const Storage& record) {
    return record.GetDateText().BeforeFirst(' ');
}

wxString TimePart(const Storage& record) {
    const wxString& text = record.GetDateText();
    return text.Contains(" ") ? text.AfterFirst(' ') : wxString();
}

std::string FlowUnit(const WorkspaceReadResult& workspace, const Storage& record) {
    return Utf8(Units::CsvFlowLabel(record.GetMetric(), workspace.flowUnit));
}

std::string VolumeUnit(const WorkspaceReadResult& workspace, const Storage& record) {
    return Utf8(Units::CsvVolumeLabel(record.GetMetric(), workspace.flowUnit));
}

std::string PressureUnit(const Storage& record) {
    return Utf8(Units::CsvPressureLabel(record.GetPressureUnit()));
}

// Hours go on past a day here: a report of a week-long recording says 168:00:00.
std::string LongDuration(double seconds) {
    // Zero or negative durations print as 00:00:00 and fractions are dropped: 3725.9 s becomes
    // 3725, that is 01:02:05.
    const long whole = seconds > 0.0 ? static_cast<long>(seconds) : 0L;
    char text[48];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return text;
}

std::string TextTime(const wxDateTime& time) {
    // The text reports print an invalid time as "-"; the JSON reports use null through TimeMember
    // instead.
    return time.IsValid() ? Utf8(time.Format("%d/%m/%Y %H:%M:%S")) : std::string("-");
}

std::string IsoTime(const wxDateTime& time) {
    return Utf8(time.Format("%Y-%m-%dT%H:%M:%S"));
}

void TimeMember(JsonWriter& json, const char* key, const wxDateTime& time) {
    if (time.IsValid()) {
        json.String(key, IsoTime(time));
    } else {
        json.Null(key);
    }
}

std::string RangeText(const char* name, const std::string& unit,
                      const RecordingStatistics::Range& range, bool present) {
    // present is false for a recording without samples, which then gets one line saying so instead
    // of figures.
    if (!present) {
        return std::string("  ") + name + ": no samples\n";
    }
    char text[160];
    std::snprintf(text, sizeof text, "  %s (%s): minimum %.3f, mean %.3f, maximum %.3f\n", name,
                  unit.c_str(), range.minimum, range.mean, range.maximum);
    return text;
}

void RangeJson(JsonWriter& json, const char* key, const std::string& unit,
               const RecordingStatistics::Range& range, bool present) {
    json.BeginObject(key);
    json.String("unit", unit);
    if (present) {
        // With samples, all three figures are written with three decimals; without, each key is
        // still present but null.
        json.Number("minimum", range.minimum, 3);
        json.Number("mean", range.mean, 3);
        json.Number("maximum", range.maximum, 3);
    } else {
        json.Null("minimum");
        json.Null("mean");
        json.Null("maximum");
    }
    json.EndObject();
}

std::string RecordingText(const WorkspaceReadResult& workspace, const Storage& record) {
    // The statistics are computed once per recording and shared by every line below.
    const RecordingStatistics s = RecordingStatistics::Of(record);
    char line[200];
    std::string text = Utf8(Cell(record.GetTitle())) + "\n";
    text +=
        "  Start: " + (s.start.IsValid() ? TextTime(s.start) : Utf8(Cell(record.GetDateText()))) +
        "\n";
    text += "  End: " + TextTime(s.end) + "\n";
    std::snprintf(line, sizeof line, "  Duration: %s (%.1f s)\n",
                  LongDuration(s.durationSeconds).c_str(), s.durationSeconds);
    text += line;
    std::snprintf(line, sizeof line, "  Samples: %d\n", s.samples);
    text += line;
    std::snprintf(line, sizeof line, "  Volume: %.2f %s\n", s.volume,
                  VolumeUnit(workspace, record).c_str());
    text += line;
    text += RangeText("Flow", FlowUnit(workspace, record), s.flow, s.HasSamples());
    text += RangeText("Pressure", PressureUnit(record), s.pressure, s.HasSamples());
    // Zero samples means there was no run of flow; otherwise its duration, sample count and start
    // are printed.
    if (s.longestFlowSamples == 0) {
        text += "  Longest flow without a stop: none\n";
    } else {
        std::snprintf(line, sizeof line,
                      "  Longest flow without a stop: %s (%.1f s, %d samples) from %s\n",
                      LongDuration(s.longestFlowSeconds).c_str(), s.longestFlowSeconds,
                      s.longestFlowSamples, TextTime(s.LongestFlowStart()).c_str());
        text += line;
    }
    return text;
}

void RecordingJson(JsonWriter& json, const WorkspaceReadResult& workspace, const Storage& record) {
    const RecordingStatistics s = RecordingStatistics::Of(record);
    json.BeginObject();
    json.String("title", Utf8(record.GetTitle()));
    json.String("date_text", Utf8(record.GetDateText()));
    TimeMember(json, "start", s.start);
    TimeMember(json, "end", s.end);
    json.Number("duration_s", s.durationSeconds, 3);
    json.Integer("samples", s.samples);
    json.Integer("sample_interval_ms", record.GetIntervalMs());
    json.BeginObject("volume");
    json.Number("total", s.volume, 3);
    json.String("unit", VolumeUnit(workspace, record));
    json.EndObject();
    RangeJson(json, "flow", FlowUnit(workspace, record), s.flow, s.HasSamples());
    RangeJson(json, "pressure", PressureUnit(record), s.pressure, s.HasSamples());
    json.BeginObject("longest_flow");
    json.Integer("samples", s.longestFlowSamples);
    json.Number("duration_s", s.longestFlowSeconds, 3);
    // first_sample is null when there was no run, while samples and duration_s still appear as
    // numbers.
    if (s.longestFlowSamples > 0) {
        json.Integer("first_sample", s.longestFlowFirst);
    } else {
        json.Null("first_sample");
    }
    TimeMember(json, "start", s.LongestFlowStart());
    json.EndObject();
    json.EndObject();
}

} // namespace

std::string ListText(const WorkspaceReadResult& workspace) {
    // The volume column's label depends on the workspace's metric flag and flow unit; each row's
    // value comes from that recording's last volume.
    std::string text = "Titlu\tData\tOra\tDurata\t" +
                       Utf8(Units::VolumeColumnHeader(workspace.metric, workspace.flowUnit)) +
                       "\tEsantioane\n";
    for (const Storage& record : workspace.records) {
        // The whole row is assembled as wxString and converted to UTF-8 once.
        text += Utf8(Cell(record.GetTitle()) + "\t" + Cell(DatePart(record)) + "\t" +
                     Cell(TimePart(record)) + "\t" +
                     Units::DurationText(record.GetIntervalMs(), record.GetSampleCount()) + "\t" +
                     Units::ListVolumeText(record.GetLastVolume()) + "\t" +
                     wxString::Format("%d", record.GetSampleCount())) +
                "\n";
    }
    return text;
}

std::string ListJson(const WorkspaceReadResult& workspace) {
    JsonWriter json;
    json.BeginObject();
    json.BeginArray("recordings");
    for (const Storage& record : workspace.records) {
        json.BeginObject();
        json.String("title", Utf8(record.GetTitle()));
        json.String("date", Utf8(DatePart(record)));
        json.String("time", Utf8(TimePart(record)));
        json.String("duration",
                    Utf8(Units::DurationText(record.GetIntervalMs(), record.GetSampleCount())));
        // The duration is given both as the listing's text and as whole seconds.
        json.Integer("duration_s",
                     Units::DurationSeconds(record.GetIntervalMs(), record.GetSampleCount()));
        json.Number("volume", record.GetLastVolume(), 2);
        json.String("volume_unit", VolumeUnit(workspace, record));
        json.Integer("samples", record.GetSampleCount());
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    // The JSON text gets a trailing newline so the output ends like a text line.
    return json.Text() + "\n";
}

std::string StatisticsText(const WorkspaceReadResult& workspace) {
    std::string text;
    for (const Storage& record : workspace.records) {
        // Recordings are separated by one blank line, with none before the first.
        text += (text.empty() ? "" : "\n") + RecordingText(workspace, record);
    }
    return text;
}

std::string StatisticsJson(const WorkspaceReadResult& workspace) {
    JsonWriter json;
    json.BeginObject();
    json.BeginArray("recordings");
    for (const Storage& record : workspace.records) {
        RecordingJson(json, workspace, record);
    }
    json.EndArray();
    json.EndObject();
    return json.Text() + "\n";
}

} // namespace WorkspaceReports
