/*
 * Serves the workspace parser one number or line at a time from a text held either whole or in a
 * buffer that Refill tops up from a source. All reading goes through m_position inside the held
 * view m_text. Refill moves the unread tail to the front of m_held, so a view returned by an
 * earlier read may no longer point at valid data after the next read. Numbers try a fast exact
 * decimal path first and fall back to from_chars. Failed reads leave the position on the token, so
 * NextToken can show it.
 */
#include "files/LineScanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// IsWhiteSpace includes the line feed; IsBlank leaves it out, so SkipToNextLine stops at a line
// end.
bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\r' || c == '\t' || c == '\v' || c == '\f';
}

const std::size_t kShownTokenLength = 40;

// from_chars takes no leading plus sign; the formatted-input functions do.
std::string_view WithoutPlusSign(std::string_view token) {
    // Only a single plus that is not followed by another sign is removed. "+5" becomes "5", while
    // "++5", "+-5" and a lone "+" stay as they are for from_chars to reject.
    if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') {
        token.remove_prefix(1);
    }
    return token;
}

// Digits that always fit 64 bits, and the powers of ten a double holds exactly.
const int kMostPlainDigits = 19;
// Every 19-digit number is below 2^64, so the digit accumulation cannot overflow. 10^22 is the
// largest power of ten a double holds exactly, and with at most 19 digits the index never goes
// past 19.
const double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 2^53: every integer up to it converts to a double exactly.
const std::uint64_t kLargestExactInteger = 1ULL << 53;

// The nearest float to a double, when it is also the nearest float to every number that
// rounds to that double: not when the double lies exactly halfway between two floats, nor
// in the subnormal range, where rounding twice could differ from rounding once.
bool NearestFloatOnce(double value, float& result) {
    const double magnitude = std::fabs(value);
    // Nonzero magnitudes below the smallest normal float fall back to the slow path.
    if (magnitude != 0.0 && magnitude < std::numeric_limits<float>::min()) {
        return false;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // A double keeps 52 fraction bits and a float 23, so the conversion drops the low 29 bits.
    // When they equal exactly 1 << 28, the double lies halfway between two floats, and rounding
    // again could differ from rounding the decimal once.
    const std::uint64_t droppedBits = bits & ((1ULL << 29) - 1);
    if (droppedBits == 1ULL << 28) {
        return false;
    }
    result = static_cast<float>(value);
    return true;
}

} // namespace

// The numbers workspaces are made of ("-12.345678"): at most 19 digits around one point,
// followed by white space or the end. Anything else, or a case the quick way cannot round
// exactly, is left to from_chars.
bool LineScanner::ReadPlainDecimal(std::string_view text, float& value, std::size_t& length) {
    // For example, "-12.345678" gives digits 12345678 with 6 decimals, so 12345678 / 1e6 =
    // 12.345678, which is then negated. A second point, a letter or a sign after the start returns
    // false, as do "-" and "." alone, which have no digits.
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        ++at;
    }
    std::uint64_t digits = 0;
    int digitCount = 0;
    int decimals = -1;
    for (; at < text.size() && !IsWhiteSpace(text[at]); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++digitCount;
            if (decimals >= 0) {
                ++decimals;
            }
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
        if (digitCount > kMostPlainDigits) {
            return false;
        }
    }
    if (digitCount == 0 || digits > kLargestExactInteger) {
        return false;
    }
    // Both operands are exact, so the quotient is the double nearest to the decimal number.
    const double magnitude =
        static_cast<double>(digits) / kExactPowersOfTen[decimals < 0 ? 0 : decimals];
    if (!NearestFloatOnce(negative ? -magnitude : magnitude, value)) {
        return false;
    }
    // The length counts the sign, so the caller advances past the whole token.
    length = at;
    return true;
}

// Marking the source as not ended lets Refill read; the text constructor keeps the default true,
// so Refill never reads there.
LineScanner::LineScanner(Source source, std::size_t length)
    : m_source(std::move(source)), m_length(length), m_sourceEnded(false) {}

// For example, with a known length of 100, 40 bytes dropped, position 10 and 30 bytes held: held
// is 20, read is 50, and the result is max(20, 50) = 50. Without a known length, only the held
// bytes count.
std::size_t LineScanner::Remaining() const {
    const std::size_t held = m_text.size() - m_position;
    const std::size_t read = m_dropped + m_position;
    return std::max(held, m_length > read ? m_length - read : 0);
}

bool LineScanner::Refill() {
    if (!m_source || m_sourceEnded) {
        return false;
    }
    const std::size_t kept = m_text.size() - m_position;
    // The unread tail is moved to the front of the buffer unless it already starts there. memmove
    // is used because the two ranges can overlap.
    if (kept > 0 && m_text.data() + m_position != m_held.data()) {
        std::memmove(&m_held[0], m_text.data() + m_position, kept);
    }
    m_dropped += m_position;
    m_position = 0;
    // Twice what is kept at least, so that a long line is read in a few pieces.
    const std::size_t wanted = kept + std::max(kPiece, kept);
    if (m_held.size() < wanted) {
        m_held.resize(wanted);
    }
    const std::size_t got = m_source(&m_held[kept], m_held.size() - kept);
    // A source returning 0 ends the text, and Refill never calls it again.
    m_sourceEnded = got == 0;
    m_text = std::string_view(m_held.data(), kept + got);
    return got > 0;
}

