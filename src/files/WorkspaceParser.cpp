/*
 * Reads workspace text, through a LineScanner, into a WorkspaceReadResult: first the format number
 * and record count, then each record's header fields followed by its samples, four numbers per
 * sample. The first number is either a known format number, giving versions 1 to 4, or, in the
 * oldest files, the record count itself, giving version 0. The version decides which header fields
 * are present. Every Read step goes through Fail on bad input, which writes the message into the
 * result, so the parse stops at the first fault. Records reach the result only once complete,
 * together with their unit settings.
 */
#include "files/WorkspaceParser.h"

#include "files/TextEncoding.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

// The smallest record block (oldest format, empty title, one-digit numbers) and sample line
// a file can hold; counts that need more bytes than are left are damage.
const long long kSmallestRecordBytes = 10;
const long long kSmallestSampleBytes = 8;
// Records are reserved up to this count at once; a record copied when the list grows
// copies all its samples.
const int kMostReservedRecords = 1024;

// Maps each known format number to its version 1 to 4; any other number gives 0, which
// ReadFormatAndCount takes to mean the number it read was already the record count.
int VersionOfFormatNumber(long long number) {
    switch (number) {
    case WorkspaceFile::kFormatVersion1:
        return 1;
    case WorkspaceFile::kFormatVersion2:
        return 2;
    case WorkspaceFile::kFormatVersion3:
        return 3;
    case WorkspaceFile::kFormatVersion4:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// One record block as read, before it becomes a record.
struct WorkspaceParser::RecordHeader {
    wxString title;
    wxString dateText;
    wxString information;
    int serialNumber = 0;
    wxString textBox;
    int textBoxX = 0;
    int textBoxY = 0;
    float flowTarget = 0.0f;
    int intervalMs = 0;
    // Read as 0 to 255, and later narrowed to std::uint8_t for the record.
    int pressureUnit = 0;
    // Defaults to 1 and is read only from files of version 3 and later; ReadRecord counts older
    // records as metric.
    int metric = 1;
    // Stays 0 for files older than version 3, which carry no flow unit.
    int flowUnit = 0;
    bool storedFlag = false;
    // Checked to be non-negative and to fit the bytes left before it is used to reserve samples.
    int sampleCount = 0;
};

// m_path and m_result are kept as references, so both must outlive the parser.
WorkspaceParser::WorkspaceParser(LineScanner scanner, const wxString& path,
                                 WorkspaceReadResult& result)
    : m_scanner(std::move(scanner)), m_path(path), m_result(result) {}

// Returns false at the first fault; the records completed before it stay in m_result.records.
bool WorkspaceParser::Parse() {
    int recordCount = 0;
    if (!ReadFormatAndCount(recordCount)) {
        return false;
    }
    for (int t = 0; t < recordCount; ++t) {
        // Set before the header is read, so that every error from here on names its record,
        // counted from 1; it stays 0 during the format and count, and those errors carry no record
        // prefix.
        m_recordNumber = t + 1;
        RecordHeader header;
        if (!ReadHeader(header) || !ReadRecord(header, t + 1)) {
            return false;
        }
    }
    return true;
}

bool WorkspaceParser::Fail(const wxString& message) {
    m_result.ok = false;
    m_result.errorLine = m_scanner.LineNumber();
    const wxString where =
        m_recordNumber > 0 ? wxString::Format("record %d: ", m_recordNumber) : wxString();
    m_result.error =
        wxString::Format("%s, line %d: %s%s", m_path, m_result.errorLine, where, message);
    return false;
}

bool WorkspaceParser::FailAtItem(LineScanner::Status status, const char* item) {
    // Skipping blanks first lets NextToken show the offending token itself rather than the space
    // before it.
    m_scanner.SkipWhiteSpace();
    if (status == LineScanner::Status::End) {
        return Fail(wxString::Format("the file ends before the %s", item));
    }
    const wxString found = TextEncoding::FromFileBytes(m_scanner.NextToken());
    if (status == LineScanner::Status::OutOfRange) {
        return Fail(wxString::Format("the %s \"%s\" is out of range", item, found));
    }
    return Fail(wxString::Format("the %s \"%s\" is not a number", item, found));
}

bool WorkspaceParser::ReadInt(const char* item, long long minimum, long long maximum, int& value) {
    long long number = 0;
    const LineScanner::Status status = m_scanner.ReadInt(number);
    if (status != LineScanner::Status::Ok) {
        return FailAtItem(status, item);
    }
    // The bounds apply after the scanner has parsed the number, so a pressure unit of 300 gives
    // "the pressure unit 300 is out of range".
    if (number < minimum || number > maximum) {
        return Fail(wxString::Format("the %s %lld is out of range", item, number));
    }
    // The bounds passed in are never wider than int's range, so the narrowing keeps the value.
    value = static_cast<int>(number);
    return true;
}

bool WorkspaceParser::ReadInt(const char* item, int& value) {
    return ReadInt(item, INT_MIN, INT_MAX, value);
}

bool WorkspaceParser::ReadFloat(const char* item, float& value) {
    const LineScanner::Status status = m_scanner.ReadFloat(value);
    // FailAtItem always returns false, so this is true only when the float was read.
    return status == LineScanner::Status::Ok || FailAtItem(status, item);
}

bool WorkspaceParser::ReadText(const char* item, wxString& text) {
    std::string_view line;
    if (!m_scanner.ReadLine(line)) {
        return Fail(wxString::Format("the file ends before the %s", item));
    }
    text = TextEncoding::FromFileBytes(line);
    return true;
}

// The number before a title skips the blanks that start it, and the title is the rest of
// that line; a line of blanks is an empty title.
bool WorkspaceParser::ReadTitle(wxString& title) {
    m_scanner.SkipToNextLine();
    if (!ReadText("title", title)) {
        return false;
    }
    // Only leading blanks are removed, so "  Run 1 " becomes "Run 1 ", with its trailing blank
    // kept.
    const size_t start = title.find_first_not_of(" \t\r\v\f");
    title = start == wxString::npos ? wxString() : title.Mid(start);
    return true;
}

bool WorkspaceParser::CountFits(long long count, long long smallestBytes) const {
    // Integer division of the bytes left by the smallest size: with 100 bytes left and 8 bytes per
    // sample at most 12 samples fit, so a count of 13 fails before any memory is reserved for it.
    return count <= static_cast<long long>(m_scanner.Remaining()) / smallestBytes;
}

bool WorkspaceParser::ReadFormatAndCount(int& recordCount) {
    int first = 0;
    if (!ReadInt("format number", first)) {
        return false;
    }
    const int version = VersionOfFormatNumber(first);
    m_result.version = version;
    // In a version 0 file the first number is the record count, so no second number is read.
    if (version == 0) {
        recordCount = first;
    } else if (!ReadInt("record count", recordCount)) {
        return false;
    }
    if (recordCount < 0) {
        return Fail(wxString::Format("the record count %d is negative", recordCount));
    }
    if (!CountFits(recordCount, kSmallestRecordBytes)) {
        return Fail(
            wxString::Format("the record count %d is more than the file can hold", recordCount));
    }
    // The count already fits the remaining bytes, and the cap keeps a large but plausible count
    // from reserving everything at once.
    m_result.records.reserve(std::min(recordCount, kMostReservedRecords));
    return true;
}

bool WorkspaceParser::ReadTextBoxCodes(wxString& text) {
    std::vector<std::uint16_t> units;
    for (;;) {
        int code = 0;
        // Each code is one UTF-16 unit and the list ends at a 0, so "72 105 0" gives a two-unit
        // text; a code above 0xFFFF is out of range.
        if (!ReadInt("text box code", 0, 0xFFFF, code)) {
            return false;
        }
        if (code == 0) {
            break;
        }
        units.push_back(static_cast<std::uint16_t>(code));
    }
    text = TextEncoding::FromUtf16(units);
    return true;
}

bool WorkspaceParser::ReadVersion4Fields(RecordHeader& header) {
    return ReadTextBoxCodes(header.textBox) && ReadInt("text box position", header.textBoxX) &&
           ReadInt("text box position", header.textBoxY) &&
           ReadFloat("flow target", header.flowTarget);
}

bool WorkspaceParser::ReadHeader(RecordHeader& header) {
    const int version = m_result.version;
    if (!ReadTitle(header.title)) {
        return false;
    }
    // The fields arrive in this fixed order, and each version adds to those before it: the date
    // and information from 1, the serial number from 2, the flow unit from 3, the text box and
    // flow target in 4 only.
    if (version >= 1 &&
        !(ReadText("date", header.dateText) && ReadText("information", header.information))) {
        return false;
    }
    if (version >= 2 && !ReadInt("serial number", header.serialNumber)) {
        return false;
    }
    if (version == 4 && !ReadVersion4Fields(header)) {
        return false;
    }
    if (!ReadInt("sample interval", header.intervalMs) ||
        !ReadInt("pressure unit", 0, 255, header.pressureUnit) ||
        !ReadInt("metric flag", 0, 255, header.metric)) {
        return false;
    }
    if (version >= 3 && !ReadInt("flow unit", 0, 255, header.flowUnit)) {
        return false;
    }
    int stored = 0;
    if (!ReadInt("stored flag", stored) || !ReadInt("sample count", header.sampleCount)) {
        return false;
    }
    // Any non-zero number counts as stored.
    header.storedFlag = stored != 0;
    if (header.sampleCount < 0) {
        return Fail(wxString::Format("the sample count %d is negative", header.sampleCount));
    }
    if (!CountFits(header.sampleCount, kSmallestSampleBytes)) {
        return Fail(wxString::Format("the sample count %d is more than the file can hold",
                                     header.sampleCount));
    }
    return true;
}

bool WorkspaceParser::ReadRecord(const RecordHeader& header, int number) {
    const int version = m_result.version;
    // Files older than version 3 carry no unit system per record: their records count as
    // metric, and their samples as litres per minute.
    const int recordMetric = version >= 3 ? header.metric : 1;
    // number is the record's position in the file, counted from 1.
    Storage record(header.dateText, header.intervalMs, recordMetric, header.storedFlag, 0, number);
    record.SetTitle(header.title);
    record.SetInformation(header.information);
    record.SetSerialNumber(header.serialNumber);
    record.SetTextBox(header.textBox);
    record.SetTextBoxPosition(header.textBoxX, header.textBoxY);
    record.SetFlowTarget(header.flowTarget);
    record.SetPressureUnit(static_cast<std::uint8_t>(header.pressureUnit));
    // sampleCount has already passed CountFits, so this reservation is bounded by the file's size.
    record.ReserveSamples(header.sampleCount);
    for (int i = 0; i < header.sampleCount; ++i) {
        float time = 0, flow = 0, pressure = 0, volume = 0;
        if (!ReadFloat("sample time", time) || !ReadFloat("sample flow", flow) ||
            !ReadFloat("sample pressure", pressure) || !ReadFloat("sample volume", volume)) {
            return false;
        }
        record.AddSample(time, flow, pressure, volume);
    }
    // Moved in only after every sample was read, so a damaged record never appears in the result.
    m_result.records.push_back(std::move(record));
    // The settings are overwritten by each complete record, so they end as those of the last
    // complete one.
    m_result.hasUnitSettings = true;
    m_result.metric = header.metric;
    m_result.pressureUnit = header.pressureUnit;
    m_result.flowUnit = version >= 3 ? header.flowUnit : 0;
    return true;
}
