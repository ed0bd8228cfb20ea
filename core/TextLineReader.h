#pragma once
// Reading the plain-text data files of the field loaders and imports: whole lines, and the tokens of a
// line between the delimiters comma, tab and blank.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace lumivo {

// The tokens of a line; runs of delimiters count as one. The views point into line.
std::vector<std::string_view> SplitDataTokens(std::string_view line);

// Reads a text file line by line, whole lines up to kMaxLineBytes; the line end ("\n" or "\r\n") is
// dropped. Data lines hold a few numbers: a longer line is no text file of data (a device such as
// /dev/zero, a binary file) and ends the reading as an error.
class CTextLineReader {
public:
    static constexpr size_t kMaxLineBytes = size_t{1} << 16;

    explicit CTextLineReader(const std::string& path);
    ~CTextLineReader();
    CTextLineReader(const CTextLineReader&) = delete;
    CTextLineReader& operator=(const CTextLineReader&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // The next line; false at the end of the file, for a read error (a folder) and for a line that is
    // too long (TooLong then tells).
    bool Next(std::string& line);
    bool TooLong() const { return m_tooLong; }
    // Back to the first line; TooLong keeps telling about the lines read before.
    void Rewind();

private:
    std::FILE* m_file;
    bool m_tooLong = false;
};

}  // namespace lumivo