void LineScanner::BringTokenEnd() {
    std::size_t scanned = m_position;
    for (;;) {
        while (scanned < m_text.size() && !IsWhiteSpace(m_text[scanned])) {
            ++scanned;
        }
        if (scanned < m_text.size()) {
            return;
        }
        // Refill moves the position to 0, so the scanned distance is kept as an offset and
        // reapplied.
        const std::size_t offset = scanned - m_position;
        if (!Refill()) {
            return;
        }
        scanned = m_position + offset;
    }
}

void LineScanner::SkipPrefix(std::string_view prefix) {
    // Refills until enough bytes are held to compare the whole prefix; if none are left, the
    // comparison fails and nothing is skipped.
    while (m_text.size() - m_position < prefix.size() && Refill()) {
    }
    if (m_text.substr(m_position, prefix.size()) == prefix) {
        m_position += prefix.size();
    }
}

// Moves byte by byte so every line end passed is counted.
void LineScanner::Advance(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (m_text[m_position] == '\n') {
            ++m_line;
        }
        ++m_position;
    }
}

void LineScanner::SkipWhiteSpace() {
    // A run of white space can cross a piece boundary, so skipping refills and continues whenever
    // it reaches the end of the held part.
    do {
        while (m_position < m_text.size() && IsWhiteSpace(m_text[m_position])) {
            if (m_text[m_position] == '\n') {
                ++m_line;
            }
            ++m_position;
        }
    } while (m_position == m_text.size() && Refill());
}

void LineScanner::SkipToNextLine() {
    do {
        while (m_position < m_text.size() && IsBlank(m_text[m_position])) {
            Advance(1);
        }
    } while (m_position == m_text.size() && Refill());
    // Only one line end is consumed, so a following line made only of blanks is still read as a
    // line.
    if (m_position < m_text.size() && m_text[m_position] == '\n') {
        Advance(1);
    }
}

// The position is not moved. Callers add the token's size only on success, so a bad token stays in
// place for NextToken.
std::string_view LineScanner::TakeToken() {
    SkipWhiteSpace();
    BringTokenEnd();
    std::size_t end = m_position;
    while (end < m_text.size() && !IsWhiteSpace(m_text[end])) {
        ++end;
    }
    return m_text.substr(m_position, end - m_position);
}

// Does not refill, so it shows at most the held bytes and at most 40 characters.
std::string_view LineScanner::NextToken() const {
    std::size_t start = m_position;
    while (start < m_text.size() && IsWhiteSpace(m_text[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < m_text.size() && !IsWhiteSpace(m_text[end]) && end - start < kShownTokenLength) {
        ++end;
    }
    return m_text.substr(start, end - start);
}

LineScanner::Status LineScanner::ReadInt(long long& value) {
    const std::string_view token = TakeToken();
    // An empty token means only white space was left.
    if (token.empty()) {
        return Status::End;
    }
    const std::string_view digits = WithoutPlusSign(token);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        return Status::OutOfRange;
    }
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return Status::NotANumber;
    }
    // A token holds no line end.
    m_position += token.size();
    return Status::Ok;
}

LineScanner::Status LineScanner::ReadFloat(float& value) {
    SkipWhiteSpace();
    BringTokenEnd();
    std::size_t length = 0;
    // The fast path handles plain decimals exactly. Exponents, more than 19 digits, halfway cases
    // and subnormal values go through from_chars instead.
    if (ReadPlainDecimal(m_text.substr(m_position), value, length)) {
        m_position += length;
        return Status::Ok;
    }
    const std::string_view token = TakeToken();
    if (token.empty()) {
        return Status::End;
    }
    const std::string_view digits = WithoutPlusSign(token);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                              std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        return Status::OutOfRange;
    }
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return Status::NotANumber;
    }
    m_position += token.size();
    return Status::Ok;
}

// Returns false only when no byte is left. A last line without a line end is still returned, and
// the line count is not raised for it.
bool LineScanner::ReadLine(std::string_view& line) {
    if (m_position >= m_text.size() && !Refill()) {
        return false;
    }
    std::size_t newline = m_text.find('\n', m_position);
    while (newline == std::string_view::npos) {
        const std::size_t searched = m_text.size() - m_position;
        if (!Refill()) {
            break;
        }
        // The search resumes where the previous pass stopped, so a long line is not scanned again
        // from its start.
        newline = m_text.find('\n', m_position + searched);
    }
    const std::size_t end = newline == std::string_view::npos ? m_text.size() : newline;
    line = m_text.substr(m_position, end - m_position);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    m_position = end;
    if (newline != std::string_view::npos) {
        ++m_position;
        ++m_line;
    }
    return true;
}
