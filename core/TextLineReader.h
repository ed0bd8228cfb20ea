#pragma once
// Reading the plain-text data files of the field imports: whole lines of any length, and the tokens
// of a line between the delimiters comma, tab and blank.

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace lumivo {

// The tokens of a line; runs of delimiters count as one. The views point into line.
std::vector<std::string_view> SplitDataTokens(std::string_view line);

// Reads a text file line by line, whole lines of any length; the line end ("\n" or "\r\n") is dropped.
class CTextLineReader {
public:
    explicit CTextLineReader(const std::string& path) : m_file(path, std::ios::binary) {}
    bool IsOpen() const { return m_file.is_open(); }
    // The next line; false at the end of the file.
    bool Next(std::string& line);
    // Back to the first line.
    void Rewind();

private:
    std::ifstream m_file;
};

}  // namespace lumivo
