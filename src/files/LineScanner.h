#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Reads numbers and lines from a text, held in memory or read piece by piece, the way the
// workspace format was written: a number skips the white space before it and must be followed by
// white space or the end; a line runs to its line end (LF or CR LF), which is not part of it. Keeps
// the line number of its position for error messages.
class LineScanner {
public:
    enum class Status { Ok, End, NotANumber, OutOfRange };

    // Copies the next bytes of the text into buffer (at most capacity); 0 at its end.
    using Source = std::function<std::size_t(char* buffer, std::size_t capacity)>;

    explicit LineScanner(std::string_view text) : m_text(text) {}
    // Reads the text from source a piece at a time and keeps only what of the current piece
    // is not read yet (a line or number longer than a piece widens it). length is the text's
    // length as far as it is known, for Remaining.
    LineScanner(Source source, std::size_t length);

    // Skips prefix when the text starts with it.
    void SkipPrefix(std::string_view prefix);

    Status ReadInt(long long& value);
    Status ReadFloat(float& value);
    // False at the end of the text.
    bool ReadLine(std::string_view& line);
    // Skips blanks up to and including the line end that follows a number, so that the next
    // line is read whole even when it is made only of blanks.
    void SkipToNextLine();

    // Line of the position (1 for the first); after SkipWhiteSpace, the line of the next item.
    int LineNumber() const { return m_line; }
    void SkipWhiteSpace();
    // The bytes not read yet, as far as known.
    std::size_t Remaining() const;
    // The item that failed to read, for messages (at most a few dozen characters).
    std::string_view NextToken() const;

private:
    static bool ReadPlainDecimal(std::string_view text, float& value, std::size_t& length);
    std::string_view TakeToken();
    void Advance(std::size_t count);
    // Brings in more of a text read from a source, dropping what was read; false at its end.
    bool Refill();
    // Makes sure the held part reaches past the token at the position (or to the text's end).
    void BringTokenEnd();

    static constexpr std::size_t kPiece = 1 << 20;

    std::string_view m_text; // the held part; the position is counted within it
    std::size_t m_position = 0;
    int m_line = 1;
    Source m_source;
    std::string m_held;
    std::size_t m_dropped = 0; // bytes before the held part
    std::size_t m_length = 0;
    bool m_sourceEnded = true;
};
