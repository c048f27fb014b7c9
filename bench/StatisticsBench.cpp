// The statistics of a workspace of 1,000,000 samples (10 recordings of 100,000): the pass over
// the loaded samples alone, and "dextrel-export FILE --stats" as a process (reading the file
// included) beside a plain awk pass over the same file that computes the same figures per
// recording. Each figure is the best of kRuns runs; the median is shown too.

#include "BenchResults.h"
#include "files/WorkspaceFile.h"
#include "records/RecordingStatistics.h"
#include "records/Storage.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kRecordCount = 10;
const int kSamplesPerRecord = 100000;
const int kRuns = 5;

using Clock = BenchResults::Clock;

// Flow that stops now and then (every 997th sample), so that the runs of flow are counted.
std::vector<Storage> BuildRecordings() {
    std::vector<Storage> records;
    for (int r = 0; r < kRecordCount; ++r) {
        Storage record("05/03/2012 22:00:05", 250, 1, false, 0, r + 1);
        record.SetTitle(wxString::Format("Memorie %d", r + 1));
        record.SetPressureCalibration(12, 10, 25, 98);
        for (int i = 0; i < kSamplesPerRecord; ++i) {
            const int flow = i % 997 == 0 ? 0 : 1 + (i * 7919LL) % 4000;
            record.AddRawSample(flow, 12 + (i * 104729LL) % 1000);
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Per recording: the samples are the lines of four numbers; any other line ends a recording.
const char* const kAwkProgram =
    "function report() { if (n) printf \"%d %.3f %.3f %.3f %.3f %.3f %.3f %d\\n\", n, fmin, "
    "fs / n, fmax, pmin, ps / n, pmax, best; n = 0; run = 0; best = 0; fs = 0; ps = 0 } "
    "NF == 4 { f = $2 + 0; p = $3 + 0; if (n == 0) { fmin = fmax = f; pmin = pmax = p } "
    "n++; fs += f; ps += p; if (f < fmin) fmin = f; if (f > fmax) fmax = f; "
    "if (p < pmin) pmin = p; if (p > pmax) pmax = p; "
    "if (f > 0) { if (++run > best) best = run } else run = 0; next } "
    "{ report() } END { report() }";

double TimedCommand(const std::string& command) {
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
    return BenchResults::SecondsSince(start);
}

} // namespace

int main() {
    wxInitializer initializer;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("dextrel-stats-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string workspace = (folder / "million.vrx").string();
    const std::vector<Storage> records = BuildRecordings();
    wxString error;
    if (!WorkspaceFile::Write(wxString::FromUTF8(workspace), records, 0, error)) {
        std::fprintf(stderr, "cannot write %s\n", workspace.c_str());
        return 1;
    }

    std::vector<double> pass, tool, awk;
    long checksum = 0;
    for (int run = 0; run < kRuns; ++run) {
        const Clock::time_point start = Clock::now();
        for (const Storage& record : records) {
            checksum += RecordingStatistics::Of(record).longestFlowSamples;
        }
        pass.push_back(BenchResults::SecondsSince(start));
        tool.push_back(TimedCommand("'" DEXTREL_EXPORT_TOOL "' '" + workspace + "' --stats > '" +
                                    (folder / "tool.txt").string() + "'"));
        awk.push_back(TimedCommand("awk '" + std::string(kAwkProgram) + "' '" + workspace +
                                   "' > '" + (folder / "awk.txt").string() + "'"));
    }

    std::printf("1,000,000 samples in %d recordings, %.1f MB; best of %d runs (median)\n",
                kRecordCount, std::filesystem::file_size(workspace) / 1e6, kRuns);
    std::printf("%-44s %10s %10s\n", "", "best", "median");
    std::printf("%-44s %8.1f ms %8.1f ms\n", "statistics pass over the loaded samples",
                1000 * BenchResults::Best(pass), 1000 * BenchResults::Median(pass));
    std::printf("%-44s %8.3f s  %8.3f s\n", "dextrel-export FILE --stats (read included)",
                BenchResults::Best(tool), BenchResults::Median(tool));
    std::printf("%-44s %8.3f s  %8.3f s\n", "awk pass over the same file", BenchResults::Best(awk),
                BenchResults::Median(awk));
    std::printf("(longest runs of flow, summed over the runs: %ld)\n", checksum);

    BenchResults results;
    results.Add("stats_pass_1m_ms", 1000 * BenchResults::Best(pass), "ms");
    results.Add("stats_export_tool_1m_s", BenchResults::Best(tool), "s");
    results.Add("stats_awk_1m_s", BenchResults::Best(awk), "s");
    results.Print();
    std::filesystem::remove_all(folder);
    return 0;
}
